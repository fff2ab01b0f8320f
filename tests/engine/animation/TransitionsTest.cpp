/*
 * Checks the easing curves that Transitions hands out by name, first against fixed sample values,
 * then by bit-exact comparison at the ends and for the combined curves. The remaining tests cover
 * the registry behind getTransition, including how names registered by the caller and the built-in
 * ones mix. That registry is static state, so the fixture resets it around every test and no test
 * depends on what another has registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Transitions.h"

using engine::animation::Transitions;

namespace {

class TransitionsTest : public ::testing::Test {
protected:
    // The reset beforehand matters most to the test that registers curves before the first lookup,
    // which needs a registry where no defaults have been filled in yet.
    void SetUp() override { Transitions::resetForTests(); }
    void TearDown() override { Transitions::resetForTests(); }
};

struct Row {
    const char* name;
    double values[5];  // at 0, 0.25, 0.5, 0.75, 1
};

}  // namespace

TEST_F(TransitionsTest, CurvesMatchTheTableToNineDigits) {
    const Row rows[] = {
        {"linear", {0, 0.25, 0.5, 0.75, 1}},
        {"easeIn", {0, 0.015625, 0.125, 0.421875, 1}},
        {"easeOut", {0, 0.578125, 0.875, 0.984375, 1}},
        {"easeInOut", {0, 0.0625, 0.5, 0.9375, 1}},
        {"easeOutIn", {0, 0.4375, 0.5, 0.5625, 1}},
        {"easeInBack", {0, -0.0641365625, -0.0876975, 0.1825903125, 0.9999999999999998}},
        {"easeOutBack", {2.220446049250313e-16, 0.8174096875, 1.0876975, 1.0641365625, 1}},
        {"easeInElastic", {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
        {"easeOutElastic", {0, 0.911611652, 1.015625, 1.00552427, 1}},
        {"easeInOutElastic", {0, -0.0078125, 0.5, 1.0078125, 1}},
        {"easeInBounce", {0, 0.02734375, 0.234375, 0.52734375, 1}},
        {"easeOutBounce", {0, 0.47265625, 0.765625, 0.97265625, 1}},
        {"easeInOutBounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
    };
    const double ratios[] = {0, 0.25, 0.5, 0.75, 1};
    for (const Row& row : rows) {
        auto f = Transitions::getTransition(row.name);
        // An unknown name yields an empty function, so the test stops here instead of calling it
        // below.
        ASSERT_TRUE(f) << row.name;
        for (int i = 0; i < 5; ++i) {
            // The table gives nine significant digits (or the exact value).
            double expected = row.values[i];
            // The tolerance is relative, about 9e-9 for 0.911611652. An expected zero would make
            // it zero as well, hence the small absolute bound for that case.
            double tolerance = expected == 0 ? 1e-15 : std::abs(expected) * 1e-8;
            EXPECT_NEAR(f(ratios[i]), expected, tolerance) << row.name << " at " << ratios[i];
        }
    }
}

TEST_F(TransitionsTest, LastBitsAtTheEnds) {
    // The back curves miss their ends by a hair; the elastic ones hit them exactly.
    EXPECT_EQ(Transitions::getTransition("easeInBack")(1.0), 0.9999999999999998);
    EXPECT_EQ(Transitions::getTransition("easeOutBack")(0.0), 2.220446049250313e-16);
    EXPECT_EQ(Transitions::getTransition("easeInElastic")(0.0), 0.0);
    EXPECT_EQ(Transitions::getTransition("easeInElastic")(1.0), 1.0);
    EXPECT_EQ(Transitions::getTransition("easeOutElastic")(0.0), 0.0);
    EXPECT_EQ(Transitions::getTransition("easeOutElastic")(1.0), 1.0);
}

TEST_F(TransitionsTest, OutInCurvesCombineOutThenIn) {
    const char* families[][3] = {
        {"easeOutInBack", "easeOutBack", "easeInBack"},
        {"easeOutInElastic", "easeOutElastic", "easeInElastic"},
        {"easeOutInBounce", "easeOutBounce", "easeInBounce"},
        {"easeInOutBack", "easeInBack", "easeOutBack"},
    };
    for (auto& family : families) {
        auto combined = Transitions::getTransition(family[0]);
        auto first = Transitions::getTransition(family[1]);
        auto second = Transitions::getTransition(family[2]);
        for (double r : {0.0, 0.1, 0.3, 0.49, 0.5, 0.6, 0.8, 1.0}) {
            // The first half runs one curve at double speed into 0 to 0.5, the second half the
            // other into 0.5 to 1. For example, 0.3 gives first(0.6) * 0.5 and 0.8 gives about
            // second(0.6) * 0.5 + 0.5. The midpoint 0.5 belongs to the second half.
            double expected = r < 0.5 ? first(r + r) * 0.5 : second((r - 0.5) + (r - 0.5)) * 0.5 + 0.5;
            EXPECT_EQ(combined(r), expected) << family[0] << " at " << r;
        }
    }
}

TEST_F(TransitionsTest, RegistryHasTheSeventeenNamesCaseSensitively) {
    const char* names[] = {"linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack", "easeOutBack",
                           "easeInOutBack", "easeOutInBack", "easeInElastic", "easeOutElastic", "easeInOutElastic",
                           "easeOutInElastic", "easeInBounce", "easeOutBounce", "easeInOutBounce",
                           "easeOutInBounce"};
    for (const char* name : names) EXPECT_TRUE(Transitions::getTransition(name)) << name;
    EXPECT_FALSE(Transitions::getTransition("EaseIn"));
    EXPECT_FALSE(Transitions::getTransition("LINEAR"));
    EXPECT_FALSE(Transitions::getTransition("bogus"));
}

TEST_F(TransitionsTest, RegisterBeforeFirstLookupIsKeptAndReplacesBuiltIns) {
    // The first lookup fills in the defaults but must leave this entry alone. At 1.0 the built-in
    // curve would return 1, so 0.5 proves that the custom one survived.
    Transitions::register_("linear", [](double) { return 0.5; });
    Transitions::register_("half", [](double r) { return r / 2; });
    EXPECT_EQ(Transitions::getTransition("linear")(1.0), 0.5);
    EXPECT_EQ(Transitions::getTransition("half")(1.0), 0.5);
    EXPECT_TRUE(Transitions::getTransition("easeIn"));  // defaults filled as well

    // An explicit call starts over: the built-in linear returns and names that are not built in
    // disappear.
    Transitions::registerDefaults();
    EXPECT_EQ(Transitions::getTransition("linear")(1.0), 1.0);
    EXPECT_FALSE(Transitions::getTransition("half"));
}
