// The PVE hub: its tabs (first visit, reopening, locked tabs, maze returns), the chapter choice of
// each mode, the stage list of the chosen chapter (exact chapter matching, the tutorial stage, its
// place with and without the award strip), an event tab with nothing to show, the award strip's
// states, the random-hero button, the tutorial arrows, a family screen's standard list and the
// configuration tables left as they were.
#include <gtest/gtest.h>

#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/FakeCalculators.h"

#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PveHubFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"

namespace pvehub {
namespace {

using Ids = std::vector<std::string>;
using com::pelvan::game::ui::screen::PveHubHooks;

TEST_F(PveHubTest, TheFirstVisitStaysOnTheNormalTabAndAReopenGoesToTheHardTab) {
    auto panel = open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->mTabBar);
    EXPECT_EQ(panel->mTabBar->selectedIndex(), 0);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_normal");
    EXPECT_EQ(GlobalData::s_combatType, 0);
    // Newest chapters first; at level 20 every chapter is open, so the level rule takes the last.
    EXPECT_EQ(ids(panel->mList_h), (Ids{"M_12", "M_2", "M_1"}));
    EXPECT_EQ(chosen(panel->mList_h), "M_1");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "M_1");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID_normal, "M_1");
    // The stages of "M_1" only (not those of "M_12"), the last one preselected.
    EXPECT_EQ(ids(panel->mList), (Ids{"M_1_1", "M_1_2", "M_1_3"}));
    EXPECT_EQ(panel->mList->dataProvider()->getItemAt(2)["status"].toNumber(), 1);
    EXPECT_EQ(panel->mList->dataProvider()->getItemAt(0)["indexID_s"].toNumber(), 1);
    EXPECT_TRUE(panel->mImg_left->visible());
    EXPECT_TRUE(panel->mBtn_ran->visible());

    GlobalData::s_tempPVE_type_id = 1;
    panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mTabBar->selectedIndex(), 1);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_hard");
    EXPECT_EQ(panel->mList_h->dataProvider()->getItemAt(0)["tab_index"].toString(), "status_pve_hard");
    // Hard progress "M_2_1": "M_1" passed, "M_2" current; the player's normal stage is beyond "M_2",
    // so the level rule keeps the last chapter.
    EXPECT_EQ(ids(panel->mList_h), (Ids{"M_2", "M_1"}));
    EXPECT_EQ(chosen(panel->mList_h), "M_1");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID_hard, "M_1");
}

TEST_F(PveHubTest, ALockedTabTellsTheLevelItNeeds) {
    GlobalData::s_userData(player(4));
    auto panel = open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->mTabBar->falseClick());
    panel->mTabBar->falseClick()(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Opens at level 6"), std::string::npos) << alerts[0].info;
    panel->tabBar_changeHandler_false(0);   // not a lockable tab
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(PveHubTest, AMazeReturnOpensItsTabAndChapterOnlyWhenListed) {
    Value record = player(20);
    record.set("hid", "M_1_1");   // the hard list holds "M_1" only
    GlobalData::s_userData(record);
    GlobalData::s_tempPVE_type_id = 1;
    GlobalData::s_maze_BattleId = "M_2";
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mTabBar->selectedIndex(), 0);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_normal");
    EXPECT_EQ(chosen(panel->mList_h), "M_2");
    EXPECT_EQ(panel->mList_h->selectedIndex(), 1);
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "M_2");
    EXPECT_EQ(GlobalData::s_maze_BattleId, "");
    EXPECT_EQ(ids(panel->mList), (Ids{"M_2_1", "M_2_2"}));

    GlobalData::s_maze_BattleId = "M_7";
    panel = open();
    EXPECT_EQ(GlobalData::s_maze_BattleId, "M_7");
    EXPECT_EQ(chosen(panel->mList_h), "M_2");   // the remembered chapter
}

