// The premium shop and its pay pop-up on an App Store channel over the sandbox store facility: the
// product rows wait for the store's product details; when the shop and the pop-up ask in turn both
// get their rows, and an answer that comes after the pop-up was closed builds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "com/pelvan/extensions/StoreIOS.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PayShowsView.h"
#include "com/pelvan/game/ui/element/ItemShopCoin.h"
#include "com/pelvan/game/ui/panel/PanelPayPop.h"
#include "com/pelvan/game/ui/panel/PanelShopCoin.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "lattice/controls/List.h"
#include "platform/ExtensionRegistry.h"
#include "platform/SandboxStore.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::extensions::StoreIOS;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::GlobalPay;
using com::pelvan::game::ui::element::ItemShopCoin;
using com::pelvan::game::ui::panel::PanelPayPop;
using com::pelvan::game::ui::panel::PanelShopCoin;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::Value;
using screentest::GlobalData;

// Checks that product rows wait for the store's answer, with the sandbox store driven by a manual
// clock. The constructor writes a two-product catalogue, installs the store and switches the
// platform flag, store class and channel before the pay functions are chosen. A test opens the
// views, finds them without rows, then calls storeAnswers() to let the pending answer through. The
// switched settings are static and outlive the fixture, so the destructor puts them back.
struct ShopCoinStore : socialshoptest::SocialShopFixture {
    // The process id keeps test processes that run at the same time out of each other's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zav-shopcoin-" + std::to_string(::getpid()));
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    // Read by the member initializer, before the constructor body switches the channel, so the
    // destructor can restore what was there.
    std::string channel = GlobalLocalStore::s_pf_type_curr;
    bool overlay = false;   // the busy overlay shown (one overlay, however often it is asked for)
    testing_pay::PayShowsView<com::pelvan::game::ui::view::ScreensPlayerView> payView;

    ShopCoinStore() {
        platform::utils::setClock(clock);
        std::filesystem::create_directories(dir);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // catalogue is complete on disk before the store is installed. Its ids match the keys of
        // the pay table below.
        std::ofstream(dir / "products.json") << R"({"products": [{"id": "1"}, {"id": "2"}]})";
        platform::SandboxStore::Settings settings;
        settings.productsFile = (dir / "products.json").string();
        settings.keyFile = (dir / "keys" / "k").string();
        // A constructor cannot use ASSERT, which returns a value-less return, so a failed install
        // is recorded and the set-up goes on.
        EXPECT_TRUE(platform::SandboxStore::install(settings));
        GlobalStaticConst::s_isIOS = true;
        MainConfig::classStoreIOS = Value("StoreIOS");
        GlobalLocalStore::s_pf_type_curr = "wexios";
        payView.loadingShown = [this](bool on) { overlay = on; };
        GlobalPay::setOS_payFun();
        GlobalData::s_mConfig_pay = Value::newObject({{"1", Value::newArray({6, 0, 2})},
                                                      {"2", Value::newArray({30, 30, 10})}});
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 0}, {"coin", 40},
                                                 {"attrs", Value::newObject({{"pay_first", 0}})}}));
    }
    ~ShopCoinStore() override {
        GlobalPay::resetForTests();
        StoreIOS::resetForTests();
        platform::SandboxStore::resetForTests();
        platform::ExtensionRegistry::resetForTests();
        MainConfig::resetForTests();
        GlobalStaticConst::s_isIOS = false;
        GlobalLocalStore::s_pf_type_curr = channel;
        // With an error code the removal reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The store's answers come on its timers.
    void storeAnswers() {
        // Time stands still until it is moved here, and the due timers are then run by hand. That
        // gives a test a fixed point between the question and the answer: settle() alone leaves
        // the rows out.
        clock->advance(1);
        platform::utils::runDueTimers();
    }
    com::pelvan::game::ui::stage::ScreenRouter* router() {
        return com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    }
    static int rowsOf(const std::shared_ptr<lattice::controls::List>& list) {
        int n = 0;
        std::vector<engine::display::DisplayObject*> todo{list.get()};
        while (!todo.empty()) {
            auto* at = todo.back();
            todo.pop_back();
            // A view may have no list yet, and the walk then starts from a null pointer; it is
            // skipped and the count is 0.
            if (!at) continue;
            if (dynamic_cast<ItemShopCoin*>(at)) ++n;
            if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(at))
                for (int i = 0; i < box->numChildren(); ++i) todo.push_back(box->getChildAt(i).get());
        }
        return n;
    }
};

TEST_F(ShopCoinStore, TheShopAndThePopUpAskingInTurnBothGetTheirRows) {
    showScreen("center_shop_coin");
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    auto* shop = dynamic_cast<PanelShopCoin*>(router()->slot("mPanelShopCoin").get());
    auto* pop = dynamic_cast<PanelPayPop*>(router()->slot("mPanelPVPPay").get());
    ASSERT_TRUE(shop && pop);
    // Nothing is listed before the store has answered.
    EXPECT_EQ(rowsOf(shop->mList), 0);
    EXPECT_EQ(rowsOf(pop->mList), 0);
    // Two views are waiting but there is one flag, so it says that the overlay is up, not how many
    // asked for it.
    EXPECT_TRUE(overlay);
    // One call answers both views: the second question must neither replace the first asker nor be
    // lost.
    storeAnswers();
    settle();
    EXPECT_EQ(rowsOf(shop->mList), 2);
    EXPECT_EQ(rowsOf(pop->mList), 2);
    EXPECT_FALSE(overlay) << "the overlay goes with the answer";
}

TEST_F(ShopCoinStore, AnAnswerAfterThePopUpClosedBuildsNothing) {
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    // Held as a shared pointer, unlike in the test above, because the pop-up is taken off the
    // stage below and must outlive that.
    auto pop = std::dynamic_pointer_cast<PanelPayPop>(router()->slot("mPanelPVPPay"));
    ASSERT_TRUE(pop);
    // The list is kept apart from the pop-up so that its rows can still be counted after the
    // closing.
    const auto list = pop->mList;
    pop->removeFromParent(true);   // closed while the store is asked
    storeAnswers();
    settle();
    EXPECT_EQ(rowsOf(list), 0);
    // An asker left behind would be called by a later answer, so the closed pop-up must be gone
    // from the waiting list as well.
    EXPECT_TRUE(GlobalPay::storeList_os_askers.empty());
}

}  // namespace
