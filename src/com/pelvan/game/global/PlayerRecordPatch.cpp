#include "com/pelvan/game/global/PlayerRecordPatch.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ValueGraph.h"
#include "platform/utils/Trace.h"

#include <cmath>
#include <set>
#include <string>

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// The object under `key` of `parent`, made (and stored) when the parent holds no object there.
Value childObject(Value& parent, const std::string& key) {
    Value child = parent[key];
    if (!child.isObject()) {
        child = Value::newObject();
        parent.set(key, child);
    }
    return child;
}


// Whether a value present in the reply is of the kind a step takes (the kinds ReplyFields has no
// getter for are checked here).
bool accepts(PlayerRecordPatch::Expect expect, const Value& value) {
    switch (expect) {
        case PlayerRecordPatch::Expect::Container: return value.isObject() || value.isArray();
        case PlayerRecordPatch::Expect::Date:
            return value.isDate() || (value.isNumber() && std::isfinite(value.asDouble()));
        case PlayerRecordPatch::Expect::Count: return utils::ReplyFields::isCount(value);
        case PlayerRecordPatch::Expect::NumberOrObject:
            return value.isObject() || (value.isNumber() && std::isfinite(value.asDouble()));
        case PlayerRecordPatch::Expect::Counts:
            for (std::size_t i = 0; i < value.length(); ++i)
                if (!utils::ReplyFields::isCount(value[i])) return false;
            return true;
        default: return true;
    }
}

void skipped(const std::string& key, PlayerRecordPatch::Expect expect) {
    if (expect != PlayerRecordPatch::Expect::Container && expect != PlayerRecordPatch::Expect::Date &&
        expect != PlayerRecordPatch::Expect::Count && expect != PlayerRecordPatch::Expect::Counts &&
        expect != PlayerRecordPatch::Expect::NumberOrObject)
        return;
    // ReplyFields logs the other kinds itself, once per field; these are logged at most once each.
    static std::set<std::string> logged;
    if (!logged.insert(key).second) return;
    platform::utils::trace("[Reply] player record: the field \"" + key + "\" is not " +
                           (expect == PlayerRecordPatch::Expect::Date     ? "a date"
                            : expect == PlayerRecordPatch::Expect::Count  ? "a whole count"
                            : expect == PlayerRecordPatch::Expect::Counts ? "a list of counts"
                            : expect == PlayerRecordPatch::Expect::NumberOrObject ? "a number or a table"
                                                                          : "a table") +
                           "; it is left alone");
}

// A coin or gold total is a whole number of them, none below zero and within what the record
// counts in: a huge, negative or broken one is no total.
bool isTotal(const PlayerRecordPatch::Step& step, const Value& value) {
    if (step.refresh != PlayerRecordPatch::Figure::Coin && step.refresh != PlayerRecordPatch::Figure::Gold) return true;
    return utils::ReplyFields::isCount(value);
}

void notATotal(const std::string& key, const Value& value) {
    static std::set<std::string> logged;
    if (!logged.insert(key).second) return;
    platform::utils::trace("[Reply] player record: the total \"" + key + "\" is " + value.toString() +
                           ", no whole number of them; it is left alone");
}

}  // namespace

PlayerRecordPatch::PlayerRecordPatch(std::vector<Step> steps) : mSteps(std::move(steps)) {}

std::vector<PlayerRecordPatch::Figure> PlayerRecordPatch::apply(const Value& data) const {
    const Value& record = GlobalData::s_userData();
    if (!record.isObject()) return {};
    return applyTo(record, data);
}

