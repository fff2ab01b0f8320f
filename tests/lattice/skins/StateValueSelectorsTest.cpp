/*
 * Compares how two selectors pick a value for a state and when they fall back to a default.
 * StateValueSelector treats any falsy stored value as missing, while StateWithToggleValueSelector
 * replaces only null and keeps a second table for selected toggles. In both, updateValue applies
 * the fallbacks and getValueForState answers the bare table entry, so the tests read both to see
 * where a value came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "lattice/skins/StateValueSelector.h"
#include "lattice/skins/StateWithToggleValueSelector.h"
#include "lattice/support/FakeToggle.h"

namespace {

using lattice::skins::StateValueSelector;
using lattice::skins::StateWithToggleValueSelector;
using platform::Value;

// An object that is no toggle, so a selector must treat it as unselected. It also serves as the
// stored skin in the last test.
struct PlainTarget : platform::Object {};

TEST(StateValueSelector, NewSelectorAnswersNullAndDefaultsFillIn) {
    StateValueSelector s;
    EXPECT_TRUE(s.getValueForState("up").isNull());
    EXPECT_TRUE(s.updateValue(nullptr, "up").isNull());
    s.defaultValue = "D";
    EXPECT_EQ(s.updateValue(nullptr, "anything").toString(), "D");
    // The default is applied on the way out and never written into the table.
    EXPECT_TRUE(s.getValueForState("anything").isNull());
}

TEST(StateValueSelector, FalsyStoredValuesFallBackToTheDefault) {
    StateValueSelector s;
    s.defaultValue = "D";
    // Covers each kind of falsy value: zero, false, the empty string, NaN and null.
    for (const Value& falsy : {Value(0), Value(false), Value(""), Value(std::nan("")), Value::null()}) {
        s.setValueForState(falsy, "up");
        EXPECT_EQ(s.updateValue(nullptr, "up").toString(), "D") << falsy.toString();
    }
    s.setValueForState("U", "up");
    EXPECT_EQ(s.updateValue(nullptr, "up").toString(), "U");
    // Clearing answers the removed value, so a second clear finds nothing and answers null.
    EXPECT_EQ(s.clearValueForState("up").toString(), "U");
    EXPECT_TRUE(s.clearValueForState("up").isNull());
    EXPECT_TRUE(s.getValueForState("up").isNull());
    EXPECT_EQ(s.updateValue(nullptr, "up").toString(), "D");
}

// "down" holds A (unselected), defaultSelectedValue B, defaultValue C.
struct Fallback {
    const char* name;
    bool toggle;
    bool selected;
    // Sets defaultSelectedValue to null, so that a selected toggle has to go one step further, to
    // defaultValue.
    bool clearB;
    const char* expected;
};

class ToggleFallback : public testing::TestWithParam<Fallback> {};

// No value is stored for "down" in the selected table. A selected toggle therefore takes B, or C
// once B is cleared, but not the unselected A even though it belongs to the same state.
TEST_P(ToggleFallback, SelectedToggleNeverFallsBackToTheUnselectedValue) {
    const Fallback& f = GetParam();
    StateWithToggleValueSelector s;
    s.setValueForState("A", "down");
    s.defaultSelectedValue = "B";
    s.defaultValue = "C";
    if (f.clearB) s.defaultSelectedValue = nullptr;
    zavtest::FakeToggle toggle;
    toggle.setIsSelected(f.selected);
    PlainTarget plain;
    // The two pointers have unrelated types, so the conditional needs one side cast to the shared
    // base Object.
    const platform::Object* target = f.toggle ? static_cast<const platform::Object*>(&toggle) : &plain;
    EXPECT_EQ(s.updateValue(target, "down").toString(), f.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToggleFallback,
                         testing::Values(Fallback{"PlainTarget", false, false, false, "A"},
                                         Fallback{"UnselectedToggle", true, false, false, "A"},
                                         Fallback{"SelectedToggle", true, true, false, "B"},
                                         Fallback{"SelectedToggleWithoutB", true, true, true, "C"}),
                         [](const testing::TestParamInfo<Fallback>& info) { return std::string(info.param.name); });

// A stored 0 is a real value here, as for a colour or a position, and only null leads to the
// default. The plain selector at the end gets the same 0 and answers "D", which pins down the
// difference.
TEST(StateWithToggleValueSelector, OnlyNullCountsAsMissing) {
    StateWithToggleValueSelector s;
    s.defaultValue = "D";
    s.setValueForState(0, "up");
    EXPECT_EQ(s.updateValue(nullptr, "up").toString(), "0");
    s.setValueForState(nullptr, "up");
    EXPECT_EQ(s.updateValue(nullptr, "up").toString(), "D");

    StateValueSelector plain;
    plain.defaultValue = "D";
    plain.setValueForState(0, "up");
    EXPECT_EQ(plain.updateValue(nullptr, "up").toString(), "D");
}

// The third argument picks the table for selected toggles. Clearing "up" there must leave the
// unselected "U" in place.
TEST(StateWithToggleValueSelector, TablesAreSeparateAndClearAnswersTheOldValue) {
    StateWithToggleValueSelector s;
    s.setValueForState("U", "up");
    s.setValueForState("S", "up", true);
    EXPECT_EQ(s.getValueForState("up").toString(), "U");
    EXPECT_EQ(s.getValueForState("up", true).toString(), "S");
    EXPECT_EQ(s.clearValueForState("up", true).toString(), "S");
    EXPECT_TRUE(s.getValueForState("up", true).isNull());
    EXPECT_TRUE(s.clearValueForState("missing").isNull());
    EXPECT_EQ(s.getValueForState("up").toString(), "U");
}

// The answer must be the same object and not a copy, so the shared pointers are compared.
TEST(StateWithToggleValueSelector, HoldsDisplayObjectsAsReferences) {
    StateWithToggleValueSelector s;
    auto skin = std::make_shared<PlainTarget>();
    s.setValueForState(Value(skin), "up");
    EXPECT_EQ(s.updateValue(nullptr, "up").refAs<PlainTarget>(), skin);
}

}  // namespace
