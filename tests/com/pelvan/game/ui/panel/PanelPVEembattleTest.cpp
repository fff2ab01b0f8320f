// The formation pop-up: what each fight mode shows, the start check, the random arrangement, the
// tiles' numbers, tags and widths, a stale team slot, the drag starts and the drop rules.
#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/ui/panel/FormationFixture.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/game/ui/element/ItemDDAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattleTeam.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "engine/support/TraceCapture.h"

namespace formationtest {
namespace {

using com::pelvan::game::ui::element::ItemDDAvatar;
using com::pelvan::game::ui::element::ZAV_Scale9Button;

// Static helpers that read the panel handed to them and the battle held in GameMap::currentMap.
// They keep no state of their own, so placed() needs an open formation, and its answer holds only
// until the next drop or arrangement.
struct Formation : FormationFixture {
    // The icon of the hero and the battle's own copy of it.
    static std::shared_ptr<ItemDDAvatar> iconOf(PanelPVEembattle& panel, const std::string& id) {
        // Icons are matched by the id in their data, not by position: empty team slots get no
        // icon, so an icon's index can differ from its hero's slot.
        for (const auto& icon : panel.mArr_drag)
            if (icon->data()["id"].toString() == id) return icon;
        return nullptr;
    }
    // An entry of myList is an array with the hero's id first and its lane second. An emptied
    // place is null, which the isArray test skips, so null comes back for a hero that is not on
    // the battle.
    static Value placed(const std::string& id) {
        const Value& list = GameMap::currentMap->myList;
        for (std::size_t i = 0; i < list.length(); ++i)
            if (list[i].isArray() && list[i][0].toString() == id) return list[i];
        return Value::null();
    }
    // Looks among the panel's direct children by name and skips hidden ones, so a button that
    // exists but is not offered counts as missing. The pointer is borrowed from the panel and must
    // not be used after it closes.
    static ZAV_Scale9Button* button(PanelPVEembattle& panel, const std::string& name) {
        for (int i = 0; i < panel.numChildren(); ++i)
            if (auto* b = dynamic_cast<ZAV_Scale9Button*>(panel.getChildAt(i).get()); b && b->name() == name && b->visible())
                return b;
        return nullptr;
    }
    // Sends TRIGGERED straight to the button without a touch. The assertion leaves this helper
    // only; the calling test goes on after it.
    static void press(ZAV_Scale9Button* b) {
        ASSERT_TRUE(b);
        b->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // The names come in child order, so a comparison with a list also fixes the order in which the
    // buttons were added.
    static std::vector<std::string> visibleButtons(PanelPVEembattle& panel) {
        std::vector<std::string> names;
        for (int i = 0; i < panel.numChildren(); ++i)
            if (auto* b = dynamic_cast<ZAV_Scale9Button*>(panel.getChildAt(i).get()); b && b->visible())
                names.push_back(b->name());
        return names;
    }
    // A missing field reads as "(none)", which keeps it apart from a field that exists with an
    // empty text.
    static std::string label(const std::shared_ptr<engine::text::TextField>& tf) { return tf ? tf->text() : "(none)"; }
};

// Opens the five modes one after another and compares what is built. The player's team has three
// heroes and the exploration party two, so the icon count shows which of them the panel took.
TEST_F(Formation, EachModeHasItsTitleHeightButtonsAndPowerLine) {
    struct Case {
        const char* id;
        int mode;
        int titleText;   // 0: the stage's name
        bool exploration;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"center_pve_embattle", 0, 0, false, {"btn_name_random", "btn_name_play", "btn_name_team"}},
        {"center_pvp_embattle", 1, 20276, false, {"btn_name_random", "btn_name_play", "btn_name_team"}},
        {"center_pvp_fragment_embattle", 2, 20419, false, {"btn_name_random", "btn_name_play", "btn_name_team"}},
        {"center_pvp_elite_battle", 3, 20278, false, {"btn_name_random", "btn_name_play", "btn_name_team", "btn_name_apply"}},
        {"center_exploration_battle", 4, 90554, true, {"btn_name_random", "btn_name_play", "btn_name_back"}},
    };
    // 960 * 0.35 is 336, plus 470 gives 806; the exploration panel is 100 lower, 706.
    const int H = static_cast<int>(960 * 0.35 + 470);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The party has a gap in its middle slot, so the panel must cope with null between two
        // heroes.
        GlobalData::s_exploration_team_avtId_arr = Value::newArray({kHero1, nullptr, kHero2});
        GlobalData::s_userData(player(Value::newArray({kHero1, kHero2, kHero3})));
        // The expected power line is the sum of these two values: 100 + 23 = 123.
        Value army = Value::newObject({{kHero1, Value::newObject({{"self_power", 100}})}, {kHero2, Value::newObject({{"self_power", 23}})}});
        Value record = GlobalData::s_userData();
        record.set("exploration", Value::newObject({{"stage_mode", Value::newArray()}, {"army", army}}));
        // The same army records in the same slots as the ids above, with the gap at index 1 in
        // both arrays.
        GlobalData::s_exploration_team_avatar = Value::newArray({army[kHero1], nullptr, army[kHero2]});
        auto& panel = open(c.id);
        EXPECT_EQ(GlobalData::s_combatType, c.mode);
        ASSERT_TRUE(panel.mImg9_baseBg);
        EXPECT_DOUBLE_EQ(panel._height, c.exploration ? H - 100 : H);
        EXPECT_EQ(visibleButtons(panel), c.buttons);
        const std::string title = panel.mTxt_titile ? panel.mTxt_titile->text() : "";
        EXPECT_EQ(title, c.titleText ? text(c.titleText) : std::string("The Gate"));
        if (c.exploration) {
            EXPECT_EQ(label(panel.mExploration_Power), text(90279) + "123");
            EXPECT_TRUE(panel.mBuff_spr);
            EXPECT_EQ(panel.mArr_drag.size(), 2u);   // the army's two heroes, no team row
            EXPECT_FALSE(panel.mPanelTeamSet->mList);
        } else {
            EXPECT_FALSE(panel.mExploration_Power);
            EXPECT_EQ(panel.mArr_drag.size(), 3u);
            EXPECT_TRUE(panel.mPanelTeamSet->mList);
        }
        // The pop-up is closed before the next mode opens, so the panel reference ends with its
        // own round of the loop.
        pops->closePop(-1);
        settle(5);
    }
}

// The story formation's win line under its title: each stage of the default scenario with its own
// condition, and every lane condition its three-lane stage can carry, each read in place and on one
// line inside the line's field.
TEST_F(Formation, TheWinLineSaysTheStagesConditionOnOneLineInsideItsField) {
    // One reading of the line: the stage to open, a condition to write over the stage's own, and
    // the exact words expected.
    struct Case {
        const char* stage;
        Value win;   // null: the stage's own condition
        std::string words;
    };
    const Case cases[] = {
        {"M_000_0", Value::null(), "Win: all lanes."},
        {"M_1_1", Value::null(), "Win: all lanes."},
        {"M_1_2", Value::null(), "Win: KO all in time"},
        {"M_1_3", Value::null(), "Win: mid won."},
        {"M_1_3", Value::newArray({0}), "Win: left won."},
        {"M_1_3", Value::newArray({2}), "Win: right won."},
        {"M_1_3", Value::newArray({0, 1}), "Win: left+mid won."},
        {"M_1_3", Value::newArray({0, 2}), "Win: left+right won."},
        {"M_1_3", Value::newArray({1, 2}), "Win: mid+right won."},
        {"M_1_3", Value::newArray({-1}), "Win: any 2 lanes."},
        {"M_1_3", Value::newArray({-3}), "Win: defeat all"},
    };
    const Value stages = GlobalData::s_mConfig_combat_main;
    ASSERT_TRUE(stages.isObject());
    std::size_t own = 0;
    // Counts the rows that read a stage's own condition and compares them with the size of the
    // stage table. A stage added to the scenario fails here until it gets a row of its own.
    for (const Case& c : cases) own += c.win.isNullish();
    EXPECT_EQ(own, stages.object()->members().size()) << "every stage of the scenario is read";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.words);
        // A Value shares its object when it is assigned, so the table is copied through JSON text.
        // Without the copy, a condition written for one case would stay in the original table and
        // reach the next cases.
        Value tables = platform::Json::parse(platform::Json::stringify(stages));
        if (!c.win.isNullish()) {
            // This is a handle on the row inside the copied table, so setting "win" on it changes
            // what the pop-up will read.
            Value stage = tables[c.stage];
            stage.set("win", c.win);
        }
        GlobalData::s_mConfig_combat_main = tables;
        // The map manager is emptied after the table is swapped, so the stage is taken from the
        // new table and not from what was loaded for the case before.
        com::pelvan::game::command::map::GameMapManager::clear();
        GlobalData::s_tempPVE_combatID = c.stage;
        auto& panel = open();
        ASSERT_TRUE(panel.mTxt_sign);
        EXPECT_EQ(panel.mTxt_sign->text(), c.words);
        panel.mTxt_sign->setAutoScale(false);   // measured at its own size, not shrunk to fit
        const auto bounds = panel.mTxt_sign->textBounds();
        EXPECT_LE(bounds.width, panel.mTxt_sign->width());
        EXPECT_LT(bounds.height, 30) << "one line";
        pops->closePop(-1);
        settle(5);
    }
    // The table is global, so the original is put back for whatever runs afterwards.
    GlobalData::s_mConfig_combat_main = stages;
}

