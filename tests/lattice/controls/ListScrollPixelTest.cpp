// A 10,000-row list of default item renderers on screen (headless GPU, manual clock): a drag and a
// throw through the main loop's input, then a tap on a row selects exactly that row's index, and
// the list at that frame matches the reference picture under tests/data/lattice/
// (ZAV_WRITE_REFERENCE=1 writes it). The rows have solid skins and the built-in bitmap font.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/List.h"
#include "engine/display/Quad.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"
#include "lattice/system/DeviceCapabilities.h"
#include "platform/MainLoop.h"
#include "platform/utils/ManualClock.h"
#include "platform/display/BitmapData.h"

namespace {

using platform::Value;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr double kRow = 40;

struct ListScrollPixelTest : testing::Test {
    zavtest::HeadlessEngine gpu{kWidth, kHeight};
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();

    ListScrollPixelTest() {
        list->setItemRendererFactory(lattice::controls::renderers::makeItemRendererFactory([] {
            auto row = std::make_shared<lattice::controls::renderers::DefaultListItemRenderer>();
            row->setDefaultSkin(std::make_shared<engine::display::Quad>(kWidth, kRow, 0x2A4A6A));
            row->setDefaultSelectedSkin(std::make_shared<engine::display::Quad>(kWidth, kRow, 0xD08030));
            row->setHorizontalAlign("left");
            row->setPaddingLeft(12);
            return row;
        }));
        Value items = Value::newArray();
        for (int i = 0; i < 10000; ++i) items.push(Value::newObject({{"label", "ROW " + std::to_string(i)}}));
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(items));
        list->setSize(kWidth, kHeight);
        gpu.root().addChild(list);
        gpu.engine->start();
    }
    ~ListScrollPixelTest() override {
        list->dispose();
        platform::MainLoop::resetForTests();
        lattice::core::ExclusiveTouch::resetForTests();
        lattice::system::DeviceCapabilities::resetForTests();
    }

    // Turns of the main loop, 16 ms apart: input, timers, then the engine's frame.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            gpu.host.manualClock().advance(16);
            platform::MainLoop::step(&gpu.host);
        }
    }
    // Whether the list still moves (a drag or a throw).
    bool scrolling() const { return list->isScrolling(); }
};

TEST_F(ListScrollPixelTest, AThrowThenATapSelectsTheRowUnderTheFinger) {
    frames(2);
    ASSERT_FALSE(list->dataViewPort()->activeRenderers().empty());

    // Drag up by 150 pixels over ten frames and let go while moving: a throw.
    gpu.host.injectMouseDown(120, 280);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        gpu.host.injectMouseMove(120, 280 - 15 * i);
        frames(1);
    }
    gpu.host.injectMouseUp(120, 130);
    frames(1);
    EXPECT_TRUE(scrolling());
    for (int i = 0; i < 600 && scrolling(); ++i) frames(1);
    ASSERT_FALSE(scrolling());
    const double position = list->verticalScrollPosition();
    EXPECT_GT(position, 150);   // the throw carried the list past the drag
    EXPECT_LE(position, list->maxVerticalScrollPosition());
    // The renderers stayed within the window and one row of margin.
    EXPECT_LE(list->dataViewPort()->activeRenderers().size(), static_cast<std::size_t>(std::ceil(kHeight / kRow)) + 2);

    int changes = 0;
    auto counter = engine::events::listen([&] { ++changes; });
    list->addEventListener(engine::events::Event::CHANGE, counter);
    const double tapY = 170;
    const int expected = static_cast<int>(std::floor((position + tapY) / kRow));
    gpu.host.injectMouseDown(100, tapY);
    frames(2);
    gpu.host.injectMouseUp(100, tapY);
    frames(2);
    EXPECT_EQ(list->selectedIndex(), expected);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(list->selectedIndices()->size(), 1u);
    auto tapped = list->dataViewPort()->rendererForIndex(expected);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(tapped->isSelected());
    list->removeEventListener(engine::events::Event::CHANGE, counter);

    const auto picture = gpu.frame();
    zavtest::compareWithReference(*picture, "lattice/list-after-throw-and-tap.png");
}

}  // namespace
