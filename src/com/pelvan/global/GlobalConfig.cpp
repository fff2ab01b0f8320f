/*
 * Keeps the game zone in step between GameCalendar and HOURS_8_MS, and turns the text of a zone
 * setting into milliseconds.
 */
#include "com/pelvan/global/GlobalConfig.h"

#include <cctype>

#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::global {

// Zero is handled apart because negating a double zero would give negative zero.
void GlobalConfig::setGameZone(std::int64_t zoneOffsetMs) {
    utils::GameCalendar::setZoneOffsetMs(zoneOffsetMs);
    // A date's time-zone offset is in minutes west of UTC: the opposite sign of the zone's offset.
    HOURS_8_MS = zoneOffsetMs == 0 ? 0.0 : -static_cast<double>(zoneOffsetMs);
}

// Writes offsetMs only on success. "UTC-03:30" loses its prefix, gives 3 hours and 30 minutes with
// sign -1, and ends as -12,600,000.
bool GlobalConfig::parseZoneOffset(const std::string& text, std::int64_t& offsetMs) {
    std::string s = text;
    if (s.rfind("UTC", 0) == 0) s.erase(0, 3);
    if (s.empty() || s == "Z") {
        offsetMs = 0;
        return true;
    }
    if (s[0] != '+' && s[0] != '-') return false;
    const int sign = s[0] == '-' ? -1 : 1;
    std::string digits;
    std::size_t i = 1;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) digits += s[i];
    int hours = 0, minutes = 0;
    if (i < s.size()) {
        // "+HH:MM"
        if (s[i] != ':' || digits.size() != 2 || s.size() != i + 3) return false;
        if (!std::isdigit(static_cast<unsigned char>(s[i + 1])) || !std::isdigit(static_cast<unsigned char>(s[i + 2])))
            return false;
        hours = std::stoi(digits);
        minutes = std::stoi(s.substr(i + 1, 2));
    } else if (digits.size() == 1 || digits.size() == 2) {
        hours = std::stoi(digits);
    } else if (digits.size() == 4) {
        // Four digits split in half: "+0530" is 5 hours 30 minutes.
        hours = std::stoi(digits.substr(0, 2));
        minutes = std::stoi(digits.substr(2, 2));
    } else {
        return false;
    }
    // "+14:00" is 840 minutes and passes; "+14:01" does not.
    if (minutes >= 60 || hours * 60 + minutes > 14 * 60) return false;
    offsetMs = sign * (static_cast<std::int64_t>(hours) * 3600000 + static_cast<std::int64_t>(minutes) * 60000);
    return true;
}

// GameCalendar is reset too, so it agrees with HOURS_8_MS.
void GlobalConfig::resetForTests() {
    FONT_0 = "Microsoft YaHei Bold";
    FONT_1 = "Microsoft YaHei Bold";
    HOURS_8_MS = 0;
    ppw_timer.clear();
    utils::GameCalendar::setZoneOffsetMs(0);
}

}  // namespace com::pelvan::global
