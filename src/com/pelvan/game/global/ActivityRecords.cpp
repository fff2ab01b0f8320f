/*
 * Writes the outcome of activities such as the roulette, the expedition, the wager and the welfare
 * into the player record, and returns a Change for each. Where a list of steps is enough, a Patch
 * goes straight to PlayerRecord::apply. Where more has to happen, a function passed to
 * PlayerRecord::write applies the patch, does the extra work on the same record and returns the
 * figures to report. Patches with fixed paths are static and built once, on the first call.
 */
#include "com/pelvan/game/global/ActivityRecords.h"

#include <algorithm>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ValueGraph.h"

namespace com::pelvan::game::global::ActivityRecords {

using namespace RecordSteps;

PlayerRecord::Change fundClaim(const Value& coin, const Value& serverNow) {
    static const Patch patch({put("coin", E::Number, F::Coin), at("server_now", {"attrs", "fund", "last_time"}, E::Date)});
    // The two loose values are wrapped in an object so that they pass through the same keyed steps
    // as a server reply. "server_now" ends up under attrs, fund, last_time.
    return PlayerRecord::apply(patch, Value::newObject({{"coin", coin}, {"server_now", serverNow}}));
}

PlayerRecord::Change gamble(double coin, double made) {
    // The coins show once the cards are revealed (the gamble screen shows them then): not told here.
    static const Patch patch({put("coin", E::Number), at("gamble_index", {"attrs", "gamble_index"}, E::Number)});
    return PlayerRecord::apply(patch, Value::newObject({{"coin", coin}, {"gamble_index", made}}));
}

PlayerRecord::Change roulette(const Value& data) {
    // Only the coins and the gold name a figure here; the medals, souls and books are written
    // without one. The heroes and equipment received are merged into the existing collections and
    // do not replace them.
    static const Patch patch({
        at("attr_roulette", {"attrs", "roulette"}, E::Object), put("coin", E::Number, F::Coin), put("gold", E::Number, F::Gold),
        put("medal", E::Number), put("avatar_soul", E::Number), put("equip_soul", E::Number),
        at("culture_book", {"attrs", "culture_book"}, E::Number), merge("get_avatars", {"avatars"}),
        merge("get_equips", {"my_equips"}),
    });
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change rouletteLottery(const Value& data) {
    // Has no coin or gold step, so such fields in a reply would not be written by this patch.
    static const Patch patch({at("attr_roulette", {"attrs", "roulette"}, E::Object), put("medal", E::Number),
                              merge("get_avatars", {"avatars"}), merge("get_equips", {"my_equips"})});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change expedition(const Value& sent, const Value& data) {
    static const Patch patch({attr("dn_stone", E::Number), Step{"get_avatars", {"avatars"}, M::MergeEntries, F::None, E::Object},
                              at("attr_expedition", {"attrs", "expedition"}, E::Object)});
    return PlayerRecord::write([&](const Value& record) {
        // A value that is not a list makes the loop run zero times. Empty slots are skipped, since
        // toString would otherwise turn them into an id.
        for (std::size_t i = 0; sent.isArray() && i < sent.length(); ++i)
            if (!sent[i].isNullish()) GlobalFunction::changeUserDataAvatars(sent[i].toString(), Value::null(), false);
        // Applied after the loop, so a hero who was sent and is also in "get_avatars" ends up as
        // the reply has it. The recount comes last because it must see both changes.
        Figures figures = patch.applyTo(record, data);
        GlobalData::s_recountAvatars();
        return figures;
    });
}

PlayerRecord::Change morph(const std::string& aid, std::int32_t lvMax, const Value& data) {
    // Not static, unlike the other patches, because the hero's id is part of its paths; a static
    // one would keep the first hero's id for good.
    const Patch hero({{"lv", {"avatars", aid, "lv"}}, {"exp", {"avatars", aid, "exp"}}, {"morph", {"avatars", aid, "morph"}}});
    static const Patch event({at("attr_morph", {"attrs", "morph"}, E::Object)});
    return PlayerRecord::write([&](const Value& record) {
        // These values are set locally and do not come from the reply: with lvMax 60 the hero gets
        // level 61, experience 0 and morph 1. The reply only supplies the event's own record
        // below.
        Figures figures = hero.applyTo(record, Value::newObject({{"lv", lvMax + 1}, {"exp", 0}, {"morph", 1}}));
        const Figures more = event.applyTo(record, data);
        figures.insert(figures.end(), more.begin(), more.end());
        return figures;
    });
}

namespace {

// The spending ranking's own record ("attrs"."spend_rank"), made when missing; null without "attrs".
Value spendRank(const Value& record) {
    Value attrs = record["attrs"];
    if (!attrs.isObject()) return Value::null();
    Value spend = attrs["spend_rank"];
    if (!spend.isObject()) {
        spend = Value::newObject();
        // The new object has to be attached to attrs, otherwise what the callers write into it
        // would never reach the record.
        attrs.set("spend_rank", spend);
    }
    return spend;
}

}  // namespace

PlayerRecord::Change consumeRanks(const Value* claimed) {
    // No list given means no write at all and an empty Change.
    if (!claimed) return {};
    return PlayerRecord::write([&](const Value& record) {
        Value spend = spendRank(record);
        // Replaces the whole list of claimed gifts, while spendFixedGift adds a single key to it.
        if (spend.isObject()) spend.set("fixed_gift", platform::ValueGraph::copyOut(*claimed));
        return Figures{};
    });
}

PlayerRecord::Change spendFixedGift(const Value& data, std::int32_t key, bool claimedAlready) {
    static const Patch patch({
        put("gold", E::Number, F::Gold), put("medal", E::Number), attr("dust", E::Counts), put("energy", E::Number),
        at("attr_energy_extra", {"attrs", "energy_extra"}, E::Any), put("avatars", E::Object),
        put("my_equips", E::Object), put("avatar_soul", E::Number), put("equip_soul", E::Number),
        at("culture_book", {"attrs", "culture_book"}, E::Number),
    });
    return PlayerRecord::write([&](const Value& record) {
        const Figures figures = patch.applyTo(record, data);
        Value spend = spendRank(record);
        if (spend.isObject()) {
            Value list = spend["fixed_gift"];
            if (!list.isArray()) {
                list = Value::newArray();
                spend.set("fixed_gift", list);
            }
            // With [1, 2] and key 3 the list becomes [1, 2, 3]. When the caller says the gift is
            // already claimed, the list is left alone so the key is not entered twice.
            if (!claimedAlready) list.push(Value(key));
        }
        return figures;
    });
}

PlayerRecord::Change wagerBooking(double medals, double points) {
    return PlayerRecord::write([&](Value record) {
        // A record without the figure holds none of it (not NaN).
        const auto figure = [&record](const char* key) {
            const double v = platform::ToNumber(record[key]);
            return v == v ? v : 0.0;
        };
        // The signs differ: medals is a change to add, points an amount to take off. With 200
        // medals and a score of 100, medals -50 and points 30 leave 150 and 70. A zero skips its
        // write, so a record without that key does not gain one.
        if (medals != 0) record.set("medal", figure("medal") + medals);
        if (points != 0) record.set("score", figure("score") - points);
        return Figures{};
    });
}

PlayerRecord::Change wagerResult(const Value& data) {
    static const Patch patch({put("attrs", E::Object), put("records", E::Object)});
    return PlayerRecord::write([&](const Value& record) {
        const Figures figures = patch.applyTo(record, data);
        const utils::ReplyFields fields(data, "user.wager_avatar");
        // The heroes are optional: without "new_avatars" the pointer is null and only the patch
        // counts. They are added after the patch.
        if (const Value* heroes = fields.object("new_avatars", utils::ReplyFields::Optional))
            for (const auto& [id, hero] : heroes->object()->members())
                GlobalFunction::changeUserDataAvatars(std::string(id.view()), hero, true);
        return figures;
    });
}

PlayerRecord::Change wagerScore(const Value& data) {
    const auto score = utils::ReplyFields(data, "user.wager_avatar").number("score", utils::ReplyFields::Optional);
    // Tests whether a score is present, not its value, so a score of 0 is still written.
    if (!score) return {};
    return PlayerRecord::write([&](Value record) {
        record.set("score", *score);
        return Figures{};
    });
}

namespace {

// The welfare's figures in the order its board shows them: the gold, the coins, then the VIP badge,
// each once when any step wrote it.
PlayerRecord::Change welfareFigures(const Patch& patch, const Value& data) {
    return PlayerRecord::write([&](const Value& record) {
        const Figures written = patch.applyTo(record, data);
        Figures shown;
        // The fixed order here decides the result, whatever the order of the steps. If the patch
        // reports coin, gold, VIP and VIP again, the board gets gold, coin and VIP once.
        for (const F f : {F::Gold, F::Coin, F::Vip})
            if (std::find(written.begin(), written.end(), f) != written.end()) shown.push_back(f);
        return shown;
    });
}

}  // namespace

PlayerRecord::Change welfarePurchase(const Value& data) {
    // The experience and the level both name the VIP figure, so a change to either one is enough
    // to show the badge.
    static const Patch patch({put("coin", E::Number, F::Coin), put("gold", E::Number, F::Gold),
                              at("dust", {"attrs", "dust"}, E::Counts), put("vip_exp", E::Number, F::Vip),
                              put("vip_lv", E::Number, F::Vip)});
    return welfareFigures(patch, data);
}

PlayerRecord::Change welfareClaim(const Value& data) {
    // The souls are taken as objects here, while roulette and spendFixedGift take them as numbers,
    // so the steps are not interchangeable. No step names the VIP figure, so a claim never reports
    // the badge.
    static const Patch patch({
        put("coin", E::Number, F::Coin), put("gold", E::Number, F::Gold), put("medal", E::Number), put("score", E::Number),
        put("mark", E::Number), put("avatars", E::Object), put("my_equips", E::Object), put("avatar_soul", E::Object),
        put("equip_soul", E::Object), at("culture_book", {"attrs", "culture_book"}, E::Number),
    });
    return welfareFigures(patch, data);
}

PlayerRecord::Change timePayClaim(const Value& data) {
    // Only what the reply holds is written; `attrs` goes before `culture_book`, which lands in it.
    static const Patch patch({
        put("task", E::Object), put("catena", E::Any), put("attrs", E::Object), put("records", E::Object),
        put("avatars", E::Object), put("my_equips", E::Object), put("medal", E::Number), put("mark", E::Number),
        put("coin", E::Number, F::Coin), put("energy", E::Number, F::Energy), put("gold", E::Number, F::Gold),
        put("score", E::Number), put("avatar_soul", E::Any), put("equip_soul", E::Any),
        at("culture_book", {"attrs", "culture_book"}, E::Number),
    });
    // Goes straight to apply and not through welfareFigures, so the figures are not put in the
    // welfare board's order.
    return PlayerRecord::apply(patch, data);
}

}  // namespace com::pelvan::game::global::ActivityRecords
