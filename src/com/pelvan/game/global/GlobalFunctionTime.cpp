// Time windows of the zone boss, the free draws of the hero draw and the date helpers.
//
// "Now" is always the server clock (SendAndSelect::s_systemTimer_nowSecond, seconds with the
// fraction kept). Calendar questions (the date on which today's openings fall, the weekday of the
// personal delay) go through GameCalendar from that same instant; the device's clock and zone are
// never read, so a mis-set device clock or a device in another zone changes nothing.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/global/WagerRules.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace com::pelvan::game::global {

namespace {

using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;

double nowSeconds() { return SendAndSelect::s_systemTimer_nowSecond; }

// The server clock as a whole-millisecond instant (rounded down), for calendar lookups.
std::int64_t nowInstantMs() {
    const double ms = std::floor(nowSeconds() * 1000.0);
    return std::isfinite(ms) ? static_cast<std::int64_t>(ms) : 0;
}

const Value& zoneBoss() { return GlobalData::s_mConfig_simple["zone_boss"]; }

// The instant (ms) of the opening [hour, minute] on the server clock's date of the game calendar.
double openingMs(const Value& opening) {
    GameCalendar::Fields f = GameCalendar::fields(nowInstantMs());
    f.hours = opening[std::size_t{0}].toInt32();
    f.minutes = opening[std::size_t{1}].toInt32();
    f.seconds = 0;
    f.milliseconds = 0;
    return static_cast<double>(GameCalendar::instant(f));
}

// True when some opening of the list is running at the instant `n` (ms) for `minutes` minutes.
bool inOpeningWindow(const Value& minutes) {
    const Value& openTimes = zoneBoss()["open_times"];
    if (!openTimes.isArray()) return false;
    const double n = std::ceil(nowSeconds() * 1000.0);
    const double length = minutes.toNumber() * 60000.0;
    for (const Value& opening : openTimes.array()->items) {
        const double t = openingMs(opening);
        if (t <= n && n < t + length) return true;
    }
    return false;
}

}  // namespace

int GlobalFunction::checkBossInDelay() {
    const int weekday = GameCalendar::fields(nowInstantMs()).weekday;
    const std::int32_t k = (GlobalData::s_userData()["uid"].toInt32() + weekday) % 7;
    return platform::ToInt32(k * zoneBoss()["delay_times"][std::size_t{0}].toNumber());
}

int GlobalFunction::checkBossInCD() {
    const int delay = checkBossInDelay();
    const Value& openTimes = zoneBoss()["open_times"];
    if (!openTimes.isArray() || openTimes.length() == 0) return 0;
    const double e = std::ceil(nowSeconds());
    double nearest = 0;
    std::int32_t best = 0;
    bool first = true;
    for (const Value& opening : openTimes.array()->items) {
        const double n = std::ceil(openingMs(opening) / 1000.0);
        const std::int32_t distance = platform::ToInt32(std::fabs(n - e));
        if (first || distance < best) {
            best = distance;
            nearest = n;
            first = false;
        }
    }
    return platform::ToInt32(delay + (nearest - e));
}

bool GlobalFunction::checkBossIn(bool _show) {
    const int b = checkBossInCD();
    std::string refusal;
    if (b >= 1 && b < zoneBoss()["delay_times"][std::size_t{1}].toNumber()) {
        // Within the lead time before the player's own entry moment (the opening plus the
        // personal delay): the countdown to it.
        refusal = GlobalLanguageStr::getLanguageStr(Value(32007), b);
    } else {
        const int d = checkBossInDelay();
        if (zoneBoss()["max_alive_time"].toNumber() * 60 < d - b)
            refusal = GlobalLanguageStr::getLanguageStr(Value(10087), b);
        else
            return true;
    }
    if (_show) RuleHooks::showError(refusal, "A_4015_6");
    return false;
}

bool GlobalFunction::checkBossIsOpen() { return inOpeningWindow(zoneBoss()["max_alive_time"]); }

bool GlobalFunction::checkBossInGuideTime() { return inOpeningWindow(zoneBoss()["predict_alive_time"]); }

double GlobalFunction::checkWagerTime(int _type) {
    return wager::secondsToFree(GlobalData::s_userData()["attrs"], GlobalData::s_mConfig_simple["wager_free"], _type,
                                nowSeconds());
}

namespace {

double drawTimes(const char* balanceKey, std::size_t priceIndex) {
    const double n = std::floor(GlobalData::s_userData()[balanceKey].toNumber() /
                                GlobalData::s_mConfig_simple["wager_avatar"][priceIndex].toNumber());
    return std::isnan(n) ? 0 : n;
}

}  // namespace

double GlobalFunction::getWagerScoreTimes() { return drawTimes("score", 2); }

double GlobalFunction::getWagerCoinTimes() { return drawTimes("coin", 0); }

std::string GlobalFunction::checkLoginTime(double _s) {
    const double days = std::floor((nowSeconds() - _s) / 60 / 60 / 24) - 1;
    if (!(days >= 1)) return GlobalLanguageStr::getLanguageStr(Value(20293));
    return GlobalLanguageStr::getLanguageStr(Value(20294), days);
}

}  // namespace com::pelvan::game::global
