/*
 * Gives the Tools tests a common base: GoogleTest runs SetUp before a test body and TearDown after
 * it, so tests can change global settings freely without affecting the next one.
 */
#pragma once
// Settings the text helpers read, fixed for tests: the font "F", the unit words of durations, and
// every global put back afterwards.

#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"

class ToolsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using com::pelvan::game::global::GlobalLanguageStr;
        com::pelvan::global::GlobalConfig::FONT_0 = "F";
        // The words differ from one another, "M" and "m" included, so an expected text shows which
        // entry a helper read.
        GlobalLanguageStr::setText("20478", "D");
        GlobalLanguageStr::setText("20479", "H");
        GlobalLanguageStr::setText("20480", "M");
        GlobalLanguageStr::setText("20481", "S");
        GlobalLanguageStr::setText("20482", "now");
        GlobalLanguageStr::setText("20487", "m");
        GlobalLanguageStr::setText("20488", " o'clock");
    }
    void TearDown() override {
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        com::pelvan::global::MainConfig::resetForTests();
        com::pelvan::utils::GameCalendar::resetForTests();
        com::pelvan::utils::Tools::resetForTests();
        // Empty functions drop the sources a test installed. This matters for lambdas that
        // captured the fixture object, which is destroyed right after TearDown.
        platform::utils::setRandomSourceForTests({});
        platform::utils::setDateSourceForTests({});
    }
};
