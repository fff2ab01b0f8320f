/*
 * Writes the exploration's state under "exploration" and its counters under
 * "records"."exploration_times" from fixed patches. Some commands also pass the reply to
 * GlobalFunction::update_UserData, and whether that runs before or after the patch differs between
 * them, so the order matters wherever both touch the same entry. Heroes go through the
 * ReplyRecords guards before they reach the army, whether the whole army is set or one hero is
 * revived.
 */
#include "com/pelvan/game/global/ExplorationRecords.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/game/global/ReplyRecords.h"

namespace com::pelvan::game::global::ExplorationRecords {

using namespace RecordSteps;

// For example {"12": {...}} comes back as {"12": {..., "id": "12"}}. Since the guard answers
// copies, the ids are not written into the caller's table.
Value keyedCopy(const Value& table) {
    // The army's heroes pass the guard (a hero that is no object is none), which answers copies.
    Value copy = ReplyRecords::heroes(table, "exploration army");
    for (const auto& [key, entry] : copy.object()->members()) {
        // A second handle on the same entry: the loop's own is const, and setting through this one
        // still changes the hero inside `copy`.
        Value e = entry;
        e.set("id", Value(key));
    }
    return copy;
}

Value revivedHero(const Value& info) { return ReplyRecords::hero(info, "user.exploration_relive"); }

// Here refresh_count goes under "exploration", while refresh() writes the reply entry of the same
// name under "records"."exploration_times".
PlayerRecord::Change start(const Value& data) {
    static const Patch patch({
        at("stage", {"exploration", "stage"}, E::Number),
        at("stage_mode", {"exploration", "stage_mode"}, E::Container),
        at("refresh_count", {"exploration", "refresh_count"}, E::Number),
        at("mode_buy", {"records", "exploration_times", "mode_buy"}, E::Number),
        at("relive_buy", {"records", "exploration_times", "relive_buy"}, E::Number),
        at("vip_relive", {"records", "exploration_times", "vip_relive"}, E::Number),
    });
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change refresh(const Value& data) {
    static const Patch patch({
        at("refresh_count", {"records", "exploration_times", "refresh_count"}, E::Number),
        at("refresh_buy", {"records", "exploration_times", "refresh_buy"}, E::Number),
        at("relive_buy", {"records", "exploration_times", "relive_buy"}, E::Number),
        at("stage_mode", {"exploration", "stage_mode"}, E::Container),
        at("stage", {"exploration", "stage"}, E::Number),
        at("current_stage_finish", {"exploration", "current_stage_finish"}, E::Number),
    });
    // Runs before the patch, so the counters and stage written below stand over whatever the
    // change set wrote to the same places.
    GlobalFunction::update_UserData(data);
    return PlayerRecord::write([&](Value record) {
        const Figures figures = patch.applyTo(record, data);
        // The patch may have had nothing to put under "exploration", and the set below needs an
        // object there.
        if (!record["exploration"].isObject()) record.set("exploration", Value::newObject());
        Value ex = record["exploration"];
        // Replaced by a new empty list on each refresh, whatever the reply holds.
        ex.set("combat_army", Value::newArray());
        return figures;
    });
}

PlayerRecord::Change gift(const Value& data) {
    static const Patch patch({
        at("current_stage_finish", {"exploration", "current_stage_finish"}, E::Number),
        at("stage", {"exploration", "stage"}, E::Number),
        at("stage_mode", {"exploration", "stage_mode"}, E::Container),
    });
    const PlayerRecord::Change change = PlayerRecord::apply(patch, data);
    // Comes after the patch, the reverse of refresh() and buyMode(), so here the change set has
    // the last word.
    GlobalFunction::update_UserData(data);
    return change;
}

PlayerRecord::Change army(const Value& army) {
    static const Patch patch({at("army", {"exploration", "army"}, E::Object)});
    // The army is wrapped under the key the patch reads; keyedCopy has already put the ids in.
    return PlayerRecord::apply(patch, Value::newObject({{"army", keyedCopy(army)}}));
}

PlayerRecord::Change buyMode(const Value& data) {
    static const Patch patch({at("stage_mode", {"exploration", "stage_mode"}, E::Container)});
    GlobalFunction::update_UserData(data);
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change reliveCounts(const Value& data) {
    static const Patch patch({
        at("vip_relive", {"records", "exploration_times", "vip_relive"}, E::Number),
        at("relive_buy", {"records", "exploration_times", "relive_buy"}, E::Number),
    });
    GlobalFunction::update_UserData(data);
    return PlayerRecord::apply(patch, data);
}

// Swaps one entry of the army in place and reports no figures, as no total changes.
PlayerRecord::Change reliveHero(const std::string& aid, const Value& info) {
    return PlayerRecord::write([&](const Value& record) {
        Value army = record["exploration"]["army"];
        // Tests for the key first, so a hero outside the army is not added. The new entry is the
        // guard's copy of `info`, without the "id" that keyedCopy gives.
        if (army.isObject() && army.has(aid)) army.set(aid, revivedHero(info));
        return Figures{};
    });
}

}  // namespace com::pelvan::game::global::ExplorationRecords
