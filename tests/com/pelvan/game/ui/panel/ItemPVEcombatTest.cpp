// The stage row: fights left and their line, the fight button's checks in their order (hero bag,
// equipment bag in the hard and event modes, fights left, energy with its purchase offer), the
// next screen by whether a friend may assist, the accordion of the list's rows, the drops.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PveStageFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Json.h"
#include "support/SourcePaths.h"

namespace pvestage {
namespace {

struct StageRowTest : PveStageTest {
    // The stage list of chapter "M_1" in the mode.
    std::shared_ptr<PanelPVEcombat> openList(const std::string& chapter = "M_1",
                                             const std::string& mode = "status_pve_normal") {
        // The mode and the chapter are passed through shared data, so both are set before the
        // panel is shown. The update event and one frame then fill the list; the result is null if
        // the slot holds no such panel.
        GlobalData::s_tempPVE_type = mode;
        GlobalData::s_tempPVE_battleID = chapter;
        showPanel("center_pve_combat_main");
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelPVEcombat::UPDATE_PVE_COMBAT);
        frame();
        return std::dynamic_pointer_cast<PanelPVEcombat>(router()->slot("mPanelPVEcombat"));
    }
    // The chapter is derived from the stage id, so "M_1_2" opens the list of "M_1". Callers must
    // check for null, which means that the list did not open.
    std::shared_ptr<ItemPVEcombat> openRow(const std::string& id, const std::string& mode = "status_pve_normal") {
        auto list = openList(com::pelvan::game::global::PveStageIndex::chapterOf(id), mode);
        return list ? stageRowOf(list->mList, id) : nullptr;
    }
    void fight(const std::shared_ptr<ItemPVEcombat>& row) {
        // A fatal check inside a helper leaves only the helper; the calling test goes on and fails
        // at its own expectations.
        ASSERT_TRUE(row && row->mBtn_fight);
        row->mBtn_fight->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    }
    // Replaces all the player's records, giving the stage the same count in the normal and the
    // hard mode and setting the energy purchases to 0. Purchases must therefore be set after this
    // call.
    static void setFought(const std::string& id, int times) {
        Value player = GlobalData::s_userData();
        Value records = Value::newObject({{"combat_main", Value::newObject({{id, times}})},
                                          {"combat_main_hard", Value::newObject({{id, times}})},
                                          {"energy_times", 0}});
        player.set("records", records);
        GlobalData::s_userData(player);
    }
};

// The fights left are the limit less those fought, not below 0: 5 - 7 gives 0 and 5 - 2 gives 3.
// With 20 left the line is still shown, with 21 it is not.
TEST_F(StageRowTest, FightsLeftAndTheirLine) {
    struct Case {
        int limit, fought;
        int left;
        bool lineShown;
    } cases[] = {{5, 7, 0, true}, {5, 2, 3, true}, {21, 0, 21, false}, {20, 0, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " fought " << c.fought);
        Value row = GlobalData::s_mConfig_combat_main["M_1_2"];
        // Both entries of the limit get the same number, so the result does not depend on which
        // one the row reads.
        row.set("limit", Value::newArray({c.limit, c.limit}));
        // The manager keeps what it loaded, so it is cleared and filled again from the changed
        // configuration; otherwise the row could show the former limit.
        GameMapManager::clear();
        GameMapManager::getOnlyExample()->loadData(GlobalData::s_mConfig_combat_main);
        setFought("M_1_2", c.fought);
        auto r = openRow("M_1_2");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mLimit, c.left);
        // The count itself is kept even when its line is left out.
        EXPECT_EQ(bool(r->mTxt_num), c.lineShown);
        if (r->mTxt_num) {
            EXPECT_EQ(r->mTxt_num->text(), "Fights left: " + std::to_string(c.left));
        }
        // Leaves the list so that the next case opens it anew with its own limit.
        showPanel("center_pve");
    }
}

