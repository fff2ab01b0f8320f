#include "com/pelvan/game/command/effect/EffectManager.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::s_mConfig_effect = Value::newObject({
            {"E_001", Value::newArray({"E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5"})},
            {"E_002", Value::newArray({"E_4001_5", "E_4002_5"})},
            {"E_bad", "E_4001_5"},
        });
    }
    void TearDown() override {
        EffectManager::clear();
        com::pelvan::global::MainConfig::s_isFightTest = false;
        GlobalData::s_mConfig_effect = Value::null();
    }
};

TEST_F(EffectManagerTest, KeepsTheConfigurationsListsThemselves) {
    auto table = EffectManager::getOnlyExample();
    EXPECT_TRUE(table->getData("E_001").identical(GlobalData::s_mConfig_effect["E_001"]));
    EXPECT_TRUE(table->getData("E_bad").isUndefined());   // not a list
    EXPECT_TRUE(table->getData("E_404").isUndefined());
}

// The place of a set found last is kept from call to call: every lookup still answers the table as
// it stands, after its entries are replaced, moved, removed or put in another order, and for ids that
// end alike.
TEST_F(EffectManagerTest, ALookupAnswersTheTableAsItStandsNow) {
    const Value a = Value::newArray({"E_4001_5"});
    const Value b = Value::newArray({"E_4002_5"});
    const Value c = Value::newArray({"E_4003_5"});
    GlobalData::s_mConfig_effect = Value::newObject({{"E_001", a}, {"F_001", b}, {"E_002", c}});
    auto table = EffectManager::getOnlyExample();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(table->getData("E_001").identical(a));
        EXPECT_TRUE(table->getData("F_001").identical(b)) << "an id ending alike";
        EXPECT_TRUE(table->getData("E_002").identical(c));
    }
    // The entries in another order, one of them another list, one gone.
    GlobalData::s_mConfig_effect = Value::newObject({{"E_002", a}, {"E_001", c}});
    table->init();
    EXPECT_TRUE(table->getData("E_001").identical(c));
    EXPECT_TRUE(table->getData("E_002").identical(a));
    EXPECT_TRUE(table->getData("F_001").isUndefined());
    EXPECT_TRUE(table->getData("E_001").identical(c));
    table->reset();
    EXPECT_TRUE(table->getData("E_001").isUndefined());
}

TEST_F(EffectManagerTest, GetEIdPicksTheFirstOfAKind) {
    EXPECT_EQ(EffectManager::getEId("E_001", 2).toString(), "E_2015_8");
    EXPECT_EQ(EffectManager::getEId("E_001", 9).toString(), "E_9004_5");
    EXPECT_TRUE(EffectManager::getEId("E_001", 1).isNull());
    EXPECT_EQ(EffectManager::getEId("E_002", 4).toString(), "E_4001_5");
    EXPECT_TRUE(EffectManager::getEId("E_404", 4).isNull());
    EXPECT_TRUE(EffectManager::getEId("E_001", 10).isNull());
}

// Every kind read at once gives what each kind's own lookup gives: the first id of the kind, past
// values that are no ids, short texts and later ids of the same kind.
TEST_F(EffectManagerTest, AllKindsAtOnceAgreeWithEachKindsLookup) {
    const Value lists[] = {
        Value::newArray({"E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5"}),
        Value::newArray({7, Value::null(), "E_", "Ex", "E_4001_5", "E_4002_5", "E_x001_5", "E_0001_1", "E_9"}),
        Value::newArray({}),
        Value::newObject({{"0", "E_4001_5"}, {"1", "E_2015_8"}, {"x", "E_1001_5"}}),
        Value(),
    };
    for (const Value& list : lists) {
        SCOPED_TRACE(list.toString());
        const std::string stale = "stale";
        EffectManager::KindTexts kinds;
        kinds.fill(&stale);
        EffectManager::findEIds(list, kinds);
        for (std::int32_t kind = 0; kind <= 9; ++kind) {
            const Value one = EffectManager::findEId(list, kind);
            EXPECT_EQ(*kinds[static_cast<std::size_t>(kind)], one.isNull() ? "" : one.toString()) << kind;
        }
    }
}

TEST_F(EffectManagerTest, TheFightTestBuildReplacesTheConfigurationsTable) {
    com::pelvan::global::MainConfig::s_isFightTest = true;
    auto table = EffectManager::getOnlyExample();
    EXPECT_EQ(table->size(), 19u);
    EXPECT_TRUE(table->getData("E_bad").isUndefined());
    EXPECT_EQ(EffectManager::getEId("E_002", 1).toString(), "E_1004_5");
    EXPECT_TRUE(GlobalData::s_mConfig_effect["E_019"].isArray());
}

}  // namespace
