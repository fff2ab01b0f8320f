/*
 * Works out from the treasure's configuration which collection window is open or should be shown,
 * and from the player's record what may be collected, opened or traded. Each window's numbers pass
 * through windowOf before its instants are computed for the year of `now`. checkTime finds the
 * active window, and its result is what checkBtnGetStatus takes to decide on a collection;
 * checkTimeInfo chooses windows for display only. Nothing is kept between calls, so the answers
 * depend on the arguments alone.
 */
#include "com/pelvan/game/command/boxkey/BoxKeyRules.h"

#include <cmath>

#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::game::command::boxkey {

using platform::Value;
using utils::GameCalendar;

namespace {

constexpr double DAY_MS = 86400000;

int presentYear(double nowMs) { return GameCalendar::fields(static_cast<std::int64_t>(std::floor(nowMs))).year; }
int presentMonth(double nowMs) { return GameCalendar::fields(static_cast<std::int64_t>(std::floor(nowMs))).month + 1; }

// A missing item, or a "num" that is no finite number, counts as none held.
double count(const Value& item) {
    const double n = item.isObject() ? platform::ToNumber(item["num"]) : 0;
    return std::isfinite(n) ? n : 0;
}

}  // namespace

std::optional<std::array<double, 4>> windowOf(const Value& entry) {
    if (!entry.isArray() || entry.length() < 4) return std::nullopt;
    std::array<double, 4> w{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!entry[i].isNumber()) return std::nullopt;
        w[i] = entry[i].toNumber();
        // The bound keeps the later casts to int within range. Elements after the fourth are
        // ignored.
        if (!std::isfinite(w[i]) || std::fabs(w[i]) > 100000) return std::nullopt;
    }
    return w;
}

double windowStart(const std::array<double, 4>& w, int year) {
    return static_cast<double>(GameCalendar::instant(year, static_cast<int>(w[0]) - 1, static_cast<int>(w[1])));
}

double windowEnd(const std::array<double, 4>& w, int year) {
    // [4, 1, 4, 30] ends at 30 April 00:00 plus one day, which is 1 May 00:00.
    return static_cast<double>(GameCalendar::instant(year, static_cast<int>(w[2]) - 1, static_cast<int>(w[3]))) + DAY_MS;
}

WindowInfo checkTimeInfo(const Value& time, double nowMs) {
    WindowInfo info;
    const int year = presentYear(nowMs);
    const int month = presentMonth(nowMs);
    for (const char* kind : {TYPE_BOX, TYPE_KEY}) {
        const Value& list = time.isObject() ? time[kind] : Value::undefined();
        if (!list.isArray() || list.length() == 0) continue;
        const std::size_t n = list.length();
        std::size_t i = 0;
        bool matched = false;
        for (; i < n; ++i) {
            const auto w = windowOf(list[i]);
            if (w && static_cast<int>((*w)[0]) == month) {
                matched = true;
                break;
            }
        }
        // With no window starting this month the last one is examined, but only to see whether the
        // year's list is used up; `chosen` stays unset unless that window is over.
        if (!matched) i = n - 1;
        std::optional<std::array<double, 4>> chosen = matched ? windowOf(list[i]) : std::nullopt;
        if (const auto last = windowOf(list[i])) {
            const double end = windowEnd(*last, year);
            const bool over = kind == std::string(TYPE_BOX) ? end <= nowMs : end < nowMs;
            // The next window replaces one that is over, wrapping to the first after the last.
            // With windows in April and June, 10 April shows June if April's is over, May shows
            // none, and July shows April again.
            if (over) chosen = windowOf(list[(i + 1) % n]);
        }
        (kind == std::string(TYPE_BOX) ? info.box : info.key) = chosen;
    }
    return info;
}

std::optional<ActiveWindow> checkTime(const Value& time, double nowMs) {
    const int year = presentYear(nowMs);
    for (const char* kind : {TYPE_BOX, TYPE_KEY}) {
        const Value& list = time.isObject() ? time[kind] : Value::undefined();
        if (!list.isArray()) continue;
        for (std::size_t i = 0; i < list.length(); ++i) {
            const auto w = windowOf(list[i]);
            if (!w) continue;
            // Both ends are inclusive, and the first match in list order wins. The index counts
            // unreadable entries too, so it fits the configuration's own list.
            if (windowStart(*w, year) <= nowMs && nowMs <= windowEnd(*w, year))
                return ActiveWindow{kind, static_cast<std::int32_t>(i)};
        }
    }
    return std::nullopt;
}

BoxKeyStatus checkBtnGetStatus(const Value& record, const std::optional<ActiveWindow>& what, bool hasButton,
                               double nowMs) {
    BoxKeyStatus s;
    if (hasButton && what) {
        const Value& last = record.isObject() && record[what->id].isObject() ? record[what->id]["last_time"]
                                                                             : Value::undefined();
        // Without a usable "last_time" the time is 0, a day in 1970, so a kind not collected
        // before can be collected now.
        const double t = last.isDate() ? last.dateMs() : last.isNumber() ? last.toNumber() : 0;
        s.isCan = !GameCalendar::sameDayMs(t, nowMs);
    }
    s.box = record.isObject() ? count(record[TYPE_BOX]) : 0;
    s.key = record.isObject() ? count(record[TYPE_KEY]) : 0;
    s.isOpen = s.key > 0 && s.box > 0;
    return s;
}

std::optional<Trade> tradeOf(const Value& boxKeyConfig, const std::string& kind) {
    const Value& pair = boxKeyConfig.isObject() && boxKeyConfig["exchange"].isObject() ? boxKeyConfig["exchange"][kind]
                                                                                     : Value::undefined();
    if (!pair.isArray() || pair.length() < 2 || !pair[std::size_t{0}].isNumber() || !pair[std::size_t{1}].isNumber())
        return std::nullopt;
    const Trade t{pair[std::size_t{0}].toNumber(), pair[std::size_t{1}].toNumber()};
    if (!std::isfinite(t.cost) || !std::isfinite(t.gain)) return std::nullopt;
    return t;
}

bool tradeAffordable(const Value& boxKeyConfig, const Value& record, const std::string& kind) {
    const auto trade = tradeOf(boxKeyConfig, kind);
    if (!trade) return false;
    // A held count of 2.9 becomes 2 and does not pay a cost of 3. The count compared is that of
    // the kind given away.
    const double owned = std::trunc(record.isObject() ? count(record[kind]) : 0);
    return owned >= trade->cost;
}

}  // namespace com::pelvan::game::command::boxkey
