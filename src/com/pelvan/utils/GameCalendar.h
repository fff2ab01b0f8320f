#pragma once
// The game's one calendar. Instants are 64-bit milliseconds since 1970-01-01 UTC; the game zone
// is a fixed offset from UTC, a setting read at start (default UTC). The device's own time zone is
// never read: every date, day boundary, weekday and time window is computed from the unshifted
// instant through this calendar, by plain day arithmetic on the proleptic Gregorian calendar.
//
// With the default zone the calendar fields are the instant's UTC fields, which is what the
// server's own calendar shows. No rule shifts an instant by hand before reading its fields.

#include <cstdint>

#include "platform/Value.h"

namespace com::pelvan::utils {

class GameCalendar {
public:
    // The calendar fields of an instant in the game zone.
    struct Fields {
        int year = 1970;
        int month = 0;          // 0 January to 11 December
        int day = 1;            // day of the month, 1 to 31
        int hours = 0;          // 0 to 23
        int minutes = 0;
        int seconds = 0;
        int milliseconds = 0;
        int weekday = 4;        // 0 Sunday to 6 Saturday
    };

    // Whether milliseconds since 1970 name an instant dates can hold: finite and within
    // 8.64e15 ms (100,000,000 days) of 1970, as the runtime's dates. Any other is an invalid date.
    static bool isValidTime(double ms) noexcept;
    // A date of milliseconds since 1970 as the runtime makes one (`new Date(n)`): now when `n` is
    // null or undefined, the whole milliseconds of `n` otherwise, an invalid date out of range.
    static platform::Value newDate(const platform::Value& n);

    // The game zone's offset from UTC in milliseconds (+08:00 gives 28,800,000).
    static std::int64_t zoneOffsetMs();
    static void setZoneOffsetMs(std::int64_t offsetMs);

    // The fields of an instant in the game zone.
    static Fields fields(std::int64_t instantMs) noexcept;
    // The instant of calendar fields in the game zone. Fields out of range carry over as dates do
    // (month 12 is January of the next year, day 0 the last day of the month before, hour 24 the
    // next day's midnight); the weekday is not read.
    static std::int64_t instant(const Fields& fields) noexcept;
    static std::int64_t instant(int year, int month, int day, int hours = 0, int minutes = 0,
                                int seconds = 0, int milliseconds = 0) noexcept;

    // The game day of an instant: whole days since 1970-01-01 in the game zone (negative before).
    static std::int64_t dayNumber(std::int64_t instantMs) noexcept;
    // The first instant of the game day that holds the instant (its midnight in the game zone).
    static std::int64_t startOfDay(std::int64_t instantMs) noexcept;
    // True when the two instants fall on the same game day.
    static bool sameDay(std::int64_t aMs, std::int64_t bMs) noexcept;
    // The same for two times that may be no instant: false unless both are positive valid times
    // (whole milliseconds, the fraction dropped) of one game day.
    static bool sameDayMs(double aMs, double bMs) noexcept;

    // Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 0 to 11; other
    // months carry over into the year), and back.
    static std::int64_t daysFromCivil(std::int64_t year, int month, int day) noexcept;
    static void civilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept;

    static void resetForTests();
};

}  // namespace com::pelvan::utils
