#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::utils {

namespace {
std::int64_t s_zoneOffsetMs = 0;
}

std::int64_t GameCalendar::zoneOffsetMs() { return s_zoneOffsetMs; }

void GameCalendar::setZoneOffsetMs(std::int64_t offsetMs) { s_zoneOffsetMs = offsetMs; }

void GameCalendar::resetForTests() { s_zoneOffsetMs = 0; }

}  // namespace com::pelvan::utils
