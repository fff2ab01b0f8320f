/*
 * Checks how zone settings are parsed and what setting the game zone does to the shared calendar
 * offset and to HOURS_8_MS.
 */
#include "com/pelvan/global/GlobalConfig.h"

#include "com/pelvan/utils/GameCalendar.h"

#include <cmath>

#include <gtest/gtest.h>

using com::pelvan::global::GlobalConfig;
using com::pelvan::utils::GameCalendar;

namespace {

TEST(GlobalConfigTest, ZoneSettingsAreReadStrictly) {
    // Offsets are in milliseconds: "-05:30" is -(5 * 3600000 + 30 * 60000) = -19800000. The
    // rejected rows pin the edges, such as one minute past +14:00.
    const struct { const char* text; bool ok; std::int64_t offsetMs; } cases[] = {
        {"", true, 0},
        {"UTC", true, 0},
        {"Z", true, 0},
        {"+08:00", true, 28800000},
        {"UTC+08:00", true, 28800000},
        {"+8", true, 28800000},
        {"-0530", true, -19800000},
        {"-05:30", true, -19800000},
        {"+14:00", true, 50400000},
        {"+14:01", false, 0},
        {"+08:60", false, 0},
        {"08:00", false, 0},
        {"+08:0", false, 0},
        {"Asia/Taipei", false, 0},
        {"+", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a zero offset has to be written by the parser, not left over.
        std::int64_t offset = -1;
        EXPECT_EQ(GlobalConfig::parseZoneOffset(c.text, offset), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(offset, c.offsetMs) << c.text;
        }
    }
}

TEST(GlobalConfigTest, GameZoneSetsTheCalendarAndTheDeviceOffsetReading) {
    GlobalConfig::setGameZone(28800000);
    EXPECT_EQ(GameCalendar::zoneOffsetMs(), 28800000);
    EXPECT_EQ(GlobalConfig::HOURS_8_MS, -28800000.0);
    GlobalConfig::setGameZone(0);
    EXPECT_EQ(GlobalConfig::HOURS_8_MS, 0.0);
    // -0.0 == 0.0 holds, so only the sign bit shows that negating a zero offset gave a plain zero.
    EXPECT_FALSE(std::signbit(GlobalConfig::HOURS_8_MS));
    GlobalConfig::resetForTests();
    EXPECT_EQ(GameCalendar::zoneOffsetMs(), 0);
}

}  // namespace
