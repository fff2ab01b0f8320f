// A number of a reply or of a table read where the client needs a whole number becomes one as the
// runtime converts: toward zero, modulo 2^32, with NaN and the infinities giving 0. Each row of the
// table is one such number, read by the rules that take a field straight into a whole number: the
// exploration's record, table and prices, the helper heroes' counts, a DN slot's level and the
// coin pool's price.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/DrawRules.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/game/ui/shape/DNSlotHandOver.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::ExplorationRules;
using com::pelvan::game::ui::panel::PanelHelpAvatar;
using com::pelvan::game::ui::shape::DNSlotCtx;
using platform::Value;
namespace casino = com::pelvan::game::ui::panel::casino;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Edge {
    const char* what;
    double value;
    std::int32_t whole;    // the number as a whole number
    bool finite;
};

const Edge kEdges[] = {
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0, false},
    {"Infinity", kInf, 0, false},
    {"-Infinity", -kInf, 0, false},
    {"2^31", 2147483648.0, -2147483647 - 1, true},
    {"-2^31 - 1", -2147483649.0, 2147483647, true},
    {"1e20", 1e20, 1661992960, true},
    {"-0.5", -0.5, 0, true},
    {"2^32 + 7.9", 4294967303.9, 7, true},
};

struct WholeNumbersOfReplies : testing::Test {
    ~WholeNumbersOfReplies() override { GlobalData::resetForTests(); }
};

TEST_F(WholeNumbersOfReplies, TheExplorationsRecordAndTable) {
    for (const auto& e : kEdges) {
        GlobalData::s_userData(Value::newObject(
            {{"exploration", Value::newObject({{"stage", e.value}, {"current_stage_finish", e.value}})}}));
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"explore", Value::newObject({{"map_max", e.value}, {"box_kind", Value::newObject({{"0", e.value}})}})}});
        // A field that is no finite number is missing: the first stage, not won, no stages; a
        // negative count of stages is none.
        EXPECT_EQ(ExplorationRules::stage(), e.finite ? e.whole : 1) << e.what;
        EXPECT_EQ(ExplorationRules::stageFinish(), e.whole) << e.what;
        EXPECT_EQ(ExplorationRules::mapMax(), std::max(0, e.whole)) << e.what;
        EXPECT_EQ(ExplorationRules::boxKind(ExplorationRules::config(), 1), e.whole) << e.what;
    }
}

TEST_F(WholeNumbersOfReplies, TheExplorationsPricesAndLeadership) {
    for (const auto& e : kEdges) {
        const Value rule = Value::newArray({e.value, 0});
        EXPECT_EQ(ExplorationRules::rerollPrice(1, 0, rule), e.whole) << e.what;
        EXPECT_EQ(ExplorationRules::revivePrice(1, rule), e.whole) << e.what;
        EXPECT_EQ(ExplorationRules::leadershipLimit(e.value, Value::newArray({1, 0})), e.whole) << e.what;
    }
}

TEST_F(WholeNumbersOfReplies, TheHelperHeroesCountsADNSlotsLevelAndTheCoinPoolsPrice) {
    for (const auto& e : kEdges) {
        EXPECT_EQ(PanelHelpAvatar::getTypeNum(Value::newArray({0, e.value, 0, 0}), 2), e.whole) << e.what;
        DNSlotCtx slot;
        slot.row = Value::newObject({{"dnlv", e.value}});
        EXPECT_EQ(slot.level(), e.whole) << e.what;
        Value wager = Value::newArray();
        for (int i = 0; i < 16; ++i) wager.push(i == 0 ? Value(e.value) : Value(0));
        EXPECT_EQ(casino::booking(true, 1, true, wager).coins, e.whole) << e.what;
    }
}

}  // namespace