TEST_F(PveHubTest, ChapterChoice) {
    struct Case {
        const char* name;
        int lv;
        const char* remembered;
        bool firstWin;
        const char* rndCid;
        int m1Order;   // indexID_s of "M_1"
        const char* expected;
    };
    for (const Case& c : {
             Case{"remembered chapter wherever it stands", 20, "M_2", false, "", 1, "M_2"},
             Case{"first win: the level rule, flag cleared", 20, "M_2", true, "", 1, "M_1"},
             Case{"first record above the level", 8, "", false, "", 1, "M_12"},
             Case{"the current chapter is not remembered", 20, "M_12", false, "", 1, "M_1"},
             // "M_1" sorts before "M_12" here; the random stage belongs to "M_12" all the same.
             Case{"random-hero stage selects its own chapter", 20, "M_2", false, "M_12_3", 12, "M_12"},
             Case{"random-hero stage of no listed chapter", 20, "M_2", false, "M_9_1", 1, "M_2"},
         }) {
        SCOPED_TRACE(c.name);
        GlobalData::s_userData(player(c.lv));
        Value m1 = GlobalData::s_mConfig_battle_main["M_1"];
        m1.set("indexID_s", c.m1Order);
        auto panel = open();
        ASSERT_TRUE(panel);
        GlobalData::s_tempPVE_battleID_normal = c.remembered;
        GlobalData::s_tempPVE_battleID_isFirstWin = c.firstWin;
        panel->rndCid = c.rndCid;
        panel->update();
        EXPECT_EQ(chosen(panel->mList_h), c.expected);
        EXPECT_EQ(GlobalData::s_tempPVE_battleID, c.expected);
        EXPECT_FALSE(GlobalData::s_tempPVE_battleID_isFirstWin);
        EXPECT_EQ(panel->rndCid, "");
        // Every listed stage is one of the chosen chapter's.
        for (const auto& id : ids(panel->mList))
            EXPECT_EQ(id.substr(0, id.rfind('_')), c.expected) << id;
    }
}

TEST_F(PveHubTest, TheHardRuleKeepsTheChapterBeforeTheLastUntilTheNormalCampaignIsBeyondIt) {
    GlobalData::s_tempPVE_type_id = 1;
    Value record = player(20);
    record.set("hid", "M_12_1");
    record.set("cid", "M_12_1");   // normal progress not beyond "M_12"
    GlobalData::s_userData(record);
    Value m12 = GlobalData::s_mConfig_battle_main["M_12"];
    m12.set("indexID_s", 0);   // "M_12" sorts last
    auto panel = open();
    EXPECT_EQ(ids(panel->mList_h), (Ids{"M_2", "M_1", "M_12"}));
    EXPECT_EQ(chosen(panel->mList_h), "M_1");
}

TEST_F(PveHubTest, TheTutorialStageIsNeverListed) {
    GlobalData::s_mConfig_battle_main.set("M_000", Value::newObject({{"name", "Intro"}, {"ulv", 1}, {"indexID_s", 0}, {"combat", 1}}));
    GlobalData::s_tempPVE_battleID_normal = "M_000";
    auto panel = open();
    EXPECT_EQ(chosen(panel->mList_h), "M_000");
    EXPECT_EQ(ids(panel->mList), Ids{});
}

TEST_F(PveHubTest, TheStageListStandsBelowTheAwardStripOrInItsPlace) {
    auto panel = open();
    ASSERT_TRUE(panel->_awardSprite);
    EXPECT_EQ(panel->mList->y(), 270);
    EXPECT_EQ(panel->mList->height(), 850 - 121 - 240);
    EXPECT_EQ(panel->_awardSprite->y(), panel->mImg3_info->y() + panel->mImg3_info->height());

    // Passed and claimed: no strip.
    Value scores = GlobalData::s_userData()["combat_score"]["normal"];
    scores.set("M_1", Value::newArray({1, Value::newArray({3, 3, 3})}));
    panel = open();
    EXPECT_FALSE(panel->_awardSprite);
    EXPECT_EQ(panel->mList->y(), 210);
    EXPECT_EQ(panel->mList->height(), 850 - 121 - 180);
}

