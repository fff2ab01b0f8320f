// The rules of the wild-area hub's daily features without any display: the sign-in state from the
// record's last sign-in and login time, the box-and-key windows, the collect status and the
// exchange's costs. The day tests run on the game calendar, so every case gives the same answer
// whatever the device's zone; with the game zone moved east the day boundary moves with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/panel/BoxKeyRules.h"
#include "com/pelvan/game/ui/panel/SignInRules.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace {

namespace signin = com::pelvan::game::ui::panel::signin;
namespace boxkey = com::pelvan::game::ui::panel::boxkey;
using com::pelvan::utils::GameCalendar;
using platform::Value;

// JSON with {"$date": ms} objects read as dates, as the gateway's replies carry them.
Value dated(const std::string& text) {
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text, options);
}


// Instants in milliseconds. The 23:59 and 00:01 values are two minutes apart on either side of
// midnight UTC, so a day test that merely measured elapsed time would not tell them apart.
constexpr double kLogin = 1772366400000;          // 2026-03-01 12:00 UTC
constexpr double kDayBefore2359 = 1772323140000;  // 2026-02-28 23:59 UTC
constexpr double kLoginDay0001 = 1772323260000;   // 2026-03-01 00:01 UTC
constexpr double kTwoDaysBack = 1772193600000;    // 2026-02-27 12:00 UTC

// The key is the record's k, num is the length of that cycle and mcid is the prefix of the clip
// name. The expected names add the stage plus one: with 2 signed, "A_1950_" gives "A_1950_3".
const Value kCycles = dated(R"({"1": {"num": 5, "mcid": "A_1950_"}, "2": {"num": 3, "mcid": "B_"}})");

// Builds the part of a player record that the sign-in rules read: k picks the cycle, n counts the
// sign-ins in it, t is the last sign-in or null, and login is in milliseconds.
Value record(int k, int n, const Value& t, double login) {
    return Value::newObject({{"login_time", Value::date(login)},
                             {"attrs", Value::newObject({{"sign_in", Value::newObject({{"k", k}, {"n", n}, {"t", t}})}})}});
}

