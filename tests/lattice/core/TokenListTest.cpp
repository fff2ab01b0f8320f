/*
 * Checks how a TokenList turns text into an ordered list of names and back, and when it sends
 * CHANGE. The list is filled by two routes with different rules: setValue splits the text and
 * keeps repeats and empty tokens, while add skips a name that is already there. Counted joins a
 * list with an event counter, so a test can compare both the content and the number of events. The
 * last test is separate and fixes the text of the event type names.
 */
#include "lattice/core/TokenList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/TypeError.h"

namespace {

using lattice::core::TokenList;

struct Counted {
    TokenList list;
    int changes = 0;
    // The lambda refers to this object by address, so a Counted has to stay where it was built.
    engine::events::Listener counter = engine::events::listen([this] { ++changes; });
    Counted() { list.addEventListener(engine::events::Event::CHANGE, counter); }
    // item returns a pointer that is null outside the list. The loop stays below length, so it can
    // be dereferenced here.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < list.length(); ++i) out.push_back(*list.item(i));
        return out;
    }
};

TEST(TokenList, ThreeNamesAndItemBounds) {
    Counted c;
    c.list.setValue("alpha beta gamma");
    EXPECT_EQ(c.list.length(), 3);
    ASSERT_NE(c.list.item(1), nullptr);
    EXPECT_EQ(*c.list.item(1), "beta");
    // With three names the valid indexes are 0 to 2; on either side the result is null, not an
    // error.
    EXPECT_EQ(c.list.item(3), nullptr);
    EXPECT_EQ(c.list.item(-1), nullptr);
    // One event for the whole assignment, not one per name.
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(c.list.value(), "alpha beta gamma");
}

struct ValueCase {
    const char* name;
    // Added one at a time through add, so a repeated name here would be dropped.
    std::vector<std::string> before;
    const char* value;
    std::vector<std::string> after;
    int changes;
};

class TokenListValue : public testing::TestWithParam<ValueCase> {};

TEST_P(TokenListValue, SplitsAtEverySingleSpace) {
    const ValueCase& p = GetParam();
    Counted c;
    for (const auto& n : p.before) c.list.add(n);
    // Forgets the events from filling the list, so only setValue is counted.
    c.changes = 0;
    c.list.setValue(p.value);
    EXPECT_EQ(c.names(), p.after);
    EXPECT_EQ(c.changes, p.changes);
}

// Each space is a separator of its own, so "a  b" with two spaces gives "a", "", "b", and " a "
// gives "", "a", "". Empty text turns a filled list into one empty token and sends an event, but
// leaves a new list without tokens and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenListValue,
    testing::Values(ValueCase{"SameTextSendsNothing", {"a", "b"}, "a b", {"a", "b"}, 0},
                    ValueCase{"TwoSpacesGiveAnEmptyToken", {}, "a  b", {"a", "", "b"}, 1},
                    ValueCase{"EmptyOnNewListSendsNothing", {}, "", {}, 0},
                    ValueCase{"EmptyOnFullListLeavesOneEmptyToken", {"a"}, "", {""}, 1},
                    ValueCase{"LeadingAndTrailingSpaces", {}, " a ", {"", "a", ""}, 1},
                    ValueCase{"RepeatsAreKept", {}, "a a", {"a", "a"}, 1}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(TokenList, AddTwiceKeepsOneAndSendsOneChange) {
    Counted c;
    c.list.add("a");
    c.list.add("a");
    EXPECT_EQ(c.names(), std::vector<std::string>{"a"});
    EXPECT_EQ(c.changes, 1);
    EXPECT_TRUE(c.list.contains("a"));
    EXPECT_FALSE(c.list.contains("b"));
}

TEST(TokenList, ToggleTwiceRestoresTheListWithTwoChanges) {
    Counted c;
    c.list.add("x");
    c.changes = 0;
    // The first call adds the name and the second removes it; each sends its own event, though the
    // list ends as it began.
    c.list.toggle("a");
    c.list.toggle("a");
    EXPECT_EQ(c.names(), std::vector<std::string>{"x"});
    EXPECT_EQ(c.changes, 2);
}

TEST(TokenList, RemoveOfAnAbsentNameSendsNothing) {
    Counted c;
    c.list.setValue("a b c");
    c.changes = 0;
    c.list.remove("z");
    EXPECT_EQ(c.changes, 0);
    // Takes away the first and the last name, so the middle one must survive both removals.
    c.list.remove("a");
    c.list.remove("c");
    EXPECT_EQ(c.names(), std::vector<std::string>{"b"});
    EXPECT_EQ(c.changes, 2);
}

// Null is refused before anything changes, so the owner never loses its names without a "change".
TEST(TokenList, NullIsRefusedWithTheListUnchanged) {
    Counted c;
    c.list.setValue("a b");
    c.changes = 0;
    try {
        c.list.setValue(nullptr);
        FAIL() << "no error";
    } catch (const platform::errors::TypeError& e) {
        EXPECT_EQ(e.errorID(), 1009);
    }
    // A null const char* has a different type from the nullptr literal and may select another
    // overload, so both are tried.
    const char* none = nullptr;
    EXPECT_THROW(c.list.setValue(none), platform::errors::TypeError);
    EXPECT_EQ(c.names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.changes, 0);
}

TEST(LatticeEventType, TheTwentyStringsExactly) {
    using T = lattice::events::LatticeEventType;
    // The two lists are matched by position, so a new type needs its entry at the same place in
    // both. The string views compare by text, not by address.
    const std::vector<std::string_view> actual = {
        T::INITIALIZE,         T::CREATION_COMPLETE, T::RESIZE,          T::ENTER,
        T::CLEAR,              T::SCROLL_START,      T::SCROLL_COMPLETE, T::BEGIN_INTERACTION,
        T::END_INTERACTION,    T::TRANSITION_START,  T::TRANSITION_COMPLETE, T::FOCUS_IN,
        T::FOCUS_OUT,          T::RENDERER_ADD,      T::RENDERER_REMOVE, T::ERROR,
        T::LAYOUT_DATA_CHANGE, T::LONG_PRESS,        T::SOFT_KEYBOARD_ACTIVATE, T::SOFT_KEYBOARD_DEACTIVATE};
    const std::vector<std::string_view> expected = {
        "initialize",      "creationComplete", "resize",          "enter",          "clear",
        "scrollStart",     "scrollComplete",   "beginInteraction", "endInteraction", "transitionStart",
        "transitionComplete", "focusIn",       "focusOut",        "rendererAdd",    "rendererRemove",
        "error",           "layoutDataChange", "longPress",       "softKeyboardActivate",
        "softKeyboardDeactivate"};
    EXPECT_EQ(actual, expected);
}

}  // namespace
