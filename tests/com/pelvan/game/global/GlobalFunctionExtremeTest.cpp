// The tournament's phases and match windows against a timetable of ten-hour cycles: sign-up 60
// minutes, auditions 120, selection 30, five matches of 20 (team moment at 5, fans at 10), grant to
// the cycle's end. Moments of now are minutes after the timetable's first start, window bounds
// seconds after it, "next" milliseconds.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/support/TraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

// The first start in milliseconds since 1970. Minute 230 becomes (1700000000000 + 230 * 60000) /
// 1000 = 1700013800 on the clock, because the timetable holds milliseconds and the clock holds
// seconds.
constexpr double kStartMs = 1700000000000.0;
constexpr double kMin = 60000.0;

// The clock keeps its fraction of a second, so cases one millisecond apart stay apart.
void setNowMinutes(double minutes) { SendAndSelect::s_systemTimer_nowSecond = (kStartMs + minutes * kMin) / 1000.0; }

// A bound as whole seconds after the first start.
std::string seconds(const Value& v) { return std::to_string(std::llround((v.toNumber() - kStartMs) / 1000.0)); }

// Null and the empty object print differently, since a case that expects "{}" must not pass on a
// null result. The match number is printed just when the phase carries timeNum, so a number that
// is missing from a battle, or present on another phase, changes the text and fails the
// comparison.
std::string describe(const Value& phase) {
    if (phase.isNullish()) return "null";
    if (phase.length() == 0) return "{}";
    // Rounding hides the tiny residue left by dividing the clock by 1000 and scaling it back, so
    // "next 1" can be compared as text.
    std::string out = phase["time"].toString() + " " + seconds(phase["start"]) + ".." + seconds(phase["end"]) +
                      " next " + std::to_string(std::llround(phase["next"].toNumber()));
    if (phase.has("timeNum")) out += " #" + phase["timeNum"].toString();
    return out;
}

class ExtremeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so each test starts from the ten-hour timetable alone. Tests that
        // need another cycle call setTimetable again, which replaces the whole configuration
        // object.
        GlobalData::resetForTests();
        setTimetable(Value(600));
    }
    void TearDown() override {
        GlobalData::resetForTests();
        // The clock is a static of another class, so it is put back separately from GlobalData.
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    static void setTimetable(const Value& cycle) {
        // Durations come in three shapes: a plain number, a number inside an array and the text
        // "30". The selection case shows that the text is added as a number: 60 + 120 = 180, plus
        // 30 gives 210 minutes, or 12600 seconds. Five matches of 20 then end at minute 310, where
        // the grant begins.
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"extreme",
              Value::newObject({{"time", Value::newObject({{"start_time", Value::date(kStartMs)},
                                                           {"cycle", cycle},
                                                           {"signup", 60},
                                                           {"auditions", Value::newArray({120})},
                                                           {"select_aud", "30"},
                                                           {"battle_time", Value::newArray({20, 5, 10})}})}})}});
    }
};

struct PhaseCase {
    const char* name;
    // Fractions are allowed, so a case can sit one millisecond before a boundary.
    double at;  // minutes after the first start
    const char* expected;
};

class ExtremePhaseTest : public ExtremeTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ExtremePhaseTest, PhaseOfNow) {
    setNowMinutes(GetParam().at);
    EXPECT_EQ(describe(GlobalFunction::getExtremeTime()), GetParam().expected);
}

// One millisecond is still visible on the clock: near 1.7e9 seconds a double steps by about 2.4e-7
// seconds, far less than 0.001.
constexpr double kMs = 1.0 / 60000.0;  // one millisecond in minutes