TEST_F(PveHubTest, TheAwardStripOfAChapterNotPassed) {
    struct Case {
        const char* name;
        Value score;
        const char* label;
        bool enabled;
    };
    for (const Case& c : {Case{"all stars", Value::newArray({0, Value::newArray({3, 3, 3})}), "Claim", true},
                          Case{"stars missing", Value::newArray({0, Value::newArray({3, 1, 3})}), "Claim", false},
                          Case{"no score", Value(), "Claim", false}}) {
        SCOPED_TRACE(c.name);
        Value scores = GlobalData::s_userData()["combat_score"]["normal"];
        if (c.score.isUndefined())
            scores.remove("M_12");
        else
            scores.set("M_12", c.score);
        GlobalData::s_tempPVE_battleID_normal = "";
        auto panel = open();
        panel->rndCid = "M_12_1";
        panel->update();
        ASSERT_EQ(GlobalData::s_tempPVE_battleID, "M_12");
        ASSERT_TRUE(panel->_getAward);
        EXPECT_EQ(panel->_getAward->text(), c.label);
        EXPECT_EQ(panel->_getAward->enabled(), c.enabled);
    }
}

// A tap on the disabled claim button explains it by the award's state, once, whatever its caption
// reads: in a language whose "claimed" and "claim" read alike the tap still gives one reason.
TEST_F(PveHubTest, TappingASpentOrIncompleteClaimButtonExplainsWhy) {
    struct Case {
        const char* name;
        int flag;               // the chapter's gift flag: 1 claimed
        const char* claimedAs;  // the caption of a claimed award (text 20377)
        const char* reason;
    };
    for (const Case& c : {Case{"stars missing", 0, "Claimed", "Stars missing"},
                          Case{"claimed before it was passed", 1, "Claimed", "Already claimed"},
                          Case{"stars missing, captions alike", 0, "Claim", "Stars missing"},
                          Case{"claimed, captions alike", 1, "Claim", "Already claimed"}}) {
        SCOPED_TRACE(c.name);
        GlobalLanguageStr::setText("20377", c.claimedAs);
        Value scores = GlobalData::s_userData()["combat_score"]["normal"];
        scores.set("M_12", Value::newArray({c.flag, Value::newArray({3, 1, 3})}));
        GlobalData::s_tempPVE_battleID_normal = "";
        auto panel = open();
        panel->rndCid = "M_12_1";
        panel->update();
        ASSERT_TRUE(panel->_getAward);
        ASSERT_FALSE(panel->_getAward->enabled());
        alerts.clear();
        panel->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].info.find(c.reason), std::string::npos) << alerts[0].info;
    }
}

// The claim button stands 20 units after the star text and 10 more for each of its characters (the
// units of the game's strings), whatever the script: a character written in several bytes counts once.
TEST_F(PveHubTest, TheClaimButtonStandsTenUnitsAfterTheStarTextForEachOfItsCharacters) {
    const struct {
        const char* wording;   // of the star count, earned stars "@0" of "@1" (0 of 9 here)
        double offset;         // of the button from the star text
    } cases[] = {
        {"@0/@1", 20 + 10 * 3},               // "0/9"
        {"Stars @0/@1", 20 + 10 * 9},         // "Stars 0/9"
        {"\xE6\x98\x9F @0/@1", 20 + 10 * 5},  // an ideograph and " 0/9"
        {"\xC3\xA9toiles @0/@1", 20 + 10 * 11},  // an accented letter: "etoiles 0/9" as long
        {"\xF0\x9F\x8C\x9F@0/@1", 20 + 10 * 5},  // a character beyond 16 bits is two units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wording);
        GlobalLanguageStr::setText("90525", c.wording);
        Value scores = GlobalData::s_userData()["combat_score"]["normal"];
        scores.remove("M_12");
        GlobalData::s_tempPVE_battleID_normal = "";
        auto panel = open();
        panel->rndCid = "M_12_1";
        panel->update();
        ASSERT_EQ(GlobalData::s_tempPVE_battleID, "M_12");
        ASSERT_TRUE(panel->_getAward && panel->_txtStar);
        EXPECT_EQ(panel->_getAward->x() - panel->_txtStar->x(), c.offset);
    }
}