TEST_F(StageRowTest, TheChecksRunInTheirOrder) {
    struct Case {
        const char* name;
        const char* mode;
        int heroes, bagSize, equips, energy, fought;
        // Several cases break more than one condition on purpose. The first has a full hero bag,
        // no energy and 9 fights used, and still only the hero bag's dialog may appear.
        const char* dialog;   // the one dialog's text, or "" when the fight goes on
    } cases[] = {
        {"a full hero bag gives only its dialog", "status_pve_normal", 3, 3, 9, 0, 9, "Hero bag full"},
        {"a full equipment bag is ignored in the normal mode", "status_pve_normal", 1, 50, 9, 60, 0, ""},
        {"a full equipment bag stops a hard fight", "status_pve_hard", 1, 50, 2, 60, 0, "Equipment bag full"},
        {"no fights left whatever the energy", "status_pve_normal", 1, 50, 0, 60, 7, "No fights left"},
        {"enough of everything", "status_pve_hard", 1, 50, 1, 6, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value heroes = Value::newObject();
        // The keys must differ, since the bag is counted by the entries of this object.
        for (int i = 0; i < c.heroes; ++i) heroes.set("A_1001_3|" + std::to_string(i), Value::newObject());
        Value equips = Value::newObject();
        for (int i = 0; i < c.equips; ++i) equips.set("E_" + std::to_string(i), Value::newObject());
        setFought("M_2_1", c.fought);
        setPlayer("avatars", heroes);
        setPlayer("attrs", Value::newObject({{"avatar_len", c.bagSize}}));
        setPlayer("my_equips", equips);
        setEnergy(c.energy);
        // A leftover friend is placed here so that the check for null below proves that the fight
        // removed it.
        GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "x"}});
        auto r = openRow("M_2_1", c.mode);
        ASSERT_TRUE(r);
        // Cleared after the row is open, so that only what the tap causes is counted.
        alerts.clear();
        log.clear();
        fight(r);
        if (*c.dialog) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].info.find(c.dialog), std::string::npos) << alerts[0].info;
            // A refused fight must not open the team screen behind its dialog.
            EXPECT_EQ(countMade("PanelPVEembattle"), 0);
        } else {
            EXPECT_TRUE(alerts.empty());
            // "M_2_1" is no final stage: no friend may assist.
            EXPECT_EQ(countMade("PanelPVEembattle"), 1);
            EXPECT_EQ(GlobalData::s_tempPVE_combatID, "M_2_1");
            EXPECT_TRUE(GlobalData::s_isNoFriendToPVE);
            EXPECT_TRUE(GlobalData::s_tempHelpAvatar.isNull());
        }
        // The hero count used for the bag check follows the player's table and is the same after
        // the tap.
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.heroes);
        showPanel("center_pve");
    }
}

// The player has 5 energy and the stage costs 6, so the fight falls short by one and the offer
// appears.
TEST_F(StageRowTest, TheEnergyOfferAndItsRefusals) {
    struct Case {
        int bought, vip, cost;
        const char* expected;
    } cases[] = {
        {2, 0, 6, "Buy for 70? 3 a day, 1 left"},
        {3, 0, 6, "All 3 bought"},
        {2, 1, 6, "Buy for 70? 5 a day, 3 left"},
        {0, 0, 121, "Too much energy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Value row = GlobalData::s_mConfig_combat_main["M_1_1"];
        row.set("energy", c.cost);
        GameMapManager::clear();
        GameMapManager::getOnlyExample()->loadData(GlobalData::s_mConfig_combat_main);
        // This must come before the purchases are set, because it resets them to 0.
        setFought("M_1_1", 0);
        Value player = GlobalData::s_userData();
        Value records = player["records"];
        records.set("energy_times", c.bought);
        player.set("vip_lv", c.vip);
        GlobalData::s_userData(player);
        setEnergy(5);
        auto r = openRow("M_1_1");
        ASSERT_TRUE(r);
        alerts.clear();
        fight(r);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(pvehub::Alert(alerts[0]).info.find(c.expected), std::string::npos) << alerts[0].info;
        // Neither of the two possible next screens may have been opened.
        EXPECT_EQ(countMade("PanelPVEfriend") + countMade("PanelPVEembattle"), 0);
        showPanel("center_pve");
    }
}

// The test gateway's own configuration sells energy: its refill price, day's limit and price step
// stand where the rows read them, so a player out of energy is offered a refill, not told that
// the day's refills are used.
TEST_F(StageRowTest, TheGatewaysConfigurationOffersARefillToAPlayerOutOfEnergy) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Value simple = GlobalData::s_mConfig_simple;
    // Only the energy settings are taken from the gateway's file; the rest of the configuration
    // stays that of the fixture.
    simple.set("energy_config", platform::Json::parse(json)["data"]["cfg"]["system_simple"]["energy_config"]);
    GlobalData::s_mConfig_simple = simple;
    // The price grows with the purchases made, from 10 at none to 20 after two. The third purchase
    // uses up the day's limit.
    for (const auto& [bought, expected] : std::vector<std::pair<int, const char*>>{
             {0, "Buy for 10? 3 a day, 3 left"}, {2, "Buy for 20? 3 a day, 1 left"}, {3, "All 3 bought"}}) {
        SCOPED_TRACE(expected);
        setFought("M_1_1", 0);
        Value player = GlobalData::s_userData();
        Value records = player["records"];
        records.set("energy_times", bought);
        player.set("vip_lv", 0);
        GlobalData::s_userData(player);
        // With no energy at all, the stage's cost cannot be met and the offer is reached.
        setEnergy(0);
        auto r = openRow("M_1_1");
        ASSERT_TRUE(r);
        alerts.clear();
        fight(r);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(pvehub::Alert(alerts[0]).info.find(expected), std::string::npos) << alerts[0].info;
        showPanel("center_pve");
    }
}

