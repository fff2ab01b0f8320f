// The App Store bridge over the sandbox facility: one store object, its records in order with the
// purchase flag, the facility's failures as cancellations, the arming's single registrations, and
// the product-details request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/StoreEvent.h"
#include "com/pelvan/extensions/StoreIOS.h"
#include "com/pelvan/extensions/TransactionRecord.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PayShowsView.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/SandboxStore.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::extensions::StoreEvent;
using com::pelvan::extensions::StoreIOS;
using com::pelvan::extensions::TransactionRecord;
using com::pelvan::game::global::GlobalPay;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::Value;

// Runs the real bridge and payment code against the sandbox store, with time moved by hand. Two
// logs tell what happened: shown for the loading overlay and events for what the bridge sends, the
// latter only after record().
class StoreIOSTest : public ::testing::Test {
protected:
    // The process id keeps test runs at the same time out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zav-storeios-" + std::to_string(::getpid()));

    void SetUp() override {
        platform::utils::resetTimingForTests();
        // From here time stands still until run() moves it, so a test decides when the store's
        // delayed answers arrive.
        platform::utils::setClock(clock);
        std::filesystem::create_directories(dir);
        // The catalogue knows "p6" only, which makes any other id a product failure. The temporary
        // stream closes the file before install() is given its path.
        std::ofstream(dir / "products.json") << R"({"products": [{"id": "p6"}]})";
        platform::SandboxStore::Settings settings;
        settings.productsFile = (dir / "products.json").string();
        settings.keyFile = (dir / "keys" / "k").string();
        ASSERT_TRUE(platform::SandboxStore::install(settings));
        GlobalStaticConst::s_isIOS = true;
        // A non-null value here switches the bridge on. The last test sets it to null to take the
        // bridge away.
        MainConfig::classStoreIOS = Value("StoreIOS");
        // Logs the overlay as "loading" when it is put up and "loaded" when it is removed, so the
        // order and any repeats can be compared.
        payView.loadingShown = [this](bool on) { shown.push_back(on ? "loading" : "loaded"); };
    }
    // The statics are reset before the files are removed. The removal takes an error code, so a
    // leftover file cannot make the tear-down throw.
    void TearDown() override {
        GlobalPay::resetForTests();
        StoreIOS::resetForTests();
        platform::SandboxStore::resetForTests();
        platform::ExtensionRegistry::resetForTests();
        MainConfig::resetForTests();
        GlobalStaticConst::s_isIOS = false;
        platform::utils::resetTimingForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Moves the clock one step and then fires what has come due. Neither half is enough alone: a
    // request stays unanswered until both have run.
    void run() {
        clock->advance(1);
        platform::utils::runDueTimers();
    }
    // Every StoreEvent the bridge sends, as "type" or "type:identifier:isTouch".
    void record() {
        for (const char* type : {StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS, StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL,
                                 StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS, StoreEvent::EVENT_PRODUCT_DETAILS_FAIL})
            StoreIOS::s_mEventDispatcher()->addEventListener(type, [this](platform::events::Event& e) {
                std::string entry = e.type;
                if (e.type == StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS) {
                    // The cast relies on success events being sent as StoreEvent objects. It is
                    // made for that type alone; the other three are logged by their type only.
                    const Value& data = static_cast<StoreEvent&>(e).data;
                    entry += ":" + data["identifier"].toString() + ":" + (data["isTouch"].toBoolean() ? "1" : "0");
                }
                events.push_back(entry);
            });
    }

    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    std::vector<std::string> shown;
    testing_pay::PayShowsView<> payView;
    std::vector<std::string> events;
};

TEST_F(StoreIOSTest, ARecordHasItsKeysInOrderFromTheTransactionAndTheFlag) {
    const Value record = TransactionRecord::make(
        platform::Json::parse(R"({"identifier": "t1", "receipt": "r", "productIdentifier": "p6", "productQuantity": 2,
                                  "date": 5})"),
        true);
    std::vector<std::string> keys;
    // The members are walked in stored order, because the order is part of what is checked.
    // Product id and quantity appear twice, under the short names and again under the store's own:
    // a quantity of 2 is found in both pNum and productQuantity.
    for (const auto& [key, value] : record.object()->members()) keys.push_back(std::string(key.view()));
    EXPECT_EQ(keys, (std::vector<std::string>{"identifier", "receipt", "pId", "pNum", "pDate", "isTouch",
                                              "productIdentifier", "productQuantity"}));
    EXPECT_EQ(record["pId"].toString(), "p6");
    EXPECT_EQ(record["pNum"].toInt32(), 2);
    EXPECT_EQ(record["productQuantity"].toInt32(), 2);
    EXPECT_TRUE(record["isTouch"].toBoolean());
}

