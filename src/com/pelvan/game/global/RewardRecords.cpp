/*
 * Turns reward replies into step lists, built as a Patch, and applies them to the player record
 * through PlayerRecord, whose answer goes back to the caller as the change. The patches are
 * function-local statics, built on the first call and shared by later ones, so a step list must
 * not depend on the reply in hand. What a flat step list does not cover, such as gifts nested in
 * the reply or a date that may be missing, is read beside the patch. The sign-in and the box-key
 * gift refresh the hero count last, because it is taken from the table their patches write.
 */
#include "com/pelvan/game/global/RewardRecords.h"

#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::global::RewardRecords {

using namespace RecordSteps;
using utils::ReplyFields;

namespace {

// The heroes, items and totals a gift gives; `mark` is the kind the marks are taken as.
std::vector<Step> giftTotals(E mark) {
    // getGiftMsg passes E::Count for the marks and signIn passes E::Number. The other six steps
    // are common to both, so a change here alters both commands.
    return {put("avatars", E::Object), put("my_equips", E::Object), put("gold", E::Number, F::Gold), put("score", E::Number),
            put("medal", E::Number),   put("mark", mark),           put("coin", E::Number, F::Coin)};
}

// The left list is taken by value, so the caller's own list stays as it was; its steps come first
// in the result.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The task steps of a claim ("task": a step number per task code) are all numbers, or absent;
// a step of another kind is logged and makes the reply unreadable, and no step is written.
bool taskStepsReadable(const Value& data) {
    const ReplyFields fields(data, "user.task_done");
    const Value* steps = fields.object("task", ReplyFields::Typed);
    // No object was found. An absent or null "task" is fine and answers true, while a list or a
    // text answers false, which holds back the whole task patch, "catena" included.
    if (!steps) return data["task"].isNullish();
    const ReplyFields step(*steps, "user.task_done: task");
    bool readable = true;
    // There is no early exit at the first bad step, so the ones after it are checked and logged
    // too. An empty table counts as readable.
    for (const auto& [code, value] : steps->object()->members())
        if (!step.number(code.str(), ReplyFields::Essential)) readable = false;
    return readable;
}

void recountHeroes() {
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
}

}  // namespace

Value takeStartRewards() {
    // Held by value, since the write below sets this slot to null and a reference would then show
    // null instead of the list.
    const Value reward = GlobalData::s_userData()["reward"];
    // An empty list, or a value that is no list, answers null and leaves the record untouched.
    if (!reward.isArray() || reward.length() == 0) return Value::null();
    PlayerRecord::write([](Value record) {
        // With the slot at null, a second call finds no list and answers null, so the same rewards
        // are handed out once.
        record.set("reward", Value::null());
        return Figures{};
    });
    return reward;
}

// A non-null `remembered` takes precedence: the task steps are then not applied, whatever
// `withTask` says. Both halves run inside one PlayerRecord::write, and the change returned is that
// of the claim patch.
PlayerRecord::Change taskClaim(const Value& data, const char* remembered, std::int32_t number, bool withTask) {
    static const Patch task({Step{"task", {"task"}}, Step{"catena", {"catena"}}});
    // A currency total that is not a number is skipped (and logged), not written.
    static const Patch claim({
        Step{"attrs", {"attrs"}},           Step{"records", {"records"}},  Step{"avatars", {"avatars"}},
        Step{"my_equips", {"my_equips"}},   Step{"avatar_soul", {"avatar_soul"}},
        Step{"equip_soul", {"equip_soul"}}, put("medal", E::Number),       put("mark", E::Number),
        put("coin", E::Number, F::Coin),             Step{"energy", {"energy"}},    put("gold", E::Number, F::Gold),
        put("score", E::Number),            attr("culture_book", E::Number),
    });
    return PlayerRecord::write([&](Value record) {
        if (remembered) {
            Value records = record["records"];
            // A missing or misshapen parent is replaced by a new object, and the list below
            // likewise, so the push has a list to land in. Both are attached to the record before
            // they are filled, which works because a Value holding an object or a list shares it
            // with the record.
            if (!records.isObject()) {
                records = Value::newObject();
                record.set("records", records);
            }
            Value list = records[remembered];
            if (!list.isArray()) {
                list = Value::newArray();
                records.set(remembered, list);
            }
            // With "everyday_gift" at [1, 2] and number 3, the list becomes [1, 2, 3], and stays
            // so unless the claim patch below brings the server's "records".
            list.push(number);
        } else if (withTask && taskStepsReadable(data)) {
            // The figures this patch answers are dropped, as neither of its two steps names one.
            task.applyTo(record, data);
        }
        return claim.applyTo(record, data);
    });
}

