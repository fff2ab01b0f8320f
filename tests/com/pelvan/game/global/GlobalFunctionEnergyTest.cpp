// The refill states of energy and fragment energy against a fixed server clock.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

// Whole seconds keep the differences in the expected values exact.
constexpr double kNow = 1'800'000'000;  // seconds

// One row of the table: configuration and player state go in, the last three fields are expected
// results.
struct EnergyCase {
    std::string name;
    Value config;          // "energy_config"
    double lv;
    double startBeforeNow; // seconds; negative: a start in the future
    double extra;
    double energy;
    int max;
    // Time left until full, as maximum times interval minus the time since the start. It goes
    // below zero once full, and then tells how long ago that was.
    double sec;
};

// Keeps the previous clock value and puts it back, so the fixed time does not reach other tests in
// the same program.
class EnergyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedClock_ = SendAndSelect::s_systemTimer_nowSecond;
        SendAndSelect::s_systemTimer_nowSecond = kNow;
    }
    void TearDown() override {
        SendAndSelect::s_systemTimer_nowSecond = savedClock_;
        GlobalData::resetForTests();
    }
    // Converts to the milliseconds a date takes. A negative argument gives a start after kNow.
    static Value startingAt(double secondsBeforeNow) { return Value::date((kNow - secondsBeforeNow) * 1000); }

private:
    double savedClock_ = 0;
};

class EnergyStateTest : public EnergyFixture, public ::testing::WithParamInterface<EnergyCase> {};

// The stored "energy" is not a number of points but the date from which refilling counts; the
// points follow from the time passed since then.
TEST_P(EnergyStateTest, FollowsTheClock) {
    const EnergyCase& c = GetParam();
    GlobalData::s_mConfig_simple = Value::newObject({{"energy_config", c.config}});
    GlobalData::s_userData(Value::newObject({{"lv", c.lv},
                                             {"energy", startingAt(c.startBeforeNow)},
                                             {"attrs", Value::newObject({{"energy_extra", c.extra}})}}));
    const GlobalFunction::EnergyState s = GlobalFunction::getEnergy();
    EXPECT_EQ(s.energy, c.energy);
    EXPECT_EQ(s.max, c.max);
    EXPECT_EQ(s.sec, c.sec);
    EXPECT_EQ(s.maxExtra, 2.0 * c.max);
}

// Maximum 60 is base 50 + 10 levels x 1; 6 minutes (360 s) per point.
const Value kSixty = Value::newArray({50, 1, 6, 100});

// WorkedExample: 3600 / 360 gives 10 points, and 60 * 360 - 3600 leaves 18000 seconds.
// LevelTermFlooredBeforeTheBase: 7 * 0.5 = 3.5 becomes 3, and 50.5 + 3 = 53.5 becomes 53; flooring
// only at the end would give 54. MaximumCutToTheBound: 50 + 2 * 40 = 130 is cut by 80.9 to 80, and
// the extra 5 then goes above it to 85. With a zero interval the state is full at once, so 60 + 7
// = 67.
INSTANTIATE_TEST_SUITE_P(
    Energy, EnergyStateTest,
    ::testing::Values(
        EnergyCase{"WorkedExample", kSixty, 10, 3600, 20, 10, 60, 18000},
        EnergyCase{"FractionOfAnIntervalAddsNothing", kSixty, 10, 3600 + 359, 20, 10, 60, 18000 - 359},
        EnergyCase{"StartInTheFutureGivesNothing", kSixty, 10, -500, 20, 0, 60, 21600 + 500},
        EnergyCase{"ExactlyFullAddsTheExtra", kSixty, 10, 21600, 20, 80, 60, 0},
        EnergyCase{"LongFullTellsHowLongAgo", kSixty, 10, 30000, 0, 60, 60, 21600 - 30000},
        EnergyCase{"ExtraOnlyWhenFull", kSixty, 10, 21600 - 1, 20, 59, 60, 1},
        EnergyCase{"LevelTermFlooredBeforeTheBase", Value::newArray({50.5, 0.5, 6, 100}), 7, 0, 0, 0, 53,
                   53 * 360},
        EnergyCase{"MaximumCutToTheBound", Value::newArray({50, 2, 1, 80.9}), 40, 100 * 60, 5, 85, 80,
                   80 * 60 - 6000},
        EnergyCase{"ZeroMinuteIntervalReadsFull", Value::newArray({50, 1, 0, 100}), 10, 3600, 7, 67, 60, -3600},
        EnergyCase{"ZeroMinuteIntervalAtTheStart", Value::newArray({50, 1, 0, 100}), 10, 0, 7, 67, 60, 0}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return info.param.name; });

// The maximum is the plain 120 of "capacity_config" at two minutes a point, although the level is
// 90. After 600 seconds that gives 600 / 120 = 5 points, without the extra 9 because it is not
// full.
TEST_F(EnergyFixture, FragmentPowerHasNoLevelTermNorBound) {
    // The energy row holds quite different numbers, so reading it by mistake would show in the
    // results.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"energy_config", Value::newArray({1, 0, 1, 1})}, {"capacity_config", Value::newArray({120, 2})}});
    GlobalData::s_userData(Value::newObject(
        {{"lv", 90},
         {"attrs", Value::newObject({{"fragment_energy", startingAt(600)}, {"fragment_energy_extra", 9}})}}));
    GlobalFunction::EnergyState s = GlobalFunction::getFragmentPower();
    EXPECT_EQ(s.energy, 5);
    EXPECT_EQ(s.max, 120);
    EXPECT_EQ(s.sec, 120 * 120 - 600);
    EXPECT_EQ(s.maxExtra, 240);

    GlobalData::s_userData(Value::newObject(
        {{"lv", 90},
         {"attrs", Value::newObject({{"fragment_energy", startingAt(120 * 120)}, {"fragment_energy_extra", 9}})}}));
    // 14400 seconds at 120 a point is exactly 120 points, so the extra applies: 120 + 9 = 129,
    // with nothing left to wait.
    s = GlobalFunction::getFragmentPower();
    EXPECT_EQ(s.energy, 129) << "full: the extra is added";
    EXPECT_EQ(s.sec, 0);
}

TEST_F(EnergyFixture, LooseNumbersGoThroughTheScriptConversion) {
    // An extra that is not a finite number counts as 0 rather than an undefined cast; a level
    // read from text still counts.
    GlobalData::s_mConfig_simple = Value::newObject({{"energy_config", Value::newArray({"50", "1", "6", "100"})}});
    GlobalData::s_userData(Value::newObject(
        {{"lv", "10"},
         {"energy", startingAt(21600)},
         {"attrs", Value::newObject({{"energy_extra", std::numeric_limits<double>::infinity()}})}}));
    // The text values still give 50 + 10 * 1 = 60, and 21600 / 360 = 60 points is full. This is
    // the state in which the extra would be added, so the infinite one is really put to use.
    GlobalFunction::EnergyState s = GlobalFunction::getEnergy();
    EXPECT_EQ(s.max, 60);
    EXPECT_EQ(s.energy, 60);

    // The configuration stays as text from above. The start is now, so no point has been gained
    // yet.
    GlobalData::s_userData(Value::newObject({{"lv", 10}, {"energy", startingAt(0)}}));
    s = GlobalFunction::getEnergy();
    EXPECT_EQ(s.energy, 0) << "no attrs: nothing to add and nothing broken";
}

}  // namespace
