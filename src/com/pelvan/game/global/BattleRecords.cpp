#include "com/pelvan/game/global/BattleRecords.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::global::BattleRecords {

using namespace RecordSteps;

PlayerRecord::Change rankList(const Value& list) {
    static const Patch patch({at("current_rank", {"records", "current_rank"}, E::Count)});
    return PlayerRecord::apply(patch, Value::newObject({{"current_rank", list[0]}}));
}

Value teamHero(const std::string& id) {
    Value hero = GlobalData::s_userData()["avatars"][id];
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
        return Figures{};
    });
}

Value lentHeroAfter(const Value& after) {
    return after.isObject() ? ReplyRecords::hero(after, "the lent hero") : Value::null();
}

PlayerRecord::Change arenaResult(const Value& data) {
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
    if (!rank) return {};
    return PlayerRecord::write([&](Value record) {
        if (!record["records"].isObject()) record.set("records", Value::newObject());
        Value own = record["records"];
        own.set("current_rank", *rank);
        return Figures{};
    });
}

PlayerRecord::Change arenaEnergy(const Value& data) {
    static const Patch patch({at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    PlayerRecord::Change change = PlayerRecord::apply(patch, data);
    const Value& energy = data["energy"];
    if (energy.isDate()) {
        const PlayerRecord::Change stamp = PlayerRecord::setEnergyStamp(energy);
        change.figures.insert(change.figures.end(), stamp.figures.begin(), stamp.figures.end());
        change.written = change.written || stamp.written;
    } else {
        GlobalFunction::updateEn();
    }
    return change;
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
                hero.set("id", key.str());
                GlobalFunction::changeUserDataAvatars(key.str(), hero, true);
            }
        }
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
        at("culture_book", {"attrs", "culture_book"}, E::Number), at("coin", {"coin"}, E::Number),
        at("exp", {"exp"}, E::Number), at("lv", {"lv"}, E::Number),
    });
    static const Patch energy({at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    return PlayerRecord::write([&](const Value& record) {
        Figures figures = patch.applyTo(record, data);
        if (!replayed) energy.applyTo(record, data);
        if (wonPiece && !eid.empty())
            Patch({at("the_fragment", {"fragment", "equips", eid}, E::List)}).applyTo(record, data);
        return figures;
    });
}

}  // namespace com::pelvan::game::global::BattleRecords
