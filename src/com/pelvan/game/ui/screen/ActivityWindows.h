#pragma once
// The open and close rules of the events, each one function of the server clock (milliseconds
// since 1970, unshifted), so its boundaries are tested once. Days are the game calendar's
// (GameCalendar, the configured game zone): the device's zone is never read. A missing date counts
// as closed, a missing list as empty.

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class ActivityWindows {
public:
    ActivityWindows() = delete;

    // The "rank" event: open until its last day (counted from the zone's opening day) ends and
    // only for players who joined before its tiers ran out.
    static bool rankOpen(double nowMs);
    // The event hub's windows; each true while its event is listed.
    // "gamble": until its days since the account was made have passed.
    static bool gambleOpen(double nowMs);
    // "rank_lv": until six minutes after its end day since the account was made.
    static bool rankLevelOpen(double nowMs);
    // "roulette": between its start and end times, from its level.
    static bool rouletteOpen(double nowMs);
    // "time_pay": from the timed recharge task's begin second up to (not including) its end second.
    static bool timePayOpen(double nowMs);
    // "welfare": after its start second up to and including its end second, from its level or
    // VIP level.
    static bool welfareOpen(double nowMs);
    // "spend_rank": from its start up to (not including) its end, from its level or VIP level.
    static bool spendRankOpen(double nowMs);
    // "morph": while the player's morph chance lasts (its configured minutes since it was given).
    static bool morphOpen(double nowMs);
    // "fund": from the start of the player's joining phase to the end of the return phase, in the
    // return phase only for a member (a fund total at its minimum).
    static bool fundOpen(double nowMs);
    // Whether the event hub lists the activity now (ids without a rule always are).
    static bool listed(const std::string& id, double nowMs);
    // The event hub's strip: the ids of "fun_control" in order, those whose window is closed left
    // out.
    static platform::Value hubActivities(double nowMs);
    // The shortcut's choice: the ids of "fun_control" in order, "rank" left out while closed.
    static platform::Value openActivities(double nowMs);
    // The id the event hub opens on for `_activityID` ("" for the first open activity, "task"
    // during the forced tutorial); "" when none is left.
    static std::string activityToOpen(const std::string& _activityID, double nowMs);
    // The server clock in milliseconds.
    static double nowMs();
};

}  // namespace com::pelvan::game::ui::screen