TEST_F(StoreIOSTest, ThreeTransactionsInOneEventGiveThreeRecordsInOrderWithOneFlag) {
    StoreIOS::setStore();
    record();
    ASSERT_TRUE(StoreIOS::s_mProductStore);
    platform::ExtensionEvent event;
    event.type = "sandbox.PURCHASE_TRANSACTION_SUCCESS";
    event.fields = platform::Json::parse(R"({"transactions": [{"identifier": "a"}, {"identifier": "b"}, {"identifier": "c"}]})");
    // Set before the event is sent: each record takes the flag's value at that time, so all three
    // entries end in ":1".
    StoreIOS::s_isTouchBuy = true;
    StoreIOS::s_mProductStore->dispatchEvent(event);
    const std::string success = StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS;
    EXPECT_EQ(events, (std::vector<std::string>{success + ":a:1", success + ":b:1", success + ":c:1"}));
    // Without a list of transactions: none.
    events.clear();
    // With no "transactions" field there is nothing to make a record from. That is treated as an
    // empty list, not as a cancellation.
    event.fields = Value::newObject();
    StoreIOS::s_mProductStore->dispatchEvent(event);
    EXPECT_TRUE(events.empty());
    // A failed purchase and a failed restore arrive as cancellations.
    for (const char* kind : {"sandbox.PURCHASE_TRANSACTION_FAIL", "sandbox.RESTORE_TRANSACTION_FAIL",
                             "sandbox.PURCHASE_TRANSACTION_CANCEL"}) {
        platform::ExtensionEvent failed;
        failed.type = kind;
        StoreIOS::s_mProductStore->dispatchEvent(failed);
    }
    // Exactly three entries: each of the three kinds gives one cancellation, and none of them
    // gives a success.
    EXPECT_EQ(events, std::vector<std::string>(3, StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL));
}

TEST_F(StoreIOSTest, ArmingTwiceKeepsOneStoreAndOneOfEachListener) {
    GlobalPay::setOS_payFun();
    const auto store = StoreIOS::s_mProductStore;
    // Raised between the two armings to show that arming clears the flag while the store object
    // stays the same.
    StoreIOS::s_isTouchBuy = true;
    GlobalPay::setOS_payFun();
    EXPECT_EQ(StoreIOS::s_mProductStore, store);
    EXPECT_FALSE(StoreIOS::s_isTouchBuy);
    // One cancellation: the overlay is removed once, not twice.
    StoreEvent cancel(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL);
    // Sent straight to the dispatcher. With listeners registered twice the log would read
    // "loaded", "loaded".
    StoreIOS::s_mEventDispatcher()->dispatchEvent(cancel);
    EXPECT_EQ(shown, std::vector<std::string>{"loaded"});
    // A cancellation leaves the purchase flag as it was.
    StoreIOS::s_isTouchBuy = true;
    StoreIOS::s_mEventDispatcher()->dispatchEvent(cancel);
    EXPECT_TRUE(StoreIOS::s_isTouchBuy);
}

