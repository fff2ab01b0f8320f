// Typed reads of server data: a field answers only when present and of the asked kind, and each
// fault is logged once.
#include "com/pelvan/utils/ReplyFields.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/utils/Trace.h"

using com::pelvan::utils::ReplyFields;
using platform::Value;

namespace {

// The trace handler and the record of faults already logged are shared by the whole process, so
// the fixture resets both around each test and collects the traced lines in between.
class ReplyFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this a fault already logged by an earlier test would stay silent here, and the
        // line counts would depend on the order of the tests.
        ReplyFields::resetForTests();
        // The view is copied into a string of its own, since the text it points to need not
        // outlive the call.
        previous = platform::utils::setTraceHandler([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The handler set in SetUp captures this fixture, so the earlier one goes back while lines
        // still exists.
        platform::utils::setTraceHandler(previous);
        ReplyFields::resetForTests();
    }
    std::vector<std::string> lines;
    platform::utils::TraceHandler previous;
};

TEST_F(ReplyFieldsTest, EachKindAnswersOnlyItsOwnValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Value data = Value::newObject({{"int", 12},
                                         {"double", 12.9},
                                         {"negative", -3.5},
                                         {"huge", 1e12},
                                         {"nan", nan},
                                         {"text", "12"},
                                         {"flag", true},
                                         {"list", Value::newArray({1, 2})},
                                         {"table", Value::newObject({{"coin", 5}})},
                                         {"nothing", Value::null()}});
    const ReplyFields f(data, "test");
    const ReplyFields::Need opt = ReplyFields::Optional;
    EXPECT_EQ(f.int32("int"), 12);
    EXPECT_EQ(f.int32("double"), 12) << "cut toward zero";
    EXPECT_EQ(f.int32("negative"), -3);
    // 1e12 is above 2147483647 and is refused, not wrapped as NumberRules::toInt32 would do;
    // number still answers it.
    EXPECT_EQ(f.int32("huge"), std::nullopt) << "outside the int32 range";
    EXPECT_EQ(f.number("huge"), 1e12);
    EXPECT_EQ(f.int32("nan"), std::nullopt);
    EXPECT_EQ(f.number("nan"), std::nullopt);
    EXPECT_EQ(f.int32("text"), std::nullopt) << "numbers are never read from strings";
    EXPECT_EQ(f.string("text"), "12");
    EXPECT_EQ(f.string("int"), std::nullopt);
    EXPECT_EQ(f.boolean("flag"), true);
    EXPECT_EQ(f.boolean("int"), std::nullopt);
    // Must stop the test on failure, as the next line goes through the pointer.
    ASSERT_NE(f.list("list"), nullptr);
    EXPECT_EQ(f.list("list")->length(), 2u);
    EXPECT_EQ(f.list("table"), nullptr);
    EXPECT_EQ(f.object("list"), nullptr);
    EXPECT_EQ(f.fields("table").int32("coin"), 5);
    // fields answers a reader even when the field is a list. That reader has no fields, so reads
    // can be chained without a check in between.
    EXPECT_EQ(f.fields("list", opt).int32("coin", opt), std::nullopt);
    EXPECT_EQ(f.value("nothing", opt), nullptr) << "null is absent";
    EXPECT_EQ(f.int32("absent", opt), std::nullopt);
    // Data that is not an object has no fields.
    for (const Value& notObject : {Value(), Value(nullptr), Value(3), Value("x"), Value::newArray({1})}) {
        const ReplyFields g(notObject);
        EXPECT_FALSE(g.isObject());
        EXPECT_EQ(g.int32("coin", opt), std::nullopt);
        // A list does not count as an object with its indexes as names: "0" finds nothing even in
        // the list that has an element there.
        EXPECT_EQ(g.list("0", opt), nullptr);
    }
}

TEST_F(ReplyFieldsTest, AFaultIsLoggedOncePerPlaceFieldAndFault) {
    const Value data = Value::newObject({{"coin", "a lot"}});
    // A new reader is made each round, so the record of logged faults has to live outside it.
    // Three rounds meet two faults each, yet only two lines come out; the missing optional gold
    // adds none.
    for (int i = 0; i < 3; ++i) {
        const ReplyFields f(data, "user.get_pass_battle_gift");
        EXPECT_EQ(f.int32("coin"), std::nullopt);
        EXPECT_EQ(f.list("awards"), nullptr);
        EXPECT_EQ(f.int32("gold", ReplyFields::Optional), std::nullopt);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("user.get_pass_battle_gift"), std::string::npos);
    EXPECT_NE(lines[0].find("\"coin\" is a string, not an integer"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"awards\" is missing"), std::string::npos) << lines[1];
    // Another place logs its own line; an optional field that is present but wrong is logged too.
    const ReplyFields other(data, "user.task_done");
    EXPECT_EQ(other.int32("coin", ReplyFields::Optional), std::nullopt);
    // The same field with the same fault was logged before under another place, so the place is
    // part of what makes a fault new.
    EXPECT_EQ(lines.size(), 3u);
}

// An Essential field that is missing or of the wrong kind makes the reply unreadable, a Typed one
// only when it is there with the wrong kind. The default and Optional reads leave the reply
// readable. The current Scope holds the note, written as the place, a colon and the field.
TEST_F(ReplyFieldsTest, AnEssentialOrTypedFieldThatCannotBeReadMakesTheReplyUnreadable) {
    const Value data = Value::newObject({{"coin", 830}, {"text", "830"}, {"user", Value::newArray({1})}});
    const ReplyFields fields(data, "user.get_coin");
    struct Case {
        const char* name;
        std::function<bool()> read;   // true when the read answered a value
        const char* unreadable;       // "" when the reply stays readable
    };
    for (const Case& c : {
             Case{"essential, there", [&] { return fields.number("coin", ReplyFields::Essential).has_value(); }, ""},
             Case{"essential, missing", [&] { return fields.number("gold", ReplyFields::Essential).has_value(); },
                  "user.get_coin: gold"},
             Case{"essential, a string", [&] { return fields.number("text", ReplyFields::Essential).has_value(); },
                  "user.get_coin: text"},
             Case{"essential inside a list", [&] {
                      // user is a list, so its reader has no fields and the coin read finds
                      // nothing, even though the outer object has a coin. The note names user,
                      // where the trouble began.
                      return fields.fields("user", ReplyFields::Essential).number("coin", ReplyFields::Essential).has_value();
                  }, "user.get_coin: user"},
             Case{"typed, missing", [&] { return fields.number("gold", ReplyFields::Typed).has_value(); }, ""},
             Case{"typed, a string", [&] { return fields.number("text", ReplyFields::Typed).has_value(); },
                  "user.get_coin: text"},
             Case{"required, a string", [&] { return fields.number("text").has_value(); }, ""},
             Case{"optional, missing", [&] { return fields.number("gold", ReplyFields::Optional).has_value(); }, ""},
         }) {
        // Made before the read, so that there is something to take the note, and anew for each
        // case, so that no note carries over.
        ReplyFields::Scope reading;
        const bool answered = c.read();
        EXPECT_EQ(reading.unreadable(), c.unreadable) << c.name;
        // Tests the first character, so it is true when the expected note is not empty.
        EXPECT_EQ(ReplyFields::unreadableSoFar(), *c.unreadable != 0) << c.name;
        // The expected answer is partly taken from the case's name: a name with "missing" or
        // "string" in it must answer nothing, even if the reply stays readable, as in "typed,
        // missing". A new case has to be named with this in mind.
        EXPECT_EQ(answered, *c.unreadable == 0 && std::string(c.name).find("missing") == std::string::npos &&
                                std::string(c.name).find("string") == std::string::npos)
            << c.name;
    }
    // Outside a reply's handling nothing is noted; an inner scope keeps its note to itself.
    EXPECT_FALSE(fields.number("gold", ReplyFields::Essential));
    EXPECT_FALSE(ReplyFields::unreadableSoFar());
    ReplyFields::Scope outer;
    {
        // The braces end this scope before the outer one is checked. While it lives,
        // unreadableSoFar answers for it; afterwards it answers for outer again.
        ReplyFields::Scope inner;
        fields.number("gold", ReplyFields::Essential);
        EXPECT_TRUE(ReplyFields::unreadableSoFar());
    }
    EXPECT_FALSE(ReplyFields::unreadableSoFar());
    EXPECT_EQ(outer.unreadable(), "");
}

}  // namespace
