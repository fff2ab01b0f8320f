/*
 * Stores the results of arena fights, story combats, friend help, drops and fragment hunts in the
 * player record. Some functions describe the reply's keys and their places in the record with a
 * Patch; others change the record by hand inside a PlayerRecord::write callback, whose returned
 * Figures name what is reported as changed. The story functions are separate steps over one combat
 * reply. storyStones, storyProgress and storyMorph compare the new value with the held one, so
 * each has to run before anything else stores that value.
 */
#include "com/pelvan/game/global/BattleRecords.h"

#include <cmath>
#include <cstdint>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ValueGraph.h"

namespace com::pelvan::game::global::BattleRecords {

using namespace RecordSteps;

PlayerRecord::Change rankList(const Value& list) {
    static const Patch patch({at("current_rank", {"records", "current_rank"}, E::Count)});
    // The patch finds values by key, so the list's first element is wrapped in an object under the
    // key it expects; the rest of the list is not used.
    return PlayerRecord::apply(patch, Value::newObject({{"current_rank", list[0]}}));
}

Value teamHero(const std::string& id) {
    Value hero = GlobalData::s_userData()["avatars"][id];
    // An unknown id gives null and writes nothing. Otherwise the id is set on the record's own
    // hero object, and that same object is returned, so later changes by the caller reach the
    // record too.
    if (!hero.isObject()) return Value::null();
    PlayerRecord::write([&](const Value&) {
        hero.set("id", id);
        return Figures{};
    });
    return hero;
}

PlayerRecord::Change friendPassCoin(const Value& coin) {
    if (!coin.isNumber()) return {};
    return PlayerRecord::write([&](Value record) {
        record.set("coin", coin);
        return Figures{F::Coin};
    });
}

Value lentHeroAfter(const Value& after) {
    return after.isObject() ? ReplyRecords::hero(after, "the lent hero") : Value::null();
}

PlayerRecord::Change arenaResult(const Value& data) {
    // The gold and coins show once the result's cards are turned (the result screen shows them
    // then): not told here.
    static const Patch patch({
        put("gold", E::Number), put("coin", E::Number), put("mark", E::Number), put("score", E::Number),
        put("medal", E::Number), put("exp", E::Number), put("lv", E::Number),
        at("culture_book", {"attrs", "culture_book"}, E::Number), put("attrs", E::Object), put("records", E::Object),
    });
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change arenaRank(const Value& data) {
    const utils::ReplyFields records = utils::ReplyFields(data, "arena result").fields("records", utils::ReplyFields::Optional);
    const auto rank = records.int32("current_rank", utils::ReplyFields::Optional);
    // Without a rank the record is left alone, and not even an empty "records" table is created.
    if (!rank) return {};
    return PlayerRecord::write([&](Value record) {
        if (!record["records"].isObject()) record.set("records", Value::newObject());
        Value own = record["records"];
        own.set("current_rank", *rank);
        return Figures{};
    });
}

PlayerRecord::Change fightEnergy(const Value& data) {
    static const Patch patch({at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    return PlayerRecord::applyRefill(patch, data, data["energy"], PlayerRecord::Figure::Energy);
}

namespace {

constexpr const char* kStory = "user.pk_combat";

// The table at `key` of `parent`, made empty when it holds none.
Value tableOf(Value parent, const char* key) {
    // The returned handle shares its object with the parent, so entries set on it later land in
    // the record. A value that is not an object is replaced and its content dropped.
    Value table = parent[key];
    if (!table.isObject()) {
        table = Value::newObject();
        parent.set(key, table);
    }
    return table;
}

}  // namespace

double storyStones(const Value& result) {
    double gain = 0;
    PlayerRecord::write([&](const Value& record) {
        Value attrs = tableOf(record, "attrs");
        if (const auto stones = utils::ReplyFields(result, kStory).number("dn_stone", utils::ReplyFields::Optional)) {
            // A player who held no stones yet held 0.
            const Value& held = attrs["dn_stone"];
            // The reply holds a total, so the gain is the difference, taken before the new total
            // overwrites the held one. Held 120 and reply 150 give 30; held 120 and reply 100 give
            // 0, yet 100 is still stored.
            const double more = *stones - (held.isNullish() ? 0 : platform::ToNumber(held));
            gain = std::isfinite(more) && more > 0 ? more : 0;
            attrs.set("dn_stone", *stones);
        }
        return Figures{};
    });
    return gain;
}

PlayerRecord::Change storyHelper(const Value& result, const Value& helper) {
    // A missing or zero score ends the step here, so the helper's cooldown is not stored either.
    if (!result["score"].toBoolean() || !helper.toBoolean() || GlobalData::s_isNoFriendToPVE) return {};
    const utils::ReplyFields fields(result, kStory);
    const std::string uid = helper["uid"].isNullish() ? std::string() : helper["uid"].toString();
    PlayerRecord::Change change;
    if (const auto score = fields.number("score", utils::ReplyFields::Optional)) {
        PlayerRecord::write([&](Value record) {
            record.set("score", *score);
            return Figures{};
        });
        // The score stored above is already the new total; adding 0 leaves it as it is and yields
        // the Change that reports it.
        change = PlayerRecord::addScore(0);
    }
    // The cooldown is filed under the helper's uid, in "help_fuids" when isF is true and in
    // "help_suids" otherwise. A uid that check_bot_user accepts gets no entry.
    if (!GlobalFunction::check_bot_user(uid)) {
        const Value* cd = fields.fields("friend_avatar", utils::ReplyFields::Optional).value("cd_time", utils::ReplyFields::Optional);
        if (cd) {
            const PlayerRecord::Change kept = PlayerRecord::write([&](const Value& record) {
                tableOf(tableOf(record, "records"), helper["isF"].toBoolean() ? "help_fuids" : "help_suids")
                    .set(uid, platform::ValueGraph::copyOut(*cd));
                return Figures{};
            });
            // The cooldown write returns no figures, so its written flag is all there is to merge.
            change.written = change.written || kept.written;
        }
    }
    return change;
}

std::optional<bool> storyProgress(const Value& result, bool hard) {
    if (!result["next_cid"].toBoolean()) return std::nullopt;
    const auto next = utils::ReplyFields(result, kStory).string("next_cid", utils::ReplyFields::Optional);
    if (!next) return std::nullopt;
    std::optional<bool> isNew;
    PlayerRecord::write([&](Value record) {
        const char* key = hard ? "hid" : "cid";
        // Compared before the new id is stored, and loosely, so a held number 12 equals the text
        // "12". Held "12" and reply "13" give true; the same id again gives false, and no usable
        // id gives nothing.
        isNew = !platform::LooseEquals(record[key], Value(*next));
        record.set(key, *next);
        return Figures{};
    });
    return isNew;
}

PlayerRecord::Change storyTotals(const Value& result) {
    static const Patch patch({put("gold", E::Number, F::Gold), put("combat_score", E::Object), put("lv", E::Number),
                              put("exp", E::Number)});
    PlayerRecord::Change change = PlayerRecord::write([&](const Value& record) {
        patch.applyTo(record, result);
        // Gold is reported whether or not the reply holds it, in place of the figures applyTo
        // returns.
        return Figures{F::Gold};
    });
    const utils::ReplyFields fields(result, kStory);
    const auto lv = fields.number("lv", utils::ReplyFields::Optional);
    const auto exp = fields.number("exp", utils::ReplyFields::Optional);
    // A missing level is passed as 0 and missing experience as -1, which keeps a real experience
    // of 0 distinct from none. The figures this call reports are appended to the gold.
    const PlayerRecord::Change level = PlayerRecord::setLevelAndExp(lv ? platform::ToInt32(*lv) : 0, exp ? *exp : -1);
    change.figures.insert(change.figures.end(), level.figures.begin(), level.figures.end());
    return change;
}

// Counts a win and tells whether it is the first for this combat in the battle's "ploy_cids" list.
// The normal and hard kinds keep no such list, so they return false even on a first win.
bool storyWin(const std::string& kind, const std::string& battleId, const std::string& combatId, bool replayed) {
    bool first = false;
    PlayerRecord::write([&](const Value& record) {
        const char* tableKey = kind == "status_pve_normal" ? "combat_main"
                               : kind == "status_pve_hard" ? "combat_main_hard"
                                                           : "combat_ploy";
        Value table = tableOf(tableOf(record, "records"), tableKey);
        // A combat without an entry converts to 0, so its first win stores 1. A replay leaves the
        // count alone but still goes through the list check below.
        const std::int32_t count = platform::ToInt32(platform::ToNumber(table[combatId]));
        if (!replayed) table.set(combatId, count + 1);
        if (kind != "status_pve_normal" && kind != "status_pve_hard") {
            Value ployIds = tableOf(record, "ploy_cids");
            Value list = ployIds[battleId];
            if (!list.isArray()) list = Value::newArray();
            bool found = false;
            for (std::size_t i = 0; i < list.length(); ++i)
                if (platform::LooseEquals(list[i], Value(combatId))) found = true;
            if (!found) {
                list.push(combatId);
                first = true;
                // The list may be a new array that the record does not hold yet, so it has to be
                // set back after the push.
                ployIds.set(battleId, list);
            }
        }
        return Figures{};
    });
    return first;
}

PlayerRecord::Change storyEncounters(const Value& result) {
    const Value* table = utils::ReplyFields(result, kStory).value("random_avatars", utils::ReplyFields::Optional);
    // A table that passes replaces the held encounters whole, unlike the drops in giveDrops, which
    // are merged entry by entry.
    if (!table || !table->toBoolean() || !(table->isObject() || table->isArray())) return {};
    return PlayerRecord::write([&](Value record) {
        record.set("random_avatars", platform::ValueGraph::copyOut(*table));
        return Figures{};
    });
}

bool storyMorph(const Value& result) {
    if (!result["attr_morph"].toBoolean()) return false;
    // Read before the write, because the result is the crossing itself: from -1 to 0 gives true,
    // while from 0 to 1 gives false.
    const double before = GlobalFunction::checkMorph();
    PlayerRecord::write([&](const Value& record) {
        tableOf(record, "attrs").set("morph", result["attr_morph"]);
        return Figures{};
    });
    return before < 0 && GlobalFunction::checkMorph() >= 0;
}

PlayerRecord::Change giveDrops(const Value& award) {
    // The drops stored into the record, each table entry by entry (an entry of the same key replaced).
    static const Patch drops({merge("get_equips", {"my_equips"}),
                              merge("get_avatar_soul", {"avatar_soul"}),
                              merge("get_equip_soul", {"equip_soul"})});
    // The held fragment counts, replaced by the result's ("get_fragments"."fragment").
    static const Patch fragmentCounts({merge("fragment", {"fragment", "equips"})});
    return PlayerRecord::write([&](const Value& record) {
        const Value& heroes = award["get_avatars"];
        if (heroes.isObject()) {
            for (const auto& [key, entry] : heroes.object()->members()) {
                if (!entry.isObject()) continue;
                Value hero = entry;
                // The hero's id is only the key in the reply's table, so it is copied into the
                // entry before the hero is handed over. Entries that are not objects are skipped.
                hero.set("id", key.str());
                GlobalFunction::changeUserDataAvatars(key.str(), hero, true);
            }
        }
        // Only these three tables supply the returned figures; whatever applyTo returns for the
        // fragment counts is not passed on.
        Figures figures = drops.applyTo(record, award);
        const Value& fragments = award["get_fragments"];
        if (fragments.isObject() && !fragments["fragment"].isNullish()) fragmentCounts.applyTo(record, fragments);
        return figures;
    });
}

PlayerRecord::Change fragmentHunt(const Value& data, bool replayed, bool wonPiece, const std::string& eid) {
    static const Patch patch({
        at("attr_fragment_energy", {"attrs", "fragment_energy"}, E::Number),
        at("attr_fragment_energy_extra", {"attrs", "fragment_energy_extra"}, E::Number),
        at("culture_book", {"attrs", "culture_book"}, E::Number), at("coin", {"coin"}, E::Number, F::Coin),
        at("exp", {"exp"}, E::Number), at("lv", {"lv"}, E::Number),
    });
    static const Patch energy({at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    return PlayerRecord::write([&](const Value& record) {
        Figures figures = patch.applyTo(record, data);
        // A replayed hunt leaves the extra energy as held, while the totals above are still taken
        // from the reply.
        if (!replayed) energy.applyTo(record, data);
        // Built at each call because the path contains the item's id, unlike the static patches
        // above. The pieces are stored only for a won piece with a known id, since an empty one
        // would name no item.
        if (wonPiece && !eid.empty())
            Patch({at("the_fragment", {"fragment", "equips", eid}, E::List)}).applyTo(record, data);
        return figures;
    });
}

}  // namespace com::pelvan::game::global::BattleRecords