TEST_F(StoreIOSTest, TheDetailsRequestCallsTheShopBackOnceOnSuccess) {
    GlobalPay::setOS_payFun();
    int filled = 0;
    GlobalPay::storeList_os({"p6"}, [&] { ++filled; });
    run();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"loading", "loaded"}));
    // A failure after it: only the overlay goes.
    shown.clear();
    // No request is waiting at this point, so the failure has no one to call: filled stays at 1
    // and just the overlay is removed.
    StoreEvent fail(StoreEvent::EVENT_PRODUCT_DETAILS_FAIL);
    StoreIOS::s_mEventDispatcher()->dispatchEvent(fail);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"loaded"});
    // An unknown product fails: the shop is not called.
    shown.clear();
    // The same failure by the full path: the id is not in the catalogue, so the store itself
    // reports it after the overlay went up.
    GlobalPay::storeList_os({"nothing"}, [&] { ++filled; });
    run();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"loading", "loaded"}));
}

TEST_F(StoreIOSTest, EveryWaitingAskerIsAnsweredOnceAndAGoneOneIsSkipped) {
    GlobalPay::setOS_payFun();
    // The shop and its pay pop-up ask in turn, as on a coin refresh: both get their rows.
    std::vector<std::string> answered;
    // Each asker passes a flag that tells whether it still exists. The flag is looked at when the
    // answer comes, not when the request is made.
    auto shopAlive = std::make_shared<bool>(true);
    auto popAlive = std::make_shared<bool>(true);
    // Both requests are made before time moves, so two askers wait together. They are answered in
    // the order they asked, once each.
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("shop"); }, shopAlive);
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("pop-up"); }, popAlive);
    run();
    EXPECT_EQ(answered, (std::vector<std::string>{"shop", "pop-up"}));
    // Answered once: a later success answers only those who asked since.
    answered.clear();
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("shop again"); }, shopAlive);
    run();
    EXPECT_EQ(answered, std::vector<std::string>{"shop again"});
    // A panel torn down before the answer (its flag false or gone) builds nothing.
    answered.clear();
    *shopAlive = false;
    {
        // This flag dies with the block, before the answer. Its callback is skipped although the
        // value was true, so a request must not keep the flag alive.
        auto gone = std::make_shared<bool>(true);
        GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("gone"); }, gone);
    }
    // Of the three waiting askers one has lost its flag and one has it set to false. Only the
    // third is answered, so a skipped asker does not stop those behind it.
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("closed"); }, shopAlive);
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("pop-up"); }, popAlive);
    run();
    EXPECT_EQ(answered, std::vector<std::string>{"pop-up"});
    // A failure answers nobody and forgets the askers.
    answered.clear();
    GlobalPay::storeList_os({"nothing"}, [&] { answered.push_back("failed"); }, popAlive);
    run();
    // The asker of the failed request still has a live flag. Were it not forgotten, this success
    // would answer "failed" before "next".
    GlobalPay::storeList_os({"p6"}, [&] { answered.push_back("next"); }, popAlive);
    run();
    EXPECT_EQ(answered, std::vector<std::string>{"next"});
}

TEST_F(StoreIOSTest, WithoutTheBridgeNothingHappensAndAPurchaseIsRefused) {
    // Taken away before arming, so setOS_payFun() creates no store.
    MainConfig::classStoreIOS = Value::null();
    std::vector<std::string> errors;
    payView.popErrorShown = [&](const std::string& m) { errors.push_back(m); };
    int filled = 0;
    GlobalPay::setOS_payFun();
    // The request is dropped at once: no overlay goes up, and run() shows that no late answer
    // follows.
    GlobalPay::storeList_os({"p6"}, [&] { ++filled; });
    run();
    EXPECT_FALSE(StoreIOS::s_mProductStore);
    EXPECT_EQ(filled, 0);
    EXPECT_TRUE(shown.empty());
    GlobalPay::buy_os("p6", 1);
    EXPECT_EQ(errors.size(), 1u);
    // With the bridge but before the store exists: refused the same way.
    MainConfig::classStoreIOS = Value("StoreIOS");
    // The bridge is back but setOS_payFun() was not called again, so there is still no store. The
    // purchase adds a second error message and puts up no overlay.
    GlobalPay::buy_os("p6", 1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
