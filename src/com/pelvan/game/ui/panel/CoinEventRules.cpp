/*
 * Computes what the coin event panels display from plain values, keeping no state between calls.
 * Configuration content that is missing or no array yields empty lists, and progress figures that
 * are no numbers yield 0. `tierRows` pairs its rows with records by index, so the records it gets
 * must be in configuration order.
 */
#include "com/pelvan/game/ui/panel/CoinEventRules.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::coinevents {

using platform::Value;

namespace {

constexpr double DAY_MS = 86'400'000;

// Null and undefined become NaN, so `amountLeft` can tell a missing field from a real 0.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

}  // namespace

TimePayTiers timePayTiers(const Value& config, std::int32_t claimed) {
    TimePayTiers out;
    Value done = Value::newArray();
    const Value& content = config.isObject() ? config["content"] : Value::undefined();
    for (std::size_t i = 0; content.isArray() && i < content.length(); ++i) {
        const Value& tier = content[i];
        std::string type;
        Value item = Value::undefined();
        const Value& gift = tier["gift"];
        if (gift.isObject())
            for (const auto& [key, value] : gift.object()->members()) {
                type = key.str();
                item = value;
            }
        // Tiers count as claimed from the front: with claimed = 2 of 4, tiers 0 and 1 are. An
        // empty list leaves `allClaimed` true.
        const bool geted = static_cast<std::int64_t>(i) < claimed;
        Value record = Value::newObject(
            {{"type", type}, {"item", item}, {"need", tier["need"]}, {"data", config}, {"geted", geted}});
        if (geted) {
            done.push(record);
        } else {
            out.data.push(record);
            out.allClaimed = false;
        }
    }
    // These three loops must keep their order: `dataInfo` copies `data` while it still holds only
    // unclaimed tiers. With 2 of 4 claimed, `dataInfo` is 0, 1, 2, 3 and `data` ends as 2, 3, 0,
    // 1.
    for (std::size_t i = 0; i < done.length(); ++i) out.dataInfo.push(done[i]);
    for (std::size_t i = 0; i < out.data.length(); ++i) out.dataInfo.push(out.data[i]);
    for (std::size_t i = 0; i < done.length(); ++i) out.data.push(done[i]);
    return out;
}

std::int32_t amountLeft(const Value& progress) {
    // Not clamped: need 100 with curr 120 gives -20.
    const double left = numberOf(progress["need"]) - numberOf(progress["curr"]);
    return std::isfinite(left) ? platform::ToInt32(left) : 0;
}

std::int32_t tierNeed(const Value& need) {
    if (!need.isNumber() && !need.isString()) return 0;
    return platform::ToInt32(platform::ToNumber(need));
}

Value tierRows(const Value& config, const Value& records) {
    Value rows = Value::newArray();
    const Value& content = config.isObject() ? config["content"] : Value::undefined();
    std::int32_t sum = 0;
    for (std::size_t i = 0; content.isArray() && i < content.length(); ++i) {
        Value row = screen::viewEntry(content[i]);
        // An entry that is no object still gets a row, so later rows keep their index.
        if (!row.isObject()) row = Value::newObject();
        // Needs of 10, 20 and 30 give `info` 10, 30 and 60.
        sum += tierNeed(content[i]["need"]);
        row.set("info", sum);
        if (records.isArray() && i < records.length()) row.set("data", records[i]);
        rows.push(row);
    }
    return rows;
}

std::int32_t gambleWon(std::int32_t stake, double balance, double coinsBefore) {
    // Stake 100, balance 1150 and 1000 coins before give 250.
    return platform::ToInt32(stake + balance - coinsBefore);
}

std::string gambleDigits(std::int32_t won) { return utils::Tools::formateIntToStrBy0(std::max(won, 0), 5); }

}  // namespace com::pelvan::game::ui::panel::coinevents
