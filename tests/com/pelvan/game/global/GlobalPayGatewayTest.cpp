// Purchases end to end against the test gateway's sandbox mode and the sandbox store, sharing one
// key file: the App Store flow (receipt checked, coins credited, transaction finished, an unfinished
// one delivered again by a new store, forgeries refused, repeats finished without an award, two at
// once confirmed in turn), Google Play (consumed only after the server's reply), and the web
// payment page (the sandbox page visited, "return_game" or the close button, one coin check).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/extensions/StoreEvent.h"
#include "com/pelvan/extensions/StoreIOS.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/GlobalPayParts.h"
#include "com/pelvan/game/global/PayShowsView.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "engine/support/RecordingEngine.h"
#include "platform/DesktopOpener.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/NativeEvent.h"
#include "platform/SandboxStore.h"
#include "platform/StageWebView.h"
#include "platform/Xml.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::extensions::StoreEvent;
using com::pelvan::extensions::StoreIOS;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::GlobalPay;
using com::pelvan::global::GlobalStaticConst;
using platform::SandboxStore;
using platform::Value;

// Runs each purchase flow from the tap to the credited coins, with a real gateway process
// answering over HTTP and a sandbox store delivering transactions. A test picks its platform,
// pays, then pumps with until() until the wanted state is reached, and compares three records:
// what the player was shown, what the event bus carried and what the gateway logged. Every fixture
// gets its own directory, named from the process id and a counter, so parallel runs share no key,
// product or state file. The web tests add an engine, a stage and a browser launcher that merely
// records.
std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("zav-sandbox-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// The order of the members matters: key is built from dir, and members are initialised in the
// order they are declared.
struct KeyPlace {
    std::filesystem::path dir = freshDir();
    std::string key = (dir / "keys" / "sandbox.key").string();
};

class PayGatewayTest : public testing_net::DispatcherTest {
protected:
    KeyPlace place;
    // Declared after place because it is started with place.key.
    testing_net::TestGateway gateway{{"--sandbox", place.key}};

    // The main loop and connections are reset before the base fixture sets itself up, so nothing
    // pending from an earlier test can run in this one.
    void SetUp() override {
        platform::MainLoop::resetForTests();
        platform::net::NetConnection::resetForTests();
        DispatcherTest::SetUp();
        // Takes away the recording transport of the base fixture, so that requests travel to the
        // gateway's address set on the next line.
        SendAndSelect::setTransport(nullptr);
        SendAndSelect::setConnectNet(gateway.url(), "http_api");
        SendAndSelect::s_uid = "u42";
        // The server's own price table. The client gets its table separately below, and both must
        // know p6 and p1 for a purchase to pass from one to the other.
        gateway.scenario("sys.get_config", R"({"data": {"cfg": {"pay_config": {"p6": [20, 0], "p1": [6, 6]}}}})");
        std::string table;
        if (com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table))
            GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
        // An output stream creates no directories, so place.dir must exist by now; freshDir() only
        // makes up the name.
        std::ofstream(place.dir / "products.json") << R"({"products": [{"id": "p6"}, {"id": "p1"}]})";
        SandboxStore::Settings settings;
        settings.productsFile = (place.dir / "products.json").string();
        // The store signs with the key file the gateway was started with, which is what lets the
        // gateway tell a genuine receipt from a forged one.
        settings.keyFile = place.key;
        settings.stateFile = (place.dir / "state.json").string();
        ASSERT_TRUE(SandboxStore::install(settings));
        GlobalData::s_userData(platform::Json::parse(R"({"uid": "u42", "coin": 1000, "gold": 5, "avatars": {}})"));
        GlobalData::s_mConfig_pay = platform::Json::parse(R"({"p6": [20, 0, 0, 0, "", "", "", "p6"], "p1": [6, 6]})");
        // The view's hooks write into one list, each entry with its own prefix, so a test can
        // check the order of overlay, message and award as well as their text.
        payView.popErrorShown = [this](const std::string& m) { shown.push_back("error:" + m); };
        payView.popAwardShown = [this](const std::string& t, const std::string& m, const Value& item) {
            shown.push_back("award:" + t + ":" + m + ":" + platform::ToString(item));
        };
        payView.showRewardShown = [this](const Value&) { shown.push_back("reward"); };
        payView.tipsShown = [this](const std::string& t, const std::string& m, const std::string& b,
                                   std::function<void()> cb) {
            shown.push_back("tips:" + t + "|" + m + "|" + b);
            // The callback is kept and not run: the test decides when the player presses the
            // button.
            tipCallback = std::move(cb);
        };
        payView.loadingShown = [this](bool on) { shown.push_back(on ? "loading" : "loaded"); };
        // Capturing the pointer by value is enough, since it points at a string literal that lives
        // as long as the program.
        for (const char* type : {"update_shop_coin", "update_pay", "update_casion_coin"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this, type] { busEvents.push_back(type); }));
    }
    // The web view goes first, while the objects it was built on still exist. The directory goes
    // last, after the store and connections are reset, and with an error code so that a failed
    // removal does not throw.
    void TearDown() override {
        GlobalFunction::delWebView();
        GlobalPay::resetForTests();
        StoreIOS::resetForTests();
        SandboxStore::resetForTests();
        platform::ExtensionRegistry::resetForTests();
        platform::DesktopOpener::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        com::pelvan::net::RpcStaticCall::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
        DispatcherTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(place.dir, ec);
    }

    // Call it after SetUp has installed the sandbox store. The platform type, flag and store class
    // are set before setOS_payFun() sets up the payment for them.
    void appStore() {
        GlobalLocalStore::s_pf_type_curr = "tvios";
        GlobalStaticConst::s_isIOS = true;
        MainConfig::classStoreIOS = Value("StoreIOS");
        GlobalPay::setOS_payFun();
    }
    void payP6() { GlobalPay::pay("p6", GlobalData::s_mConfig_pay["p6"]); }
    // Runs the store's deliveries (timers) and the replies until `done`.
    bool until(const std::function<bool()>& done) {
        // Advancing by 0 ms runs what is due without moving the simulated clock, so a test that
        // has to outlast a time guard must advance it itself. The result is false if the condition
        // was not met, hence the ASSERT around the calls.
        return zavtest::pumpUntil([&] {
            advanceMs(0);
            return done();
        });
    }
    double coins() const { return GlobalData::s_userData()["coin"].toNumber(); }
    // Fetches the gateway's log afresh on each call and returns the matching envelopes in log
    // order. It counts what reached the server, refused requests included, and says nothing about
    // whether the client has handled the reply yet.
    std::vector<Value> logged(const std::string& method) const {
        std::vector<Value> out;
        const Value entries = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < entries.length(); ++i)
            if (entries[i]["method"].toString() == method) out.push_back(entries[i]["envelope"]);
        return out;
    }
    // The count runs on through a test unless events is cleared, so a second failure is awaited as
    // 2, not as 1.
    std::size_t errors() const { return countEvents(std::string(com::pelvan::events::NetEvent::ERROR_BROADCAST)); }
    std::size_t awards() const {
        std::size_t n = 0;
        // rfind with position 0 can match at the start only, which makes it a prefix test; its
        // bool adds 0 or 1.
        for (const auto& s : shown) n += s.rfind("award:", 0) == 0;
        return n;
    }

    std::vector<std::string> shown;
    testing_pay::PayShowsView<com::pelvan::game::ui::view::ScreensPlayerView> payView;
    std::vector<std::string> busEvents;
    // Empty until a tip is shown, so a test can wait for it to be filled.
    std::function<void()> tipCallback;
};

