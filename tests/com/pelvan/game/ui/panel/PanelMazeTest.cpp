// The wild-area hub: which feature tabs are listed (the switch, levels, weekdays on the game
// calendar whatever the device's zone), which feature is shown first, what stands in for a
// feature whose screens are not built, and what the hub remembers.
#include <gtest/gtest.h>

#include "support/TouchReaches.h"
#include "com/pelvan/game/ui/element/ItemActivity.h"
#include "com/pelvan/game/ui/panel/PanelActivityExploration.h"

#include <cstdlib>
#include <functional>
#include <ctime>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/PanelActivityExploration.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/panel/PanelActivitySign.h"
#include "com/pelvan/game/ui/screen/PanelPlaceholder.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "support/TouchReaches.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelMaze;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// Turns a list Value into strings, so that gtest can compare it and print the difference.
std::vector<std::string> strings(const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i].toString());
    return out;
}

// The hub's feature list is always the full seven in the order the tabs should keep. A null Value
// for a section stands for a section that is missing.
Value simpleTables(Value zoneBoss, Value explore) {
    return Value::newObject({{"wild_area", Value::newArray({"zone_boss", "box_key", "expedition", "sign", "exploration",
                                                              "book_chip", "mystery"})},
                             {"zone_boss", zoneBoss},
                             {"explore", explore}});
}

Value ployTables(Value boxKey, Value expedition) {
    return Value::newObject({{"box_key", boxKey}, {"expedition", expedition}});
}

// The two levels the tab rules read; nothing else of the player matters to them.
Value player(int lv, int vip) { return Value::newObject({{"lv", lv}, {"vip_lv", vip}}); }

TEST(PanelMazeTabs, TheTabRules) {
    const Value on = Value::newObject({{"open_status", 1}});
    const Value explore = Value::newObject({{"unlock_lv", 15}});
    const Value box = Value::newObject({{"start_lv", 10}});
    // Expeditions on Monday (1) and Saturday (6) only.
    const Value expedition = Value::newObject({{"start_lv", Value::newArray({20, 3})},
                                               {"open_time", Value::newArray({0, 1, 0, 0, 0, 0, 2})}});
    // open_time has one entry per weekday, starting with Sunday at 0, and any number other than 0
    // opens the day: the 2 for Saturday counts like the 1 for Monday. In start_lv the first number
    // is the player's level, the second the VIP level.
    const std::vector<std::string> all = {"zone_boss", "box_key", "expedition", "sign", "exploration", "book_chip", "mystery"};
    struct Case {
        const char* what;
        Value simple;
        Value ploy;
        Value user;
        int weekday;
        std::vector<std::string> listed;
    } cases[] = {
        {"everything open", simpleTables(on, explore), ployTables(box, expedition), player(30, 0), 1, all},
        {"the switch off, or read as an integer 0, or missing",
         simpleTables(Value::newObject({{"open_status", "0"}}), explore), ployTables(box, expedition), player(30, 0), 1,
         {"box_key", "expedition", "sign", "exploration", "book_chip", "mystery"}},
        {"no open_status at all", simpleTables(Value::newObject(), explore), ployTables(box, expedition), player(30, 0), 1,
         {"box_key", "expedition", "sign", "exploration", "book_chip", "mystery"}},
        {"below every level; the day without expeditions",
         simpleTables(on, explore), ployTables(box, expedition), player(9, 0), 2, {"zone_boss", "sign", "book_chip", "mystery"}},
        {"exactly at the levels", simpleTables(on, explore), ployTables(box, expedition), player(20, 0), 6, all},
        {"the VIP level opens the expeditions below their level",
         simpleTables(on, explore), ployTables(box, expedition), player(16, 3), 1, all},
        {"neither level nor VIP level reaches the expeditions",
         simpleTables(on, explore), ployTables(box, expedition), player(16, 2), 1,
         {"zone_boss", "box_key", "sign", "exploration", "book_chip", "mystery"}},
        {"missing levels: the treasure stays, the expeditions and exploration go",
         simpleTables(on, Value::newObject()), ployTables(Value::newObject(), Value::newObject({{"open_time", Value::newArray({1, 1, 1, 1, 1, 1, 1})}})),
         player(30, 0), 1, {"zone_boss", "box_key", "sign", "book_chip", "mystery"}},
        {"missing sections list no such tab", simpleTables(Value(), Value()), Value::newObject(), player(30, 0), 1,
         {"sign", "book_chip", "mystery"}},
    };
    // The sign-in, the book chips and the mystery entry have no condition and stay in each case.
    // At level 16 and VIP 3 the expeditions open because 3 reaches the VIP level, although 16 is
    // below 20; with VIP 2 neither is reached. Each limit counts as reached when it is equalled.
    for (const auto& c : cases)
        EXPECT_EQ(strings(PanelMaze::listedIds(c.simple, c.ploy, c.user, c.weekday)), c.listed) << c.what;

    // The null second table does no harm, since without a feature list no feature's section is
    // needed.
    EXPECT_TRUE(PanelMaze::listedIds(Value::newObject({{"wild_area", "zone_boss"}}), Value(), player(30, 0), 1).length() == 0)
        << "a table that is no list lists no tab";
    EXPECT_TRUE(PanelMaze::listedIds(Value::newObject(), Value(), player(30, 0), 1).length() == 0);
}

