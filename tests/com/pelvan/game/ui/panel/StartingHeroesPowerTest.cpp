// Each starting hero of the default scenario, leading the new player's team, shows one power on the
// home screen's team strip, the stage hub and the story formation (fighting alone): the power of the
// team as it stands, also after the leader has grown since a team screen last showed it (a fight's
// experience, an enhancement).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "com/pelvan/game/ui/panel/FormationFixture.h"

#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattleTeam.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "support/SourcePaths.h"

namespace formationtest {
namespace {

using com::pelvan::game::ui::element::ZAV_TeamSet;
using com::pelvan::game::ui::screen::PanelCenterPVE;
using com::pelvan::utils::Tools;

Value createdPlayer() {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/user.init_user.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Json::parse(json)["data"];
}

struct StartingHeroesPower : FormationFixture {
    Value created = createdPlayer();

    // The created player, his team led by `leader` (the others behind him in their order).
    void playAs(const std::string& leader) {
        const Value first = created["team"][std::size_t{0}];
        Value order = Value::newArray({leader});
        for (std::size_t i = 0; i < first.length(); ++i)
            if (first[i].toString() != leader) order.push(first[i]);
        Value record = platform::Json::parse(platform::Json::stringify(created));
        record.set("lv", 30);
        record.set("team", Value::newArray({order}));
        if (!record["exploration"].isObject())
            record.set("exploration", Value::newObject({{"stage_mode", Value::newArray()}, {"army", Value::newObject()}}));
        GlobalData::s_userData(record);
        GlobalData::s_tempTeamID = 0;
    }
    // The text of `field` of a new `T` once it is on the stage and has come up.
    template <typename T, typename Field>
    std::string shownBy(std::shared_ptr<T> screen, Field field) {
        gpu.root().addChild(screen);
        settle(2);
        const auto& line = (*screen).*field;
        const std::string shown = line ? line->text() : "(none)";
        screen->removeFromParent(true);
        return shown;
    }
    std::string homePower() {
        return shownBy(std::make_shared<ZAV_TeamSet>(45, 5, ZAV_TeamSet::SHOW_TYPE_MAIN, Value::null(), true),
                       &ZAV_TeamSet::_txt_Power);
    }
    std::string hubPower() { return shownBy(std::make_shared<PanelCenterPVE>(), &PanelCenterPVE::mTxt_teamPower); }
    std::string formationPower() {
        auto& panel = open();
        const std::string shown = panel.mPanelTeamSet && panel.mPanelTeamSet->mTxt_power
                                      ? panel.mPanelTeamSet->mTxt_power->text().substr(text(90279).size())
                                      : "(none)";
        pops->closePop(-1);
        settle(5);
        return shown;
    }
};

TEST_F(StartingHeroesPower, HomeStageHubAndFormationShowOnePowerForTheSameTeam) {
    const Value starting = GlobalData::s_mConfig_simple["initialize_avatar"];
    ASSERT_EQ(starting.length(), 3u);
    const Value first = created["team"][std::size_t{0}];
    ASSERT_EQ(first.length(), 3u);
    for (std::size_t h = 0; h < first.length(); ++h) {
        const std::string leader = first[h].toString();
        SCOPED_TRACE(leader + " leading");
        playAs(leader);
        const std::string before = homePower();
        // The leader grows while no team screen is open (the fight pays him experience, the hero
        // card enhances him).
        Value hero = GlobalData::s_userData()["avatars"][leader];
        hero.set("lv", hero["lv"].toInt32() + 14);
        const int expected = GlobalFunction::getTeamPower(GlobalData::s_userData()["team"][std::size_t{0}]);
        ASSERT_NE(Tools::formateNum(expected), before) << "the growth changes the team's power";
        EXPECT_EQ(hubPower(), Tools::formateNum(expected)) << "the stage hub";
        EXPECT_EQ(formationPower(), Tools::formateNum(expected)) << "the formation, fighting alone";
        EXPECT_EQ(hubPower(), Tools::formateNum(expected)) << "the stage hub after the formation";
        EXPECT_EQ(homePower(), Tools::formateNum(expected)) << "the home screen";
        EXPECT_EQ(GlobalData::s_tempTeamPower, expected);
    }
}

}  // namespace
}  // namespace formationtest
