// Controls on screen (headless GPU): a three-tab bar with solid-colour skins and the default text
// renderer's labels, the second tab selected, and a pressed button, compared with reference
// pictures under tests/data/lattice/. ZAV_WRITE_REFERENCE=1 writes the references instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/Button.h"
#include "lattice/controls/TabBar.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/data/ListCollection.h"
#include "platform/display/BitmapData.h"

namespace {

using engine::display::Quad;
using lattice::controls::Button;
using lattice::controls::TabBar;
using lattice::controls::ToggleButton;
using platform::Value;

// Builds a new 10 x 10 quad on each call. Skins can't share one, since a display object sits under
// a single parent at a time.
std::shared_ptr<Quad> solid(std::uint32_t color) { return std::make_shared<Quad>(10, 10, color); }

TEST(ControlsPixelTest, ThreeTabsWithTheSecondSelected) {
    zavtest::HeadlessEngine gpu(200, 40);
    auto bar = std::make_shared<TabBar>();
    bar->setTabFactory([] {
        auto tab = std::make_shared<ToggleButton>();
        tab->setDefaultSkin(solid(0x3050A0));
        tab->setDefaultSelectedSkin(solid(0xE08020));
        return tab;
    });
    // The bar covers x 10 to 190 and y 5 to 35 of the 200 x 40 view, so the picture also shows a
    // margin on each side.
    bar->setGap(4);
    bar->setX(10);
    bar->setY(5);
    bar->setSize(180, 30);
    bar->setDataProvider(std::make_shared<lattice::data::ListCollection>(
        Value::newArray({Value::newObject({{"label", "ONE"}}), Value::newObject({{"label", "TWO"}}),
                         Value::newObject({{"label", "SIX"}})})));
    // Indices start at zero, so this selects TWO, the one tab expected in orange.
    bar->setSelectedIndex(1);
    gpu.root().addChild(bar);
    gpu.engine->advanceTime(0.016);
    // The tabs exist only once the frame above has validated the bar. A failed ASSERT leaves the
    // test here, so a wrong bar is never written as the reference.
    ASSERT_EQ(bar->activeTabs().size(), 3u);
    ASSERT_TRUE(bar->activeTabs()[1]->isSelected());
    zavtest::compareWithReference(*gpu.frame(), "lattice/tab-bar-three-tabs.png");
}

TEST(ControlsPixelTest, AButtonInTheDownState) {
    zavtest::HeadlessEngine gpu(100, 40);
    auto button = std::make_shared<Button>();
    button->setUpSkin(solid(0x808080));
    button->setDownSkin(solid(0x20A040));
    button->setLabel("PRESS");
    button->setX(10);
    button->setY(5);
    button->setSize(80, 30);
    gpu.root().addChild(button);
    // The state is set directly, without a touch. Grey and green skins differ clearly, so the
    // picture tells which one the button chose.
    button->setCurrentState(Button::STATE_DOWN);
    gpu.engine->advanceTime(0.016);
    zavtest::compareWithReference(*gpu.frame(), "lattice/button-down.png");
}

}  // namespace
