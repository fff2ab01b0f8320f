/*
 * Converts between 64-bit instants and calendar fields by whole-day arithmetic, with one
 * process-wide zone offset as its only state. An instant has the offset added, is split into a day
 * number and the milliseconds of that day, and the day number is turned into a date; the way back
 * rebuilds the day number and subtracts the offset. Divisions that may meet negative values round
 * down, which keeps times before 1970 on the right day.
 */
#include "com/pelvan/utils/GameCalendar.h"

#include <cmath>
#include <limits>

#include "platform/utils/DateNow.h"

namespace com::pelvan::utils {

namespace {
// Read again at every conversion and not stored with any result, so day numbers and fields
// obtained before a change of offset must not be compared with later ones.
std::int64_t s_zoneOffsetMs = 0;

constexpr std::int64_t kDayMs = 86'400'000;

// C++ division rounds toward zero, which would put -1 ms on day 0; this gives -1 for it. The
// divisor must not be 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

std::int64_t GameCalendar::zoneOffsetMs() { return s_zoneOffsetMs; }

void GameCalendar::setZoneOffsetMs(std::int64_t offsetMs) { s_zoneOffsetMs = offsetMs; }

void GameCalendar::resetForTests() { s_zoneOffsetMs = 0; }

std::int64_t GameCalendar::daysFromCivil(std::int64_t year, int month, int day) noexcept {
    // Carry the month into the year first, then count from 1 March of the shifted year so the leap
    // day is the last day of the counting year.
    year += floorDiv(month, 12);
    // Month -1 carries -1 into the year and becomes 11, December of the year before.
    const std::int64_t m = month - floorDiv(month, 12) * 12;   // 0..11
    const std::int64_t y = m < 2 ? year - 1 : year;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                                  // [0, 399]
    const std::int64_t mp = (m + 10) % 12;                                   // March = 0
    // Gives the days before the month in a year that starts in March: 0 for March, 31 for April,
    // 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5;                             // day 1 of month
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    // The constant is the day count from 1 March of year 0 to 1970-01-01, for which era 4, year
    // 369 and day 306 add up to exactly 719468 and give 0. The day is simply added, so day 0 or 32
    // runs into the neighbouring month.
    return era * 146097 + doe - 719468 + (day - 1);
}

void GameCalendar::civilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which still gives year 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const std::int64_t m = mp < 10 ? mp + 2 : mp - 10;                       // 0..11
    year = static_cast<int>(yoe + era * 400 + (m < 2 ? 1 : 0));
    month = static_cast<int>(m);
}

GameCalendar::Fields GameCalendar::fields(std::int64_t instantMs) noexcept {
    const std::int64_t local = instantMs + s_zoneOffsetMs;
    const std::int64_t days = floorDiv(local, kDayMs);
    // Not negative, because the day was rounded down: at offset 0, instant -1 is day -1 with
    // 86,399,999 ms, or 23:59:59.999 on 31 December 1969.
    std::int64_t msOfDay = local - days * kDayMs;
    Fields f;
    civilFromDays(days, f.year, f.month, f.day);
    f.hours = static_cast<int>(msOfDay / 3'600'000);
    msOfDay %= 3'600'000;
    f.minutes = static_cast<int>(msOfDay / 60'000);
    msOfDay %= 60'000;
    f.seconds = static_cast<int>(msOfDay / 1000);
    f.milliseconds = static_cast<int>(msOfDay % 1000);
    // 1970-01-01 was a Thursday.
    f.weekday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    return f;
}

std::int64_t GameCalendar::instant(const Fields& f) noexcept {
    return instant(f.year, f.month, f.day, f.hours, f.minutes, f.seconds, f.milliseconds);
}

std::int64_t GameCalendar::instant(int year, int month, int day, int hours, int minutes, int seconds,
                                   int milliseconds) noexcept {
    const std::int64_t days = daysFromCivil(year, month, day);
    // The hours, minutes and seconds are widened before multiplying, so large values carry over
    // without overflowing 32 bits.
    const std::int64_t local = days * kDayMs + std::int64_t{hours} * 3'600'000 +
                               std::int64_t{minutes} * 60'000 + std::int64_t{seconds} * 1000 + milliseconds;
    return local - s_zoneOffsetMs;
}

std::int64_t GameCalendar::dayNumber(std::int64_t instantMs) noexcept {
    return floorDiv(instantMs + s_zoneOffsetMs, kDayMs);
}

std::int64_t GameCalendar::startOfDay(std::int64_t instantMs) noexcept {
    // At offset 28,800,000 the instant 57,600,000 is local midnight of day 1, and the result is
    // 57,600,000 again.
    return dayNumber(instantMs) * kDayMs - s_zoneOffsetMs;
}

bool GameCalendar::isValidTime(double ms) noexcept { return std::isfinite(ms) && std::fabs(ms) <= 8.64e15; }

platform::Value GameCalendar::newDate(const platform::Value& n) {
    // Null has to be caught before the number conversion, which would read it as 0 and give 1970.
    if (n.isNullish()) return platform::Value::date(platform::utils::dateNowMs());
    const double ms = n.toNumber();
    // The runtime's time clip: whole milliseconds within 100,000,000 days of 1970.
    if (!isValidTime(ms)) return platform::Value::date(std::numeric_limits<double>::quiet_NaN());
    // Adding 0.0 turns the -0 that truncating -0.4 leaves into plain 0.
    return platform::Value::date(std::trunc(ms) + 0.0);
}

bool GameCalendar::sameDay(std::int64_t aMs, std::int64_t bMs) noexcept {
    return dayNumber(aMs) == dayNumber(bMs);
}

bool GameCalendar::sameDayMs(double aMs, double bMs) noexcept {
    // The comparison is negated as a whole so that NaN fails it too. The range tests must precede
    // the casts, since converting an out-of-range double to an integer is undefined.
    if (!(aMs > 0 && bMs > 0) || !isValidTime(aMs) || !isValidTime(bMs)) return false;
    return sameDay(static_cast<std::int64_t>(std::floor(aMs)), static_cast<std::int64_t>(std::floor(bMs)));
}

}  // namespace com::pelvan::utils
