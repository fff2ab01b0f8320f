// The sandbox purchase stand-ins: signed receipts that only the shared key verifies, scripted
// outcomes, and what is unfinished or unconsumed delivered again by a store made anew after a
// restart (the state file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"
#include "platform/SandboxStore.h"
#include "platform/store/KeyFile.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using platform::ExtensionEvent;
using platform::ExtensionRegistry;
using platform::SandboxStore;
using platform::Value;

class SandboxStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process use the same path in turn, which works because TearDown removes it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zav-sandbox-store-" + std::to_string(::getpid()));
    SandboxStore::Settings settings;

    void SetUp() override {
        platform::utils::resetTimingForTests();
        platform::utils::setClock(clock);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "products.json") << R"({"products": [{"id": "p6"}]})";
        settings.productsFile = (dir / "products.json").string();
        // Only dir has been created at this point, not the keys folder below it.
        settings.keyFile = (dir / "keys" / "k").string();
        settings.stateFile = (dir / "state.json").string();
        ASSERT_TRUE(SandboxStore::install(settings));
    }
    void TearDown() override {
        SandboxStore::resetForTests();
        ExtensionRegistry::resetForTests();
        platform::utils::resetTimingForTests();
        std::error_code ec;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    void run() {
        // Due timers are looked for only when runDueTimers is called, so the clock has to move
        // first.
        clock->advance(1);
        platform::utils::runDueTimers();
    }
    // A store object listening to its purchases: each delivered transaction's identifier.
    std::shared_ptr<platform::Extension> newStore(std::vector<std::string>& delivered, std::vector<std::string>& kinds) {
        // The event type strings are read from the TransactionEvent class's constants, not written
        // out here. Both vectors are captured by reference and must outlive the returned store.
        auto cls = platform::asExtension(ExtensionRegistry::lookUp("platform.ext.productStore::ProductStore"));
        auto store = cls->construct();
        auto events = platform::asExtension(ExtensionRegistry::lookUp("platform.ext.productStore::TransactionEvent"));
        for (const char* name : {"PURCHASE_TRANSACTION_SUCCESS", "PURCHASE_TRANSACTION_CANCEL", "PURCHASE_TRANSACTION_FAIL"}) {
            const std::string type = events->member(name).toString();
            // type is captured by value because it ends with each turn of the loop, while the
            // listener lives on.
            store->addEventListener(type, platform::makeExtensionListener([&, type](const ExtensionEvent& e) {
                kinds.push_back(type);
                const Value list = e.get("transactions");
                for (std::size_t i = 0; i < list.length(); ++i) delivered.push_back(list[i]["identifier"].toString());
            }));
        }
        return store;
    }
    // A restart: the registry and the stand-ins' memory go, the files stay.
    void restart() {
        SandboxStore::resetForTests();
        ExtensionRegistry::resetForTests();
        ASSERT_TRUE(SandboxStore::install(settings));
    }

    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
};

TEST_F(SandboxStoreTest, OnlyTheSharedKeyVerifiesAnUntouchedReceipt) {
    // The keys differ in the first byte alone; the remaining 31 bytes are zero in both.
    unsigned char key[32] = {1}, other[32] = {2};
    const std::string receipt = SandboxStore::sign(R"({"identifier":"t1","productQuantity":1})", key);
    EXPECT_TRUE(SandboxStore::verify(receipt, key));
    EXPECT_FALSE(SandboxStore::verify(receipt, other));
    std::string changed = receipt;
    // Turns the quantity from 1 into 9 and leaves the length and the signature as they were, so
    // only a check over the content can notice.
    changed.replace(changed.find("1}"), 2, "9}");
    EXPECT_FALSE(SandboxStore::verify(changed, key));
    // Malformed receipts give false like forged ones: nothing at all, a lone dot, no dot, and
    // signatures of two characters.
    for (const char* bad : {"", ".", "no signature", "x.zz", "x.00"}) EXPECT_FALSE(SandboxStore::verify(bad, key)) << bad;
}

