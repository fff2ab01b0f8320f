/*
 * Runs the welfare number draw: keepWelfare tells the player his state, sells a row's dust with a
 * tag on one number, and rewards a tagged row once the number is told. Progress lives under
 * "welfare" in the state file, tied to the event's start, while the price comes straight off the
 * kept record. What he gains is not booked here but leaves through `gift`, which the caller gives
 * after a 0. A told number ends buying and is what a claim needs.
 */
#include "KeptWelfare.h"

#include <algorithm>
#include <cmath>

#include "KeptGifts.h"
#include "KeptRewards.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/WelfareEvent.h"

namespace zav::tools {

using platform::Value;
using namespace record;
namespace event = com::pelvan::game::global::WelfareEvent;

namespace {

// A list of `n` zeros.
Value zeros(std::size_t n) {
    Value list = Value::newArray();
    for (std::size_t i = 0; i < n; ++i) list.push(0);
    return list;
}

// The player's state of the event that starts at `start` (seconds), made anew for a new event.
Value stateOf(Value state, double start, std::size_t rows, std::size_t numbers) {
    Value own = objectAt(state, "welfare");
    // The start time identifies the event; a missing one falls back to NAN, which equals nothing,
    // so the state is built anew.
    if (number(own["start"], NAN) == start && own["info"].isArray()) return own;
    Value info = Value::newArray();
    // Each row gets an array of its own, because tags are written in place and a shared one would
    // mark every row.
    for (std::size_t r = 0; r < rows; ++r) info.push(zeros(numbers));
    own = Value::newObject({{"start", start},
                            {"info", info},
                            {"welfare_times", zeros(rows)},
                            {"had_reward", zeros(rows)},
                            {"coin_times", 0},
                            {"seen", false}});
    state.set("welfare", own);
    return own;
}

// The row a request names (`color`), or -1 for none of `rows`.
long rowOf(const Value& params, std::size_t rows) {
    const double row = number(params["color"], -1);
    // Whole numbers only: with 4 rows, 3 is accepted, while 4 and 1.5 give -1.
    return row >= 0 && row < double(rows) && row == std::trunc(row) ? long(row) : -1;
}

// A reward's hero or item named by its template id alone, as the award sets give them ({id: 1}).
Value awardSet(const Value& reward) {
    // Works on a copy, so the configuration keeps its string form: {"avatar": "A_1"} comes out as
    // {"avatar": {"A_1": 1}}.
    Value set = clone(reward);
    for (const char* kind : {"avatar", "equip"})
        if (set[kind].isString()) set.set(kind, Value::newObject({{set[kind].asString(), 1}}));
    return set;
}

}  // namespace

bool isWelfareCommand(std::string_view method) {
    // keepWelfare treats whatever is neither the info nor the buy as a claim, so a method added
    // here needs a branch there.
    return method == "user.welfare_reward_info" || method == "user.welfare_buy_dust" || method == "user.welfare_get_reward";
}

int keepWelfare(const std::string& method, const Value& params, const Value& config, const Value& world,
                const Value& mine, Value state, double nowMs, Value& data, Value& gift) {
    const Value cfg = config["data"]["cfg"];
    const Value welfare = cfg["ploy_system_simple"]["welfare"];
    if (!welfare.isObject()) return refusal::kNotOpen;
    const event::Window window = event::Window::of(welfare);
    const double now = std::trunc(nowMs / 1000);
    const Value prices = event::priceRecords(welfare["dust_price"]);
    const Value rewards = welfare["reward"];
    const std::size_t rows = prices.length();
    const std::size_t numbers = std::size_t(std::clamp(number(welfare["number_pool"]), 0.0, 100.0));
    Value own = stateOf(state, window.start, rows, numbers);
    // Handles into the kept state: the buy and the claim change these arrays in place and do not
    // set them back.
    Value info = own["info"], times = own["welfare_times"], had = own["had_reward"];

    // The lucky number: the world's draw, told once the buying window is over.
    const double told = number(world["number"], -1);
    const bool over = !(now < window.buyingEnd());
    // Stays -1 before the buying end and for a draw that is no index of the pool: of 10 numbers, 9
    // counts and 10 does not.
    const long drawn = over && told >= 0 && told < double(numbers) && told == std::trunc(told) ? long(told) : -1;

    if (method == "user.welfare_reward_info") {
        const bool seen = own["seen"].toBoolean();
        data = Value::newObject({{"number", double(drawn)},
                                 {"had_play", drawn >= 0 && seen ? 1 : 0},
                                 {"info", clone(info)},
                                 {"welfare_times", clone(times)},
                                 {"had_reward", clone(had)},
                                 {"coin_times", number(own["coin_times"])}});
        if (drawn >= 0) own.set("seen", true);   // the next answer tells the roll shown
        return 0;
    }

    const long row = rowOf(params, rows);
    Value mineRecord = objectAt(state, "record");
    if (method == "user.welfare_buy_dust") {
        if (drawn >= 0 || now < window.start || event::buyingClosed(window, now)) return refusal::kNotOpen;
        // An empty pool must stop here: the tag's index is capped at numbers - 1, which would wrap
        // around for 0.
        if (row < 0 || numbers == 0) return refusal::kNotPossible;
        const Value price = prices[std::size_t(row)];
        const double bought = number(times[std::size_t(row)]);
        const bool free = event::freeBuyLeft(std::int32_t(bought), welfare["free_times"], std::size_t(row));
        const std::string currency = text(price["type"]);
        const double count = number(price["count"]);
        if (!free) {
            if (currency != "gold" && currency != "coin") return refusal::kNotPossible;
            const double held = number(mine[currency]);
            // A balance equal to the price is enough. The refusals come before the buy's first
            // write, so a failed buy leaves no tag.
            if (held < count) return currency == "gold" ? refusal::kGoldShort : refusal::kCoinsShort;
            mineRecord.set(currency, held - count);
        }
        // His own random source tags one of the row's numbers.
        const std::size_t tagged = std::min(std::size_t(nextRandom(state) * double(numbers)), numbers - 1);
        Value tags = info[std::size_t(row)];
        tags.setAt(tagged, number(tags[tagged]) + 1);
        times.setAt(std::size_t(row), bought + 1);
        if (!free && currency == "coin") own.set("coin_times", number(own["coin_times"]) + 1);
        // The row is also the dust's kind: 30 bought in row 2 of 4 gives [0, 0, 30, 0], which the
        // caller adds kind by kind.
        Value dust = zeros(std::max<std::size_t>(rows, 4));
        dust.setAt(std::size_t(row), number(price["dust"]));
        gift = Value::newObject({{"dust", dust}});
        // The zeros and the empty dust hold places: layKept fills in a total only where the answer
        // already has its member.
        data = Value::newObject({{"welfare_times", clone(times)},
                                 {"coin_times", number(own["coin_times"])},
                                 {"coin", 0},
                                 {"gold", 0},
                                 {"dust", Value::newArray()},
                                 {"vip_exp", 0},
                                 {"vip_lv", 0},
                                 {"welfare_info", Value::newObject({{"pos_y", double(row)},
                                                                    {"pos_x", double(tagged)},
                                                                    {"num", number(tags[tagged])}})}});
        return 0;
    }

    // A claim of a row's reward.
    if (drawn < 0 || !(now < window.end)) return refusal::kNotOpen;
    // The reward list is checked by itself, since `row` is bounded by the prices and the two
    // lengths may differ.
    if (row < 0 || !rewards.isArray() || std::size_t(row) >= rewards.length() || !rewards[std::size_t(row)].isObject())
        return refusal::kNotPossible;
    const std::int32_t tags = std::int32_t(number(info[std::size_t(row)][std::size_t(drawn)]));
    const std::int32_t claimed = std::int32_t(number(had[std::size_t(row)]));
    if (claimed != 0 && tags > 0) return refusal::kClaimedAlready;
    if (event::resultAfterClaim(claimed, tags) != event::RowResult::Claimable) return refusal::kNotReached;
    const Value reward = awardSet(rewards[std::size_t(row)]);
    // Checked before the row is marked, so a player with full bags can make room and claim later.
    if (const int full = roomFor(reward, mine, cfg)) return full;
    had.setAt(std::size_t(row), 1);
    gift = reward;
    // Built after the mark, so had_reward shows this claim. The soul maps must be objects, as
    // layKept skips them otherwise.
    data = Value::newObject({{"reward", clone(rewards[std::size_t(row)])},
                             {"coin", 0},
                             {"gold", 0},
                             {"medal", 0},
                             {"score", 0},
                             {"mark", 0},
                             {"culture_book", 0},
                             {"avatars", Value::newObject()},
                             {"my_equips", Value::newObject()},
                             {"avatar_soul", Value::newObject()},
                             {"equip_soul", Value::newObject()},
                             {"had_reward", clone(had)}});
    return 0;
}

}  // namespace zav::tools
