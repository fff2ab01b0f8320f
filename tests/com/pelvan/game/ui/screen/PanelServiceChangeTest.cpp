// The server list on the real pop-up layer with the stand-in art: which zones make area pages and
// tiles (opened before the server clock's second; area 999 only in the special builds), the page
// order and the page of the current zone, the arrows at the ends, the tiles' order and labels, and
// the pop-up with no zone opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelServiceForMine.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/textures/SubTexture.h"
#include "engine/events/Event.h"
#include "lattice/controls/Button.h"
#include "lattice/controls/List.h"
#include "lattice/controls/SimpleScrollBar.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/textures/Scale3Textures.h"
#include "lattice/data/ListCollection.h"

namespace {

using com::pelvan::game::ui::screen::PanelServiceChange;
using platform::Value;
using signin::GlobalData;
using signin::Zone;

// Boils an open list down to plain ids, so that tests compare whole orders in one go. A zone is
// written as id, name, opening second and state; the part of the id before the dash is its area.
struct ServerList : signin::SignInFixture {
    std::vector<std::string> tileIds(const PanelServiceChange& list) {
        std::vector<std::string> out;
        // A missing list and an empty one both read as no tiles, which the test without opened
        // zones relies on.
        if (!list.mList || !list.mList->dataProvider()) return out;
        for (int i = 0; i < list.mList->dataProvider()->length(); ++i)
            out.push_back(list.mList->dataProvider()->getItemAt(i)["id"].toString());
        return out;
    }
    // The order of mArr is the page order, and mRecommend is an index into it, not an area number.
    std::vector<std::string> pages(const PanelServiceChange& list) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.mArr.length(); ++i) out.push_back(list.mArr[i]["id"].toString());
        return out;
    }
    // Whether the area icon on show is the picture of that name (the same part of the same atlas).
    bool iconIs(const PanelServiceChange& list, const std::string& picture) {
        // Exactly one child is asked for, so an old icon left behind after a page change also
        // counts as wrong.
        if (!list.mBox_list || list.mBox_list->numChildren() != 1) return false;
        auto* icon = dynamic_cast<engine::display::Image*>(list.mBox_list->getChildAt(0).get());
        auto* shown = icon ? dynamic_cast<engine::textures::SubTexture*>(icon->texture().get()) : nullptr;
        // Atlas and clipping are compared in place of the texture objects, so the answer does not
        // depend on getTexture giving back the same object each time.
        const auto wanted = std::dynamic_pointer_cast<engine::textures::SubTexture>(assets->getTexture(picture));
        if (!shown || !wanted || shown->root() != wanted->root()) return false;
        const auto a = shown->clipping(), b = wanted->clipping();
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    // The event is sent to the arrow directly, even when it is disabled. Presses at the ends
    // therefore test the handler's own limit.
    void press(const std::shared_ptr<com::pelvan::game::ui::element::ZAV_Button>& arrow) {
        arrow->dispatchEventWith(engine::events::Event::TRIGGERED);
        settle(4);
    }
};

