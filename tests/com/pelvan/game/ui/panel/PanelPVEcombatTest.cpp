// The stage list of a chapter: which stages it lists and in what order (a chapter lists only its
// own stages, never a chapter whose id merely starts alike), which row opens, where the list and
// the chapter bar stand, the disabled gift button's explanations, the back road and the stage
// without a definition.
#include <gtest/gtest.h>

#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PveStageFixture.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "lattice/data/ListCollection.h"

namespace pvestage {
namespace {

struct StageListTest : PveStageTest {
    std::shared_ptr<PanelPVEcombat> openList(const std::string& chapter, const std::string& mode = "status_pve_normal") {
        GlobalData::s_tempPVE_type = mode;
        GlobalData::s_tempPVE_battleID = chapter;
        showPanel("center_pve");   // a new list each time
        showPanel("center_pve_combat_main");
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelPVEcombat::UPDATE_PVE_COMBAT);
        frame();
        return std::dynamic_pointer_cast<PanelPVEcombat>(router()->slot("mPanelPVEcombat"));
    }
    static std::string listed(const std::shared_ptr<PanelPVEcombat>& list) {
        std::string out;
        const auto& entries = list->mList->dataProvider();
        for (int i = 0; i < entries->length(); ++i) {
            const Value& e = entries->getItemAt(i);
            out += e["id"].toString() + (e["status"].toNumber() == 1 ? "* " : " ");
        }
        return out;
    }
};

TEST_F(StageListTest, TheChaptersReachedStagesHighestFirst) {
    // "M_10" is passed too: its stage "M_10_2" contains "M_1" but is no stage of "M_1".
    Value chapters = GlobalData::s_mConfig_battle_main;
    chapters.set("M_10", Value::newObject({{"name", "Pass"}, {"ulv", 1}, {"indexID_s", 10}, {"combat", 2}}));
    Value stages = GlobalData::s_mConfig_combat_main;
    stages.set("M_10_2", stageRow("stage M_10_2", 6, 5));
    GameMapManager::clear();
    GameMapManager::getOnlyExample()->loadData(stages);
    stages.set("M_1_4", Value::newObject({{"name", "no definition"}}));
    com::pelvan::game::global::PveStageIndex::resetForTests();
    Value events = Value::newObject({{"E_1_1", stageRow("e1", 6, 5)}, {"E_1_2", stageRow("e2", 6, 5)}});
    GlobalData::s_mConfig_combat_ploy = events;
    GlobalData::s_mConfig_battle_ploy = Value::newObject({{"E_1", Value::newObject({{"name", "Feast"}})}});
    GameMapManager::getOnlyExample()->loadData(events);

    struct Case {
        const char* cid;
        const char* chapter;
        const char* mode;
        const char* expected;
    } cases[] = {
        {"M_1_3", "M_1", "status_pve_normal", "M_1_3* M_1_2 M_1_1 "},
        {"M_12_2", "M_1", "status_pve_normal", "M_1_3 M_1_2 M_1_1 "},
        {"M_12_2", "M_12", "status_pve_normal", "M_12_2* M_12_1 "},
        {"M_12_2", "E_1", "status_pve_activities", "E_1_2 E_1_1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cid) + " " + c.chapter);
        setPlayer("cid", c.cid);
        auto list = openList(c.chapter, c.mode);
        ASSERT_TRUE(list);
        EXPECT_EQ(listed(list), c.expected);
        // The rows are the combat table's own stage objects, which keep their marks.
        const Value first = list->mList->dataProvider()->getItemAt(0);
        const Value& table = std::string(c.mode) == "status_pve_activities" ? GlobalData::s_mConfig_combat_ploy
                                                                            : GlobalData::s_mConfig_combat_main;
        EXPECT_TRUE(first.identical(table[first["id"].toString()]));
        EXPECT_EQ(table[first["id"].toString()]["indexID_s"].toNumber(), first["indexID_s"].toNumber());
        showPanel("center_pve");
    }
}

TEST_F(StageListTest, TheBarTheListAndTheDisabledButtonsTexts) {
    // "M_1" passed with all stars, its gift unclaimed: bar shown, list 60 lower and 40 shorter.
    Value player = GlobalData::s_userData();
    player.set("combat_score", Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 3, 3})})},
                                                                               {"M_2", Value::newArray({0, Value::newArray({1, 1})})}})},
                                                 {"hard", Value::newObject()},
                                                 {"ploy", Value::newObject()}}));
    GlobalData::s_userData(player);
    auto all = openList("M_1");
    ASSERT_TRUE(all && all->_awardSprite && all->_getAward);
    EXPECT_TRUE(all->_awardSprite->visible());
    EXPECT_EQ(all->mList->y(), 120);
    EXPECT_EQ(all->mList->height(), GlobalData::s_center_height_curr - 131.0);
    EXPECT_TRUE(all->_getAward->enabled());
    EXPECT_EQ(all->_getAward->text(), "Claim");
    EXPECT_EQ(all->mHeader->text(), "Forest");

    // Not all stars: the button explains instead of sending.
    auto some = openList("M_2");
    ASSERT_TRUE(some && some->_getAward);
    EXPECT_FALSE(some->_getAward->enabled());
    alerts.clear();
    some->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Stars missing"), std::string::npos) << alerts[0].info;
    // A claimed gift explains the other way, by its state: one reason even where the captions of
    // a claimed and an open gift read alike.
    pvehub::GlobalLanguageStr::setText("20377", "Claim");
    Value scores = GlobalData::s_userData()["combat_score"]["normal"];
    scores.set("M_2", Value::newArray({1, Value::newArray({1, 1})}));
    auto claimed = openList("M_2");
    ASSERT_TRUE(claimed && claimed->_getAward);
    EXPECT_FALSE(claimed->_getAward->enabled());
    alerts.clear();
    claimed->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Already claimed"), std::string::npos) << alerts[0].info;

    // A chapter not passed: no bar, the list at 60 and 50 + 121 shorter than the centre.
    auto current = openList("M_12");
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->_awardSprite->visible());
    EXPECT_EQ(current->mList->y(), 60);
    EXPECT_EQ(current->mList->height(), GlobalData::s_center_height_curr - 171.0);
}

TEST_F(StageListTest, BackLeadsToTheHub) {
    auto list = openList("M_12");
    ASSERT_TRUE(list && list->mBtn_back);
    list->mBtn_back->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    EXPECT_EQ(countMade("PanelCenterPVE"), 0);   // the real hub is registered: no recording panel
    EXPECT_TRUE(router()->slot("mPanelCenterPVE"));
}

TEST_F(StageListTest, TheTutorialArrowForATeamOfThree) {
    auto& hooks = com::pelvan::game::ui::screen::PveHubHooks::get();
    hooks.guideType = [] { return std::string("5"); };
    Value team = Value::newArray({"A_1001_1", "A_1002_1"});
    Value user = GlobalData::s_userData();
    user.set("team", Value::newArray({team}));
    GlobalData::s_tempTeamID = 0;
    openList("M_12");
    EXPECT_TRUE(guide.empty());
    team.push("A_1003_1");
    guide.clear();
    openList("M_12");
    EXPECT_EQ(guide, (std::vector<std::string>{"arrow 269 890 100"}));
}

}  // namespace
}  // namespace pvestage