// Runs a test under a given device zone and puts the old one back afterwards. The zone belongs to
// the whole process, so a test that left it changed would affect those that follow.
struct DeviceZone : testing::TestWithParam<const char*> {
    std::optional<std::string> saved;
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // empty optional records that TZ was not set at all, so TearDown can unset it rather than
        // leave it empty.
        if (const char* tz = std::getenv("TZ")) saved = tz;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
        // Drops any game zone offset set earlier, so that the device zone is the one thing that
        // varies between runs.
        GameCalendar::resetForTests();
    }
    void TearDown() override {
        GameCalendar::resetForTests();
        if (saved) ::setenv("TZ", saved->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_P(DeviceZone, TheSignInStateFollowsTheLastSignAndTheLoginDay) {
    struct Case {
        const char* what;
        int k, n;
        Value t;
        double max;
        int curr;
        bool can;
        const char* mcID;
    };
    // A sign-in on the day before the login keeps the count and allows the next one; one on the
    // login day keeps the count and closes signing; an older one starts again at 0, so 4 signed
    // two days back gives stage 1. A full cycle is the exception: it keeps its count and stays
    // open both on the same day and after a gap, as 5 of 5 and 3 of 3 show.
    const Case cases[] = {
        {"never signed", 1, 2, Value::null(), 5, 0, true, "A_1950_1"},
        {"23:59 the day before the login day", 1, 2, Value::date(kDayBefore2359), 5, 2, true, "A_1950_3"},
        {"00:01 on the login day", 1, 2, Value::date(kLoginDay0001), 5, 2, false, "A_1950_3"},
        {"two days before the login", 1, 4, Value::date(kTwoDaysBack), 5, 0, true, "A_1950_1"},
        {"a full cycle signed on the login day", 1, 5, Value::date(kLoginDay0001), 5, 5, true, "A_1950_6"},
        {"a full cycle of the second table entry", 2, 3, Value::date(kTwoDaysBack), 3, 3, true, "B_4"},
    };
    for (const Case& c : cases) {
        const signin::SignInState s = signin::checkSignResult(kCycles, record(c.k, c.n, c.t, kLogin));
        EXPECT_EQ(s.max, c.max) << c.what;
        EXPECT_EQ(s.curr, c.curr) << c.what;
        EXPECT_EQ(s.can, c.can) << c.what;
        EXPECT_EQ(s.mcID, c.mcID) << c.what;
    }
}

TEST_P(DeviceZone, TheDayIsTheLoginsNotTheClocks) {
    // Signed at 00:01 on the login day: signing stays closed for that login whatever time it is
    // now; a later login on the next day opens it.
    const Value t = Value::date(kLoginDay0001);
    EXPECT_FALSE(signin::checkSignResult(kCycles, record(1, 2, t, kLogin)).can);
    // The same sign-in with a login 24 hours later, at noon on 2 March, now lies on the day
    // before. No current time is passed in, so the login time alone makes the difference.
    EXPECT_TRUE(signin::checkSignResult(kCycles, record(1, 2, t, kLogin + 86400000)).can);
}

TEST_P(DeviceZone, WindowsOpenAtTheirStartDayAndCloseTheDayAfterTheirEnd) {
    // [4, 31, 5, 2]: 31 April is 1 May.
    EXPECT_EQ(boxkey::windowStart({4, 31, 5, 2}, 2026), 1777593600000.0);
    const Value time = dated(R"({"box": [[3, 1, 3, 10], [4, 1, 4, 10]],
                                                 "key": [[2, 25, 3, 5], [3, 1, 3, 10], [4, 1, 4, 10]]})");
    struct Case {
        const char* what;
        double now;
        const char* id;   // nullptr: no window
        int index;
    };
    // The window [3, 1, 3, 10] includes 00:00 on 11 March, which is 1773187200000. Sixty seconds
    // later both March windows and the key window ending on 5 March are over, and the April ones
    // have not begun, so neither list gives a result.
    const Case cases[] = {
        {"a box and a key window overlap: the box wins", kLogin, "box", 0},
        {"00:00 of the day after the end day is still inside", 1773187200000, "box", 0},
        {"a minute later the key list is walked", 1773187260000, nullptr, 0},
        {"before every window", 1767225600000 /* 2026-01-01 */, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto active = boxkey::checkTime(time, c.now);
        if (!c.id) {
            EXPECT_FALSE(active) << c.what;
            // An empty result has no id or index to compare, so the case ends here before anything
            // is dereferenced.
            continue;
        }
        ASSERT_TRUE(active) << c.what;
        EXPECT_EQ(active->id, c.id) << c.what;
        EXPECT_EQ(active->indexID_s, c.index) << c.what;
    }
    // The key windows alone: [2, 25, 3, 5] holds 1 March.
    const auto keyOnly = boxkey::checkTime(dated(R"({"box": [], "key": [[2, 25, 3, 5]]})"), kLogin);
    ASSERT_TRUE(keyOnly);
    EXPECT_EQ(keyOnly->id, "key");
}

TEST_P(DeviceZone, TheInfoShowsThisMonthsWindowOrItsSuccessor) {
    using W = std::array<double, 4>;
    const Value both = dated(R"({"box": [[3, 1, 3, 10], [4, 1, 4, 10]], "key": [[3, 1, 3, 10], [4, 1, 4, 10]]})");
    struct Case {
        const char* what;
        Value time;
        double now;
        std::optional<W> box, key;
    };
    // Box and key lists are resolved separately, and an empty or absent list gives nothing for its
    // kind. They differ at one instant: at 00:00 on 11 March the box already shows April while the
    // key still shows March. Past the last window the choice wraps to the first, as when the key
    // window of 1 March is over on 3 March and January's is shown.
    const Case cases[] = {
        {"inside this month's window", both, kLogin, W{3, 1, 3, 10}, W{3, 1, 3, 10}},
        {"at 00:00 after its end a box window gives way, a key window not yet", both, 1773187200000, W{4, 1, 4, 10},
         W{3, 1, 3, 10}},
        {"a minute later both give way", both, 1773187260000, W{4, 1, 4, 10}, W{4, 1, 4, 10}},
        {"none starts this month and the last is not over: nothing", dated(R"({"box": [[6, 1, 6, 10]]})"),
         kLogin, std::nullopt, std::nullopt},
        {"none starts this month and the last is over: the first",
         dated(R"({"box": [[1, 1, 1, 10], [2, 1, 2, 10]], "key": []})"), kLogin, W{1, 1, 1, 10},
         std::nullopt},
        {"the last window of the month is over: the first again",
         dated(R"({"key": [[1, 1, 1, 10], [3, 1, 3, 1]]})"), 1772496000000 /* 03-03 */, std::nullopt,
         W{1, 1, 1, 10}},
        {"no table", Value::null(), kLogin, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const boxkey::WindowInfo info = boxkey::checkTimeInfo(c.time, c.now);
        EXPECT_EQ(info.box, c.box) << c.what;
        EXPECT_EQ(info.key, c.key) << c.what;
    }
}

TEST_P(DeviceZone, AKindCollectsOnceAGameDay) {
    const boxkey::ActiveWindow box{"box", 0};
    struct Case {
        const char* what;
        const char* record;
        bool button;
        bool window;
        bool isCan, isOpen;
        double boxes, keys;
    };
    // Collecting needs the button, an active window and no collection yet on this game day: 00:01
    // today blocks it, 23:59 yesterday does not. Opening is expected in the cases that hold at
    // least one box and one key, such as 2 and 1, but not with 0 and 3. An absent record counts as
    // 0 of both and can still collect.
    const Case cases[] = {
        {"collected today", R"({"box": {"num": 2, "last_time": {"$date": 1772323260000}}, "key": {"num": 1}})", true, true,
         false, true, 2, 1},
        {"never collected", R"({"box": {"num": 0}, "key": {"num": 3}})", true, true, true, false, 0, 3},
        {"collected yesterday", R"({"box": {"num": 1, "last_time": {"$date": 1772323140000}}, "key": {"num": 0}})", true,
         true, true, false, 1, 0},
        {"no active window", R"({"box": {"num": 1}, "key": {"num": 1}})", true, false, false, true, 1, 1},
        {"no collect button", R"({"box": {"num": 1}, "key": {"num": 1}})", false, true, false, true, 1, 1},
        {"no record", "null", true, true, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto what = c.window ? std::optional<boxkey::ActiveWindow>(box) : std::nullopt;
        const boxkey::BoxKeyStatus s = boxkey::checkBtnGetStatus(dated(c.record), what, c.button, kLogin);
        EXPECT_EQ(s.isCan, c.isCan) << c.what;
        EXPECT_EQ(s.isOpen, c.isOpen) << c.what;
        EXPECT_EQ(s.box, c.boxes) << c.what;
        EXPECT_EQ(s.key, c.keys) << c.what;
    }
}

// The expected values are the same in the three zones. 23:59 and 00:01 UTC are 07:59 and 08:01 on
// one day in Taipei, and 18:59 and 19:01 on one day in New York, so rules that used device days
// would fail there.
INSTANTIATE_TEST_SUITE_P(DeviceZones, DeviceZone, testing::Values("UTC", "Asia/Taipei", "America/New_York"));

TEST(SignInGameZone, ConsecutiveGameDaysEastOfUtcCanLieOnOneUtcDay) {
    // +08:00: 15:59 UTC is 23:59 of 1 March, 16:01 UTC is 00:01 of 2 March.
    GameCalendar::setZoneOffsetMs(8 * 3600 * 1000);
    const signin::SignInState s =
        signin::checkSignResult(kCycles, record(1, 2, Value::date(1772380740000), 1772380860000));
    // This test has no fixture to clean up after it, so the offset is removed as soon as the state
    // is computed; left in place, it would move the day boundary for later tests.
    GameCalendar::resetForTests();
    EXPECT_TRUE(s.can);
    EXPECT_EQ(s.curr, 2);
}

TEST(SignInTable, AMissingCycleOrRecordCrashesNothing) {
    const signin::SignInState none = signin::checkSignResult(Value::null(), Value::null());
    EXPECT_EQ(none.max, 0);
    EXPECT_EQ(none.curr, 0);
    // With no table entry the prefix is empty and the stage is 0, so the name is just the stage
    // plus one.
    EXPECT_EQ(none.mcID, "1");
    // The table has no cycle 9: the length falls to 0, yet signing stays open.
    const signin::SignInState unknown = signin::checkSignResult(kCycles, record(9, 2, Value::null(), kLogin));
    EXPECT_EQ(unknown.max, 0);
    EXPECT_TRUE(unknown.can);
}

// A player who never signed in has no sign-in record: the garden starts on the table's first cycle
// (whatever order its keys come in) at stage 1, with signing open.
TEST(SignInTable, ARecordWithoutSignInStartsOnTheFirstCycle) {
    const Value login = Value::newObject({{"login_time", Value::date(kLogin)}, {"attrs", Value::newObject()}});
    // The lowest numeric key wins: 3 comes before 7 though it is listed second, giving length 6
    // and the prefix "D_". The key "x" is passed over despite its larger num.
    const Value shuffled = dated(R"({"7": {"num": 4, "mcid": "C_"}, "3": {"num": 6, "mcid": "D_"}, "x": {"num": 9}})");
    const struct {
        const char* what;
        Value table, user;
        double max;
        const char* mcID;
    } cases[] = {
        {"no attrs.sign_in", kCycles, login, 5, "A_1950_1"},
        {"keys out of order, one not a number", shuffled, login, 6, "D_1"},
        {"a sign-in record without k", kCycles,
         Value::newObject({{"login_time", Value::date(kLogin)},
                           {"attrs", Value::newObject({{"sign_in", Value::newObject({{"n", 1}})}})}}),
         5, "A_1950_1"},
    };
    for (const auto& c : cases) {
        const signin::SignInState s = signin::checkSignResult(c.table, c.user);
        EXPECT_EQ(s.max, c.max) << c.what;
        EXPECT_EQ(s.mcID, c.mcID) << c.what;
        EXPECT_TRUE(s.can) << c.what;
    }
}

TEST(BoxKeyExchange, ACostIsMetByTheTruncatedCountAndAMissingRateIsNoTrade) {
    // A rate is a pair of cost and gain: 3 boxes buy 1 key. The key entry has a cost but no gain,
    // so it is no trade, and even 50 keys do not make it affordable.
    const Value cfg = dated(R"({"exchange": {"box": [3, 1], "key": [2]}})");
    struct Case {
        const char* what;
        const char* kind;
        const char* record;
        bool affordable;
    };
    // The owned count is cut to a whole number before the comparison: 2.9 becomes 2 and misses the
    // cost of 3, while exactly 3 meets it.
    const Case cases[] = {
        {"owned equal to the cost", "box", R"({"box": {"num": 3}})", true},
        {"one less", "box", R"({"box": {"num": 2}})", false},
        {"a fraction below the cost", "box", R"({"box": {"num": 2.9}})", false},
        {"a short pair", "key", R"({"key": {"num": 50}})", false},
        {"no record", "box", "null", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxkey::tradeAffordable(cfg, dated(c.record), c.kind), c.affordable) << c.what;
    ASSERT_TRUE(boxkey::tradeOf(cfg, "box"));
    EXPECT_EQ(boxkey::tradeOf(cfg, "box")->gain, 1);
    EXPECT_FALSE(boxkey::tradeOf(cfg, "key"));
    // A configuration without an exchange table gives no trade, just like the short pair above.
    EXPECT_FALSE(boxkey::tradeOf(dated(R"({"start_lv": 10})"), "box"));
}

}  // namespace