TEST_F(ServerList, AZoneOpeningAtTheClocksSecondIsListedOnlyOnceTheClockHasPassedIt) {
    // The clock stands at second 1000 and a zone must have opened strictly before it: 400 passes,
    // 1000 and 1000.5 do not. Area 2 has no other zone, so it gets no page at all.
    zones({{"1-01", "North", 400, 0}, {"1-02", "East", 1000, 0}, {"2-01", "South", 1000.5, 0}});
    GlobalData::s_mServiceID = "1-01";
    auto list = openServerList();
    EXPECT_EQ(pages(*list), (std::vector<std::string>{"1"})) << "1-02 and 2-01 open at or after the clock's second";
    EXPECT_EQ(tileIds(*list), (std::vector<std::string>{"1-01"}));
    EXPECT_FALSE(list->mBtn_next->visible());
    EXPECT_FALSE(list->mBtn_prev->visible());
    EXPECT_FALSE(list->mBtn_next->enabled());
    EXPECT_FALSE(list->mBtn_prev->enabled());

    closePops();
    // The zones are sorted out when the list opens, so the clock is moved between two openings. At
    // 1001 both waiting zones have passed.
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1001;
    auto again = openServerList();
    EXPECT_EQ(pages(*again), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(tileIds(*again), (std::vector<std::string>{"1-02", "1-01"})) << "the newest first";
    EXPECT_TRUE(again->mBtn_next->visible());
    EXPECT_TRUE(again->mBtn_prev->visible());
    EXPECT_TRUE(again->mBtn_next->enabled()) << "page 0 of two";
    EXPECT_FALSE(again->mBtn_prev->enabled());
}

TEST_F(ServerList, TwelveAreasRunInOrderAndAPageShowsItsAreasIconAndZones) {
    std::vector<Zone> table;
    // The areas come in mixed order and run past 9. Sorted as text, 10, 11 and 12 would stand
    // before 2; the pages have to follow the numbers.
    for (int area : {12, 3, 10, 1, 7, 2, 11, 4, 9, 5, 8, 6})
        table.push_back({std::to_string(area) + "-01", "Zone " + std::to_string(area), 100.0 + area, 0});
    // Opens at 50, before 10-01 at 110, so newest first puts it second although its number is
    // higher.
    table.push_back({"10-02", "Zone 10b", 50, 0});
    zones(table);
    GlobalData::s_mServiceID = "1-01";
    auto list = openServerList();
    EXPECT_EQ(pages(*list),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(list->mRecommend, 0);
    EXPECT_TRUE(iconIs(*list, "UI_service_icon_0000"));

    // Index 9 is the tenth page, area 10. Its icon follows the index too, which is why the picture
    // ends in 0009.
    list->changeService(9, false, false);
    settle(4);
    EXPECT_EQ(list->mRecommend, 9);
    EXPECT_TRUE(iconIs(*list, "UI_service_icon_0009"));
    EXPECT_EQ(tileIds(*list), (std::vector<std::string>{"10-01", "10-02"}));
    EXPECT_TRUE(list->mBtn_next->enabled());
    EXPECT_TRUE(list->mBtn_prev->enabled());
}

TEST_F(ServerList, TheCurrentZonesAreaOpensItsPageAndNextOnTheLastPageKeepsIt) {
    zones({{"1-01", "A", 10, 0}, {"2-01", "B", 10, 0}, {"3-01", "C", 10, 0}, {"3-05", "D", 20, 0}});
    // Area 3 is the third page, so the list opens at index 2 and not at the first page.
    GlobalData::s_mServiceID = "3-05";
    auto list = openServerList();
    EXPECT_EQ(list->mRecommend, 2);
    EXPECT_TRUE(iconIs(*list, "UI_service_icon_0002"));
    EXPECT_EQ(tileIds(*list), (std::vector<std::string>{"3-05", "3-01"}));
    EXPECT_FALSE(list->mBtn_next->enabled());
    EXPECT_TRUE(list->mBtn_prev->enabled());

    // Keeping the list object shows that a press on the last page leaves it alone; a refill would
    // show the same ids and go unnoticed.
    const auto shownList = list->mList;
    press(list->mBtn_next);
    EXPECT_EQ(list->mRecommend, 2);
    EXPECT_EQ(list->mList, shownList) << "the page is not refilled";
    EXPECT_FALSE(list->mBtn_next->enabled());

    press(list->mBtn_prev);
    EXPECT_EQ(list->mRecommend, 1);
    EXPECT_TRUE(iconIs(*list, "UI_service_icon_0001"));
    EXPECT_EQ(tileIds(*list), (std::vector<std::string>{"2-01"}));
    // From page 1 the first press reaches page 0, and the second must stay there and not go to -1.
    press(list->mBtn_prev);
    press(list->mBtn_prev);
    EXPECT_EQ(list->mRecommend, 0);
    EXPECT_FALSE(list->mBtn_prev->enabled());
    EXPECT_TRUE(list->mBtn_next->enabled());
}

TEST_F(ServerList, NormalZonesComeFirstNewestFirstWithTheirStatesText) {
    zones({{"1-01", "Old", 10, 1}, {"1-02", "Mid", 20, 0}, {"1-03", "New", 30, 0}});
    GlobalData::s_mServiceID = "1-02";
    auto list = openServerList();
    ASSERT_EQ(tileIds(*list), (std::vector<std::string>{"1-03", "1-02", "1-01"}));
    using com::pelvan::game::global::GlobalTextStyle;
    using com::pelvan::utils::Tools;
    const auto& tiles = *list->mList->dataProvider();
    // State 0 takes text 20153 and state 1 takes 20154, each with the zone's name put in and then
    // formatted as a line. The expected value goes through the same two steps, so it holds in
    // whatever language is loaded.
    EXPECT_EQ(tiles.getItemAt(0)["info"].toString(),
              Tools::formatLineX(com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(20153), "New", ""),
                                 GlobalTextStyle::COLOR_B_G_G_R, 1000, 20, false, "left"));
    EXPECT_EQ(tiles.getItemAt(2)["info"].toString(),
              Tools::formatLineX(com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(20154), "Old", ""),
                                 GlobalTextStyle::COLOR_B_G_G_R, 1000, 20, false, "left"));
    EXPECT_NE(tiles.getItemAt(0)["info"].toString(), tiles.getItemAt(2)["info"].toString());
    // The sort keys come from the table: sort_1 is the opening second times 1000 (30 gives 30000),
    // and sort_2 is the state.
    EXPECT_EQ(tiles.getItemAt(0)["sort_1"].toNumber(), 30000);
    EXPECT_EQ(tiles.getItemAt(2)["sort_2"].toNumber(), 1);
}

