// The status bar and the navigation bar in the stand-in art with the language table's texts, drawn
// headless at half size around an empty screen and compared with their reference pictures.
#include <gtest/gtest.h>

#include <memory>

#include "com/pelvan/game/ui/screen/MainBarsFixture.h"
#include "engine/display/Quad.h"

namespace {

using namespace barstest;

struct MainBarsPixels : MainBarsFixture {
    void backdrop() { gpu.root().addChildAt(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36), 0); }
};

// VIP on: the badge on the VIP panel; energy 3 of 60 with its countdown; the fragment-hunt meter.
TEST_F(MainBarsPixels, BothBarsWithVipOnAndEnergyRefilling) {
    backdrop();
    showTop();
    showBottom();
    settle();
    compareFrame("com/main-bars-vip.png");
}

// VIP off: the shop hint over the VIP panel; energy full with extra points, no countdown.
TEST_F(MainBarsPixels, TheStatusBarWithVipOffAndEnergyFull) {
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
    Value user = player(20000, 5000);
    Value attrs = user["attrs"];
    attrs.set("energy_extra", 10);
    GlobalData::s_userData(user);
    backdrop();
    showTop();
    showBottom();
    settle();
    compareFrame("com/main-bars-novip-full.png");
}

}  // namespace
