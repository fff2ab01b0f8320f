// Hero filters, sale gold and sale markers, skill names and the stage condition texts.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;

namespace {

// The tests write straight into static tables, so these are reset afterwards to keep one test's
// data out of the next.
class RosterTest : public ::testing::Test {
protected:
    void TearDown() override {
        GlobalData::resetForTests();
        GlobalLanguageStr::resetForTests();
    }
};

TEST_F(RosterTest, TypeFilters) {
    // The digit after "A_" decides. Kind 0 lets everything through, even an empty id; kind 1 takes
    // digit 1, kind 2 takes 2 to 4, kind 3 takes 5 and kind 4 takes 6. The kinds 5 and -1 match
    // nothing.
    const struct {
        const char* id;
        int kind;
        bool passes;
    } cases[] = {
        {"", 0, true},          {"A_1001_3|1", 1, true},  {"A_2001_3|1", 1, false}, {"A_3001_3|1", 2, true},
        {"A_4001_3|1", 2, true}, {"A_2001_3|1", 2, true},  {"A_5001_3|1", 2, false}, {"A_5001_3|1", 3, true},
        {"A_6001_3|1", 4, true}, {"A_1001_3|1", 5, false}, {"A_1001_3|1", -1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalFunction::checkSearchTypeByType(c.id, c.kind), c.passes) << c.id << " " << c.kind;
    GlobalData::s_searchType = Value::newArray({1, 2, 3});
    // Holds on to the old array: zeroing it in place would show here as 0 instead of 2.
    const Value before = GlobalData::s_searchType;
    GlobalFunction::clearSearchType();
    EXPECT_EQ(GlobalData::s_searchType[1].toNumber(), 0);
    EXPECT_EQ(before[1].toNumber(), 2) << "a new array";
}

TEST_F(RosterTest, SaleGoldMarkersAndSkillNames) {
    // Nothing is configured or selected yet, and the sum is simply 0.
    EXPECT_EQ(GlobalFunction::getSellAvatarGold(), 0);
    // The price is the element at index 7 of "tl", found by the template id in front of the "|".
    GlobalData::s_mConfig_avatar = Value::newObject(
        {{"A_1_3", Value::newObject({{"tl", Value::newArray({0, 0, 0, 0, 0, 0, 0, 100})}})},
         {"A_2_3", Value::newObject({{"tl", Value::newArray({0, 0, 0, 0, 0, 0, 0, 25})}})}});
    // Each selected hero counts, even with a repeated template: 100 + 25 + 100 = 225.
    GlobalData::s_tempSell = Value::newArray({"A_1_3|1", "A_2_3|2", "A_1_3|3"});
    EXPECT_EQ(GlobalFunction::getSellAvatarGold(), 225);

    // A negative last element takes the energy and friend offers off sale, also when written as
    // text like "-2"; the 0 for avatars leaves them on.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"energy_config", Value::newArray({0, 0, 0, 0, 0, 0, 0, 0, -1})},
         {"avatar_len", Value::newArray({0, 0, 0, 0, 0})},
         {"friend_len", Value::newArray({0, 0, 0, 0, "-2"})},
         {"zone_boss", Value::newObject({{"relive_coin", Value::newArray({1, 2, 3})}})}});
    // A name that matches no known place counts as on sale, while "center_shop_coin" does not,
    // though no entry is configured for it.
    const std::pair<const char*, bool> sale[] = {
        {"center_shop_energy", false}, {"center_shop_avatar", true}, {"center_shop_friend", false},
        {"center_shop_pvp", true},     {"center_casino", true},      {"equip_fun_wash", true},
        {"center_boss", true},         {"center_shop_coin", false},  {"somewhere_else", true},
    };
    for (const auto& [name, onSale] : sale) EXPECT_EQ(GlobalFunction::checkIsSale(name), onSale) << name;

    GlobalLanguageStr::setText("90022", "no skill");
    // A null pointer means that there is no skill, and gives the language text instead of a name.
    EXPECT_EQ(GlobalFunction::checkSkillName(nullptr), "no skill");
    const std::string name = "Fire";
    EXPECT_EQ(GlobalFunction::checkSkillName(&name), "Fire");
}

TEST_F(RosterTest, WinAndLoseTexts) {
    // A "win" row holds its text and the key of the matching "lose" row. Row 6 is V with key 2, so
    // its defeat text is Q. Rows 7, 8 and 9 are broken on purpose: key 9 has no row, key 4 has an
    // empty one, and row 9 is itself empty.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"win", Value::newObject({{"3", Value::newArray({"X", 1})}, {"5", Value::newArray({"Y", 1})},
                                   {"6", Value::newArray({"V", 2})}, {"7", Value::newArray({"W", 9})},
                                   {"8", Value::newArray({"U", 4})}, {"9", Value::newArray()}})},
         {"lose", Value::newObject({{"1", Value::newArray({"Z"})}, {"2", Value::newArray({"Q"})},
                                    {"4", Value::newArray()}})}});
    // In the second case 3, "6" and 5 give X, V and Y, numbered from 1 without separators; their
    // keys 1, 2 and 1 give Z, Q and Z. A text id works like a number.
    const struct {
        Value list;
        const char* win;
        const char* lose;
    } cases[] = {
        {Value::newArray({3, 5}), "1.X2.Y", "1.Z"},
        {Value::newArray({3, "6", 5}), "1.X2.V3.Y", "1.Z2.Q3.Z"},
        {Value::newArray(), "", ""},
        {Value::newArray({3, 4}), "", ""},
        // A victory or a defeat without its row or its text blanks both, wherever it stands.
        {Value::newArray({3, 7}), "", ""},
        {Value::newArray({7, 3}), "", ""},
        {Value::newArray({3, 8}), "", ""},
        {Value::newArray({9, 3}), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Json::stringify(c.list));
        // Only victories are passed in; the defeat texts are derived from them.
        const Value texts = GlobalFunction::checkCombatWinAndLose(Value::newObject({{"win", c.list}}));
        EXPECT_EQ(texts["win"].toString(), c.win);
        EXPECT_EQ(texts["lose"].toString(), c.lose);
    }
}

}  // namespace
