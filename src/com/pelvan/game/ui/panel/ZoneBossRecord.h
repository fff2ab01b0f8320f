#pragma once
// What the zone boss's pages share: the day's opening windows of the "zone_boss" configuration on
// the game calendar, the boss's end as the windows read it, the countdown's target and the
// ended marks, and the reads of the boss state record ("user.enter_zoneboss",
// "user.get_zoneboss"). Every time here is an unshifted server instant in milliseconds; the
// calendar of the windows is the game calendar, whatever the device's zone.

#include <cstdint>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

struct BossWindow {
    double startT = 0;       // today's opening
    double endT = 0;         // the opening + max_alive_time minutes
    double nextStartT = 0;   // the next window's opening (the first's of the next day after the last)
    double prevStartT = 0;   // the previous window's opening (the last's of the day before for the first)
};

class ZoneBossRecord {
public:
    ZoneBossRecord() = delete;

    static constexpr double DAY_MS = 86'400'000;

    // The server clock now, in ms.
    static double nowMs();
    // The windows of the configuration's open_times on the game day of `nowMs`, in their order;
    // entries that are no [hour, minute] pair are skipped, a missing max_alive_time counts as 0.
    static std::vector<BossWindow> windows(const platform::Value& zoneBoss, double nowMs);

    // The boss's end as the entry page reads it: 0 without a boss object, -1 while its end_time is
    // not a date (alive), else the end_time in ms.
    static double bossEnd(const platform::Value& record);
    // The index of the window the open layout is shown for, or -1 (the closed layout).
    static int openWindow(const std::vector<BossWindow>& windows, double nowMs, double bossEnd);
    // Whether each window carries the ended mark; none without a boss object.
    static std::vector<bool> endedMarks(const std::vector<BossWindow>& windows, double nowMs,
                                        const platform::Value& record);
    // The instant the closed layout counts down to, or 0 when no rule yields one.
    static double countdownTarget(const std::vector<BossWindow>& windows, double nowMs, double bossEnd);
    // The number of windows that opened at or before the boss's end (the end as in bossEnd).
    static std::size_t windowsOpenedBy(const std::vector<BossWindow>& windows, double end);

    // The status polling period in seconds: report_timer, 10 when missing or zero.
    static int reportTimer(const platform::Value& zoneBoss);
    // The attack request's attack_num: the stored attack_log.attack_num as an integer, 0 without.
    static std::int32_t attackNum(const platform::Value& record);
};

}  // namespace com::pelvan::game::ui::panel
