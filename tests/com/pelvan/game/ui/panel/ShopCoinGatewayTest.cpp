// The premium shop and its pay pop-up against the local test gateway: a coin check whose reply
// credits coins dispatches "update_shop_coin", and with the pay pop-up open over the shop both
// lists are built again with their rows.
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/ui/element/ItemShopCoin.h"
#include "com/pelvan/game/ui/panel/PanelPayPop.h"
#include "com/pelvan/game/ui/panel/PanelShopCoin.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "lattice/controls/List.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalPay;
using com::pelvan::game::ui::element::ItemShopCoin;
using com::pelvan::game::ui::panel::PanelPayPop;
using com::pelvan::game::ui::panel::PanelShopCoin;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// Runs the shop and the pay pop-up against a local gateway and checks that a coin reply replaces
// both lists. The fixture connects the client, then sets the price table and a player with 40
// coins; the test opens both views, keeps their first lists, asks for coins and compares.
// Connection and sender state outlive a fixture, so both are reset before and after. The gateway
// is a member, up before the constructor body and gone only after the destructor body.
struct ShopCoinGateway : socialshoptest::SocialShopFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};

    ShopCoinGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        testing_net::serveDefaultReplies(gateway, {"user.get_coin"});
        // An entry holds price, bonus and sort key: product "2" costs 30, gives 30 extra and sorts
        // under 10.
        GlobalData::s_mConfig_pay = Value::newObject({{"1", Value::newArray({6, 0, 2})},
                                                      {"2", Value::newArray({30, 30, 10})}});
        // 40 coins before the check; the gateway's reply holds 100.
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 0}, {"coin", 40},
                                                 {"attrs", Value::newObject({{"pay_first", 0}})}}));
    }
    ~ShopCoinGateway() override {
        GlobalPay::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    com::pelvan::game::ui::stage::ScreenRouter* router() {
        return com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    }
    // Depth-first walk with its own stack of raw pointers, which the list keeps alive meanwhile. A
    // row counts at whatever depth it sits.
    static int rowsOf(const std::shared_ptr<lattice::controls::List>& list) {
        int n = 0;
        std::vector<engine::display::DisplayObject*> todo{list.get()};
        while (!todo.empty()) {
            auto* at = todo.back();
            todo.pop_back();
            if (dynamic_cast<ItemShopCoin*>(at)) ++n;
            if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(at))
                for (int i = 0; i < box->numChildren(); ++i) todo.push_back(box->getChildAt(i).get());
        }
        return n;
    }
};

TEST_F(ShopCoinGateway, CreditedCoinsRebuildTheShopsListAndThePayPopUpsList) {
    showScreen("center_shop_coin");
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    auto* shop = dynamic_cast<PanelShopCoin*>(router()->slot("mPanelShopCoin").get());
    auto* pop = dynamic_cast<PanelPayPop*>(router()->slot("mPanelPVPPay").get());
    ASSERT_TRUE(shop && pop);
    // These shared pointer copies keep the old lists alive, so a new list cannot reuse an old
    // address and comparing pointers proves a rebuild.
    const auto shopList = shop->mList;
    const auto popList = pop->mList;
    ASSERT_EQ(rowsOf(shopList), 2);
    ASSERT_EQ(rowsOf(popList), 2);

    GlobalPay::requestCoins(0);
    // The reply comes over the connection, so events are pumped until the stored balance goes from
    // 40 to 100; a check before that would still find the old lists.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return GlobalData::s_userData()["coin"].toNumber() == 100; }));
    settle();
    EXPECT_NE(shop->mList, shopList);
    EXPECT_NE(pop->mList, popList);
    EXPECT_EQ(rowsOf(shop->mList), 2);
    EXPECT_EQ(rowsOf(pop->mList), 2);
}

}  // namespace