TEST_F(ServerList, Area999IsAPageEverywhereButListedOnlyInTheSpecialBuilds) {
    const std::vector<Zone> table = {{"1-01", "A", 10, 0}, {"999-01", "Trial", 10, 0}, {"2-01", "B", 10, 0},
                                     {"999-02", "Trial 2", 20, 0}};
    for (bool special : {false, true}) {
        SCOPED_TRACE(special ? "special build" : "other builds");
        com::pelvan::global::MainConfig::gameSpecial = special;
        zones(table);
        GlobalData::s_mServiceID = "1-01";
        auto list = openServerList();
        EXPECT_EQ(pages(*list), (std::vector<std::string>{"1", "2", "999"}));
        // In a special build the page that opens is still area 1's, yet its tiles are the 999
        // zones, newest first. In the other builds it shows its own zone.
        const std::vector<std::string> expected =
            special ? std::vector<std::string>{"999-02", "999-01"} : std::vector<std::string>{"1-01"};
        EXPECT_EQ(tileIds(*list), expected);
        // Index 2 is area 999 here. An ordinary area at that index shows picture 0002, as area 3
        // does above, but 999 has 0003. Outside the special builds the page exists and stays
        // empty.
        list->changeService(2, false, false);
        settle(4);
        EXPECT_TRUE(iconIs(*list, "UI_service_icon_0003"));
        EXPECT_EQ(tileIds(*list), special ? expected : std::vector<std::string>{}) << "the 999 page";
        closePops();
    }
}

TEST_F(ServerList, WithNoZoneOpenedThereIsNoPageNoArrowAndNoTile) {
    // Two ways to have no opened zone: a table whose single zone opens at 5000, long after the
    // clock, and a table that is null. The object in the loop merely selects the first case.
    for (const Value& table : {Value::newObject(), Value::null()}) {
        if (table.isNull())
            GlobalData::s_mConfig_zones = table;
        else
            zones({{"1-01", "Later", 5000, 0}});
        GlobalData::s_mServiceID = "1-01";
        auto list = openServerList();
        EXPECT_EQ(list->mArr.length(), 0u);
        EXPECT_FALSE(list->mBtn_next->visible());
        EXPECT_FALSE(list->mBtn_prev->visible());
        EXPECT_EQ(list->mBox_list->numChildren(), 0);
        EXPECT_TRUE(tileIds(*list).empty());
        // The button to the own servers does not depend on the zone table, so it stays in reach.
        EXPECT_TRUE(list->myService->visible());
        closePops();
    }
}

TEST_F(ServerList, TheOwnServersButtonOpensItsListOverThePopUpAndLeavingClosesEveryPopUp) {
    zones({{"1-01", "A", 10, 0}});
    GlobalData::s_mServiceID = "1-01";
    auto list = openServerList();
    const int before = list->numChildren();
    list->myService->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(list->numChildren(), before + 1);
    // Its index is the former child count, which makes it the topmost child, drawn over the rest
    // of the list.
    auto* mine = dynamic_cast<com::pelvan::game::ui::screen::PanelServiceForMine*>(list->getChildAt(before).get());
    ASSERT_TRUE(mine) << "the own-servers list, on top of the content";

    int closes = 0;
    std::vector<int> closedIds;
    // Put in after both lists are open, so that just the calls made on leaving are counted. It
    // closes nothing itself; closePops() takes the list off the layer.
    com::pelvan::game::ui::screen::PanelPopHost::get().closePopForPanel = [&](int id, auto) {
        ++closes;
        closedIds.push_back(id);
    };
    closePops();
    EXPECT_EQ(list->parent(), nullptr);
    // The list and the own-servers list inside it each close every pop-up as they leave.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(closedIds, (std::vector<int>{-1, -1}));
    // The test still holds the panel, so these empty fields show that it gave up its parts on
    // leaving and not merely that it was destroyed.
    EXPECT_FALSE(list->mServer_big);
    EXPECT_FALSE(list->mBtn_next);
    EXPECT_FALSE(list->myService);
}

TEST_F(ServerList, TheListScrollsWithTheGamesVerticalBarCutFromItsPicture) {
    zones({{"1-01", "A", 10, 0}});
    GlobalData::s_mServiceID = "1-01";
    auto list = openServerList();
    ASSERT_TRUE(list->mList->verticalScrollBarFactory());
    // The factory is called twice, since it has to build a complete bar each time and not just for
    // the first list.
    for (int i = 0; i < 2; ++i) {
        auto bar = std::dynamic_pointer_cast<lattice::controls::SimpleScrollBar>(GlobalData::verticalScrollBarFactory());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->direction(), lattice::controls::SimpleScrollBar::DIRECTION_VERTICAL);
        // thumbFactory() returns the function and the second pair of brackets calls it. The thumb
        // is kept in a variable because skin is a bare pointer into it.
        auto thumb = bar->thumbFactory()();
        auto* skin = dynamic_cast<lattice::display::Scale3Image*>(thumb->defaultSkin().get());
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->textures().direction(), lattice::textures::Scale3Textures::DIRECTION_VERTICAL);
        EXPECT_EQ(skin->textures().firstRegionSize(), 5);
        EXPECT_EQ(skin->textures().secondRegionSize(), 10);
    }
}

}  // namespace