TEST_F(PayGatewayTest, AnAppStorePurchaseIsCheckedCreditedAndFinished) {
    appStore();
    payP6();
    // By the time the award is shown the transaction is finished too, so the checks below need no
    // further pumping. The coins go from 1000 to 1200, as p6 brings 200.
    ASSERT_TRUE(until([&] { return awards() == 1; }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_TRUE(SandboxStore::unfinished().empty());
    EXPECT_FALSE(StoreIOS::s_isTouchBuy);
    EXPECT_EQ(shown.front(), "loading");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "award:coin:You received 200 coins:200"), shown.end());
    // The whole list is compared: this flow raises one bus event, while Google Play and the web
    // page raise three.
    EXPECT_EQ(busEvents, std::vector<std::string>{"update_shop_coin"});
    const auto sent = logged("user.appstore_pay");
    ASSERT_EQ(sent.size(), 1u);
    // Compared as a sequence, so a parameter added, dropped or moved fails the test.
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent[0]["params"].object()->members()) keys.push_back(std::string(key.view()));
    EXPECT_EQ(keys, (std::vector<std::string>{"receipt", "mac", "pay_time", "order_id", "coin_num", "pid", "actionID"}));
    EXPECT_EQ(sent[0]["params"]["coin_num"].toInt32(), 1);
    EXPECT_EQ(sent[0]["params"]["pid"].toString(), "p6");

    // The same receipt again (already credited): finished, no award, the coins stay.
    const Value again = Value::newObject({{"identifier", sent[0]["params"]["order_id"]},
                                          {"receipt", sent[0]["params"]["receipt"]}, {"pId", "p6"}, {"pNum", 1},
                                          {"pDate", Value::date(0)}, {"isTouch", true}});
    // Dispatched straight to the listeners, past the sandbox store, which has already finished
    // this transaction and would not deliver it again.
    StoreEvent event(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS);
    event.data = again;
    StoreIOS::s_mEventDispatcher()->dispatchEvent(event);
    // The log grows as soon as the request arrives, before the client has seen the answer. Waiting
    // for the empty service queue as well keeps the "no award" checks from passing too early.
    ASSERT_TRUE(until([&] { return logged("user.appstore_pay").size() == 2 && SendAndSelect::s_serviceData.empty(); }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(awards(), 1u);
}

TEST_F(PayGatewayTest, AFailedConfirmationIsDeliveredAgainByTheNextStoreAndSentFromTheAlert) {
    // A scenario replaces the gateway's own answer for that method until its file is removed.
    // Return code 5 stands for a server that did not confirm.
    gateway.scenario("user.appstore_pay", R"({"$override": true, "return_code": 5})");
    appStore();
    payP6();
    ASSERT_TRUE(until([&] { return errors() == 1; }));
    // The transaction has to stay open after a failure, since it is the only thing from which the
    // purchase can be recovered.
    EXPECT_EQ(SandboxStore::unfinished().size(), 1u);
    EXPECT_EQ(coins(), 1000);
    std::filesystem::remove(gateway.dir() / "scenario" / "user.appstore_pay.json");

    // The next start: a new store delivers the transaction, the player is asked first.
    StoreIOS::resetForTests();
    shown.clear();
    GlobalPay::setOS_payFun();
    ASSERT_TRUE(until([&] { return tipCallback != nullptr; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"loading", "tips:" + GlobalLanguageStr::getLanguageStr(Value(90039)) + "|" +
                                                              GlobalLanguageStr::getLanguageStr(Value(90040)) + "|Send"}));
    // Still the one request from the first attempt: delivery alone sends nothing, the button does.
    EXPECT_EQ(logged("user.appstore_pay").size(), 1u);
    tipCallback();
    ASSERT_TRUE(until([&] { return awards() == 1; }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_TRUE(SandboxStore::unfinished().empty());
}

TEST_F(PayGatewayTest, AForgedReceiptIsRefusedEveryTimeAndNeverFinished) {
    appStore();
    // A receipt is JSON, a dot and a signature. Here 64 zeros take the signature's place, and the
    // quantity claims 50 of p6 where a real purchase has 1.
    const Value forged = Value::newObject({{"identifier", "sbx-999"},
                                           {"receipt", R"({"identifier":"sbx-999","productIdentifier":"p6","productQuantity":50}.)" +
                                                           std::string(64, '0')},
                                           {"pId", "p6"}, {"pNum", 50}, {"pDate", Value::date(0)}, {"isTouch", true}});
    // The second round starts after the first error has arrived, so its request is a new attempt;
    // the two log entries below show that the client sends the receipt again after a refusal.
    for (std::size_t round = 1; round <= 2; ++round) {
        StoreEvent event(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS);
        event.data = forged;
        StoreIOS::s_mEventDispatcher()->dispatchEvent(event);
        ASSERT_TRUE(until([&] { return errors() == round; }));
    }
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(awards(), 0u);
    EXPECT_EQ(logged("user.appstore_pay").size(), 2u);
}

TEST_F(PayGatewayTest, TwoTransactionsAtOnceAreConfirmedOneAfterTheOther) {
    appStore();
    payP6();
    // Paid before anything is pumped, so both transactions are open when the deliveries start.
    payP6();
    ASSERT_TRUE(until([&] { return awards() == 2; }));
    // 1000 plus twice 200: neither purchase is lost or credited twice.
    EXPECT_EQ(coins(), 1400);
    EXPECT_TRUE(SandboxStore::unfinished().empty());
    const auto sent = logged("user.appstore_pay");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0]["params"]["order_id"].toString(), sent[1]["params"]["order_id"].toString());
}

TEST_F(PayGatewayTest, ACancelledPurchaseRemovesTheOverlay) {
    appStore();
    // The outcome has to be scripted before the purchase is made.
    SandboxStore::script({"cancel"});
    payP6();
    // "loaded" must be the last thing shown, so the overlay does not come back after the
    // cancellation.
    ASSERT_TRUE(until([&] { return !shown.empty() && shown.back() == "loaded"; }));
    EXPECT_TRUE(logged("user.appstore_pay").empty());
    EXPECT_TRUE(SandboxStore::unfinished().empty());
}

TEST_F(PayGatewayTest, AGooglePlayPurchaseIsConsumedOnlyAfterTheServersReply) {
    GlobalLocalStore::s_pf_type_curr = "qvgoogle";
    GlobalStaticConst::s_isAndroid = true;
    // SetUp's install() has put the Google Play class into the registry, so it can be looked up
    // here.
    MainConfig::classGooglePay = platform::ExtensionRegistry::lookUp(SandboxStore::GOOGLE_PLAY);
    gateway.scenario("user.google_pay", R"({"$override": true, "return_code": 5})");
    payP6();
    ASSERT_TRUE(until([&] { return errors() == 1; }));
    ASSERT_EQ(SandboxStore::unconsumed().size(), 1u);
    // Noted before the retry, because the consumed item disappears from the list and its id is
    // compared with the second request.
    const std::string item = SandboxStore::unconsumed()[0];
    std::filesystem::remove(gateway.dir() / "scenario" / "user.google_pay.json");

    // The next game entry sends it again, with the same item id, and it is consumed.
    GlobalPay::reloadInventory_googlePay();
    // Two conditions, because the item being consumed and the three bus events raised are separate
    // effects of the reply.
    ASSERT_TRUE(until([&] { return SandboxStore::unconsumed().empty() && busEvents.size() == 3; }));
    const auto sent = logged("user.google_pay");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["params"]["itemId"].toString(), item);
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(busEvents, (std::vector<std::string>{"update_shop_coin", "update_pay", "update_casion_coin"}));
}