TEST(PanelMazeTabs, WhatTheHubHostsForEachFeature) {
    struct Case {
        const char* id;
        bool bossUnlocked;
        const char* className;
        double y;
        const char* recorded;
        // What happens to the tab strip: 1 shows it, 0 hides it, -1 leaves it as it is. Only the
        // expedition and its hero choice touch it.
        int strip;
    } cases[] = {
        {"zone_boss", true, "PanelBossInfo", 64, "zone_boss", -1},
        {"zone_boss", false, "PanelActivitySign", 0, "sign", -1},
        {"book_chip", true, "PanelChip", -50, "book_chip", -1},
        {"box_key", true, "PanelActivityBoxKey", 0, "box_key", -1},
        {"expedition", true, "PanelActivityExpedition", 0, "expedition", 1},
        {"expedition_select", true, "PanelActivityExpeditionSelect", 0, "expedition_select", 0},
        {"sign", true, "PanelActivitySign", 0, "sign", -1},
        {"exploration", true, "PanelActivityExploration", 0, "exploration", -1},
        {"mystery", true, "", 0, "", -1},
    };
    // The recorded id is what the hub remembers, and it can differ from the id asked for: a locked
    // zone boss hosts the sign-in and records "sign". An id that is not hosted gives an empty
    // class and an empty record.
    for (const auto& c : cases) {
        const auto h = PanelMaze::hostingFor(c.id, c.bossUnlocked);
        EXPECT_EQ(h.className, c.className) << c.id;
        EXPECT_EQ(h.y, c.y) << c.id;
        EXPECT_EQ(h.recordedId, c.recorded) << c.id;
        EXPECT_EQ(h.strip, c.strip) << c.id;
    }
}

// The hub opened through the router over the scenario's tables, for a player of level 30 without
// VIP on a fixed game clock, so that the day on which the test runs cannot change the tabs.
struct WildAreaHub : screentest::ScreenFixture {
    WildAreaHub() {
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = GlobalData::s_mConfig["ploy_system_simple"];
        GlobalData::s_userData(player(30, 0));
        // 2026-03-04 (a Wednesday) 02:30 on the game calendar.
        SendAndSelect::s_systemTimer_nowSecond = 1'772'584'200;
    }
    ~WildAreaHub() override { PanelMaze::resetForTests(); }
    // Fetches the hub from the router's slot on each call, so it can be used only after open().
    PanelMaze& hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* panel = dynamic_cast<PanelMaze*>(router->slot("mPanelMaze").get());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    void open() {
        showScreen("panel_maze");
        settle(2);
    }
    // The ids in the strip's data, in tab order. They are read from the data provider and not from
    // the buttons, so tabs outside the visible window are included.
    std::vector<std::string> tabs() {
        std::vector<std::string> out;
        auto provider = hub().mList->dataProvider();
        for (int i = 0; provider && i < provider->length(); ++i) out.push_back(provider->getItemAt(i)["id"].toString());
        return out;
    }
    // Changes the feature through the game-wide event, which the open hub listens to; no tab has
    // to be touched, so an id without a tab can be asked for too.
    void select(const std::string& id) {
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelMaze::UPDATE_GAME_ACTIVITY_FUN, false,
                                                          Value::newObject({{"id", id}}));
    }
};

