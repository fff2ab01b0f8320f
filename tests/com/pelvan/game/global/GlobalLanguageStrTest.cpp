/*
 * Checks how a text is found by its id and how its placeholders are filled. A small language table
 * is loaded before each test; a lookup asks the server's message table first and then this one,
 * and the arguments are put in afterwards. The table, the server messages and the game zone are
 * static state shared by the tests, so all three are reset after each one.
 */
#include "com/pelvan/game/global/GlobalLanguageStr.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::global::GlobalConfig;
using platform::Value;

namespace {

class GlobalLanguageStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An id is looked up with "id" put before it: 100 finds id100 and "bugle" finds idbugle.
        // The last element lacks that prefix, so asking for "other" finds no text.
        GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(R"(<language>
            <id100>Plain text</id100>
            <id101>@0 has @1 coins</id101>
            <id102>@0 @1 @2 @3 @4 @5 @6 @7 @8 @9 [@10] [@1]</id102>
            <id103>Hello @name, @names are here</id103>
            <id104>Opens on @0</id104>
            <id105></id105>
            <idbugle>A horn by @0</idbugle>
            <id106>Shared by the server</id106>
            <id107>@1@0</id107>
            <other>skipped</other>
        </language>)"));
    }
    void TearDown() override {
        GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
        GlobalConfig::resetForTests();
    }
};

TEST_F(GlobalLanguageStrTest, TableOfTexts) {
    // Eleven entries, a0 to a10, are the fewest for which @10 is a valid index.
    GlobalLanguageStr::Args elevenArgs;
    for (int i = 0; i < 11; ++i) elevenArgs.emplace_back("a" + std::to_string(i));

    // Filling is one pass over the original text. For id107, "@1@0" with "@1" and "B" gives "B@1";
    // replacing argument by argument would turn it into "@1@1" and then "BB". An index takes two
    // digits only if that argument exists, so with three arguments "@10" becomes "y0".
    const struct {
        const char* name;
        Value id;
        GlobalLanguageStr::Args args;
        std::string expected;
    } cases[] = {
        {"numeric id, no arguments", 100, {}, "Plain text"},
        {"string id", "bugle", {"Ann"}, "A horn by Ann"},
        {"number and string arguments", 101, {"Ann", 12}, "Ann has 12 coins"},
        {"a fraction is written as the runtime writes it", 101, {"Ann", 0.5}, "Ann has 0.5 coins"},
        {"eleven arguments: @10 is the eleventh, @1 the second", 102, elevenArgs,
         "a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 [a10] [a1]"},
        {"three arguments: @10 is @1 followed by 0", 102, {"x", "y", "z"},
         "x y z @3 @4 @5 @6 @7 @8 @9 [y0] [y]"},
        {"an argument holding @0 is not rewritten", 101, {"Eve", "@0"}, "Eve has @0 coins"},
        {"substituted text is not scanned by later arguments", 107, {"@1", "B"}, "B@1"},
        {"object: the longest key wins", 103, {Value::newObject({{"name", "Ann"}, {"names", "Bob and Cy"}})},
         "Hello Ann, Bob and Cy are here"},
        {"array argument fills by index", 101, {Value::newArray({"Ann", 3})}, "Ann has 3 coins"},
        {"date argument", 104, {Value::date(1704067199000.0)}, "Opens on 2023-12-31"},
        {"missing arguments leave placeholders", 101, {"Ann"}, "Ann has @1 coins"},
        {"null and bool fill nothing", 101, {Value(nullptr), true}, "@0 has @1 coins"},
        {"unknown id shows the id", 999, {"x"}, "999"},
        {"empty text", 105, {}, ""},
        {"element with another name is no text", "other", {}, "other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalLanguageStr::getLanguageStr(c.id, c.args), c.expected) << c.name;
    }
}

TEST_F(GlobalLanguageStrTest, VariadicArgumentsAreTheSameAsAList) {
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(101, "Ann", 12), "Ann has 12 coins");
    EXPECT_EQ(GlobalLanguageStr::getStr(101, "none", "Ann", 12), "Ann has 12 coins");
}

TEST_F(GlobalLanguageStrTest, ServerTableComesFirstWhenItHoldsAString) {
    // The 42 under "100" is there on purpose: an entry that is not a string must not hide the
    // language table's text.
    GlobalData::s_mConfig_msg = Value::newObject({{"106", "From the server: @0"}, {"100", 42}});
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(106, {"x"}), "From the server: x");
    // Not a string there: the language table answers.
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(100), "Plain text");
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr("bugle", {"Ann"}), "A horn by Ann");
}

TEST_F(GlobalLanguageStrTest, DatesAreWrittenInTheGameZone) {
    const Value lateEvening = Value::date(1704067199000.0);   // 2023-12-31 23:59:59 UTC
    // The zone is an offset in milliseconds. One second before midnight UTC plus 8 hours is
    // 07:59:59 on the next day, hence the new year.
    GlobalConfig::setGameZone(8 * 3600000);
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(104, {lateEvening}), "Opens on 2024-01-01");
    GlobalConfig::setGameZone(-5 * 3600000);
    // 18000000 ms is 5 hours, so the date is 04:59:59.999 UTC on 1 January 1970, and 5 hours less
    // falls on the day before.
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(104, {Value::date(18000000.0 - 1)}), "Opens on 1969-12-31");
}

TEST_F(GlobalLanguageStrTest, GetStrGivesItsDefaultOnlyForAnEmptyText) {
    // An unknown id counts as empty here, although getLanguageStr shows the id itself.
    EXPECT_EQ(GlobalLanguageStr::getStr(999, "fallback"), "fallback");
    EXPECT_EQ(GlobalLanguageStr::getStr(105, "fallback"), "fallback");
    EXPECT_EQ(GlobalLanguageStr::getStr(100, "fallback"), "Plain text");
    EXPECT_EQ(GlobalLanguageStr::getStr(101, "fallback", {"Ann", 1}), "Ann has 1 coins");
    EXPECT_EQ(GlobalLanguageStr::getStr(999), "");
}

TEST_F(GlobalLanguageStrTest, ReplaceStrArrFillsAnyText) {
    EXPECT_EQ(GlobalLanguageStr::replaceStrArr("@0-@1-@", {"a", "b"}), "a-b-@");
    EXPECT_EQ(GlobalLanguageStr::replaceStrArr("@@0@", {"a"}), "@a@");
    EXPECT_EQ(GlobalLanguageStr::replaceStrArr("no placeholders", {"a"}), "no placeholders");
    // "@01" is read as @0 followed by a plain 1, even though an argument with index 1 exists.
    EXPECT_EQ(GlobalLanguageStr::replaceStrArr("@01", {"a", "b"}), "a1");
}

}  // namespace
