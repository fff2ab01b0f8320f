/*
 * Checks how equipment records are read from an entry's "pl" list, "gold" and "res", and how the
 * equipment table loads those entries. Most tests build a record directly from a literal entry and
 * need no table. The last one fills the static configuration first, because the table reads it on
 * the first getOnlyExample. The fixture clears both afterwards.
 */
#include "com/pelvan/game/command/equip/EquipData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"

using com::pelvan::game::command::equip::EquipData;
using com::pelvan::game::command::equip::EquipManager;
using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

// Short form for list literals, which nest inside the entries below.
Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

class EquipDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        EquipManager::clear();
        GlobalData::s_mConfig_equip = Value::null();
    }
};

TEST_F(EquipDataTest, ReadsTheListAndGold) {
    // Numbers given as text are converted, both in "gold" and inside the list: "50" becomes 50.
    EquipData d(Value::newObject({{"id", "E_1001_3"}, {"gold", "250"},
                                  {"pl", L({100, "50", 20, 10, 5, 3, "hit", "crit", "S_1", 0.5})}}));
    EXPECT_EQ(d.hp0, 100);
    EXPECT_EQ(d.ap0, 50);
    EXPECT_EQ(d.d10, 20);
    EXPECT_EQ(d.d20, 10);
    EXPECT_EQ(d.speed, 5);
    EXPECT_EQ(d.range, 3);
    EXPECT_EQ(d.newAttr1, "hit");
    EXPECT_EQ(d.newAttr2, "crit");
    EXPECT_EQ(d.skill, "S_1");
    EXPECT_EQ(d.d0, 0.5);
    EXPECT_EQ(d.offerGold, 250);
}

TEST_F(EquipDataTest, ResFallsBackToEQAndTheIdFromItsSecondCharacter) {
    EXPECT_EQ(EquipData(Value::newObject({{"id", "E_1001_3"}, {"pl", L({})}})).res, "EQ_1001_3");
    EXPECT_EQ(EquipData(Value::newObject({{"id", "E_1001_3"}, {"res", ""}, {"pl", L({})}})).res, "EQ_1001_3");
    // A number 0 counts as no resource name, just like an empty text, so the name is again made
    // from the id: "EQ" plus "_1001_3".
    EXPECT_EQ(EquipData(Value::newObject({{"id", "E_1001_3"}, {"res", 0}, {"pl", L({})}})).res, "EQ_1001_3");
    EXPECT_EQ(EquipData(Value::newObject({{"id", "E_1001_3"}, {"res", "EQ_9"}, {"pl", L({})}})).res, "EQ_9");
}

TEST_F(EquipDataTest, MissingElementsTakeTheLooseDefaults) {
    EquipData d(Value::newObject({{"id", "E_1001_3"}, {"pl", L({1})}}));
    EXPECT_TRUE(std::isnan(d.ap0));
    EXPECT_EQ(d.speed, 0);
    // Missing texts stay without a value, which is different from an empty text; hasAttrs depends
    // on that difference.
    EXPECT_FALSE(d.newAttr1.has_value());
    EXPECT_FALSE(d.skill.has_value());
    EXPECT_EQ(d.offerGold, 0);
}

TEST_F(EquipDataTest, HasAttrs) {
    auto with = [](Value a1, Value a2) {
        // The six zeros fill the number columns so that the two attributes land at elements 6 and
        // 7.
        return EquipData(Value::newObject({{"id", "E_1001_3"}, {"pl", L({0, 0, 0, 0, 0, 0, a1, a2})}})).hasAttrs();
    };
    EXPECT_FALSE(with("hit", ""));
    EXPECT_FALSE(with("", "crit"));
    EXPECT_TRUE(with("hit", "crit"));
    EXPECT_TRUE(with(Value(), Value()));   // absent counts as not empty
}

TEST_F(EquipDataTest, TheTableKeyWinsAndEntriesWithoutAListAreSkipped) {
    GlobalData::s_mConfig_equip = Value::newObject({
        {"E_1001_3", Value::newObject({{"id", "E_other"}, {"pl", L({1})}})},
        {"E_1002_3", Value::newObject({{"name", "no list"}})},
    });
    auto table = EquipManager::getOnlyExample();
    ASSERT_NE(table->getData("E_1001_3"), nullptr);
    EXPECT_EQ(table->getData("E_1001_3")->id, "E_1001_3");
    EXPECT_EQ(GlobalData::s_mConfig_equip["E_1001_3"]["id"].toString(), "E_1001_3");   // written back
    // The entry has a name but no "pl", so loading leaves it out and the lookup answers null.
    EXPECT_EQ(table->getData("E_1002_3"), nullptr);
    EXPECT_EQ(table->getData("E_other"), nullptr);
    EXPECT_EQ(EquipManager::getOnlyExample(), table);
    EquipManager::clear();
    // The old table is still held here, so the new instance must have a different address.
    EXPECT_NE(EquipManager::getOnlyExample(), table);
}

}  // namespace