TEST_F(SandboxStoreTest, PurchasesFollowTheScriptAndUnfinishedOnesComeBackAfterARestart) {
    std::vector<std::string> delivered, kinds;
    auto store = newStore(delivered, kinds);
    // The script covers the first two purchases. Once it is used up purchases succeed, so the four
    // calls for p6 give cancel, fail, success, success.
    SandboxStore::script({"cancel", "fail"});
    for (int i = 0; i < 4; ++i) store->call("makePurchaseTransaction", {Value("p6"), Value(1)});
    // The script is spent by now, so this failure comes from the product missing in the catalogue.
    store->call("makePurchaseTransaction", {Value("unknown"), Value(1)});
    run();
    // Five events but two transactions: the cancelled and failed purchases deliver no identifier.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(kinds, (std::vector<std::string>{"sandbox.PURCHASE_TRANSACTION_CANCEL", "sandbox.PURCHASE_TRANSACTION_FAIL",
                                               "sandbox.PURCHASE_TRANSACTION_SUCCESS", "sandbox.PURCHASE_TRANSACTION_SUCCESS",
                                               "sandbox.PURCHASE_TRANSACTION_FAIL"}));
    // Finishing one of the two shows after the restart that the state file tells them apart.
    store->call("finishTransaction", {Value(delivered[0])});
    EXPECT_EQ(SandboxStore::unfinished(), std::vector<std::string>{delivered[1]});

    restart();
    std::vector<std::string> again, kinds2;
    auto next = newStore(again, kinds2);
    run();
    EXPECT_EQ(again, std::vector<std::string>{delivered[1]});
    // A later purchase gets an identifier of its own.
    next->call("makePurchaseTransaction", {Value("p6"), Value(1)});
    run();
    ASSERT_EQ(again.size(), 2u);
    // Identifiers do not start over after a restart, and even that of a finished transaction is
    // not given out again.
    EXPECT_NE(again[1], delivered[0]);
    EXPECT_NE(again[1], delivered[1]);
}

TEST_F(SandboxStoreTest, GooglePlayHandsOverWhatIsNotConsumedAgainAfterARestart) {
    auto play = platform::asExtension(ExtensionRegistry::lookUp(SandboxStore::GOOGLE_PLAY));
    std::vector<Value> handed;
    auto fun = Value(std::make_shared<platform::ExtensionCallback>([&](const std::vector<Value>& a) { handed.push_back(a[0]); }));
    play->call("setServiceBuyFun", {fun});
    play->call("purchaseSpell", {Value("p6")});
    run();
    ASSERT_EQ(handed.size(), 1u);
    // Copied out because handed is cleared before the comparison after the restart.
    const std::string item = handed[0]["itemId"].toString();
    EXPECT_NE(handed[0]["json"].toString().find("\"productId\":\"p6\""), std::string::npos);
    const auto key = platform::store::KeyFile::loadOrCreate(settings.keyFile);
    // verify takes the signed text, a dot and the signature as one string, while the store hands
    // over the two halves separately. The key is read from the file named in the settings.
    EXPECT_TRUE(SandboxStore::verify(handed[0]["json"].toString() + "." + handed[0]["signature"].toString(), key.data()));

    restart();
    handed.clear();
    // The old object belonged to the registry that was reset, so the class is looked up anew and
    // the buy callback set again.
    play = platform::asExtension(ExtensionRegistry::lookUp(SandboxStore::GOOGLE_PLAY));
    play->call("setServiceBuyFun", {fun});
    play->call("reloadInventory");
    run();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]["itemId"].toString(), item);
    // Consuming ends the repeated delivery: the next reloadInventory hands over nothing.
    play->call("consumeSpell", {Value(item)});
    handed.clear();
    play->call("reloadInventory");
    run();
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(SandboxStore::unconsumed().empty());
}

}  // namespace