// Windows include their start and exclude their end, which is why boundaries are tried on both
// sides. In the last case 5000 cycles are 180000000 seconds and minute 250 adds 15000. Matches
// start at 210, 230 and 250, so this is the first moment of match #2 with its whole 1200000
// milliseconds ahead.
INSTANTIATE_TEST_SUITE_P(
    Timeline, ExtremePhaseTest,
    ::testing::Values(
        PhaseCase{"BeforeTheFirstStart", -kMs, "{}"},
        PhaseCase{"FirstStart", 0, "signup 0..3600 next 3600000"},
        PhaseCase{"LastMillisecondOfSignup", 60 - kMs, "signup 0..3600 next 1"},
        PhaseCase{"AuditionStartsAtSignupEnd", 60, "audition 3600..10800 next 7200000"},
        PhaseCase{"Selection", 180, "select_aud 10800..12600 next 1800000"},
        PhaseCase{"FirstMatch", 210, "battle 12600..13800 next 1200000 #0"},
        PhaseCase{"FirstMatchLastMillisecond", 230 - kMs, "battle 12600..13800 next 1 #0"},
        PhaseCase{"SecondMatch", 230, "battle 13800..15000 next 1200000 #1"},
        PhaseCase{"FifthMatch", 295, "battle 17400..18600 next 900000 #4"},
        PhaseCase{"Grant", 310, "grant 18600..36000 next 17400000"},
        PhaseCase{"LastMillisecondOfTheCycle", 600 - kMs, "grant 18600..36000 next 1"},
        PhaseCase{"CycleEndIsTheNextSignup", 600, "signup 36000..39600 next 3600000"},
        PhaseCase{"ManyCyclesLater", 600 * 5000 + 250, "battle 180015000..180016200 next 1200000 #2"}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST_F(ExtremeTest, WindowsOfTheCurrentCycle) {
    // Minute 700 lies in the second cycle, which runs from minute 600 (36000 seconds) to minute
    // 1200 (72000 seconds). Windows follow the cycle of now and not the first one.
    setNowMinutes(600 + 100);
    EXPECT_EQ(seconds(GlobalFunction::getExtremeStartEndTime("signup")["start"]), "36000");
    EXPECT_EQ(seconds(GlobalFunction::getExtremeStartEndTime("grant")["end"]), "72000");
    // Match numbers count from 0, so match 2 starts 210 + 2 * 20 = 250 minutes into the cycle.
    // That is minute 850, or 51000 seconds; the team moment is 300 seconds later and the fans 600.
    const Value match = GlobalFunction::getExtremeStartEndTime("battle", 2);
    EXPECT_EQ(seconds(match["start"]) + " " + seconds(match["end"]) + " " + seconds(match["team"]) + " " +
                  seconds(match["fans"]),
              "51000 52200 51300 51600");
    // Callers have two kinds of "nothing" to tell apart. A battle without a number and an unknown
    // phase name give an empty object, while a number past the fifth match gives null.
    EXPECT_EQ(GlobalFunction::getExtremeStartEndTime("battle").length(), 0u) << "no match asked for";
    EXPECT_TRUE(GlobalFunction::getExtremeStartEndTime("battle").isObject());
    EXPECT_TRUE(GlobalFunction::getExtremeStartEndTime("battle", 5).isNull());
    EXPECT_EQ(GlobalFunction::getExtremeStartEndTime("final").length(), 0u);
}

TEST_F(ExtremeTest, IsExtremeTimeUsesThePlayersMatchForBattle) {
    // The record holds its match as the text "1", which means the window from minute 230 to 250.
    // The arguments below are picked to give the opposite answer if they were used: match 0 is
    // over at 230, and match 2 begins at 250.
    GlobalData::s_useExtreme(Value::newObject({{"phase_data", Value::newArray({"1"})}}));
    setNowMinutes(230);
    EXPECT_TRUE(GlobalFunction::checkIsExtremeTime("battle", 0)) << "the record's match, not the argument";
    setNowMinutes(250);
    EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("battle", 2));
    EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("grant"));
    setNowMinutes(310);
    EXPECT_TRUE(GlobalFunction::checkIsExtremeTime("grant"));
    EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("final"));
    setNowMinutes(-1);
    EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("signup")) << "before the first start";
    setNowMinutes(600);
    EXPECT_TRUE(GlobalFunction::checkIsExtremeTime("signup")) << "a cycle's end starts the next sign-up";
    EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("grant"));
}

TEST_F(ExtremeTest, CycleThatIsNotPositiveHasNoPhase) {
    zavtest::TraceCapture trace;
    // Zero, a negative number, a text that is no number and a missing entry all end the same way:
    // an empty object rather than null, and false from the phase check.
    for (const Value& cycle : {Value(0), Value(-5), Value("soon"), Value::undefined()}) {
        setTimetable(cycle);
        setNowMinutes(30);
        EXPECT_EQ(GlobalFunction::getExtremeTime().length(), 0u) << cycle.toString();
        EXPECT_TRUE(GlobalFunction::getExtremeTime().isObject());
        EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("signup")) << cycle.toString();
        EXPECT_EQ(GlobalFunction::getExtremeStartEndTime("battle", 1).length(), 0u);
    }
    // The count covers four bad cycles with four calls each, so the message is tied neither to the
    // call nor to the value of the cycle.
    EXPECT_EQ(trace.lines.size(), 1u) << "one line for the bad timetable, not one per call";
    // A bad timetable leaves nothing behind that blocks a good one. At minute 30 of the 60-minute
    // sign-up, 30 * 60000 = 1800000 milliseconds remain.
    setTimetable(Value(600));
    EXPECT_EQ(describe(GlobalFunction::getExtremeTime()), "signup 0..3600 next 1800000");
}

TEST_F(ExtremeTest, CycleTooSmallToMoveTheClockHasNoPhase) {
    zavtest::TraceCapture trace;
    // Positive, but below the rounding step of instants this far from 1970: the current cycle
    // could never be settled.
    for (const Value& cycle : {Value(1e-9), Value(1e-12), Value(std::numeric_limits<double>::denorm_min())}) {
        // Around 1.7e12 milliseconds neighbouring doubles are about 0.00024 apart. A cycle of 1e-9
        // minutes is 0.00006 milliseconds, less than half that step, so adding it to the start
        // gives the same start again.
        setTimetable(cycle);
        setNowMinutes(30);
        EXPECT_EQ(GlobalFunction::getExtremeTime().length(), 0u) << cycle.toNumber();
        EXPECT_FALSE(GlobalFunction::checkIsExtremeTime("signup"));
    }
    EXPECT_EQ(trace.lines.size(), 1u);
    // The smallest cycle that moves the clock still settles (one millisecond).
    setTimetable(Value(1.0 / 60000.0));
    // Thirty minutes hold 1800000 cycles of this length, so the call has to come back with an
    // object even when now is that many cycles on.
    setNowMinutes(30);
    EXPECT_TRUE(GlobalFunction::getExtremeTime().isObject());
}

}  // namespace