TEST_F(PveHubTest, AnEventTabWithNothingAnnouncedShowsEmptyListsAndKeepsTheRememberedEvent) {
    GlobalData::s_mConfig_battle_ploy = Value::newObject({{"E_1", eventChapter("Feast", 1, 1, -10 * 86400)}});
    GlobalData::s_mConfig_combat_ploy = Value::newObject({{"E_1_1", Value::newObject()}, {"E_1_2", Value::newObject()}});
    defineStages(GlobalData::s_mConfig_combat_ploy);
    GlobalData::s_tempPVE_type_id = 2;
    GlobalData::s_tempPVE_battleID_ACTIVITIES = "E_1";
    GlobalData::s_tempPVE_battleID = "M_1";
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_activities");
    EXPECT_EQ(ids(panel->mList_h), Ids{});
    EXPECT_EQ(ids(panel->mList), Ids{});
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID_ACTIVITIES, "E_1");
    EXPECT_FALSE(panel->_awardSprite);
    EXPECT_FALSE(panel->mImg3_info->visible());
    EXPECT_TRUE(panel->mImg9_info->visible());
    EXPECT_EQ(panel->mImg9_info->height(), 100);
    // The arrows and the random-hero button belong to the chapter strip.
    EXPECT_FALSE(panel->mImg_left->visible());
    EXPECT_FALSE(panel->mImg_right->visible());
    EXPECT_FALSE(panel->mBtn_ran->visible());
    // The empty frame says why.
    ASSERT_TRUE(panel->mTxt_noChapter);
    EXPECT_EQ(panel->mTxt_noChapter->text(), com::pelvan::game::global::text(99705));
}

// A hard tab with no hard chapter open says so in its frame; the word goes when the tab lists a
// chapter again, and the normal tab, which always lists one, has none.
TEST_F(PveHubTest, AnEmptyHardTabSaysNoHardChapterIsOpen) {
    Value record = player(20);
    record.set("hid", "");   // no hard stage open
    GlobalData::s_userData(record);
    GlobalData::s_tempPVE_type_id = 1;
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(ids(panel->mList_h), Ids{});
    ASSERT_TRUE(panel->mTxt_noChapter);
    EXPECT_EQ(panel->mTxt_noChapter->text(), com::pelvan::game::global::text(99704));
    EXPECT_TRUE(panel->mTxt_noChapter->parent());
    panel->mTabBar->setSelectedIndex(0);
    frame();
    EXPECT_FALSE(ids(panel->mList_h).empty());
    EXPECT_FALSE(panel->mTxt_noChapter);
}

TEST_F(PveHubTest, EventChaptersAreListedFromThreeLevelsBelowOpenOnesFirst) {
    GlobalData::s_userData(player(7));
    GlobalData::s_mConfig_battle_ploy = Value::newObject({
        {"E_1", eventChapter("Open", 10, 2, 600)},
        {"E_2", eventChapter("Too high", 11, 1, 600)},
        {"E_3", eventChapter("Announced", 1, 0, -1800)},
        {"E_4", eventChapter("Later", 1, 0, -86400 * 3)},
    });
    GlobalData::s_tempPVE_type_id = 2;
    GlobalData::s_tempPVE_battleID_ACTIVITIES = "E_3";   // no longer open: the first record is taken
    auto panel = open();
    EXPECT_EQ(ids(panel->mList_h), (Ids{"E_1", "E_3"}));
    EXPECT_EQ(panel->mList_h->dataProvider()->getItemAt(0)["indexID_s"].toNumber(), 1);
    EXPECT_EQ(panel->mList_h->dataProvider()->getItemAt(1)["indexID_s"].toNumber(), 0);
    EXPECT_EQ(chosen(panel->mList_h), "E_1");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID_ACTIVITIES, "E_1");
}

TEST_F(PveHubTest, TheEventGridGrowsByRowsOfThree) {
    GlobalData::s_tempPVE_type_id = 2;
    auto panel = open();
    for (const auto& [count, height] : std::vector<std::pair<int, double>>{{1, 100}, {3, 100}, {4, 185}, {6, 185}, {7, 270}}) {
        Value events = Value::newObject();
        for (int i = 0; i < count; ++i) events.set("E_" + std::to_string(i + 1), eventChapter("E", 1, i, 600));
        GlobalData::s_mConfig_battle_ploy = events;
        panel->activeUpdate();
        EXPECT_EQ(panel->mList_h->dataProvider()->length(), count);
        EXPECT_EQ(panel->mImg9_info->height(), height) << count;
        EXPECT_EQ(panel->mList_h->height(), height) << count;
    }
}