TEST_F(StageRowTest, TheChaptersFinalStageOpensTheFriendChoice) {
    setFought("M_1_3", 0);
    setEnergy(60);
    auto r = openRow("M_1_3");
    ASSERT_TRUE(r);
    // Starts as false so that a fight on the final stage which wrongly set it would be noticed;
    // the check order test expects true for "M_2_1".
    GlobalData::s_isNoFriendToPVE = false;
    fight(r);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(GlobalData::s_tempPVE_combatID, "M_1_3");
    EXPECT_FALSE(GlobalData::s_isNoFriendToPVE);
    EXPECT_EQ(pops.size(), 1u);
    // The friend choice comes up as the single pop-up, in place of going straight to the team
    // screen.
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelPVEfriend>(router()->slot("mPanelPVEfriend")));
}

TEST_F(StageRowTest, OneRowOfTheListIsOpenAtATime) {
    GlobalData::s_userData(player(20));
    // The player stands at the chapter's last stage, which is the row expected to be open when the
    // list appears.
    setPlayer("cid", "M_1_3");
    GlobalData::s_center_height_curr = 500;   // the rows overflow the list
    auto list = openList("M_1");
    ASSERT_TRUE(list);
    // Reads the marks from the list's data and not from the rows, so a row without a view on
    // screen is reported too.
    auto statuses = [&] {
        std::string out;
        const auto& entries = list->mList->dataProvider();
        for (int i = 0; i < entries->length(); ++i)
            out += entries->getItemAt(i)["id"].toString() + ":" +
                   (entries->getItemAt(i)["status"].toNumber() == 1 ? "open " : "shut ");
        return out;
    };
    EXPECT_EQ(statuses(), "M_1_3:open M_1_2:shut M_1_1:shut ");
    // The height has to follow the mark, since the open row needs room for its details.
    EXPECT_EQ(stageRowOf(list->mList, "M_1_3")->height(), ItemPVEcombat::HEIGHT_MAX);
    EXPECT_EQ(stageRowOf(list->mList, "M_1_2")->height(), ItemPVEcombat::HEIGHT_MIN);

    // The background of a shut row opens it and shuts the open one; the rows are the configuration's
    // own stage objects, which carry the marks.
    tapOn(*stageRowOf(list->mList, "M_1_2")->mImg9_bg, 0.1, 0.1);
    frame();
    EXPECT_EQ(statuses(), "M_1_3:shut M_1_2:open M_1_1:shut ");
    EXPECT_EQ(GlobalData::s_mConfig_combat_main["M_1_2"]["status"].toNumber(), 1);
    // The row is looked up again after the frame instead of keeping one from before the change.
    auto opened = stageRowOf(list->mList, "M_1_2");
    ASSERT_TRUE(opened->mDetails);
    EXPECT_TRUE(opened->mDetails->parent());
    // Again: shut.
    tapOn(*opened->mImg9_bg, 0.1, 0.1);
    frame();
    EXPECT_EQ(statuses(), "M_1_3:shut M_1_2:shut M_1_1:shut ");
    // The fight button never folds.
    auto first = stageRowOf(list->mList, "M_1_1");
    // The button lies within the row, so its tap must not reach the background as a request to
    // open it.
    tapOn(*first->mBtn_fight);
    frame();
    EXPECT_EQ(statuses(), "M_1_3:shut M_1_2:shut M_1_1:shut ");
    // Opening the last row scrolls the list to it.
    ASSERT_TRUE(stageRowOf(list->mList, "M_1_1"));
    tapOn(*stageRowOf(list->mList, "M_1_1")->mImg9_bg, 0.1, 0.1);
    frame();
    frame();
    EXPECT_EQ(statuses(), "M_1_3:shut M_1_2:shut M_1_1:open ");
    // Any position above 0 proves the scrolling; the exact value depends on the row heights.
    EXPECT_GT(list->mList->verticalScrollPosition(), 0);
}

