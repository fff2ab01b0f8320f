// The premium shop, the pay pop-up and the VIP privileges pop-up drawn headless in the stand-in art
// with the default scenario's tables: the shop's product rows under the VIP strip, the pop-up on
// a channel with a store of its own (no list, only the strip and the go-pay button), and the
// privileges of a chosen level beside the player's own.
#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace {

using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::panel::PanelInfoVIP;
using platform::Value;
using screentest::GlobalData;

struct ShopCoinPixels : socialshoptest::SocialShopFixture {
    std::string channel = GlobalLocalStore::s_pf_type_curr;
    ShopCoinPixels() {
        GlobalData::s_mConfig_pay = Value::newObject({{"1", Value::newArray({6, 0, 2})},
                                                      {"2", Value::newArray({30, 30, 10})},
                                                      {"3", Value::newArray({98, 120, 1})}});
        player(0, 2);
        // Three privileges of the VIP table as the privileges text lists them.
        GlobalData::s_mConfig_simple.set("vip_tips", Value::newArray({Value::newArray({99901, "buy_energy", 0}),
                                                                      Value::newArray({99902, "leadership_up", 0}),
                                                                      Value::newArray({99903, "equip_lvmax", 0})}));
        GlobalLanguageStr::setText("99901", "Energy refills a day: @0");
        GlobalLanguageStr::setText("99902", "Leadership +@0");
        GlobalLanguageStr::setText("99903", "Equipment level cap @0");
    }
    // A VIP 2 player with five days of VIP time, the first-charge flag and stage as given.
    static void player(int payFirst, int stage) {
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 2}, {"coin", 300},
                                                 {"vip_time", (socialshoptest::kNowS + 5 * socialshoptest::kDay) * 1000},
                                                 {"attrs", Value::newObject({{"pay_first", payFirst}, {"pay_first_gift", stage}})}}));
    }
    ~ShopCoinPixels() override {
        GlobalLocalStore::s_pf_type_curr = channel;
        PanelInfoVIP::resetForTests();
    }
};

TEST_F(ShopCoinPixels, ThePremiumShopListsTheProductsUnderTheVipStrip) {
    // VIP time ran out a day ago: the strip's two lines for it.
    Value user = GlobalData::s_userData();
    GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 2}, {"coin", 300},
                                             {"vip_time", (socialshoptest::kNowS - socialshoptest::kDay) * 1000},
                                             {"attrs", user["attrs"]}}));
    showScreen("center_shop_coin");
    settle();
    compareFrame("com/premium-shop.png");
}

TEST_F(ShopCoinPixels, ThePayPopUpOnAChannelWithItsOwnStoreShowsOnlyTheGoPayButton) {
    GlobalLocalStore::s_pf_type_curr = "hobios";
    // Not charged yet: the first-charge box with the gift of stage 0.
    player(1, 0);
    GlobalData::s_mConfig_simple.set("pay_first_gift",
                                     Value::newArray({Value::newObject({{"gold", 20000}, {"medal", 0}, {"mark", 30}}),
                                                      Value::newObject({{"gold", 5000}})}));
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    compareFrame("com/pay-popup-no-pay-list.png");
}

TEST_F(ShopCoinPixels, ThePrivilegesPopUpShowsAChosenLevelBesideThePlayers) {
    PanelInfoVIP::s_data = "4";
    showPops();
    screens->showPanel("center_shop_vip_info", false, true);
    settle();
    compareFrame("com/vip-privileges.png");
}

}  // namespace
