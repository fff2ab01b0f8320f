#pragma once
// The game's one calendar. Instants are 64-bit milliseconds since 1970-01-01 UTC; the game zone
// is a fixed offset from UTC, a setting read at start (default UTC). The device's own time zone is
// never read: every date, day boundary, weekday and time window is computed from the unshifted
// instant through this calendar.

#include <cstdint>

namespace com::pelvan::utils {

class GameCalendar {
public:
    // The game zone's offset from UTC in milliseconds (+08:00 gives 28,800,000).
    static std::int64_t zoneOffsetMs();
    static void setZoneOffsetMs(std::int64_t offsetMs);

    static void resetForTests();
};

}  // namespace com::pelvan::utils
