/*
 * Holds, for each command, a fixed table of which reply entries go where in the record, and runs
 * it through PlayerRecord::apply. The tables are function statics, built on the first call and
 * shared by later ones. vipGiftBuy uses PlayerRecord::write instead, because it also appends to a
 * list that must survive the reply. The tournament claim and the gift code share one patch through
 * giftGiven, and codeAward then recounts the heroes.
 */
#include "com/pelvan/game/global/ExchangeRecords.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/RecordSteps.h"

namespace com::pelvan::game::global::ExchangeRecords {

using namespace RecordSteps;

PlayerRecord::Change myFragments(const Value& held) {
    static const Patch patch({at("equips", {"fragment", "equips"}, E::Object)});
    return PlayerRecord::apply(patch, held);
}

// Patches first and appends second, within one write. The level is appended even when `data` is
// null, and the figures returned are then empty.
PlayerRecord::Change vipGiftBuy(const Value* data, int level) {
    static const Patch patch({put("avatars", E::Object), put("my_equips", E::Object), put("gold", E::Number, F::Gold),
                              put("score", E::Number), put("medal", E::Number), put("mark", E::Count),
                              at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    return PlayerRecord::write([&](Value record) {
        Figures figures;
        if (data) figures = patch.applyTo(record, *data);
        // Read after the patch, so that this is the "attrs" the patch left, with any energy_extra
        // it has just written.
        Value attrs = record["attrs"];
        if (!attrs.isObject()) {
            attrs = Value::newObject();
            record.set("attrs", attrs);
        }
        Value bought = attrs["vip_gift_buy"];
        // A missing or non-array entry becomes a new list, attached before the push below; the
        // push shows in the record because both names hold the same list. With no list yet, level
        // 3 gives [3]; a later level 5 gives [3, 5]. Levels already present are not looked for.
        if (!bought.isArray()) {
            bought = Value::newArray();
            attrs.set("vip_gift_buy", bought);
        }
        bought.push(level);
        return figures;
    });
}

PlayerRecord::Change rankLevelClaim(const Value& data) {
    // "attrs" is merged entry by entry, so entries the reply does not name, such as
    // "vip_gift_buy", stay in the record.
    static const Patch patch({put("coin", E::Number, F::Coin), Step{"attrs", {"attrs"}, M::MergeEntries, F::None, E::Object}});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change medalExchange(const Value& data, bool heroes) {
    static const Patch forHeroes({put("medal", E::Number), put("avatars", E::Object)});
    static const Patch forItems({put("medal", E::Number), put("my_equips", E::Object)});
    return PlayerRecord::apply(heroes ? forHeroes : forItems, data);
}

PlayerRecord::Change soulExchange(const Value& data, bool heroes) {
    static const Patch forHeroes({put("avatars", E::Object), put("avatar_soul", E::Object)});
    static const Patch forItems({put("my_equips", E::Object), put("equip_soul", E::Object)});
    return PlayerRecord::apply(heroes ? forHeroes : forItems, data);
}

PlayerRecord::Change compose(const Value& data) {
    // The reply's keys differ from the record's: "fragment" goes into "fragment"."equips" and
    // "get_equips" into "my_equips".
    static const Patch patch({merge("fragment", {"fragment", "equips"}),
                              merge("get_equips", {"my_equips"})});
    return PlayerRecord::apply(patch, data);
}

namespace {

const Patch& giftPatch() {
    static const Patch patch({put("attrs", E::Object), put("avatars", E::Container), put("my_equips", E::Container),
                              put("medal", E::Number), put("mark", E::Number), put("coin", E::Number, F::Coin),
                              put("energy", E::Number), put("gold", E::Number, F::Gold), put("score", E::Number)});
    return patch;
}

// A gift's record given whole: the score it gives stays at the cap, as after every figure of the
// status bar shown again.
PlayerRecord::Change giftGiven(const Value& data) {
    // Kept before the score step, so the caller gets the patch's own change and not the outcome of
    // addScore.
    PlayerRecord::Change change = PlayerRecord::apply(giftPatch(), data);
    PlayerRecord::addScore(0);
    return change;
}

}  // namespace

PlayerRecord::Change tournamentAwardClaim(const Value& data) { return giftGiven(data); }

PlayerRecord::Change codeAward(const Value& data) {
    PlayerRecord::Change change = giftGiven(data);
    // Has to follow the patch, since the count is read from the record's "avatars" as they stand
    // now.
    GlobalData::s_recountAvatars();
    return change;
}

PlayerRecord::Change changeName(const std::string& name) {
    static const Patch patch({Step{"name", {"name"}, M::Replace}});
    // The name is wrapped in an object because the patch looks its values up by key.
    return PlayerRecord::apply(patch, Value::newObject({{"name", name}}));
}

PlayerRecord::Change passBattleGift(const Value& change) {
    static const Patch patch({put("coin", E::Any, F::Coin), put("combat_score", E::Any)});
    return PlayerRecord::apply(patch, change);
}

PlayerRecord::Change mysteryShopRefreshByCoin(const Value& data) {
    static const Patch patch({put("coin", E::Number, F::Coin), put("vip_exp", E::Number), put("vip_lv", E::Number, F::Vip)});
    return PlayerRecord::apply(patch, data);
}

}  // namespace com::pelvan::game::global::ExchangeRecords
