/*
 * Decides which events are open by comparing the server clock with configured dates, the account's
 * age and the player's levels. Every rule takes the clock as an argument, so a whole list is
 * judged at one instant. listed() maps an id to its rule and hubActivities() filters by it, while
 * openActivities() applies the rank rule alone and feeds activityToOpen(). Missing dates travel
 * through the sums as NaN and are caught before the result is used.
 */
#include "com/pelvan/game/ui/screen/ActivityWindows.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::game::ui::screen {

using global::GlobalData;
using platform::Value;

namespace {
constexpr double DAY_MS = 86'400'000;
}

double ActivityWindows::nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000; }

bool ActivityWindows::rankOpen(double now) {
    const Value& zone = GlobalData::s_mConfig_zones[net::SendAndSelect::s_serviceId];
    const Value& opened = zone[std::size_t{1}];
    const Value& joined = GlobalData::s_userData()["add_time"];
    // The NaN checks have to come first: the time is converted to an integer below, and a NaN
    // would make both closing comparisons false.
    if (!opened.isDate() || !joined.isDate() || std::isnan(opened.dateMs()) || std::isnan(joined.dateMs())) return false;
    const Value& rank = GlobalData::s_mConfig_ploy_system_simple["rank"];
    const double rankEnd = platform::ToInt32(platform::ToNumber(rank["rank_end"]));
    const Value& tiers = rank["gift"]["rank_sort"];
    const double tierCount = tiers.isArray() ? static_cast<double>(tiers.length()) : 0;
    // Days are counted from midnight of the opening day, not from the hour the zone opened.
    const double dayStart =
        static_cast<double>(utils::GameCalendar::startOfDay(static_cast<std::int64_t>(std::floor(opened.dateMs()))));
    // With rank_end 7 and a zone opened on the 1st at 10:00, the last open instant is the 7th at
    // 23:59:59.
    if (now > dayStart + rankEnd * DAY_MS - 1000) return false;
    // Joining is allowed for one day more than there are tiers: with three tiers and an opening on
    // the 1st, until the 4th at 23:59:59. Without a tier list only the opening day remains.
    if (joined.dateMs() > dayStart + (tierCount + 1) * DAY_MS - 1000) return false;
    return true;
}

namespace {

// A date's time in ms; NaN when the value is no date.
double dateMs(const Value& v) { return v.isDate() ? v.dateMs() : std::nan(""); }
// A missing value becomes NaN rather than a number, so a missing level or limit fails every >=
// test.
double number(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }
// Fractions of a second are dropped from the configured date, and NaN stays NaN.
double seconds(const Value& date) { return std::trunc(dateMs(date) / 1000); }
const Value& config(const char* key) { return GlobalData::s_mConfig_ploy_system_simple[key]; }
double joinedMs() { return dateMs(GlobalData::s_userData()["add_time"]); }

// The level rule of the welfare and spending events: the level or the VIP level suffices.
bool levelAllows(const Value& startLv) {
    const Value& user = GlobalData::s_userData();
    // start_lv is a pair of level and VIP level. With [30, 2], a level 12 player with VIP level 2
    // gets in.
    return number(user["lv"]) >= number(startLv[std::size_t{0}]) || number(user["vip_lv"]) >= number(startLv[std::size_t{1}]);
}

}  // namespace

bool ActivityWindows::gambleOpen(double now) {
    // The days run from the exact moment of joining, not from midnight. The end needs its own NaN
    // test, because !(now > end) is true for NaN.
    const double end = joinedMs() + number(config("gamble")["days"]) * DAY_MS;
    return !std::isnan(end) && !(now > end);
}

bool ActivityWindows::rankLevelOpen(double now) {
    // end_time is a number of days here, not a date as in the other events. A value of 7 closes
    // the event 7 days and 6 minutes after joining, that instant excluded.
    const double end = joinedMs() + number(config("rank_lv")["end_time"]) * DAY_MS + 360'000;
    return !std::isnan(end) && now < end;
}

bool ActivityWindows::rouletteOpen(double now) {
    const Value& roulette = config("roulette");
    const double start = dateMs(roulette["start_time"]), end = dateMs(roulette["end_time"]);
    if (std::isnan(start) || std::isnan(end)) return false;
    // Both ends belong to the window.
    return now >= start && now <= end && number(GlobalData::s_userData()["lv"]) >= number(roulette["start_lv"]);
}

