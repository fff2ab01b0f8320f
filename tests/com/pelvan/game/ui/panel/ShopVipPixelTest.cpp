// The shop-and-VIP screen drawn headless in the stand-in art: the casino tab with a countdown on
// the point card and the free label on the coin card, the shop tab's entries, the VIP levels tab
// under its information box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"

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

TEST_F(ShopVipPixels, TheShopTab) {
    open(1);
    compareFrame("com/shop-vip-shop.png");
}

TEST_F(ShopVipPixels, TheVipLevelsTab) {
    open(2);
    compareFrame("com/shop-vip-levels.png");
}

}  // namespace
