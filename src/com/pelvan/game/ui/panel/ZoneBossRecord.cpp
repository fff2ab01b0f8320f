/*
 * Turns the boss configuration and the boss state record into plain numbers that can be compared
 * with the server clock. windows() builds the day's list first, and the open, ended and countdown
 * rules then read that list together with the end that bossEnd() extracts. Nothing is kept between
 * calls, so one clock value should serve both the building and the reading of a list. The ends 0
 * and -1 are markers, not times, and each rule treats them in its own way.
 */
#include "com/pelvan/game/ui/panel/ZoneBossRecord.h"

#include <cmath>

#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel {

using platform::Value;
using utils::GameCalendar;

double ZoneBossRecord::nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000; }

std::vector<BossWindow> ZoneBossRecord::windows(const Value& zoneBoss, double nowMs) {
    std::vector<BossWindow> out;
    if (!zoneBoss.isObject() || !zoneBoss["open_times"].isArray()) return out;
    const double alive = zoneBoss["max_alive_time"].isNumber() ? zoneBoss["max_alive_time"].toNumber() : 0;
    // Converting NaN or infinity to an integer is undefined, so a clock that is not finite falls
    // back to instant 0.
    const std::int64_t instant = std::isfinite(nowMs) ? static_cast<std::int64_t>(std::floor(nowMs)) : 0;
    const Value& times = zoneBoss["open_times"];
    for (std::size_t i = 0; i < times.length(); ++i) {
        const Value& pair = times[i];
        if (!pair.isArray() || pair.length() < 2 || !pair[std::size_t{0}].isNumber() || !pair[std::size_t{1}].isNumber())
            continue;
        // Year, month and day stay those of the clock and only the time of day is replaced. A pair
        // [12, 30] with max_alive_time 30 opens at 12:30 today and ends 1,800,000 ms later, at
        // 13:00.
        GameCalendar::Fields f = GameCalendar::fields(instant);
        f.hours = pair[std::size_t{0}].toInt32();
        f.minutes = pair[std::size_t{1}].toInt32();
        f.seconds = 0;
        f.milliseconds = 0;
        BossWindow w;
        w.startT = static_cast<double>(GameCalendar::instant(f));
        w.endT = w.startT + alive * 60'000;
        out.push_back(w);
    }
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap round the day, which relies on open_times being in ascending order.
        // With openings at 12:00 and 20:00, the last one's next is 12:00 tomorrow and the first
        // one's previous is 20:00 yesterday. A single window is its own neighbour, one day away on
        // both sides.
        out[i].nextStartT = i + 1 < n ? out[i + 1].startT : out[0].startT + DAY_MS;
        out[i].prevStartT = i > 0 ? out[i - 1].startT : out[n - 1].startT - DAY_MS;
    }
    return out;
}

double ZoneBossRecord::bossEnd(const Value& record) {
    const Value& boss = record.isObject() ? record["boss"] : Value::undefined();
    if (!boss.isObject()) return 0;
    const Value& end = boss["end_time"];
    // A date whose time is NaN also gives -1, so later comparisons never meet a NaN end.
    return end.isDate() && std::isfinite(end.dateMs()) ? end.dateMs() : -1;
}

int ZoneBossRecord::openWindow(const std::vector<BossWindow>& windows, double nowMs, double c) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const BossWindow& w = windows[i];
        // The window is open while the clock is inside it and the boss's end `c` is not. For 12:00
        // to 12:30 at 12:20, an end at 12:10 closes it, while yesterday's end, 0 or -1 leaves it
        // open.
        if (w.startT <= nowMs && nowMs < w.endT && (c < w.startT || c > w.endT || c < 0)) return static_cast<int>(i);
    }
    return -1;
}

std::vector<bool> ZoneBossRecord::endedMarks(const std::vector<BossWindow>& windows, double nowMs, const Value& record) {
    std::vector<bool> marks(windows.size(), false);
    const Value& boss = record.isObject() ? record["boss"] : Value::undefined();
    if (!boss.isObject()) return marks;
    const double f = bossEnd(record);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const BossWindow& w = windows[i];
        // A window is over when its time has run out, or when the boss ended after its opening on
        // the clock's own day. With openings at 12:00 and 20:00 and an end at 12:10, at 12:20 the
        // first is marked and the second is not. The test f > 0 keeps the markers 0 and -1 out of
        // the day comparison.
        marks[i] = nowMs >= w.endT || (f > 0 && w.startT < f && nowMs >= f && utils::Tools::checkIsSameDay(nowMs, f));
    }
    return marks;
}

double ZoneBossRecord::countdownTarget(const std::vector<BossWindow>& windows, double nowMs, double f) {
    for (const BossWindow& w : windows) {
        // A real end counts only if it lies in the same gap between two openings as the clock: an
        // end at 12:10 seen at 12:20 leads to 20:00. Without a boss object (0) the next opening is
        // taken, and a living boss (-1) matches no rule.
        if (f > 0 && w.prevStartT < nowMs && nowMs < w.startT && w.prevStartT < f && f < w.startT) return w.startT;
        if (f == 0 && w.startT <= nowMs && nowMs < w.nextStartT) return w.nextStartT;
        if (f == 0 && w.prevStartT <= nowMs && nowMs < w.startT) return w.startT;
    }
    return 0;
}

std::size_t ZoneBossRecord::windowsOpenedBy(const std::vector<BossWindow>& windows, double end) {
    std::size_t n = 0;
    // The comparison adds 1 or 0.
    for (const BossWindow& w : windows) n += w.startT <= end;
    return n;
}

int ZoneBossRecord::reportTimer(const Value& zoneBoss) {
    const Value& v = zoneBoss.isObject() ? zoneBoss["report_timer"] : Value::undefined();
    const std::int32_t s = v.isNumber() ? v.toInt32() : 0;
    // A negative period is replaced by 10 as well, so the result is always positive.
    return s > 0 ? s : 10;
}

std::int32_t ZoneBossRecord::attackNum(const Value& record) {
    const Value& log = record.isObject() ? record["attack_log"] : Value::undefined();
    if (!log.isObject()) return 0;
    const Value& n = log["attack_num"];
    // A numeric string is accepted too, so "7" gives 7; other kinds of value give 0.
    return n.isNumber() || n.isString() ? platform::ToInt32(platform::ToNumber(n)) : 0;
}

}  // namespace com::pelvan::game::ui::panel
