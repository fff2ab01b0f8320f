// The server tile in the server list: a tap chooses its zone (the current zone, the button sound,
// one "update_service_change"), its label is centred on the tile and drawn smaller when it would
// overflow it, and the list's tear-down disposes every tile and label.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/ItemService.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"

namespace {

using com::pelvan::game::ui::element::ItemService;
using platform::Value;
using signin::GlobalData;

struct ServerTile : signin::SignInFixture {
    // Collects the tiles the list has built, skipping other children of the view port. They come
    // in child order, which need not be zone order, and the shared pointers keep them alive after
    // the list is gone, which the tear-down test relies on.
    std::vector<std::shared_ptr<ItemService>> tiles(const com::pelvan::game::ui::screen::PanelServiceChange& list) {
        std::vector<std::shared_ptr<ItemService>> out;
        const auto& port = list.mList->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto tile = std::dynamic_pointer_cast<ItemService>(port->getChildAt(i))) out.push_back(tile);
        return out;
    }
};

// The current zone starts as 1-02, so a tap on 1-01 must really change it.
TEST_F(ServerTile, ATapChoosesItsZoneWithTheButtonSoundAndOneAnnouncement) {
    zones({{"1-01", "North", 10, 0}, {"1-02", "East", 20, 0}});
    GlobalData::s_mServiceID = "1-02";
    auto list = openServerList();
    auto rows = tiles(*list);
    ASSERT_EQ(rows.size(), 2u);
    // The tile is found by its id, since the order of the children says nothing sure about the
    // order of the zones.
    auto chosen = rows[0]->data()["id"].toString() == "1-01" ? rows[0] : rows[1];
    int announced = 0;
    // The listener counts into a local variable, so it has to be removed before the test returns.
    // The same listener object is kept because removal needs the one that was added.
    const auto counter = engine::events::listen([&announced] { ++announced; });
    GlobalData::s_mEventDispatcher->addEventListener(ItemService::UPDATE_SERVICE_CHANGE, counter);

    chosen->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GlobalData::s_mServiceID, "1-01");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(played("btn1"), 1);
    GlobalData::s_mEventDispatcher->removeEventListener(ItemService::UPDATE_SERVICE_CHANGE, counter);
}

// Three labels: one that fits, one too wide, and one that is too wide and also has four lines. The
// tiles stand alone without a list, so nothing but the label decides the outcome.
TEST_F(ServerTile, ALabelIsCentredAndOneLargerThanTheTileDrawnSmallerToFitInside) {
    const Value records[] = {
        Value::newObject({{"id", "1-01"}, {"info", "North"}}),
        Value::newObject({{"id", "1-02"}, {"info", "<font size='20'>A zone whose name runs far beyond its tile</font>"}}),
        Value::newObject({{"id", "1-03"},
                          {"info", "<font size='20'>A zone whose name runs far beyond its tile</font><br/>second line"
                                   "<br/>third line<br/>fourth line"}})};
    for (const Value& record : records) {
        SCOPED_TRACE(record["id"].toString());
        auto row = std::make_shared<ItemService>();
        row->setData(record);
        gpu.root().addChild(row);
        // The label's size is known after it has been drawn, and its scale and place follow from
        // that size, so several frames must pass before anything is measured.
        settle(3);   // the label is drawn, then placed
        ASSERT_TRUE(row->mTxt_info && row->mTile);
        // The frame gives the size before scaling, which is why the checks below multiply it by
        // the scale.
        const auto frame = row->mTxt_info->getTextSnapshotFrame();
        ASSERT_GT(frame.width, 0);
        const double scale = row->mTxt_info->scaleX();
        EXPECT_EQ(row->mTxt_info->scaleY(), scale);
        // The position is cut to a whole pixel: if 25 pixels are left over, half is 12.5 and the
        // label stands at 12. The test must cut the same way, as it compares exactly.
        EXPECT_EQ(row->mTxt_info->x(), std::trunc((ItemService::TILE_WIDTH - frame.width * scale) * 0.5));
        EXPECT_EQ(row->mTxt_info->y(), std::trunc((ItemService::TILE_HEIGHT - frame.height * scale) * 0.5));
        if (record["id"].toString() == "1-01") {
            EXPECT_EQ(scale, 1) << "a label that fits keeps its size";
        } else {
            EXPECT_LT(scale, 1);
            // A label as wide as allowed leaves exactly LABEL_INSET on each side. A rounding error
            // just below that is cut down to the next whole pixel, so one pixel less is accepted.
            EXPECT_GE(row->mTxt_info->x(), ItemService::LABEL_INSET - 1);
            EXPECT_GE(row->mTxt_info->y(), 0);
            // A label scaled to fit may exceed the limit by a rounding error of the division,
            // hence the tiny allowance.
            EXPECT_LE(frame.width * scale, ItemService::TILE_WIDTH - 2 * ItemService::LABEL_INSET + 1e-9);
            EXPECT_LE(frame.height * scale, ItemService::TILE_HEIGHT - 2 * ItemService::LABEL_INSET + 1e-9);
        }
        // The row keeps its fixed size whatever the label does, so a long name cannot shift its
        // neighbours in the list.
        EXPECT_EQ(row->width(), ItemService::ROW_WIDTH);
        EXPECT_EQ(row->height(), ItemService::ROW_HEIGHT);
        row->removeFromParent(true);
    }
}

// The pointers taken before closing keep the tile objects alive, so their state can be read after
// the list has disposed them. Cleared fields and no children show that the disposal reached into
// each tile instead of just detaching it.
TEST_F(ServerTile, TheListsTearDownDisposesEveryTileAndLabel) {
    zones({{"1-01", "North", 10, 0}, {"1-02", "East", 20, 0}, {"1-03", "West", 30, 1}});
    GlobalData::s_mServiceID = "1-01";
    auto list = openServerList();
    auto rows = tiles(*list);
    ASSERT_EQ(rows.size(), 3u);
    closePops();
    for (const auto& row : rows) {
        EXPECT_FALSE(row->mTxt_info);
        EXPECT_FALSE(row->mTile);
        EXPECT_EQ(row->numChildren(), 0);
    }
}

}  // namespace