TEST_F(PayGatewayTest, TwoGooglePlayPurchasesHandedOverAtOnceAreBothSentAndConsumed) {
    GlobalLocalStore::s_pf_type_curr = "qvgoogle";
    GlobalStaticConst::s_isAndroid = true;
    MainConfig::classGooglePay = platform::ExtensionRegistry::lookUp(SandboxStore::GOOGLE_PLAY);
    gateway.scenario("user.google_pay", R"({"$override": true, "return_code": 5})");
    payP6();
    payP6();
    // Each refused purchase reports its own error, so two errors mean that both replies have been
    // handled.
    ASSERT_TRUE(until([&] { return errors() == 2; }));
    ASSERT_EQ(SandboxStore::unconsumed().size(), 2u);
    std::filesystem::remove(gateway.dir() / "scenario" / "user.google_pay.json");
    GlobalPay::reloadInventory_googlePay();
    ASSERT_TRUE(until([&] { return SandboxStore::unconsumed().empty() && SendAndSelect::s_serviceData.empty(); }));
    // Two refused requests and two repeated ones. The coins rise by 400, not 800, as the refused
    // pair brought nothing.
    EXPECT_EQ(logged("user.google_pay").size(), 4u);
    EXPECT_EQ(coins(), 1400);
}

TEST_F(PayGatewayTest, AForgedGooglePlayPurchaseIsRefusedAndNotConsumed) {
    GlobalLocalStore::s_pf_type_curr = "qvgoogle";
    GlobalStaticConst::s_isAndroid = true;
    MainConfig::classGooglePay = platform::ExtensionRegistry::lookUp(SandboxStore::GOOGLE_PLAY);
    payP6();
    ASSERT_TRUE(until([&] { return SandboxStore::unconsumed().empty() && busEvents.size() == 3; }));
    // A genuine purchase is taken from the log, to have data with a signature that does match.
    const Value first = logged("user.google_pay")[0]["params"];
    // The same purchase data with 50 of the product: its signature no longer matches.
    std::string json = first["json"].toString();
    // Inserts text in front of the key, so {"productId":"p6"} would become
    // {"quantity":50,"productId":"p6"}: still valid JSON, but not what was signed. If the key were
    // absent, replace() would throw.
    json.replace(json.find("\"productId\""), 0, "\"quantity\":50,");
    com::pelvan::game::global::paypart::sendGooglePurchase(
        Value::newObject({{"json", json}, {"signature", first["signature"]}, {"itemId", "gp-forged"}}));
    // The refusal of the altered data is awaited first, so the repeat below is judged on its own.
    ASSERT_TRUE(until([&] { return errors() == 1; }));
    // The real one again (a repeat): answered 0, the coins stay.
    com::pelvan::game::global::paypart::sendGooglePurchase(
        Value::newObject({{"json", first["json"]}, {"signature", first["signature"]}, {"itemId", first["itemId"]}}));
    // Three requests in all: the purchase, the altered one and the repeat. The error count stays
    // at 1, so the repeat is accepted although it brings no coins.
    ASSERT_TRUE(until([&] { return logged("user.google_pay").size() == 3 && SendAndSelect::s_serviceData.empty(); }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(errors(), 1u);
}

class WebPayGatewayTest : public PayGatewayTest {
protected:
    zavtest::RecordingEngine gpu;
    std::vector<std::string> opened;

    void SetUp() override {
        PayGatewayTest::SetUp();
        // The deleter does nothing because gpu owns the engine; an ordinary shared pointer would
        // delete it a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_fullScreenWidth = 640;
        GlobalData::s_fullScreenHeight = 960;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_mStage_Engine_w = 1;
        GlobalData::s_mStage_Engine_h = 1;
        // No browser is started. The launcher notes the arguments it was given, and true reports
        // that the opener started.
        platform::DesktopOpener::setLauncher([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
        GlobalLocalStore::s_pf_type_curr = "tvun";   // the Linux build: neither phone platform
    }
    // The sheet is removed while the engine is still set, and the pointer is cleared before gpu,
    // which owns the engine, is destroyed.
    void TearDown() override {
        GlobalFunction::delWebView();
        GlobalData::s_mEngine = nullptr;
        PayGatewayTest::TearDown();
    }
    // Pays and waits for the sheet over the sandbox page.
    std::shared_ptr<platform::StageWebView> openPage() {
        // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. On
        // failure the result is null, so callers check it before use.
        payP6();
        EXPECT_TRUE(until([&] { return GlobalData::s_stageWebViewBase != nullptr; }));
        auto base = GlobalData::s_stageWebViewBase;
        return base ? base->mStageWebView : nullptr;
    }
};

TEST_F(WebPayGatewayTest, TheSandboxPageIsPaidAndReturnGameClosesItWithOneCoinCheck) {
    auto view = openPage();
    ASSERT_TRUE(view);
    const std::string page = view->location();
    ASSERT_EQ(page.rfind("http://127.0.0.1:" + std::to_string(gateway.port()) + "/sandbox/pay?order=", 0), 0u) << page;
    // The browser was given exactly one argument, the same address that the sheet holds.
    EXPECT_EQ(opened, std::vector<std::string>{page});
    // The scripted visit: the page is loaded (the order is paid), then its return_game link followed.
    const std::string body = gateway.get(page.substr(page.find("/sandbox/")));
    gateway.get(page.substr(page.find("/sandbox/")));   // loaded again: paid once
    const std::size_t href = body.find("href=\"");
    ASSERT_NE(href, std::string::npos) << body;
    // href=" is 6 characters long. Found at 10, the link starts at 16; with the closing quote at
    // 40 its length is 40 - 10 - 6 = 24.
    const std::string link = body.substr(href + 6, body.find('"', href + 6) - href - 6);
    ASSERT_NE(link.find("return_game"), std::string::npos);
    // The visit closes the sheet within the call, so the next line checks it without pumping.
    view->visit(link);
    EXPECT_EQ(GlobalData::s_stageWebViewBase, nullptr);
    ASSERT_TRUE(until([&] { return busEvents.size() == 3; }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(busEvents, (std::vector<std::string>{"update_shop_coin", "update_pay", "update_casion_coin"}));
    // Closing the sheet asks for the coins once, although the page was loaded twice and left
    // through its link.
    EXPECT_EQ(logged("user.get_coin").size(), 1u);
    EXPECT_EQ(logged("user.zfb_pay").size(), 1u);
}

TEST_F(WebPayGatewayTest, APressOnTheCloseButtonClosesTheSheetWithOneCoinCheck) {
    auto view = openPage();
    ASSERT_TRUE(view);
    // Loading the page pays the order at the gateway; the client learns of it through the coin
    // check that follows the closing.
    gateway.get(view->location().substr(view->location().find("/sandbox/")));   // paid in the browser
    // The close button sits in the bar at x 50; a press there reaches it through the native layer.
    gpu.host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, 60, 20));
    EXPECT_EQ(GlobalData::s_stageWebViewBase, nullptr);
    ASSERT_TRUE(until([&] { return busEvents.size() == 3; }));
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(logged("user.get_coin").size(), 1u);
}

TEST_F(WebPayGatewayTest, AnAnswerWithoutItsPageOrTotalIsAnErrorNotASuccess) {
    struct Case {
        const char* command;
        const char* reply;
    };
    // The page must be a non-empty string, so a number, "" and an object each fail. The total must
    // be a number at data.user.coin, so the text "830", an array for user and a coin placed
    // outside user each fail.
    for (const Case& c : {Case{"user.zfb_pay", R"({"data": 5})"}, Case{"user.zfb_pay", R"({"data": ""})"},
                          Case{"user.zfb_pay", R"({"data": {"url": "x"}})"},
                          Case{"user.get_coin", R"({"data": {"user": {"coin": "830"}}})"},
                          Case{"user.get_coin", R"({"data": {"user": [830]}})"},
                          Case{"user.get_coin", R"({"data": {"coin": 830}})"}}) {
        const std::string name = std::string(c.command) + " " + c.reply;
        std::string reply = c.reply;
        // Position 1 is just behind the opening brace: {"data": 5} becomes {"$override": true,
        // "data": 5}.
        reply.insert(1, R"("$override": true, )");
        gateway.scenario(c.command, reply);
        // Cleared for each case, since the wait below expects exactly one error and the last check
        // an empty bus.
        events.clear();
        shown.clear();
        busEvents.clear();
        if (std::string(c.command) == "user.zfb_pay") payP6();
        else GlobalPay::requestCoins(0);
        ASSERT_TRUE(until([&] { return errors() == 1 && SendAndSelect::s_serviceData.empty(); })) << name;
        for (const auto& e : events)
            if (e.type == com::pelvan::events::NetEvent::ERROR_BROADCAST) {
                // This code is set by the client, as the replies carry no return_code. The method
                // in the event tells which request failed.
                EXPECT_EQ(e.data["return_code"].toNumber(), SendAndSelect::REPLY_UNREADABLE) << name;
                EXPECT_EQ(e.data["method"].toString(), c.command) << name;
            }
        EXPECT_EQ(GlobalData::s_stageWebViewBase, nullptr) << name << ": no page opened";
        EXPECT_EQ(coins(), 1000) << name;
        EXPECT_TRUE(busEvents.empty()) << name;
        // The cases use two commands, so an answer left in place could still be served when a
        // later case sends the other one.
        std::filesystem::remove(gateway.dir() / "scenario" / (std::string(c.command) + ".json"));
        advanceMs(SendAndSelect::SPEND_GUARD_MS);   // the next order is another tap
    }
}

// The page goes to the desktop's browser, never onto the sheet: the sheet says that it opened
// there, or that it could not (no desktop, or an opener that does not start), with the page's
// address to open it elsewhere, and its close button closes it; it is never an empty sheet.
TEST_F(WebPayGatewayTest, TheSheetSaysWhetherThePageOpenedInTheBrowserAndItsCloseClosesIt) {
    // In the last case the launcher would succeed, which shows that a missing desktop alone is
    // enough for the second message.
    const struct {
        const char* name;
        bool desktop;
        bool starts;
        int line;
    } cases[] = {
        {"opened", true, true, 99701},
        {"the opener does not start", true, false, 99702},
        {"no desktop", false, true, 99702},
    };
    const std::string openedLine = GlobalLanguageStr::getLanguageStr(Value(99701));
    // Without these two checks a missing language table could make both messages equal, and the
    // comparison below would prove nothing.
    ASSERT_FALSE(openedLine.empty());
    ASSERT_NE(openedLine, GlobalLanguageStr::getLanguageStr(Value(99702)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DesktopOpener::setDesktopAvailable(c.desktop);
        // Replaces the launcher from SetUp, so opened stays empty in this test.
        platform::DesktopOpener::setLauncher([&](const std::string&, const std::vector<std::string>&) { return c.starts; });
        const auto view = openPage();
        ASSERT_TRUE(view);
        const std::string address = view->location();
        const auto stage = gpu.engine->nativeStage()->stageRootPointer();
        const auto sheet = std::dynamic_pointer_cast<platform::display::Sprite>(
            stage->getChildByName(GlobalFunction::WEB_SHEET_NAME));
        ASSERT_TRUE(sheet);
        // Collects the text of every field on the sheet. Comparing with a list of one also proves
        // that the sheet has no second field.
        std::vector<std::string> lines;
        for (int i = 0; i < sheet->numChildren(); ++i)
            if (const auto field = std::dynamic_pointer_cast<platform::text::TextField>(sheet->getChildAt(i)))
                lines.push_back(field->text());
        // With the page's address beneath, to open it elsewhere where no browser came up (the
        // field keeps a line break as "\r").
        EXPECT_EQ(lines, std::vector<std::string>{GlobalLanguageStr::getLanguageStr(Value(c.line)) + "\r" +
                                                  GlobalLanguageStr::getLanguageStr(Value(99703), address)});
        EXPECT_NE(lines[0].find("/sandbox/pay?order="), std::string::npos) << lines[0];
        // The close button in the bar at x 50, through the native layer: the sheet and the page go.
        gpu.host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, 60, 20));
        EXPECT_EQ(GlobalData::s_stageWebViewBase, nullptr);
        EXPECT_EQ(stage->getChildByName(GlobalFunction::WEB_SHEET_NAME), nullptr);
        // Closing starts a request; it has to be done before the next case pays, or the two would
        // overlap.
        ASSERT_TRUE(until([&] { return SendAndSelect::s_serviceData.empty(); }));
        advanceMs(SendAndSelect::SPEND_GUARD_MS);   // the next case is another tap
    }
    // The last launcher refers to this test's own table, so it is dropped before the table goes
    // out of scope.
    platform::DesktopOpener::resetForTests();
}

TEST_F(WebPayGatewayTest, OnlyTheDebugBuildPaysThroughTheLocalTestPayment) {
    gateway.scenario("user.local_pay_test", R"({"data": null})");
    // Makes the test follow its own build: each build type runs one branch and leaves the other to
    // the other build.
    MainConfig::s_isWindows = MainConfig::isDebugBuild();   // what start-up sets on the desktop
    if (MainConfig::s_isWindows) {
        payP6();
        // The local payment is followed by a coin check, and once that is answered both requests
        // are in the log.
        ASSERT_TRUE(until([&] { return logged("user.get_coin").size() == 1 && SendAndSelect::s_serviceData.empty(); }));
        EXPECT_EQ(logged("user.local_pay_test").size(), 1u);
    } else {
        // A release build takes the page: "user.local_pay_test" never leaves.
        openPage();
        EXPECT_TRUE(logged("user.local_pay_test").empty());
        EXPECT_EQ(logged("user.zfb_pay").size(), 1u);
    }
}

}  // namespace