std::vector<PlayerRecordPatch::Figure> PlayerRecordPatch::applyTo(Value record, const Value& data) const {
    std::vector<Figure> refresh;
    if (!record.isObject() || !data.isObject()) return refresh;
    using utils::ReplyFields;
    const ReplyFields fields(data, "player record");
    for (const Step& step : mSteps) {
        if (step.path.empty()) continue;
        const Value* field = nullptr;
        // A value of another kind than the step takes is one the reply holds but the client
        // cannot read: the reply is unreadable (the request layer tells the player).
        if (step.mode == Mode::MergeEntries || step.expect == Expect::Object)
            field = fields.object(step.key, ReplyFields::Typed);
        else if (step.expect == Expect::Number || step.expect == Expect::Count)
            field = fields.number(step.key, ReplyFields::Typed) ? &data[step.key] : nullptr;
        else if (step.expect == Expect::List || step.expect == Expect::Counts)
            field = fields.list(step.key, ReplyFields::Typed);
        else
            field = fields.value(step.key, ReplyFields::Optional);
        if (field && !accepts(step.expect, *field)) {
            skipped(step.key, step.expect);
            ReplyFields::noteUnreadable("player record: " + step.key);
            field = nullptr;
        }
        if (field && !isTotal(step, *field)) {
            notATotal(step.key, *field);
            ReplyFields::noteUnreadable("player record: " + step.key);
            field = nullptr;
        }
        if (!field) continue;
        const Value& value = *field;
        Value parent = record;
        for (std::size_t i = 0; i + 1 < step.path.size(); ++i) parent = childObject(parent, step.path[i]);
        const std::string& last = step.path.back();
        // What goes where the record keeps heroes, teams or a fixed record passes the guard, which
        // answers copies: the record outlives the reply and holds no part of its graph.
        const std::string where = "player record: " + step.key;
        if (step.mode == Mode::Replace) {
            const auto admitted = ReplyRecords::admit(step.path, value, where, step.expect == Expect::Any);
            if (!admitted) continue;
            parent.set(last, *admitted);
        } else {
            Value table = childObject(parent, last);
            std::vector<std::string> entryPath = step.path;
            entryPath.emplace_back();
            for (const auto& [key, entry] : value.object()->members()) {
                // A null entry is no record: it neither replaces one nor counts as a hero.
                if (entry.isNullish()) continue;
                entryPath.back() = std::string(key.view());
                if (auto admitted = ReplyRecords::admit(entryPath, entry, where, step.expect == Expect::Any))
                    table.set(key, *admitted);
            }
        }
        if (step.refresh != Figure::None) refresh.push_back(step.refresh);
    }
    if (record.identical(GlobalData::s_userData())) GlobalData::s_recountAvatars();
    return refresh;
}

const PlayerRecordPatch& PlayerRecordPatch::updateUserData() {
    using M = Mode;
    using F = Figure;
    using E = Expect;
    static const PlayerRecordPatch patch({
        {"new_avatars", {"avatars"}, M::MergeEntries, F::None},
        {"new_avatar_soul", {"avatar_soul"}, M::MergeEntries, F::None},
        {"new_equips", {"my_equips"}, M::MergeEntries, F::None},
        {"new_equip_soul", {"equip_soul"}, M::MergeEntries, F::None},
        {"new_fragments", {"fragment", "equips"}, M::MergeEntries, F::None},
        {"coin", {"coin"}, M::Replace, F::Coin, E::Number},
        {"gold", {"gold"}, M::Replace, F::Gold, E::Number},
        {"mark", {"mark"}, M::Replace, F::None, E::Number},
        {"medal", {"medal"}, M::Replace, F::None, E::Number},
        {"avatars", {"avatars"}, M::Replace, F::None, E::Object},
        {"equips", {"equips"}, M::Replace, F::None, E::Container},
        {"avatar_soul", {"avatar_soul"}, M::Replace, F::None, E::Object},
        {"equip_soul", {"equip_soul"}, M::Replace, F::None, E::Object},
        {"vip_lv", {"vip_lv"}, M::Replace, F::Vip, E::Number},
        {"vip_exp", {"vip_exp"}, M::Replace, F::Vip, E::Number},
        {"box_key", {"attrs", "box_key"}, M::Replace, F::None, E::NumberOrObject},
        {"dn_stone", {"attrs", "dn_stone"}, M::Replace, F::None, E::Number},
        {"dust", {"attrs", "dust"}, M::Replace, F::None, E::Counts},
        {"culture_book", {"attrs", "culture_book"}, M::Replace, F::None, E::Number},
        {"energy", {"energy"}, M::Replace, F::Energy, E::Date},
        {"fragment_energy", {"attrs", "fragment_energy"}, M::Replace, F::FragmentEnergy, E::Date},
        {"mode_buy", {"records", "exploration_times", "mode_buy"}, M::Replace, F::None, E::Number},
        {"stage_mode", {"exploration", "stage_mode"}, M::Replace, F::None, E::List},
    });
    return patch;
}

}  // namespace com::pelvan::game::global