TEST_F(WildAreaHub, NothingRememberedOpensTheSignInGarden) {
    GlobalData::s_tempMazeSelect = Value::null();
    open();
    auto& h = hub();
    EXPECT_EQ(tabs(), (std::vector<std::string>{"zone_boss", "box_key", "expedition", "sign", "exploration"}));
    EXPECT_EQ(h.hostedClass(), "PanelActivitySign");
    EXPECT_NE(dynamic_cast<com::pelvan::game::ui::panel::PanelActivitySign*>(h.hostedPanel().get()), nullptr);
    EXPECT_EQ(h.getChildIndex(h.hostedPanel().get()), 0) << "below the strip and the arrows";
    // The tabs count from 0: zone_boss, box_key, expedition, sign.
    EXPECT_EQ(h.mList->selectedIndex(), 3) << "the sign-in's tab";
    // Opening already records the feature that is shown, even when it was only the fallback.
    EXPECT_EQ(GlobalData::s_tempMazeSelect.toString(), "sign");

    // The expedition's hero choice hides the strip; the expedition shows it again.
    select("expedition_select");
    EXPECT_FALSE(h.stripShown());
    // The treasure page leaves the strip as it finds it, so it is still hidden from the hero
    // choice before.
    select("box_key");
    EXPECT_FALSE(h.stripShown()) << "only the expedition shows the strip again";
    select("expedition");
    EXPECT_TRUE(h.stripShown());
    EXPECT_EQ(h.mList->selectedIndex(), 2);

    // An id the hub does not host empties the area and keeps the remembered feature.
    select("mystery");
    EXPECT_EQ(h.hostedPanel(), nullptr);
    // The mystery entry has no recorded id, so the last hosted feature, the expedition, is still
    // the one to return to.
    EXPECT_EQ(GlobalData::s_tempMazeSelect.toString(), "expedition");
    EXPECT_EQ(h.mList->selectedIndex(), 0) << "no tab of its own: the first";
}

TEST_F(WildAreaHub, TheExplorationsRulesLinkTakesItsTouchesUnderTheStripsBox) {
    GlobalData::s_tempMazeSelect = Value("exploration");
    open();
    auto& h = hub();
    auto* page = dynamic_cast<com::pelvan::game::ui::panel::PanelActivityExploration*>(h.hostedPanel().get());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->_spRule, nullptr);
    // The hosted page is the hub's lowest child and the strip lies over it, so the strip's box
    // could take the touches meant for the link. Points near the link's top, middle and bottom are
    // tried, because an overlap may cover only a part of it.
    for (const double fy : {0.1, 0.5, 0.9}) EXPECT_TRUE(zavtest::touchReaches(h, *page->_spRule, 0.5, fy)) << fy;
}

TEST_F(WildAreaHub, TheStripsWindowCutsNoButton) {
    GlobalData::s_tempMazeSelect = Value("exploration");
    open();
    auto& h = hub();
    ASSERT_EQ(tabs().size(), 5u);
    // The window and the icons are all measured in the hub's coordinates; without a common space
    // the comparison below would mean nothing.
    const auto window = h.mList->getBounds(&h);
    std::vector<com::pelvan::game::ui::element::ItemActivity*> buttons;
    // Searches the whole tree under the list, since the buttons lie in containers of its own. A
    // named std::function is used because the lambda has to call itself.
    std::function<void(engine::display::DisplayObject&)> collect = [&](engine::display::DisplayObject& o) {
        if (auto* button = dynamic_cast<com::pelvan::game::ui::element::ItemActivity*>(&o)) buttons.push_back(button);
        if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(&o))
            for (int i = 0; i < box->numChildren(); ++i) collect(*box->getChildAt(i));
    };
    collect(*h.mList);
    // All five buttons have to be found, or the loop below would pass without having looked at
    // each.
    ASSERT_EQ(buttons.size(), 5u);
    for (auto* button : buttons) {
        ASSERT_NE(button->mBg, nullptr);
        const auto icon = button->mBg->getBounds(&h);
        SCOPED_TRACE(button->data()["id"].toString());
        // An icon may be wholly in the window or wholly out of it, and touching the edge counts as
        // either. In a window from 100 to 500 an icon from 480 to 560 is neither, and so it is
        // cut.
        const bool inside = icon.x >= window.x && icon.x + icon.width <= window.x + window.width;
        const bool outside = icon.x + icon.width <= window.x || icon.x >= window.x + window.width;
        EXPECT_TRUE(inside || outside) << icon.x << " to " << icon.x + icon.width << " in " << window.x << " to "
                                       << window.x + window.width;
    }
}

