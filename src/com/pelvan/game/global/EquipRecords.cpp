/*
 * Writes the outcome of equipment and hero actions into the player record. Simple results go
 * through PlayerRecord::apply with a Patch, whose steps pair a key of the change with a path in
 * the record. Where entries are removed, recounted or cleared as well, PlayerRecord::write runs a
 * function that does it all in one change and answers the Figures. A wash or a culture leaves a
 * pending entry in "attrs", which separate functions later set to null.
 */
#include "com/pelvan/game/global/EquipRecords.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "platform/ValueGraph.h"

namespace com::pelvan::game::global::EquipRecords {

using namespace RecordSteps;

PlayerRecord::Change equipRise(const std::string& eqid, const Value& level, const Value& gold) {
    std::vector<Patch::Step> steps = {{"gold", {"gold"}, M::Replace, F::Gold, E::Number}};
    // The level step is added only when the record holds this piece; otherwise just the gold is
    // written, as no step reads "lv".
    if (GlobalData::s_userData()["my_equips"][eqid].isObject())
        steps.push_back({"lv", {"my_equips", eqid, "lv"}, M::Replace, F::None, E::Number});
    return PlayerRecord::apply(Patch(std::move(steps)), Value::newObject({{"lv", level}, {"gold", gold}}));
}

PlayerRecord::Change swallowSkillbook(const std::string& book, const std::vector<std::string>& food, const Value& data) {
    return PlayerRecord::write([&](const Value& record) {
        // This Value is a handle on the record's own table, so removing from it changes the record
        // itself.
        Value records = record["my_equips"];
        if (records.isObject())
            for (const std::string& id : food)
                if (id != book) records.remove(id);
        const Patch patch({{"equip", {"my_equips", book}, M::Replace, F::None, E::Object},
                           {"gold", {"gold"}, M::Replace, F::Gold, E::Number}});
        return patch.applyTo(record, data);
    });
}

PlayerRecord::Change addMagic(const std::string& eqid, const Value& equip, const Value& dust) {
    const Patch patch({{"equip", {"my_equips", eqid}, M::Replace, F::None, E::Object},
                       {"dust", {"attrs", "dust"}, M::Replace, F::None, E::Counts}});
    return PlayerRecord::apply(patch, Value::newObject({{"equip", equip}, {"dust", dust}}));
}

// The paths depend on the case, so the steps are gathered per call. The forge result waits in
// "attrs"."equip_forge", and the halo is touched only when the result brings one.
PlayerRecord::Change equipWash(const Value& forge, const std::string& eqid, const Value& halo, bool coin,
                               const Value& washesOrMarks) {
    std::vector<Patch::Step> steps = {{"forge", {"attrs", "equip_forge"}, M::Replace, F::None, E::Object}};
    Value change = Value::newObject({{"forge", forge}});
    if (halo.isObject()) {
        steps.push_back({"halo", {"my_equips", eqid, "halo"}, M::Replace, F::None, E::Object});
        change.set("halo", halo);
    }
    if (coin) steps.push_back({"washes", {"records", "coin_wash_count"}, M::Replace, F::None, E::Number});
    else steps.push_back({"mark", {"mark"}, M::Replace, F::None, E::Number});
    // The same argument is a wash count or a mark total, so its key must follow the same `coin`
    // choice as the step above, or the patch would not find it.
    change.set(coin ? "washes" : "mark", washesOrMarks);
    return PlayerRecord::apply(Patch(std::move(steps)), change);
}

// Replaces the piece only; "equip_forge" stays as it is until clearPendingWash sets it to null.
PlayerRecord::Change equipWashSave(const std::string& eqid, const Value& equip) {
    return PlayerRecord::apply(Patch({{"equip", {"my_equips", eqid}, M::Replace, F::None, E::Object}}),
                               Value::newObject({{"equip", equip}}));
}

PlayerRecord::Change clearPendingWash() {
    return PlayerRecord::write([](const Value& record) {
        Value attrs = record["attrs"];
        if (attrs.isObject()) attrs.set("equip_forge", Value::null());
        return Figures{};
    });
}

PlayerRecord::Change sellAvatars(const std::vector<std::string>& sold, const Value& gold) {
    return PlayerRecord::write([&](const Value& record) {
        for (const std::string& id : sold) GlobalFunction::changeUserDataAvatars(id, Value::null(), false);
        // Runs after the loop so that it counts the heroes as the sale leaves them, and before the
        // gold check so that a sale without gold is recounted too.
        GlobalData::s_recountAvatars();
        if (gold.isNullish()) return Figures{};
        static const Patch patch({{"gold", {"gold"}, M::Replace, F::Gold, E::Number}});
        return patch.applyTo(record, Value::newObject({{"gold", gold}}));
    });
}

PlayerRecord::Change sellEquips(const std::vector<std::string>& sold, const Value* data) {
    return PlayerRecord::write([&](const Value& record) {
        Value equips = record["my_equips"];
        if (equips.isObject())
            for (const std::string& id : sold) equips.remove(id);
        // Without a reply the pieces are still removed, but no total changes.
        if (!data) return Figures{};
        static const Patch patch({{"mark", {"mark"}, M::Replace, F::None, E::Count},
                                  {"gold", {"gold"}, M::Replace, F::Gold, E::Number},
                                  {"dust", {"attrs", "dust"}, M::Replace, F::None, E::Counts}});
        Value change = Value::newObject();
        const char* keys[] = {"mark", "gold", "dust"};
        // The reply is a list by position, given names here for the patch: [30, 1200] sets mark 30
        // and gold 1200, and dust gets no key. Entries past the third are ignored.
        for (std::size_t i = 0; i < 3 && i < data->length(); ++i) change.set(keys[i], (*data)[i]);
        return patch.applyTo(record, change);
    });
}

PlayerRecord::Change feedHero(const std::string& aid, const std::vector<std::string>& eaten, const Value& change) {
    const Patch patch({at("avatar", {"avatars", aid}, E::Object), put("gold", E::Number, F::Gold)});
    return PlayerRecord::write([&](const Value& record) {
        // Empty ids are skipped, and so is the fed hero, who must not be removed as food.
        for (const std::string& id : eaten)
            if (!id.empty() && id != aid) GlobalFunction::changeUserDataAvatars(id, Value::null(), false);
        Figures figures = patch.applyTo(record, change);
        // Comes after both the removals and the fed hero's new entry, so the count takes in the
        // two; the figures are held until then.
        GlobalData::s_recountAvatars();
        return figures;
    });
}

PlayerRecord::Change equipDress(const Value& sets) {
    return PlayerRecord::write([&](Value record) {
        record.set("as_equips", platform::ValueGraph::copyOut(sets));
        // Must follow the line above, so that the new sets are already in the record when the team
        // is formed.
        GlobalFunction::formateTeamToObj();
        return Figures{};
    });
}

PlayerRecord::Change dnSlots(const Value& data) {
    // Its paths hold no id, so one static patch serves each call; patches with an id in a path are
    // built anew.
    static const Patch patch({{"dn", {"attrs", "dn"}, M::Replace, F::None, E::Object},
                              {"dn_stone", {"attrs", "dn_stone"}, M::Replace, F::None, E::Number}});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change heroCulture(const Value& data, const std::string& aid, const Value& params, const Value& status) {
    static const Patch patch({put("coin", E::Number, F::Coin), at("culture_book", {"attrs", "culture_book"}, E::Number),
                              put("vip_exp", E::Number), put("vip_lv", E::Number, F::Vip)});
    return PlayerRecord::write([&](Value record) {
        const Figures figures = patch.applyTo(record, data);
        // "attrs" may be missing, so it is made before the handle below is taken; the pending
        // entry would otherwise have nowhere to go.
        if (!record["attrs"].isObject()) record.set("attrs", Value::newObject());
        Value stored = record["attrs"];
        // Replaces any earlier pending culture whole. The hero's id goes under "eqid", and the
        // number and type are kept as text, so 10 is stored as "10".
        stored.set("avatar_culture", Value::newObject({{"eqid", aid},
                                                       {"num", params["num"].toString()},
                                                       {"save_status", status},
                                                       {"type", params["type"].toString()}}));
        return figures;
    });
}

bool heroCultureSave(const std::string& id, const Value& data) {
    // Without a hero table nothing is written, and the pending culture stays for another try.
    if (!GlobalData::s_userData()["avatars"].isObject()) return false;
    PlayerRecord::write([&](const Value& record) {
        Value heroes = record["avatars"];
        // The hero passes the guard, which answers a copy: the record holds no reply.
        heroes.set(id, ReplyRecords::hero(data, "user.avatar_culture_save"));
        // Clearing the pending culture in the same write as the hero keeps the record from showing
        // a saved culture as still open.
        Value stored = record["attrs"];
        if (stored.isObject()) stored.set("avatar_culture", Value::null());
        return Figures{};
    });
    return true;
}

// Drops the pending culture and leaves the hero as he was; when "attrs" is missing there is
// nothing to drop and none is made.
PlayerRecord::Change heroCultureCancel() {
    return PlayerRecord::write([](const Value& record) {
        Value stored = record["attrs"];
        if (stored.isObject()) stored.set("avatar_culture", Value::null());
        return Figures{};
    });
}

}  // namespace com::pelvan::game::global::EquipRecords