TEST_F(StageRowTest, TheDropsAndTheDescriptionsWidth) {
    // A hero drop (a template with "6" at index 2) and three equipment drops in the hard mode: the
    // hero and one equipment icon; without drops no label and a wider description.
    Value dropping = GlobalData::s_mConfig_combat_main["M_2_1"];
    // "A_2001_3" has "2" at index 2 and does not count as a hero drop; "A_6001_3" has "6" there
    // and does.
    dropping.set("team2", Value::newArray({Value::newArray({"A_2001_3", 8, 1, 0, 0.2, 1}),
                                           Value::newArray({"A_6001_3", 8, 1, 0, 0.2, 0})}));
    dropping.set("equip_drop", Value::newArray({Value::newArray({"E_1001"}), Value::newArray({"E_2001"}),
                                                Value::newArray({"E_3001"})}));
    GameMapManager::clear();
    GameMapManager::getOnlyExample()->loadData(GlobalData::s_mConfig_combat_main);
    setFought("M_2_1", 0);
    auto r = openRow("M_2_1", "status_pve_hard");
    ASSERT_TRUE(r);
    // One icon for the hero and one for all three pieces of equipment make 2, not 4.
    EXPECT_EQ(r->mDropCount, 2);
    EXPECT_EQ(r->mDescLine, 19);
    EXPECT_TRUE(r->mTxt_drop);
    showPanel("center_pve");
    auto plain = openRow("M_1_1", "status_pve_normal");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->mDropCount, 0);
    // The width available without icons is used by the description: 31 instead of 19.
    EXPECT_EQ(plain->mDescLine, 31);
    EXPECT_FALSE(plain->mTxt_drop);
}

TEST_F(StageRowTest, StarsEarnedLightTheFirstStars) {
    Value player = GlobalData::s_userData();
    // The inner array holds the stars stage by stage, so "M_1_2" reads its second number, 2, and
    // lights two of its three stars.
    player.set("combat_score", Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 2, 0})})}})},
                                                 {"hard", Value::newObject()},
                                                 {"ploy", Value::newObject()}}));
    GlobalData::s_userData(player);
    auto r = openRow("M_1_2");
    ASSERT_TRUE(r);
    auto lit = [](const std::shared_ptr<engine::display::Image>& star) {
        // A star that was not created counts as unlit. The textures are compared by identity, so
        // the asset manager has to return the same object for the same name.
        return star && star->texture() == GlobalData::s_assetManager->getTexture("UI_icon_avatarStar_0_0000");
    };
    EXPECT_TRUE(lit(r->mFirstStar));
    EXPECT_TRUE(lit(r->mSecondStar));
    EXPECT_FALSE(lit(r->mThirdStar));
}

}  // namespace
}  // namespace pvestage