TEST_F(WildAreaHub, ARememberedZoneBossBelowItsLevelShowsTheSignInWithTheBossTabHighlighted) {
    // Level 5 is below the level of the treasure, the expeditions and the exploration. The zone
    // boss's tab depends on its switch and not on the level, so it stays in the strip while its
    // page is locked.
    GlobalData::s_userData(player(5, 0));
    GlobalData::s_tempMazeSelect = Value("zone_boss");
    open();
    auto& h = hub();
    EXPECT_EQ(tabs(), (std::vector<std::string>{"zone_boss", "sign"}));
    EXPECT_EQ(h.hostedClass(), "PanelActivitySign");
    EXPECT_EQ(GlobalData::s_tempMazeSelect.toString(), "sign");
    // The highlight follows the feature that was asked for, although the page shown and the
    // remembered id are both the sign-in.
    EXPECT_EQ(h.mList->selectedIndex(), 0) << "the zone boss's tab";
}

// The strip lists the configured ids as they come: one listed twice has two tabs, and a request
// for it highlights the later one.
TEST_F(WildAreaHub, AnIdListedTwiceHasATabEachTimeAndItsPlaceIsTheLast) {
    Value simple = GlobalData::s_mConfig_simple;
    // The table is the shared configuration object, so this changes what the hub reads. It has to
    // be done before open(), which builds the tabs.
    simple.set("wild_area", Value::newArray({"sign", "zone_boss", "sign"}));
    GlobalData::s_tempMazeSelect = Value::null();
    open();
    EXPECT_EQ(tabs(), (std::vector<std::string>{"sign", "zone_boss", "sign"}));
    // The map has one place per id, so the second "sign" at 2 overwrites the first at 0.
    EXPECT_EQ(hub().funCfg()["sign"].toInt32(), 2);
    EXPECT_EQ(hub().funCfg()["zone_boss"].toInt32(), 1);
    select("sign");
    EXPECT_EQ(hub().mList->selectedIndex(), 2);
}

TEST_F(WildAreaHub, ARememberedFeatureWithoutItsTabIsShownWithTheFirstTabHighlighted) {
    // Expeditions only on Mondays; the clock says Wednesday in every device zone.
    Value expedition = GlobalData::s_mConfig_ploy_system_simple["expedition"];
    // The list starts with Sunday, so the 0 at index 3 closes Wednesday and leaves the other days
    // open. A hub that took the weekday from the device would go wrong in Los Angeles, where it is
    // still Tuesday at this moment, and list the expeditions.
    expedition.set("open_time", Value::newArray({1, 1, 1, 0, 1, 1, 1}));
    const char* zones[] = {"UTC", "America/Los_Angeles", "Asia/Tokyo"};
    for (const char* zone : zones) {
        // The C library picks up the changed variable only with tzset.
        setenv("TZ", zone, 1);
        tzset();
        GlobalData::s_tempMazeSelect = Value("expedition");
        // A new hub for each zone, put on the stage without the router, since the tabs are listed
        // when the hub is built. The remembered feature is set again each time for the same
        // reason.
        auto h = std::make_shared<PanelMaze>();
        gpu.root().addChild(h);
        settle(2);
        std::vector<std::string> listed;
        for (int i = 0; i < h->mList->dataProvider()->length(); ++i)
            listed.push_back(h->mList->dataProvider()->getItemAt(i)["id"].toString());
        EXPECT_EQ(listed, (std::vector<std::string>{"zone_boss", "box_key", "sign", "exploration"})) << zone;
        // The remembered page is shown although the day rule took its tab away; the rule governs
        // the strip only. Having no tab of its own, it highlights the first.
        EXPECT_EQ(h->hostedClass(), "PanelActivityExpedition") << zone;
        EXPECT_EQ(h->mList->selectedIndex(), 0) << zone;
        h->removeFromParent(true);
    }
    // The zone belongs to the whole process, so later tests would otherwise run in the last one of
    // the list.
    unsetenv("TZ");
    tzset();
}

TEST_F(WildAreaHub, TheZoneBossSwitchedOffStillShowsARememberedEntryPage) {
    Value boss = GlobalData::s_mConfig_simple["zone_boss"];
    // The switch takes away the tab, but whether the page is hosted depends on the boss's level,
    // which a level 30 player has reached. The remembered entry page therefore still opens at its
    // usual y of 64.
    boss.set("open_status", 0);
    GlobalData::s_tempMazeSelect = Value("zone_boss");
    open();
    auto& h = hub();
    EXPECT_EQ(tabs(), (std::vector<std::string>{"box_key", "expedition", "sign", "exploration"}));
    EXPECT_EQ(h.hostedClass(), "PanelBossInfo");
    EXPECT_EQ(h.hostedPanel()->y(), 64);
    EXPECT_EQ(h.mList->selectedIndex(), 0);
}

}  // namespace
