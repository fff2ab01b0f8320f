/*
 * Answers questions about the expedition, the revive, the map refresh and the re-roll from table
 * values and player values passed in, and writes nothing back. Cells are read in two ways:
 * tableNumber turns an unusable cell into nothing, so a condition on it fails, while numberOr puts
 * a fallback number in its place. revivePrice holds the one price formula, which both revive and
 * rerollPrice go through.
 */
#include "com/pelvan/game/global/AdventureRules.h"

#include <cmath>
#include <cstddef>

namespace com::pelvan::game::global::AdventureRules {

using platform::Value;

std::optional<double> tableNumber(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    if (!v.isNumber() && !v.isString()) return std::nullopt;
    const double n = platform::ToNumber(v);
    if (std::isnan(n)) return std::nullopt;
    return n;
}

namespace {

const Value& entry(const Value& list, int index) {
    // Static, so the reference returned for a missing entry stays valid after the call.
    static const Value none = Value::undefined();
    if (!list.isArray() || index < 0 || static_cast<std::size_t>(index) >= list.length()) return none;
    return list[static_cast<std::size_t>(index)];
}

double numberOr(const Value& v, double otherwise) {
    const double n = platform::ToNumber(v);
    return std::isfinite(n) ? n : otherwise;
}

}  // namespace

bool expeditionOpen(const Value& cfg, std::optional<double> lv, std::optional<double> vip, int weekday) {
    if (!cfg.isObject()) return false;
    // A missing entry of the day keeps it closed, like a day without expeditions.
    const auto today = tableNumber(entry(cfg["open_time"], weekday));
    if (!today || *today <= 0) return false;
    const auto needLv = tableNumber(entry(cfg["start_lv"], 0));
    const auto needVip = tableNumber(entry(cfg["start_lv"], 1));
    // Either side is enough, and an unknown value or missing cell fails only its own side. With
    // start_lv [30, 2], level 12 and VIP 3 open it through VIP.
    return (lv && needLv && *lv >= *needLv) || (vip && needVip && *vip >= *needVip);
}

bool expeditionHero(const std::string& id) {
    if (id.find("A_1") == std::string::npos) return false;
    // Without a '|' the whole id is the template. "A_14|7" gives "A_14" and passes on its 4;
    // "A_13|9" fails on its 3.
    const std::string tpl = id.substr(0, id.find('|'));
    if (tpl.empty()) return false;
    const char c = tpl.back();
    return c >= '0' && c <= '9' && c - '0' > 3;
}

int revivePrice(int bought, const Value& rule) {
    const double factor = rule.isArray() && rule.length() > 0 ? numberOr(rule[std::size_t{0}], 0) : 0;
    const double addend = rule.isArray() && rule.length() > 1 ? numberOr(rule[std::size_t{1}], 0) : 0;
    // The fraction is cut off after the sum: [2.5, 10] with 3 bought gives 17.5, so 17.
    return platform::ToInt32(bought * factor + addend);
}

Revive revive(const Value& explore, double vip, const Value& times, double coin) {
    const int price = revivePrice(platform::ToInt32(numberOr(times["relive_buy"], 0)), explore["relive"]);
    if (vip < numberOr(explore["relive_vip"], 0)) return Revive::VipTooLow;
    if (numberOr(times["vip_relive"], 0) <= 0) return Revive::NoneLeft;
    if (coin < price) return Revive::CoinsShort;
    return Revive::Allowed;
}

Refresh refresh(int left, int stage, int finish, int bought, int free, double coin, int price) {
    if (left < 1) return Refresh::NoneLeft;
    // Tested before the free count, so an unwon stage 1 gives FirstStage even with free refreshes
    // left, and refreshCost then returns the full price.
    if (stage == 1 && finish == 0) return Refresh::FirstStage;
    if (bought < free) return Refresh::Free;
    return coin >= price ? Refresh::Paid : Refresh::TooFewCoins;
}

int refreshCost(Refresh way, int price) { return way == Refresh::FirstStage || way == Refresh::Paid ? price : 0; }

int rerollPrice(int bought, int freeTimes, const Value& rule) {
    // The free re-rolls stay in the count the price grows with: with 2 free and [10, 5], the first
    // two cost 0 and the third costs 2 x 10 + 5 = 25.
    if (bought <= freeTimes - 1) return 0;
    return revivePrice(bought, rule);   // the same whole number of [factor, addend]
}

}  // namespace com::pelvan::game::global::AdventureRules
