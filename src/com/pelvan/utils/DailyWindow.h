#pragma once
// A window that opens every game day at the same hour and minute and stays open for a fixed
// length: a claim window, a happy hour. Times are server milliseconds since 1970 read on the game
// calendar (GameCalendar), never in the device's zone. A window includes its start and excludes
// its end.
//
// The occurrence that holds an instant is the latest one that started at or before it, so a
// window that runs past midnight is still open after midnight under yesterday's occurrence.
//
//   const DailyWindow first{12, 0, 90 * 60'000};
//   if (auto open = first.holding(now)) show(open->start, open->end);
//   else wait(first.nextOpening(now));
//
// Ticks that look for a boundary ask `crossed(last, boundary, now)`: a clock with fractions of a
// second or a skipped tick still sees the boundary once, which a test for equality would miss.
#include <cstdint>
#include <optional>

namespace com::pelvan::utils {

class DailyWindow {
public:
    static constexpr std::int64_t DAY_MS = 86'400'000;

    // One occurrence: [start, end) in server milliseconds.
    struct Occurrence {
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool contains(std::int64_t ms) const noexcept { return start <= ms && ms < end; }
        bool operator==(const Occurrence&) const = default;
    };

    // Opens at hour:minute of the game day (out-of-range values carry over as dates do: 24:30 is
    // half past midnight) and lasts `lengthMs` (a length not above zero never opens).
    DailyWindow(int hour, int minute, std::int64_t lengthMs) noexcept;

    // The occurrence that opens on the game day holding `ms`.
    Occurrence onDayOf(std::int64_t ms) const noexcept;
    // The latest opening at or before `ms`: today's when it has come, else yesterday's.
    std::int64_t lastOpening(std::int64_t ms) const noexcept;
    // The first opening after `ms` (at `ms` itself the window has just opened, so the next one is
    // a day later).
    std::int64_t nextOpening(std::int64_t ms) const noexcept;
    // The occurrence that is open at `ms`, if any.
    std::optional<Occurrence> holding(std::int64_t ms) const noexcept;
    bool isOpen(std::int64_t ms) const noexcept { return holding(ms).has_value(); }

    // Whether the window opened in (last, now]: a tick at `now` after one at `last`.
    bool openedBetween(std::int64_t last, std::int64_t now) const noexcept;

    std::int64_t lengthMs() const noexcept { return mLength; }

private:
    std::int64_t mOffset;   // from the game day's midnight, in [0, DAY_MS)
    std::int64_t mLength;
};

// True when `boundary` was passed since the last check: last < boundary <= now.
constexpr bool crossed(std::int64_t last, std::int64_t boundary, std::int64_t now) noexcept {
    return last < boundary && boundary <= now;
}

}  // namespace com::pelvan::utils
