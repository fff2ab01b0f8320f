/*
 * Works out from the cycle table and the player record whether a sign-in is allowed, and handles
 * the replies to a sign-in and a claim. checkSignResult only reads its arguments. A reply is
 * handled in three independent calls, for the record, the sound and the reward display, and the
 * same `reward` flag must go to each.
 */
#include "com/pelvan/game/ui/panel/SignInRules.h"

#include <optional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::signin {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// A missing or unreadable time becomes 0, the start of 1970, which is neither the login day nor
// the day before it, so the streak counts as broken.
double msOf(const Value& v) {
    if (v.isDate()) return v.dateMs();
    if (v.isNumber()) return v.toNumber();
    return 0;
}

// The cycle of a player record that has none yet (a player who never signed in): the table's first,
// the one of the lowest number.
std::int32_t firstCycle(const Value& table) {
    // Keys are compared as numbers, and n == n drops those that are not numeric: "10", "2" and "x"
    // give 2. A table without a usable cycle gives 0.
    std::optional<std::int32_t> first;
    if (table.isObject())
        for (const auto& [key, cycle] : table.object()->members()) {
            const double n = platform::StringToNumber(key);
            if (cycle.isObject() && n == n && (!first || n < *first)) first = platform::ToInt32(n);
        }
    return first.value_or(0);
}

}  // namespace

SignInState checkSignResult(const Value& table, const Value& user) {
    const Value& sign = user["attrs"]["sign_in"];
    const std::int32_t k = sign["k"].isNullish() ? firstCycle(table) : platform::ToInt32(platform::ToNumber(sign["k"]));
    std::int32_t n = platform::ToInt32(platform::ToNumber(sign["n"]));
    const Value& cycle = table.isObject() ? table[std::to_string(k)] : Value::undefined();
    const double num = cycle.isObject() ? platform::ToNumber(cycle["num"]) : 0;
    bool same = false;
    // The dates matter only while the cycle is unfinished. With 7 of 7 signs the count stays 7 and
    // `can` stays true, however long ago the last sign was.
    if (n < num) {
        const double last = msOf(sign["t"]);
        const double login = msOf(user["login_time"]);
        same = utils::Tools::checkIsSameDay(last, login);
        const bool previous = utils::Tools::checkIsPrevDay(login, last);
        // With 3 signs of 7, a last sign on the login day keeps 3 and forbids another, one on the
        // day before keeps 3 and allows the next, and an older one gives 0 and allows a fresh
        // start.
        if (!same && !previous) n = 0;
    }
    SignInState state;
    // num == num is false only for NaN, so a cycle without a readable "num" reports 0 signs.
    state.max = num == num ? num : 0;
    state.curr = n;
    state.can = !same;
    const Value& prefix = cycle.isObject() ? cycle["mcid"] : Value::undefined();
    // The picture number is one ahead of the count: prefix "P" with 3 signs gives "P4", and a
    // broken streak gives "P1".
    state.mcID = (prefix.isNullish() ? std::string() : platform::ToString(prefix)) + std::to_string(n + 1);
    return state;
}

void applySignReply(const Value& data, bool reward) {
    if (!data.isObject()) return;
    // The record is changed before the bar is refreshed, so the bar can show the new values. When
    // no bar exists the record is still updated.
    global::RewardRecords::signIn(data, reward);
    if (auto* bar = IPanelTopMain::current()) bar->updateEn();
}

void playReplySound(bool reward) { sound::SoundManager::getOnlyExample().playSound(reward ? "drop" : "E_9022"); }

void showSignReward(const Value& data, bool reward) {
    auto& sound = sound::SoundManager::getOnlyExample();
    if (!data.isObject()) return;
    const Value& gift = data["gift_dict"];
    // A missing gift differs from an empty one: it ends here without sound or pop-up.
    if (gift.isNullish()) return;
    const bool empty = utils::Tools::getElementNum(gift) == 0;
    if (!reward) {
        if (empty) sound.playSound("cure");
        return;
    }
    if (empty) {
        sound.playSound("cure");
        GlobalFunction::popError(global::text(90141), false, "A_1078_5");
    } else {
        GlobalFunction::showReward2(Value::newObject({{"info", global::text(90131)}}), gift);
    }
}

}  // namespace com::pelvan::game::ui::panel::signin