TEST_F(PveHubTest, TheRowsAreTheTablesOwnObjectsMarkedInPlace) {
    GlobalData::s_mConfig_battle_ploy = Value::newObject({{"E_1", eventChapter("Open", 1, 2, 600)}});
    GlobalData::s_mConfig_combat_ploy = Value::newObject({{"E_1_1", Value::newObject({{"name", "a"}})}});
    defineStages(GlobalData::s_mConfig_combat_ploy);
    auto panel = open();
    // The normal tab: chapter "M_1" chosen, its stages listed; the rows are the tables' objects.
    const Value chapter = GlobalData::s_mConfig_battle_main["M_1"];
    EXPECT_EQ(chapter["choice"].toNumber(), 1);
    EXPECT_EQ(chapter["tab_index"].toString(), "status_pve_normal");
    EXPECT_EQ(chapter["id"].toString(), "M_1");
    const Value stage = GlobalData::s_mConfig_combat_main["M_1_3"];
    EXPECT_TRUE(panel->mList->dataProvider()->getItemAt(2).identical(stage));
    EXPECT_EQ(stage["status"].toNumber(), 1);
    EXPECT_EQ(stage["indexID_s"].toNumber(), 3);
    EXPECT_EQ(stage["diff"].toNumber(), 0);
    EXPECT_EQ(GlobalData::s_mConfig_combat_main["M_1_1"]["status"].toNumber(), 0);
    // Stages of another chapter are not marked.
    EXPECT_TRUE(GlobalData::s_mConfig_combat_main["M_2_1"]["status"].isUndefined());
    panel->mTabBar->setSelectedIndex(2);
    frame();
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_activities");
    EXPECT_EQ(ids(panel->mList), (Ids{"E_1_1"}));
    EXPECT_EQ(GlobalData::s_mConfig_battle_ploy["E_1"]["tab_index"].toString(), "status_pve_activities");
    EXPECT_EQ(GlobalData::s_mConfig_combat_ploy["E_1_1"]["id"].toString(), "E_1_1");
}

TEST_F(PveHubTest, ThePowerBesideTheTabsGoesWithTheStageRowsWhenTheyAreListedAgain) {
    // The hub shows the team as it stands, whatever a team screen last recorded.
    auto rules = testing_rules::FakeCalculators::install();
    rules->heroes["A_1001_3|1"].leaderPower = 99;
    Value user = GlobalData::s_userData();
    user.set("team", Value::newArray({Value::newArray({"A_1001_3|1"})}));
    Value(user["avatars"]).set("A_1001_3|1", Value::newObject({{"id", "A_1001_3|1"}, {"lv", 20}}));
    GlobalData::s_tempTeamPower = 7;
    auto panel = open();
    ASSERT_TRUE(panel->mTxt_teamPower);
    EXPECT_EQ(panel->mTxt_teamPower->text(), "99");
    EXPECT_EQ(GlobalData::s_tempTeamPower, 99) << "the stage rows weigh the same figure";
    // The team changes while the hub stays open (the tutorial's next guide starts over it with the
    // player's hero at its own level): the rows listed again show the new power, and so does the line.
    rules->heroes["A_1001_3|1"].leaderPower = 3;
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST);
    frame();
    EXPECT_EQ(panel->mTxt_teamPower->text(), "3");
    com::pelvan::game::global::RuleCalculators::resetForTests();
}

TEST_F(PveHubTest, TheRandomHeroButton) {
    auto panel = open();
    ASSERT_TRUE(panel->mBtn_ran);
    EXPECT_FALSE(panel->mBtn_ran->enabled());
    panel->onTRIGGERED_ran(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Normal"), std::string::npos) << alerts[0].info;
    EXPECT_NE(alerts[0].info.find("event"), std::string::npos) << alerts[0].info;
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "M_1");

    Value record = GlobalData::s_userData();
    record.set("random_avatars",
               Value::newObject({{"0", Value::newObject({{"cid", "M_12_1"}, {"times", 0}, {"start_time", (kNow - 60) * 1000}})}}));
    int guideNext = 0;
    com::pelvan::game::global::RuleHooks::get().nextGuideStep = [&guideNext] { ++guideNext; };
    std::vector<std::string> asked;
    PveHubHooks::get().checkGuide = [&asked](const std::string& id) {
        asked.push_back(id);
        return -1;
    };
    panel->onTRIGGERED_ran(nullptr);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "M_12");
    EXPECT_EQ(chosen(panel->mList_h), "M_12");
    // The stage list picked the event's stage, then forgot it.
    ASSERT_EQ(ids(panel->mList), (Ids{"M_12_1", "M_12_2"}));
    EXPECT_EQ(panel->mList->dataProvider()->getItemAt(0)["status"].toNumber(), 1);
    EXPECT_EQ(panel->rndCid, "");
    EXPECT_TRUE(panel->mBtn_ran->enabled());
    EXPECT_EQ(guideNext, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"M11_1"}));
    EXPECT_EQ(guide, (std::vector<std::string>{"clear"}));
}

