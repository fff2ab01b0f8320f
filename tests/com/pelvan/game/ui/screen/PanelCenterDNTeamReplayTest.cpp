// One hero in the client and in the replay tool: with the destiny screen's source installed (as the
// client starts up) and with none (as the headless replay tool runs on the core alone), the battle
// set-up makes one team from a record with destiny and DN bonuses, the team the fixture's reply
// starts with, and the reply replays to its server's result either way.
#include "BattleReplay.h"
#include "FixtureMaker.h"

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/BattleData.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::avatar::DestinyAndDNRules;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;
using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;
using zav::tools::ReplayResult;

class DestinyReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        kept = GlobalData::s_userData();
        BattleReplay::loadConfiguration(zavtest::battleData("config.json"));
        DestinyAndDNRules::forgetDNTotals();
    }
    void TearDown() override {
        PanelCenterDNTeam::uninstallDestinySource();
        DestinyAndDNRules::forgetDNTotals();
        GlobalData::s_userData(kept);
    }
    Value kept;
};

TEST_F(DestinyReplayTest, TheClientAndTheReplayToolStartAndEndOneFightOfOneRecord) {
    const Value start = zavtest::battleData("starts/dn-destiny.json");
    const Value fight = zavtest::battleData("fights/dn-destiny.json");
    const std::string served = platform::Json::stringify(fight["data"]["orgin_team_a"]);

    struct Side {
        const char* name;
        bool screensSource;
    };
    for (const Side side : {Side{"the client", true}, Side{"the replay tool", false}}) {
        SCOPED_TRACE(side.name);
        if (side.screensSource) PanelCenterDNTeam::installDestinySource();
        else PanelCenterDNTeam::uninstallDestinySource();
        ASSERT_EQ(Avatar::hasDestinyAndDNSource(), side.screensSource);
        DestinyAndDNRules::forgetDNTotals();
        EXPECT_EQ(platform::Json::stringify(FixtureMaker::startEnvelope(start)["data"]["orgin_team_a"]), served);
        const ReplayResult result = BattleReplay::run(fight);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_EQ(result.winner, fight["data"]["sign"].toInt32());
    }
}

}  // namespace
