// The navigation bar: each button's screen through the router, the gate of the fight button and
// the zone-boss prompt over the adventure button, pressed as a player presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/MainBarsFixture.h"
#include "engine/display/Image.h"

namespace {

using namespace barstest;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelCenterShopVIP;

struct NavigationBar : MainBarsFixture {
    // Levels that open features: the arena (element 1), the fragment hunt (11), the formation
    // fights (16) and the zone boss (9).
    void levels(int arena, int fragment, int formation, int boss = 1) {
        Value startLv = Value::newArray();
        for (int i = 0; i < 18; ++i) startLv.push(0);
        startLv.setAt(1, arena);
        startLv.setAt(11, fragment);
        startLv.setAt(16, formation);
        startLv.setAt(9, boss);
        GlobalData::s_mConfig_simple.set("start_lv", startLv);
    }
    // The zone boss opens at midnight of the server's day for `minutes`, announced as long.
    static void boss(int minutes) {
        GlobalData::s_mConfig_simple.set(
            "zone_boss", Value::newObject({{"open_status", 1},
                                           {"open_times", Value::newArray({Value::newArray({0, 0})})},
                                           {"max_alive_time", minutes},
                                           {"predict_alive_time", minutes}}));
    }
    // Presses button i (0 to 5, left to right) in the middle.
    void press(int i) { tap(i * 105 + 7 + 50, 960 - 121 + 12 + 50); }
};

TEST_F(NavigationBar, EachButtonAsksTheRouterForItsScreen) {
    PanelBottomMain& bar = showBottom();
    int badges = 0;
    PanelBottomMain::s_awardIcon = [&] { ++badges; };
    GlobalData::s_combatType = 2;
    press(0);
    EXPECT_EQ(GlobalData::s_combatType, 0) << "home is the story mode";
    press(0);
    EXPECT_EQ(badges, 2);
    press(1);
    press(1);   // the stage hub is shown already: nothing
    press(3);
    press(4);
    EXPECT_EQ(PanelCenterShopVIP::s_selectType, 1);
    press(5);
    EXPECT_EQ(routed, (std::vector<std::string>{"center_main", "center_main", "center_pve", "panel_maze",
                                                "center_shopAndVIP", "center_help"}));
    EXPECT_EQ(bar.numChildren(), 7) << "the background and six buttons";
}

TEST_F(NavigationBar, TheFightButtonOpensOnlyAtTheLevelAndWithMoreThanTwoHeroes) {
    struct Case {
        const char* name;
        int lv, tournament, team;
        std::string screen;   // "" for a refusal
        std::string refusal;
        bool heroPicture;
    };
    const std::vector<Case> cases = {
        {"arena at 10, hunt at 12, level 5", 5, 0, 3, "", GlobalLanguageStr::getLanguageStr(Value(90129), 10), true},
        {"level 9 without the tournament", 9, 0, 3, "", GlobalLanguageStr::getLanguageStr(Value(90129), 10), true},
        {"level 9, tournament on: formation fights open at 8", 9, 1, 3, "center_pvp", "", false},
        {"arena open, two heroes", 10, 0, 2, "", GlobalLanguageStr::getLanguageStr(Value(20310)), false},
        {"arena open, three heroes", 10, 0, 3, "center_pvp", "", false},
    };
    levels(10, 12, 8);
    showBottom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value user = GlobalData::s_userData();
        user.set("lv", c.lv);
        GlobalData::s_mConfig_simple.set("extreme", Value::newObject({{"open_status", c.tournament}}));
        Value heroes = Value::newArray();
        for (int i = 0; i < c.team; ++i) heroes.push("A_100" + std::to_string(i) + "_1");
        user.set("team", Value::newArray({heroes}));
        GlobalData::s_tempTeamID = 0;
        closeDialog();
        routed.clear();
        alerts.clear();
        press(2);
        EXPECT_EQ(routed, c.screen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.screen});
        ASSERT_EQ(alerts.size(), c.refusal.empty() ? 0u : 1u);
        if (c.refusal.empty()) continue;
        // The refusal is broken into lines: compare its words.
        std::string words = c.refusal.substr(0, c.refusal.find(' ', 10));
        EXPECT_NE(alerts[0].info.find(words), std::string::npos) << alerts[0].info;
        EXPECT_EQ(alerts[0].aid.value_or(""), c.heroPicture ? "A_1056_5" : "");
    }
}

TEST_F(NavigationBar, TheZoneBossPromptIsDecidedOnceAndAgainAfterTheAdventureButton) {
    levels(1, 1, 1, 1);
    boss(1440);
    PanelBottomMain& bar = showBottom();
    ASSERT_TRUE(bar.m_arrowheadImg) << "the boss is open all day";
    EXPECT_TRUE(PanelBottomMain::_guide);
    bar.setvisible(false);
    EXPECT_FALSE(bar.m_arrowheadImg->visible());
    bar.setvisible(true);
    press(3);
    EXPECT_FALSE(bar.m_arrowheadImg) << "the adventure button takes it away";
    press(4);
    EXPECT_TRUE(bar.m_arrowheadImg) << "decided again while the boss is open";
    EXPECT_EQ(bar.m_arrowheadImg->parent(), &bar);

    // Closed hours: deciding once keeps it away even after the boss opens, until the adventure
    // button is pressed.
    bar.clear();
    EXPECT_FALSE(PanelBottomMain::_guide);
    game->mLayoutUIBottom->clearListener();
    game->mLayoutUIBottom->removeFromParent();
    boss(0);
    PanelBottomMain& again = showBottom();
    EXPECT_FALSE(again.m_arrowheadImg);
    boss(1440);
    press(4);
    EXPECT_FALSE(again.m_arrowheadImg);
    press(3);
    press(5);
    EXPECT_TRUE(again.m_arrowheadImg);
}

}  // namespace