// Presses start twice, first with a hero placed but a lane empty, then with nobody placed. In the
// second state both rules are broken, and the text shown tells which one is tested first.
TEST_F(Formation, TheStartChecksPlacementBeforeLanesAndRaisesStageGame) {
    GlobalData::s_userData(player(Value::newArray({kHero1})));
    auto& panel = open();
    ASSERT_TRUE(GameMap::currentMap);
    ASSERT_EQ(GameMap::currentMap->lineCount(), 2);
    // One hero on two lanes: placed, but a lane is empty.
    ASSERT_EQ(GameMap::currentMap->getMyListNum(), 1);
    press(button(panel, "btn_name_play"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(shown(text(31001)));
    // Taken off as well: the count check comes first.
    GameMap::currentMap->myList.setAt(0, Value::null());
    press(button(panel, "btn_name_play"));
    ASSERT_EQ(dialogs.size(), 2u);
    // The first dialog is still in the list, so the second is read by its index. Searching the
    // whole list would not show which press brought the text.
    EXPECT_TRUE(dialogs[1].info.find(text(31000)) != std::string::npos);
    // Neither press may have raised the event that starts the fight.
    EXPECT_TRUE(busEvents.empty());
}

TEST_F(Formation, AFullFormationStartsTheFight) {
    auto& panel = open();
    ASSERT_TRUE(GameMap::currentMap);
    EXPECT_EQ(GameMap::currentMap->getMyListNum(), 3);
    // Opening arranges the heroes at random, and three heroes may leave a lane without one. That
    // is a legal result, so the test is skipped and not failed.
    if (!GameMap::currentMap->checkStart()) GTEST_SKIP() << "the random arrangement left a lane empty";
    press(button(panel, "btn_name_play"));
    EXPECT_TRUE(dialogs.empty());
    // The whole list is compared, so a second start event from one press would fail too.
    EXPECT_EQ(busEvents, std::vector<std::string>{"stage_game"});
}

// Building the panel already arranges the heroes and sets lastTime. With that time as t, a press
// at t + 500 changes nothing and a press at t + 501 is taken, so the limit itself still counts as
// too early.
TEST_F(Formation, ARandomArrangementWithinHalfASecondOfTheLastIsIgnored) {
    auto& panel = open();
    const double built = PanelPVEembattle::lastTime;
    EXPECT_EQ(built, nowMs);
    nowMs += 500;
    press(button(panel, "btn_name_random"));
    EXPECT_EQ(PanelPVEembattle::lastTime, built);
    nowMs += 1;
    press(button(panel, "btn_name_random"));
    EXPECT_EQ(PanelPVEembattle::lastTime, nowMs);
}

TEST_F(Formation, TilesNumberTheHeroesInSlotOrderAndTheAssistingHeroLast) {
    // Two gaps in the team separate the two countings: the tiles' numbers skip empty slots and run
    // 1, 2, 3, while the icons keep the real slots 0, 2 and 4.
    GlobalData::s_userData(player(Value::newArray({kHero1, nullptr, kHero2, nullptr, kHero3})));
    GlobalData::s_tempPVE_combatID = "M_1_3";
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = helper(1);
    auto& panel = open();
    std::vector<std::string> numbers;
    for (const char* id : {kHero1, kHero2, kHero3}) {
        auto tile = ItemTeamEmbattle::tileOf(id);
        ASSERT_TRUE(tile) << id;
        numbers.push_back(label(tile->m_actionNumTF));
        EXPECT_EQ(tile->width(), 94);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_TRUE(panel.mFriend);
    EXPECT_EQ(label(panel.mFriend->m_actionNumTF), "4");
    // Tags: the main team's first hero and the assisting hero.
    EXPECT_TRUE(ItemTeamEmbattle::tileOf(kHero1)->_teamLeader);
    EXPECT_FALSE(ItemTeamEmbattle::tileOf(kHero2)->_teamLeader);
    EXPECT_TRUE(panel.mFriend->_teamLeader);
    // Icons: the slots in order, then the assisting hero as slot 6; the records are copies.
    ASSERT_EQ(panel.mArr_drag.size(), 4u);
    std::vector<int> slots;
    for (const auto& icon : panel.mArr_drag) slots.push_back(icon->data()["indexID_s"].toInt32());
    EXPECT_EQ(slots, (std::vector<int>{0, 2, 4, 6}));
    // The slot number is written for the panel's use alone. If it showed up in the player's record
    // or in the lent hero's, the panel would be writing into shared data.
    EXPECT_TRUE(GlobalData::s_userData()["avatars"][kHero2]["indexID_s"].isUndefined());
    EXPECT_TRUE(GlobalData::s_tempHelpAvatar["avatar"]["indexID_s"].isUndefined());
    EXPECT_EQ(panel.mPanelTeamSet->x(), 0);
}

// Measures the lent hero by itself and expects the power line to show the team's power plus that
// number, while the stored team power stays without it.
TEST_F(Formation, ThePowerLineCountsTheAssistingHeroWhetherItsRecordNamesItByIdOrOnlyByAid) {
    const Value team = Value::newArray({kHero1, kHero2, kHero3});
    GlobalData::s_userData(player(team));
    GlobalData::s_tempPVE_combatID = "M_1_3";
    // Taken before any hero is lent, so it is the team's share alone.
    const int own = GlobalFunction::getTeamPower(team);
    struct Case {
        const char* name;
        bool withId;   // the server's record carries "aid" only; a screen may have added "id"
        int isF;
    } cases[] = {{"a friend's hero as the server lends it", false, 1},
                 {"a stranger's hero as the server lends it", false, 0},
                 {"a friend's hero with its id written", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is built anew in each round, because adding "id" to a shared one would carry
        // over into later cases.
        Value lent = Value::newObject({{"aid", "A_2001_3|9"}, {"lv", 20}, {"slv", 3}});
        if (c.withId) lent.set("id", "A_2001_3|9");
        // A separate Avatar gives the expected number. Its fight attributes are set up before the
        // power is read, and whether the hero is a friend's is passed on, as the cases differ in
        // that.
        com::pelvan::game::module::avatar::Avatar hero("A_2001_3|9", lent, false);
        hero.initFightAttr();
        const int lentPower = hero.getPower(c.isF == 1, -1, false);
        hero.clearData();
        // A lent power of 0 would let the sum below hold even if the hero were left out, so the
        // case needs a positive number.
        ASSERT_GT(lentPower, 0);
        GlobalData::s_isNoFriendToPVE = false;
        GlobalData::s_tempHelpAvatar = Value::newObject({{"isF", c.isF}, {"uid", "u77"}, {"avatar", lent}});
        auto& panel = open();
        ASSERT_TRUE(panel.mPanelTeamSet->mTxt_power);
        EXPECT_EQ(panel.mPanelTeamSet->mTxt_power->text(), text(90279) + com::pelvan::utils::Tools::formateNum(own + lentPower));
        EXPECT_EQ(GlobalData::s_tempTeamPower, own) << "the team's own power leaves the lent hero out";
        pops->closePop(-1);
        settle(5);
    }
}

// Without the assisting tile the row starts at x 15 and its tiles are 111 wide; with it they are
// 94 wide and the row starts at 0.
TEST_F(Formation, WithoutAnAssistingTileTheTilesAreWider) {
    GlobalData::s_userData(player(Value::newArray({kHero1, kHero2})));
    auto& arena = open("center_pvp_embattle");
    EXPECT_FALSE(arena.mFriend);
    EXPECT_EQ(arena.mPanelTeamSet->x(), 15);
    EXPECT_EQ(ItemTeamEmbattle::tileOf(kHero1)->width(), 111);
    EXPECT_FALSE(arena.mPanelTeamSet->mTxt_helper);
}

TEST_F(Formation, TheFightAloneChoiceShowsThePlaceholderTile) {
    GlobalData::s_tempPVE_combatID = "M_1_3";  // a chapter's last stage: a friend may help there
    auto& panel = open();
    ASSERT_TRUE(panel.mFriend);
    // The placeholder is marked by status -1 and carries no hero. It still takes the assisting
    // tile's room, so the row stays at 0, but it adds no icon: three and not four.
    EXPECT_EQ(panel.mFriend->data()["status"].toInt32(), -1);
    EXPECT_FALSE(panel.mFriend->mAvatar);
    EXPECT_EQ(panel.mPanelTeamSet->x(), 0);
    EXPECT_EQ(panel.mArr_drag.size(), 3u);
}

// The middle slot names a hero the player has no record of. It must act like null in that slot: no
// tile, no icon, no power, and the heroes after it keep their slots.
TEST_F(Formation, AStaleTeamSlotIsAnEmptySlotLoggedOnce) {
    GlobalData::s_userData(player(Value::newArray({kHero1, "A_9999_1|sold", kHero2})));
    zavtest::TraceCapture trace;
    auto& panel = open("center_pvp_embattle");
    EXPECT_FALSE(ItemTeamEmbattle::tileOf("A_9999_1|sold"));
    ASSERT_EQ(panel.mArr_drag.size(), 2u);
    // The second icon still says slot 2, so the stale entry leaves a gap and does not pull the
    // later hero forward. Its fight number, however, is 2, as just one hero comes before it.
    EXPECT_EQ(panel.mArr_drag[1]->data()["indexID_s"].toInt32(), 2);
    EXPECT_EQ(ItemTeamEmbattle::tileOf(kHero2)->data()["index_fight"].toInt32(), 2);
    const double two = GlobalFunction::getTeamPower(Value::newArray({kHero1, nullptr, kHero2}));
    EXPECT_EQ(GlobalData::s_tempTeamPower, two);
    // Looking the stale id up must not leave an entry for it in the player's heroes.
    EXPECT_TRUE(GlobalData::s_userData()["avatars"]["A_9999_1|sold"].isUndefined());
    // A refresh builds the row again without a second line.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_team_pk_list");
    settle(2);
    int lines = 0;
    // Adds one for each trace line that names the stale id. The row has been built twice by now,
    // so a total of 1 shows the second build kept quiet.
    for (const auto& line : trace.lines) lines += line.find("A_9999_1|sold") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Formation, ADropGoesToTheNearerLaneWithinTheOwnPartOfIt) {
    GlobalData::s_userData(player(Value::newArray({kHero1, kHero2})));
    auto& panel = open("center_pvp_embattle");   // three lanes
    ASSERT_EQ(GameMap::currentMap->lineCount(), 3);
    const int L = Position::lineOffset;   // 1200
    const int S = Position::sideOffset;   // 480
    const int P = Position::LINE_POS;     // 3000
    // The lowest whole position the battle takes: LINE_POS x ((1 - MAX_POS_PER) - 0.1) rounded up
    // (in doubles that product lies a hair above 1650).
    const int low = static_cast<int>(std::ceil(P * ((1 - Position::MAX_POS_PER) - 0.1)));
    // The drop point is given as a sideways distance from the middle of lane 0 and a position
    // along the lane. The results are the lane, the distance from that lane's own middle, and the
    // position after clamping.
    struct Case {
        double offset, pos;
        bool placed;
        int lane, side, at;
    };
    // The lane is the offset divided by 1200 and rounded. At 599 it is lane 0, and 599 is clamped
    // to 480; at 600 it is lane 1, where 600 - 1200 = -600 becomes -480. At 3000 it would be lane
    // 3, which does not exist here. Positions from 1651 to 3600 are taken and then held between
    // 1950 and 3000.
    const Case cases[] = {
        {0, P * 1.2, true, 0, 0, P},                     // the far edge is taken, then clamped
        {0, P * 1.2 + 1, false, 0, 0, 0},
        {0, double(low), true, 0, 0, static_cast<int>(P * (1 - Position::MAX_POS_PER))},
        {0, double(low - 1), false, 0, 0, 0},
        {L / 2.0 - 1, 2000, true, 0, S, 2000},           // below the half: lane 0, sideways clamped
        {L / 2.0, 2000, true, 1, -S, 2000},              // the half rounds up
        {double(L + 100), 2500, true, 1, 100, 2500},
        {-L / 2.0, 2000, true, 0, -S, 2000},
        {-L / 2.0 - 1, 2000, false, 0, 0, 0},            // left of lane 0
        {2.5 * L, 2000, false, 0, 0, 0},                 // right of the last lane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + ", " + std::to_string(c.pos));
        const auto at = PanelPVEembattle::placementFor(*GameMap::currentMap, {c.offset, c.pos}, false);
        // For a refused drop the comparison ends here; the zeros in such a row are fillers and are
        // not expected results.
        ASSERT_EQ(at.has_value(), c.placed);
        if (!at) continue;
        EXPECT_EQ(at->lane, c.lane);
        EXPECT_EQ(at->offset, c.side);
        EXPECT_EQ(at->pos, c.at);
    }
    // Exploration: every spot lands on the one lane.
    const auto one = PanelPVEembattle::placementFor(*GameMap::currentMap, {double(5 * L), 10}, true);
    ASSERT_TRUE(one);
    // The point is 6000 to the side and at position 10, both outside what a normal drop allows.
    // With the exploration flag it is clamped instead of refused: lane 0, 480 to the side,
    // position 1950.
    EXPECT_EQ(one->lane, 0);
    EXPECT_EQ(one->offset, S);
    EXPECT_EQ(one->pos, static_cast<int>(P * (1 - Position::MAX_POS_PER)));
    (void)panel;
}

// Takes a hero through three drops by setting mCurr_drag by hand, which stands in for the finger
// that would have picked the icon up. drop() clears it, so it must be set again before each call.
TEST_F(Formation, DroppingAPlacedHeroMovesItAndOffTheLanesTakesItOff) {
    GlobalData::s_userData(player(Value::newArray({kHero1, kHero2})));
    auto& panel = open("center_pvp_embattle");
    auto tile = ItemTeamEmbattle::tileOf(kHero1);
    ASSERT_TRUE(tile);
    const int placedBefore = GameMap::currentMap->getMyListNum();
    ASSERT_EQ(placedBefore, 2);

    // Onto lane 2: it stands there only; the count stays.
    panel.mCurr_drag = iconOf(panel, kHero1);
    // 2.0 * 1200 is the middle of lane 2, and 2500 lies inside the own part, so nothing is
    // clamped.
    panel.drop({2.0 * Position::lineOffset, 2500});
    EXPECT_EQ(placed(kHero1)[1].toInt32(), 2);
    EXPECT_EQ(GameMap::currentMap->getMyListNum(), 2);
    // A placed hero has its tile masked and its drag icon hidden; the mask goes away when the hero
    // leaves the battle.
    EXPECT_TRUE(tile->mMask_000000()->visible());
    EXPECT_FALSE(panel.mCurr_drag);
    EXPECT_FALSE(iconOf(panel, kHero1)->visible());

    // Off the lanes: off the battle, the tile unmasked, and the start refused for the missing hero.
    panel.mCurr_drag = iconOf(panel, kHero1);
    // Position 100 is below the lowest accepted 1651, so the drop has no place on a lane and the
    // hero is removed.
    panel.drop({0, 100});
    EXPECT_TRUE(placed(kHero1).isNull());
    EXPECT_EQ(GameMap::currentMap->getMyListNum(), 1);
    EXPECT_FALSE(tile->mMask_000000()->visible());
    // startCheck() gives the number of the text to show, or 0 when the fight may start.
    EXPECT_EQ(panel.startCheck(), 31000);
    // Its own leader flag: slot 0 leads.
    panel.mCurr_drag = iconOf(panel, kHero1);
    panel.drop({0, 2500});
    // The hero of slot 0 is now the one placed last and still leads, so leadership follows the
    // team slot and not the order of placing.
    EXPECT_TRUE(GameMap::currentMap->getSameAvatar(kHero1)->isLeader);
    EXPECT_FALSE(GameMap::currentMap->getSameAvatar(kHero2)->isLeader);
}

TEST_F(Formation, ADragStartsFromAFreeTileOnlyAndDuringATutorialOnlyForItsHero) {
    GlobalData::s_userData(player(Value::newArray({kHero1, kHero2})));
    auto& panel = open("center_pvp_embattle");
    auto tile = ItemTeamEmbattle::tileOf(kHero2);
    ASSERT_TRUE(tile);
    // Placed heroes' tiles are masked: no drag.
    GlobalData::s_mEventDispatcher->dispatchEventWith("start_pve_drag");
    EXPECT_FALSE(panel.mCurr_drag);

    // Off the battle, the tile starts a drag of its hero's icon at the tile's corner.
    panel.mCurr_drag = iconOf(panel, kHero2);
    panel.drop({0, 100});
    // Taken in the coordinates of the icon list, because the icon's x compared below is measured
    // in that list.
    const auto bounds = tile->getBounds(panel.mList_drag.get());
    // Through a real press on the tile.
    const auto global = tile->localToGlobal({10, 10});
    down(global.x, global.y);
    ASSERT_TRUE(panel.mCurr_drag);
    EXPECT_EQ(panel.mCurr_drag, iconOf(panel, kHero2));
    EXPECT_TRUE(panel.mCurr_drag->visible());
    EXPECT_DOUBLE_EQ(panel.mCurr_drag->x(), bounds.x);
    up(global.x, global.y);   // released over the tile: off the lanes
    // The hero is still off the battle after this release, so its tile stays free and the presses
    // below can start a drag again.
    EXPECT_FALSE(panel.mCurr_drag);

    // A tutorial lets only the hero of its step (icon index ma) be dragged.
    GlobalData::s_currentGuide = "B";
    // The tile pressed is the second hero's, whose icon has index 1. A step that names index 0
    // therefore blocks the drag, and the step below that names index 1 allows it.
    com::pelvan::game::module::avatar::Avatar::guideStepData = [] { return Value::newObject({{"ma", 0}}); };
    down(global.x, global.y);
    EXPECT_FALSE(panel.mCurr_drag);
    up(global.x, global.y);
    com::pelvan::game::module::avatar::Avatar::guideStepData = [] { return Value::newObject({{"ma", 1}}); };
    down(global.x, global.y);
    EXPECT_TRUE(panel.mCurr_drag);
    up(global.x, global.y);
    // The current guide is global and would go on limiting drags in later tests.
    GlobalData::s_currentGuide.clear();
}

// Opens the tournament formation twice, before and after signing up. The button over start is the
// same member both times, but its name and text change with the sign-up, and the button for
// changing the team appears as well.
TEST_F(Formation, TheTournamentButtonOverStartSaysWhetherThePlayerSignedUp) {
    auto& first = open("center_pvp_elite_battle");
    ASSERT_TRUE(first.mBtn_apply);
    EXPECT_EQ(first.mBtn_apply->name(), "btn_name_apply");
    EXPECT_EQ(first.mBtn_apply->text(), text(90257));
    EXPECT_EQ(first.mBtn_apply->x(), first.mBtn_play->x());
    EXPECT_FALSE(first.mBtn_changeTeam->visible());
    pops->closePop(-1);
    // The first panel gets time to leave the stage before the state changes and the second one
    // opens.
    settle(60);

    GlobalData::s_useExtreme(Value::newObject({{"is_signup", 1}}));
    GlobalData::s_tempIsApplyorChangeTeam = true;
    auto& again = open("center_pvp_elite_battle");
    EXPECT_EQ(again.mBtn_apply->name(), "btn_name_changeteam");
    EXPECT_EQ(again.mBtn_apply->text(), text(90286));
    ASSERT_TRUE(again.mBtn_changeTeam->visible());
    EXPECT_EQ(again.mBtn_changeTeam->y(), again.mBtn_random->y() - 1);
    // The button must lie directly above the sign-up button in the child order, so that nothing
    // comes between them.
    EXPECT_EQ(again.getChildIndex(again.mBtn_changeTeam.get()), again.getChildIndex(again.mBtn_apply.get()) + 1);
}

TEST_F(Formation, AMapHeroWithoutAnIconSaysSoAndStartsNoDrag) {
    auto& panel = open("center_pvp_embattle");
    auto stranger = std::make_shared<com::pelvan::game::module::avatar::Avatar>(kHero1);
    // The icon is looked up by actionNum as an index into mArr_drag. The size of the list is one
    // past its end, so no icon is found, although a hero with the same id does have one.
    stranger->actionNum = static_cast<int>(panel.mArr_drag.size());
    GlobalData::s_mEventDispatcher->dispatchEventWith(
        "update_pve_drag_avatar", false,
        Value::newObject({{"avatar", Value(stranger)}, {"touch", Value::newObject({{"globalX", 10}, {"globalY", 10}})}}));
    EXPECT_FALSE(panel.mCurr_drag);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(shown(text(31007)));
    // The dialog shows the very hero that was touched.
    EXPECT_EQ(dialogs[0].aid, stranger->resId());

    // A placed hero picked up on the map: its icon follows the finger 45 units up and left.
    const auto hero = GameMap::currentMap->getSameAvatar(kHero2);
    ASSERT_TRUE(hero);
    GlobalData::s_mEventDispatcher->dispatchEventWith(
        "update_pve_drag_avatar", false,
        Value::newObject({{"avatar", Value(hero)}, {"touch", Value::newObject({{"globalX", 100}, {"globalY", 120}})}}));
    ASSERT_TRUE(panel.mCurr_drag);
    EXPECT_EQ(panel.mCurr_drag, panel.mArr_drag[static_cast<std::size_t>(hero->actionNum)]);
    // The finger's point is turned into the icon list's coordinates first; the 45 units are then
    // taken off in that space, not on the screen.
    const auto local = panel.mList_drag->globalToLocal({100, 120});
    EXPECT_DOUBLE_EQ(panel.mCurr_drag->x(), local.x - 45);
    EXPECT_DOUBLE_EQ(panel.mCurr_drag->y(), local.y - 45);
}

// A status bar that records how its refresh timer is switched.
class TimerBar : public engine::display::Sprite, public com::pelvan::game::ui::panel::IPanelTopMain {
public:
    // The value updates do nothing, so calls holds the timer switches and nothing else.
    void updateCoin(double) override {}
    void updateGold(double) override {}
    void updateScore(int) override {}
    void updateEn(const Value&) override {}
    void updateFragmentEn(const Value&) override {}
    void updateExp(int, double) override {}
    void updateVip() override {}
    void checkTimer(bool _start) override { calls.push_back(_start ? "start" : "stop"); }
    std::vector<std::string> calls;
};

// Starts a fight in each of the five modes with a recording status bar in place. The bar is
// reached through the global game object, its top layout and that layout's panel, so all three are
// set up first.
TEST_F(Formation, StartStopsTheStatusBarTimerOnlyForArenaFragmentAndExploration) {
    auto bar = std::make_shared<TimerBar>();
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();
    game->mLayoutUITop->mPanelTopMain = bar;
    GlobalData::s_mGameClassObject = game;
    struct Case {
        const char* id;
        bool stops;
    };
    for (const Case& c : {Case{"center_pve_embattle", false}, Case{"center_pvp_embattle", true},
                          Case{"center_pvp_fragment_embattle", true}, Case{"center_pvp_elite_battle", false},
                          Case{"center_exploration_battle", true}}) {
        SCOPED_TRACE(c.id);
        // Written for every mode to keep the loop simple. The three heroes match the number in a
        // normal team, and the army must hold a record for each id in the party.
        GlobalData::s_exploration_team_avtId_arr = Value::newArray({kHero1, kHero2, kHero3});
        Value army = Value::newObject();
        for (const char* id : {kHero1, kHero2, kHero3}) army.set(id, Value::newObject({{"self_power", 10}}));
        Value record = GlobalData::s_userData();
        record.set("exploration", Value::newObject({{"stage_mode", Value::newArray()}, {"army", army}}));
        // Both records are emptied before the panel opens, so what is compared below belongs to
        // this mode alone.
        bar->calls.clear();
        busEvents.clear();
        auto& panel = open(c.id);
        ASSERT_TRUE(GameMap::currentMap);
        // At least 1, because the lane count is used as a divisor below.
        const int lanes = std::max(1, GameMap::currentMap->lineCount());
        // The random arrangement may leave a lane empty, so the heroes are spread by hand: icon i
        // goes to lane i modulo the count. With three lanes the offsets are 0, 1200 and 2400. This
        // makes the start check pass every time.
        for (std::size_t i = 0; i < panel.mArr_drag.size(); ++i) {
            panel.mCurr_drag = panel.mArr_drag[i];
            panel.drop({static_cast<double>(static_cast<int>(i) % lanes * Position::lineOffset), 2500});
        }
        ASSERT_EQ(panel.startCheck(), 0);
        press(button(panel, "btn_name_play"));
        EXPECT_EQ(busEvents, std::vector<std::string>{"stage_game"});
        // The full list is compared: one "stop" and no "start" for the modes that stop the timer,
        // nothing at all for the others.
        EXPECT_EQ(bar->calls, c.stops ? std::vector<std::string>{"stop"} : std::vector<std::string>{});
        pops->closePop(-1);
        settle(5);
    }
    // The global would otherwise keep this game and its recording bar alive after the test.
    GlobalData::s_mGameClassObject.reset();
}

TEST_F(Formation, AClosedFormationIgnoresTheBusEvents) {
    auto& panel = open();
    // Holds the panel after the pop-up has let go of it. Its members can then still be read, and
    // the reference above stays valid.
    auto kept = std::static_pointer_cast<PanelPVEembattle>(panel.shared_from_this());
    pops->closePop(-1);
    settle(60);
    EXPECT_FALSE(kept->stage());
    const int icons = static_cast<int>(kept->mArr_drag.size());
    for (const char* type : {"update_pve_drag", "start_pve_drag", "update_team_pk_list"})
        GlobalData::s_mEventDispatcher->dispatchEventWith(type);
    // The data has no hero and no touch point, so the event must be ignored before either is used.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_pve_drag_avatar", false,
                                                      Value::newObject({{"avatar", nullptr}, {"touch", Value::newObject()}}));
    EXPECT_EQ(static_cast<int>(kept->mArr_drag.size()), icons);
    EXPECT_FALSE(kept->mCurr_drag);
}

}  // namespace
}  // namespace formationtest

namespace formationtest {
namespace {

using com::pelvan::game::ui::element::ItemTeam;

// One strip tile on the stage at (0, 0) with the given entry.
struct TeamSlotTile : FormationFixture {
    // The same tile is filled again by later show() calls, as a strip tile is when its data
    // changes; raised collects the events in the order they came.
    std::shared_ptr<ItemTeam> tile = std::make_shared<ItemTeam>();
    std::vector<std::string> raised;

    TeamSlotTile() {
        // type is copied into the listener. It points to a string literal, so it stays valid after
        // the loop and the constructor have ended.
        for (const char* type : {"update_team_dn_change", "change_team_member_other", "update_team_item_selected"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::listen([this, type](engine::events::Event*) { raised.push_back(type); }));
    }
    void show(Value entry) {
        tile->setData(entry);
        // Added to the stage on the first call only; later calls change the data of the tile
        // already there.
        if (!tile->parent()) gpu.root().addChild(tile);
    }
    void tap(double x = 40, double y = 40) {
        down(x, y);
        up(x, y);
    }
};

TEST_F(TeamSlotTile, TheDnSlotIsGreyBelowItsLevelAndItsTapSaysTheLevel) {
    Value simple = GlobalData::s_mConfig_simple;
    // The third number of the row is the level the slot needs. simple shares its object with the
    // global table, so the tile sees 35 here and 30 further down.
    simple.set("dn", Value::newObject({{"1", Value::newArray({0, 0, 35})}}));
    show(Value::newObject({{"indexID_s", 5}, {"index", 5}, {"id", nullptr}, {"type", "show_type_dn"}}));
    // mDNisFalse holds the missing level while the slot is shut and -1 once it is open.
    EXPECT_EQ(tile->mDNisFalse, 35);
    ASSERT_TRUE(tile->mIcon_null && tile->mBg);
    EXPECT_TRUE(tile->mIcon_null->filter());
    EXPECT_EQ(tile->mIcon_null->filter(), tile->mBg->filter());
    tile->onTRIGGERED(nullptr);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(shown(textWith(90129, 35)));
    EXPECT_EQ(dialogs[0].aid, "A_1074_6");
    // A shut slot answers with the dialog alone; neither the selection nor the team screen hears
    // of the tap.
    EXPECT_TRUE(raised.empty());

    // At the level: in colour, and the tap tells the team screen.
    simple.set("dn", Value::newObject({{"1", Value::newArray({0, 0, 30})}}));
    // The entry is set again because the tile works out its state when it gets data, and the table
    // has just changed.
    show(Value::newObject({{"indexID_s", 5}, {"index", 5}, {"id", nullptr}, {"type", "show_type_dn"}}));
    EXPECT_EQ(tile->mDNisFalse, -1);
    EXPECT_FALSE(tile->mIcon_null->filter());
    tile->onTRIGGERED(nullptr);
    EXPECT_EQ(raised, (std::vector<std::string>{"update_team_item_selected", "update_team_dn_change"}));
}

TEST_F(TeamSlotTile, ADynamicHeroTapAfterTheDnEntryTellsTheDnChange) {
    show(Value::newObject({{"indexID_s", 1}, {"index", 1}, {"id", kHero2}, {"type", "show_type_dynamic"}}));
    // s_mCurrIndex is static and so shared by all tiles. Index 5 is the dn entry's, as in the test
    // before, and the same tap means something else when another index was current.
    ItemTeam::s_mCurrIndex = 5;
    tile->onTRIGGERED(nullptr);
    EXPECT_EQ(raised.back(), "update_team_dn_change");
    ItemTeam::s_mCurrIndex = 2;
    tile->onTRIGGERED(nullptr);
    EXPECT_EQ(raised.back(), "change_team_member_other");
    // The tapped entry is also left in a global, where the hero to change can be read from.
    EXPECT_EQ(GlobalData::s_tempTeamSelect_Other["id"].toString(), kHero2);
}

TEST_F(TeamSlotTile, ALockedSlotExplainsItsLevelAndTheLeaderSlotIsMarked) {
    GlobalData::s_userData(player(Value::newArray({kHero1}), 3));   // unlock_avatar: 1, 1, 5, 10, 15
    // At level 3 the slots needing level 1 are open. Slot 2 needs 5, so it is locked: position -1,
    // no empty-slot icon, and a tap that names level 5.
    show(Value::newObject({{"indexID_s", 2}, {"index", 2}, {"id", ""}, {"type", "show_type_team"}}));
    ASSERT_TRUE(tile->mBg);
    EXPECT_FALSE(tile->mIcon_null);
    EXPECT_EQ(tile->data()["position"].toInt32(), -1);
    tap();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(shown(textWith(90012, 5)));
    EXPECT_EQ(dialogs[0].aid, "A_1004_5");

    show(Value::newObject({{"indexID_s", 0}, {"index", 0}, {"id", kHero1}, {"type", "show_type_team"}}));
    EXPECT_EQ(tile->data()["position"].toInt32(), 1);
    EXPECT_TRUE(tile->_teamLeader);
}

TEST_F(TeamSlotTile, ASelectedStripTileIgnoresTaps) {
    show(Value::newObject({{"indexID_s", 1}, {"index", 1}, {"id", kHero2}, {"type", "show_type_team"}}));
    tap();
    // The tile answers while it is not selected, which proves the tap reaches it. The silence
    // further down then comes from the selection and not from a missed touch.
    EXPECT_EQ(raised, (std::vector<std::string>{"update_team_item_selected", "update_team_dn_change"}));
    raised.clear();
    tile->setIsSelected(true);
    settle(1);
    tap();
    EXPECT_TRUE(raised.empty());
    // The ignored tap must not switch the selection off either.
    EXPECT_TRUE(tile->isSelected());
}

}  // namespace
}  // namespace formationtest