bool ActivityWindows::timePayOpen(double now) {
    const Value& task = GlobalData::s_mConfig["task"]["time_pay"];
    const double begin = seconds(task["begin_time"]), end = seconds(task["end_time"]);
    const double nowS = now / 1000;
    return !std::isnan(begin) && !std::isnan(end) && nowS >= begin && nowS < end;
}

bool ActivityWindows::welfareOpen(double now) {
    const Value& welfare = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    const double start = seconds(welfare["start_time"]), end = seconds(welfare["end_time"]);
    const double nowS = now / 1000;
    // The start is excluded and the end included: from second 1000 to 2000, a clock of 1,000,000
    // ms is closed, 2,000,000 ms is open and 2,000,001 ms is closed.
    return !std::isnan(start) && !std::isnan(end) && start < nowS && nowS <= end && levelAllows(welfare["start_lv"]);
}

bool ActivityWindows::spendRankOpen(double now) {
    const Value& spend = config("spend_rank");
    const double start = dateMs(spend["start_time"]), end = dateMs(spend["end_time"]);
    return !std::isnan(start) && !std::isnan(end) && start <= now && now < end && levelAllows(spend["start_lv"]);
}

bool ActivityWindows::fundOpen(double now) {
    const Value& fund = config("fund");
    const Value& attrs = GlobalData::s_userData()["attrs"];
    const panel::coinevents::FundStatus status = panel::coinevents::fundStatus(fund, attrs, now);
    if (status.status < 0) return false;
    // Status 2 is the return phase. If the first return entry is 100, a total of 99 closes the
    // event and 100 keeps it open; in the other phases the total does not matter.
    return !(status.status == 2 && number(attrs["fund"]["money"]) < number(fund["return"][std::size_t{0}]));
}

// checkMorph takes seconds, and a negative answer means that no chance is running.
bool ActivityWindows::morphOpen(double now) { return global::GlobalFunction::checkMorph(now / 1000) >= 0; }

// A new event with a time window needs a branch here, otherwise the final return lists it at all
// times.
bool ActivityWindows::listed(const std::string& id, double now) {
    if (id == "rank") return rankOpen(now);
    if (id == "gamble") return gambleOpen(now);
    if (id == "rank_lv") return rankLevelOpen(now);
    if (id == "roulette") return rouletteOpen(now);
    if (id == "time_pay") return timePayOpen(now);
    if (id == "welfare") return welfareOpen(now);
    if (id == "spend_rank") return spendRankOpen(now);
    if (id == "morph") return morphOpen(now);
    if (id == "fund") return fundOpen(now);
    return true;
}

Value ActivityWindows::hubActivities(double now) {
    Value ids = Value::newArray();
    const Value& list = GlobalData::s_mConfig_ploy_system_simple["fun_control"];
    if (!list.isArray()) return ids;
    // Null entries are skipped and the others are turned into strings, so the result holds strings
    // only.
    for (const Value& id : list.array()->items)
        if (!id.isNullish() && listed(id.toString(), now)) ids.push(Value(id.toString()));
    return ids;
}

Value ActivityWindows::openActivities(double now) {
    Value ids = Value::newArray();
    const Value& list = GlobalData::s_mConfig_ploy_system_simple["fun_control"];
    if (!list.isArray()) return ids;
    for (const Value& id : list.array()->items) {
        if (id.isNullish()) continue;
        // Other closed events stay in: with "gamble" over, it is missing from the hub's strip but
        // can still be the shortcut's first choice.
        if (id.toString() == "rank" && !rankOpen(now)) continue;
        ids.push(Value(id.toString()));
    }
    return ids;
}

std::string ActivityWindows::activityToOpen(const std::string& _activityID, double now) {
    // The order decides: a requested id is returned without checking its window, a running guide
    // comes next, and only then the configured list.
    if (!_activityID.empty()) return _activityID;
    if (!GlobalData::s_currentGuide.empty()) return "task";
    const Value ids = openActivities(now);
    return ids.length() > 0 ? ids[std::size_t{0}].toString() : std::string();
}

}  // namespace com::pelvan::game::ui::screen
