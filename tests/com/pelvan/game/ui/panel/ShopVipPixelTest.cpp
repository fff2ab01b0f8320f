// The shop-and-VIP screen drawn headless in the stand-in art: the casino tab with a countdown on
// the point card and the free label on the coin card, the shop tab's entries, the VIP levels tab
// under its information box; the tabs' words from the screen's second frame on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "engine/display/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace {

using com::pelvan::game::ui::panel::PanelCenterShopVIP;
using drawtest::kDay;
using drawtest::kNowS;
using platform::Value;
using screentest::GlobalData;

struct ShopVipPixels : drawtest::DrawFixture {
    ShopVipPixels() {
        for (const char* library : {"libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        GlobalData::s_mConfig_wager_festival = Value::newObject(
            {{"coin", Value::newArray({Value::newObject({{"start_time", Value::date((kNowS - kDay) * 1000)},
                                                         {"end_time", Value::date((kNowS + kDay) * 1000)},
                                                         {"info", "Coin festival @0 to @1: (double) chances!"}})})}});
        Value user = GlobalData::s_userData();
        user.set("vip_lv", 3);
        user.set("vip_time", Value::date((kNowS + 5 * kDay) * 1000));
        PanelCenterShopVIP::resetForTests();
    }
    ~ShopVipPixels() override {
        art::SymbolRegistry::resetForTests();
        PanelCenterShopVIP::resetForTests();
    }
    void open(int tab) {
        PanelCenterShopVIP::s_selectType = tab;
        showScreen("center_shopAndVIP");
        settle();
    }
};

TEST_F(ShopVipPixels, TheCasinoTab) {
    player(kDay - 3 * 3600, 3 * kDay, 1);   // three hours to the free point draw, a free coin draw due
    open(0);
    compareFrame("com/shop-vip-casino.png");
}

// The screen's words stand blank for its first drawn frame only: the frame's steps build and
// validate the screen, its texts are drawn on the next frame, and that second frame shows the tabs'
// labels as every later frame does.
TEST_F(ShopVipPixels, TheTabsWordsShowInTheScreensSecondFrame) {
    PanelCenterShopVIP::s_selectType = 0;
    showScreen("center_shopAndVIP");
    gpu.engine->advanceTime(1.0 / 60);
    const auto first = gpu.frame();
    gpu.engine->advanceTime(1.0 / 60);
    const auto second = gpu.frame();
    const auto shop = centre<PanelCenterShopVIP>();
    ASSERT_TRUE(shop && shop->mTabBar);
    settle();
    const auto later = gpu.frame();
    const platform::geom::Rectangle bar = shop->mTabBar->getBounds(gpu.engine->stage().get());
    int lit = 0, litFirst = 0, differing = 0;
    const auto white = [](std::uint32_t word) {
        return (word & 0xFF) > 0xC0 && (word >> 8 & 0xFF) > 0xC0 && (word >> 16 & 0xFF) > 0xC0;
    };
    for (int y = std::max(0, int(bar.y)); y < std::min(first->height(), int(bar.y + bar.height)); ++y)
        for (int x = std::max(0, int(bar.x)); x < std::min(first->width(), int(bar.x + bar.width)); ++x) {
            const std::uint32_t word = zavtest::word(*later, x, y);
            lit += white(word);
            litFirst += white(zavtest::word(*first, x, y));
            differing += !zavtest::near(zavtest::word(*second, x, y), word, 8);
        }
    EXPECT_GT(lit, 40);  // the words, white on the tabs
    EXPECT_LT(litFirst, lit / 4);
    EXPECT_EQ(differing, 0);
}

TEST_F(ShopVipPixels, TheShopTab) {
    open(1);
    compareFrame("com/shop-vip-shop.png");
}

TEST_F(ShopVipPixels, TheVipLevelsTab) {
    open(2);
    compareFrame("com/shop-vip-levels.png");
}

}  // namespace