TEST_F(PveHubTest, TutorialArrows) {
    struct Case {
        const char* due;
        int team;
        int tab;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"2", 3, 0, {"arrow 177 154 0"}}, Case{"2", 3, 1, {"clear"}},
                          Case{"3", 3, 0, {"arrow 58 890 100"}}, Case{"5", 2, 0, {}},
                          Case{"5", 3, 0, {"arrow 269 890 100"}}, Case{"6", 3, 0, {"arrow 59 890 100"}},
                          Case{"7", 3, 0, {"arrow 292 154 0"}}, Case{"7", 3, 2, {"clear"}}, Case{"9", 3, 0, {}}}) {
        SCOPED_TRACE(std::string(c.due) + " tab " + std::to_string(c.tab));
        GlobalData::s_tempPVE_type_id = c.tab;
        PveHubHooks::get().guideType = [&c] { return std::string(c.due); };
        Value heroes = Value::newArray();
        for (int i = 0; i < c.team; ++i) heroes.push("A_100" + std::to_string(i) + "_1");
        Value user = GlobalData::s_userData();
        user.set("team", Value::newArray({heroes}));
        GlobalData::s_tempTeamID = 0;
        guide.clear();
        open();
        EXPECT_EQ(guide, c.expected);
    }
}

// A screen of the family that keeps the hub's standard list.
class FamilyScreen : public PanelCenterPVE {
public:
    void initializeHandler(engine::events::Event*) override {}
};

TEST_F(PveHubTest, AFamilyScreenGetsTheStandardListAndIsReadyAfterFourTenthsOfASecond) {
    auto screen = std::make_shared<FamilyScreen>();
    show(screen);
    screen->setList();
    ASSERT_TRUE(screen->mList);
    EXPECT_EQ(screen->mList->y(), 110);
    EXPECT_EQ(screen->mListY, 110);
    EXPECT_EQ(screen->mList->width(), 620);
    EXPECT_EQ(screen->mList->x(), 10);
    EXPECT_EQ(screen->mList->height(), 620);
    EXPECT_FALSE(screen->isReady);
    EXPECT_TRUE(screen->isOut);
    frame(350);
    EXPECT_FALSE(screen->isReady);
    frame(60);
    EXPECT_TRUE(screen->isReady);
    screen->removeFromParent();
    EXPECT_TRUE(PanelCenterPVE::s_currData.isNull());
}

TEST_F(PveHubTest, LeavingBeforeTheListIsReadyDropsTheReadinessTween) {
    auto screen = std::make_shared<FamilyScreen>();
    show(screen);
    screen->setList();
    screen->removeFromParent();
    frame(500);
    EXPECT_FALSE(screen->isReady);
}

// A hub disposed while it is on the stage (as the router does with a screen it had shown without
// saving and is asked for again) stops listening on the bus at once, so the next list update
// cannot reach it once it is freed.
TEST_F(PveHubTest, AHubDisposedWhileShownLeavesTheBus) {
    auto screen = open();
    ASSERT_TRUE(screen);
    const auto& bus = GlobalData::s_mEventDispatcher;
    ASSERT_TRUE(bus && bus->hasEventListener(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST));
    screen->dispose();
    EXPECT_FALSE(bus->hasEventListener(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST));
    screen->removeFromParent();
    screen.reset();
    bus->dispatchEventWith(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST);
}

}  // namespace
}  // namespace pvehub
