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
    // The activity ids of "fun_control" in order, "rank" left out while its window is closed.
    static platform::Value openActivities(double nowMs);
    // The id the event hub opens on for `_activityID` ("" for the first open activity, "task"
    // during the forced tutorial); "" when none is left.
    static std::string activityToOpen(const std::string& _activityID, double nowMs);
    // The server clock in milliseconds.
    static double nowMs();
};

}  // namespace com::pelvan::game::ui::screen