PlayerRecord::Change getGiftMsg(const Value& data) {
    // The box key is asked for as E::Any, so its shape is judged by the guard in ReplyRecords and
    // not by the step's kind.
    static const Patch patch(
        giftTotals(E::Count) +
        std::vector<Step>{attr("dust", E::Counts), at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number),
                          attr("dn_stone", E::Number), put("energy", E::Date), attr("fragment_energy", E::Date),
                          attr("box_key", E::Any), put("exp", E::Number), put("lv", E::Number),
                          put("avatar_soul", E::Object), put("equip_soul", E::Object), attr("culture_book", E::Number)});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change signIn(const Value& data, bool reward) {
    // The claim's dust is the player's new list of counts by kind, kept where every screen reads
    // the player's dust.
    auto steps = [](bool withDust) {
        std::vector<Step> out = giftTotals(E::Number);
        if (withDust) out.push_back(attr("dust", E::Counts));
        return out + std::vector<Step>{at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number),
                                       attr("dn_stone", E::Number), attr("sign_in", E::Object)};
    };
    // The two patches differ by the dust step alone. A plain sign-in therefore leaves the dust as
    // it is even if its reply carries some.
    static const Patch signInPatch(steps(false));
    static const Patch rewardPatch(steps(true));
    PlayerRecord::Change change = PlayerRecord::apply(reward ? rewardPatch : signInPatch, data);
    const Value& energy = data["energy"];
    // The shared totals have no energy step, so the refill start is written here. Anything but a
    // date leaves the stamp alone.
    if (energy.isDate()) PlayerRecord::setEnergyStamp(energy);
    recountHeroes();
    return change;
}

bool storeBoxKey(const Value& data) {
    static const Patch patch({at("attr_box_key", {"attrs", "box_key"}, E::Object)});
    // Tested before the patch, so false means nothing was written. True says that the reply held
    // the object; the patch's own answer is not looked at.
    if (!data.isObject() || !data["attr_box_key"].isObject()) return false;
    PlayerRecord::apply(patch, data);
    return true;
}

PlayerRecord::Change boxKeyGift(const Value& data) {
    // The two soul steps ask for numbers where getGiftMsg asks for objects. That passes because
    // ReplyRecords holds these tables to objects only for a writer that names no kind.
    static const Patch patch({
        at("attr_box_key", {"attrs", "box_key"}, E::Object), put("coin", E::Number, F::Coin), put("gold", E::Number, F::Gold),
        put("medal", E::Number), put("score", E::Number), put("mark", E::Number), attr("dust", E::Counts),
        attr("dn_stone", E::Number), put("exp", E::Number), put("lv", E::Number), attr("fragment_energy", E::Date),
        attr("fragment_energy_extra", E::Number), attr("energy_extra", E::Number), put("energy", E::Date),
        put("avatar_soul", E::Number), put("equip_soul", E::Number), attr("culture_book", E::Number),
        merge("get_avatars", {"avatars"}), merge("get_equips", {"my_equips"}),
    });
    PlayerRecord::Change change = PlayerRecord::apply(patch, data);
    const ReplyFields fields(data, "user.box_key_gift");
    // The fragments lie one level down, in "get_fragments", so they are taken out and wrapped
    // under the name their patch reads. A reply with {"get_fragments": {"fragment": X}} is applied
    // as {"fragment": X}, and X goes to "fragment.equips". When either level is missing, the step
    // is skipped.
    if (const Value* frag = fields.fields("get_fragments", ReplyFields::Optional).object("fragment", ReplyFields::Optional)) {
        static const Patch fragments({merge("fragment", {"fragment", "equips"})});
        PlayerRecord::apply(fragments, Value::newObject({{"fragment", *frag}}));
    }
    recountHeroes();
    return change;
}

PlayerRecord::Change attackZoneBoss(const Value& data) {
    static const Patch fight({merge("equip", {"my_equips"}), put("gold", E::Number, F::Gold), put("mark", E::Number)});
    static const Patch kill({put("medal", E::Number)});
    PlayerRecord::Change change = PlayerRecord::apply(fight, data);
    const ReplyFields fields(data, "user.attack_zoneboss");
    // Medals, level, experience and energy are looked for inside "kill_gifts", not beside it. The
    // change returned remains that of the fight patch.
    if (const Value* gifts = fields.object("kill_gifts", ReplyFields::Optional)) {
        PlayerRecord::apply(kill, *gifts);
        const ReplyFields given(*gifts, "user.attack_zoneboss kill_gifts");
        const auto lv = given.number("lv", ReplyFields::Optional);
        const auto exp = given.number("exp", ReplyFields::Optional);
        // A missing level goes in as 0 and missing experience as -1, since 0 can be a real
        // experience total. A gift with level 12 and no experience calls (12, -1).
        PlayerRecord::setLevelAndExp(lv ? platform::ToInt32(*lv) : 0, exp ? *exp : -1);
        // Unlike in signIn, the call is made without a date too, with null in its place.
        PlayerRecord::setEnergyStamp((*gifts)["energy"].isDate() ? (*gifts)["energy"] : Value::null());
    }
    return change;
}

PlayerRecord::Change reborn(double coin) {
    const Value& held = GlobalData::s_userData()["coin"];
    // A missing or null total becomes NaN here instead of going through toNumber, so the test
    // below fails and the coins are written even when the new total is 0.
    const double before = held.isNullish() ? std::nan("") : held.toNumber();
    // With 500 held and 500 left, nothing is written and the change is empty; with 480 left, the
    // total is set.
    if (std::isfinite(before) && before == coin) return {};
    return PlayerRecord::setCoin(coin);
}

}  // namespace com::pelvan::game::global::RewardRecords
