#pragma once
// Game-wide configuration values. Static only.

#include <cstdint>
#include <string>

#include "platform/geom/Rectangle.h"

namespace com::pelvan::global {

class GlobalConfig {
public:
    GlobalConfig() = delete;

    // The family of button labels, HTML text and the text factories' default.
    static inline std::string FONT_0 = "Microsoft YaHei Bold";
    // The family of tab labels, native inputs, equipment lines and tutorial markup.
    static inline std::string FONT_1 = "Microsoft YaHei Bold";

    // What a device in the game zone reads as its time-zone offset (minutes west of UTC) times
    // 60,000: 0 for the default zone UTC, -28,800,000 for +08:00. The device's own zone is never
    // read; dates and day boundaries come from GameCalendar, not from adding this to an instant.
    static inline double HOURS_8_MS = 0;

    // Swipe thresholds of paged screens.
    static inline const platform::geom::Rectangle PAGE_NEXT_RECT{0, 0, 150, 50};

    static inline std::string ppw_timer;

    // Sets the game zone (offset from UTC in milliseconds) in GameCalendar and HOURS_8_MS from it.
    static void setGameZone(std::int64_t zoneOffsetMs);

    // Reads a game-zone setting: "" or "UTC" or "Z" is UTC; otherwise "+HH:MM" or "-HH:MM" (also
    // "+HH", "+HHMM", optionally after "UTC"), at most 14 hours. False when the text is none of these.
    static bool parseZoneOffset(const std::string& text, std::int64_t& offsetMs);

    static void resetForTests();
};

}  // namespace com::pelvan::global
