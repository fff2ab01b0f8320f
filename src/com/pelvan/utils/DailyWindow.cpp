/*
 * Finds openings by adding a fixed offset to the start of the game day; the questions about open
 * windows and passed boundaries build on lastOpening.
 */
#include "com/pelvan/utils/DailyWindow.h"

#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::utils {

namespace {
std::int64_t floorMod(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}
}  // namespace

// The hour is widened before multiplying so that large values do not overflow int. 24:30 wraps to
// 1800000 ms, and hour -1 to 82800000, which is 23:00.
DailyWindow::DailyWindow(int hour, int minute, std::int64_t lengthMs) noexcept
    : mOffset(floorMod(std::int64_t{hour} * 3'600'000 + std::int64_t{minute} * 60'000, DAY_MS)),
      mLength(lengthMs > 0 ? lengthMs : 0) {}

DailyWindow::Occurrence DailyWindow::onDayOf(std::int64_t ms) const noexcept {
    // The game zone is a fixed offset, so every game day is DAY_MS long.
    const std::int64_t start = GameCalendar::startOfDay(ms) + mOffset;
    return {start, start + mLength};
}

std::int64_t DailyWindow::lastOpening(std::int64_t ms) const noexcept {
    const std::int64_t today = onDayOf(ms).start;
    // For a 23:00 window of two hours, 00:30 gives yesterday's opening, which holding then finds
    // open until 01:00.
    return today <= ms ? today : today - DAY_MS;
}

std::int64_t DailyWindow::nextOpening(std::int64_t ms) const noexcept { return lastOpening(ms) + DAY_MS; }

std::optional<DailyWindow::Occurrence> DailyWindow::holding(std::int64_t ms) const noexcept {
    const Occurrence last{lastOpening(ms), lastOpening(ms) + mLength};
    if (last.contains(ms)) return last;
    return std::nullopt;
}

bool DailyWindow::openedBetween(std::int64_t last, std::int64_t now) const noexcept {
    if (!(last < now)) return false;
    // Checking the latest opening is enough: after a gap of several days the answer is still a
    // single true.
    return crossed(last, lastOpening(now), now);
}

}  // namespace com::pelvan::utils
