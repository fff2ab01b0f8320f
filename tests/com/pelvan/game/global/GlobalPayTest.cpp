// GlobalPay against a recording channel SDK and the dispatcher's fake transport: the purchase
// context's order ids and prices, every channel's call and which answers run the coin check, the
// forwarder afterwards, the Korean stores' confirmations, and the coin check's record update.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ChannelFixture.h"
#include "com/pelvan/extensions/ChannelKeys.h"
#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PayShowsView.h"
#include "com/pelvan/game/global/PurchaseContext.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/Xml.h"

namespace {

using com::pelvan::extensions::ChannelKeys;
using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::GlobalPay;
using com::pelvan::game::global::PurchaseContext;
using com::pelvan::global::GlobalStaticConst;
using platform::Value;
using zavtest::RecordingSdk;

Value json(const std::string& text) { return platform::Json::parse(text); }

// Fixture for the payment tests. The payment code reads its channel, keys, player record and
// extensions from static state, so SetUp fills that state, channel() switches it and TearDown
// clears it. The view's calls, the bus events and the SDK calls are collected as plain strings,
// which lets a test compare whole sequences at once.
class GlobalPayTest : public testing_net::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        // The clock stands still here, so each repeated order is a tap of its own: the spending
        // guard's window is timed by its own tests.
        SendAndSelect::setSpendGuardForTests(0);
        std::string table;
        // Comparing two getLanguageStr results would pass even with no table loaded, so the
        // switched-off test also pins text 90060 literally and fails if this document is not
        // found.
        if (com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table))
            GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
        // These values reappear literally in the expected SDK calls. "TS1", for example, turns up
        // in T store's parameter text, and the text "33" reaches tvuc's SDK as the integer
        // argument i:33.
        ChannelKeys keys;
        keys.keys = {{"appId", "4471"}, {"paymentKey", "K32"}, {"bundleId", "com.example.zav"}, {"serverId", "33"},
                     {"ktAppId", "KT000001"}, {"tstoreAppId", "TS1"}, {"naverKey", "NK22"}, {"naverSecret", "NS10"}};
        ChannelKeys::configure(keys);
        // Coin 500 is the baseline for the file: a reply carrying 500 is not higher, so tests use
        // it to complete a coin check without changing the record. Uid, name and level appear in
        // the expected order ids and calls.
        GlobalData::s_userData(json(R"({"uid": "u42", "name": "Hero", "lv": 12, "coin": 500, "gold": 10,
                                        "avatars": {"a1": {}, "a2": {}}})"));
        GlobalData::s_mServiceID = "7";
        // Tests rely on positions in these rows. Element 0 is the price sent to the SDKs, elements
        // 4 to 6 are the product names handed to KT, T store and Naver, and element 7 is what a
        // Google Play reply is matched against. The first two numbers of p30 differ (30 and 20),
        // so reading the wrong one shows up.
        GlobalData::s_mConfig_pay = json(R"({"p6": [6, 6, 0, 0, "kt6", "ts6", "nv6", "gp6"],
                                            "p30": [30, 20, 0, 0, "kt30", "ts30", "nv30", "gp30"]})");
        // The view hooks append to one list with a prefix per kind. An exact comparison of `shown`
        // therefore also asserts that no other dialog and no loading indicator appeared.
        payView.popErrorShown = [this](const std::string& m) { shown.push_back("error:" + m); };
        payView.popAwardShown = [this](const std::string& t, const std::string& m, const Value& item) {
            shown.push_back("award:" + t + ":" + m + ":" + platform::ToString(item));
        };
        payView.showRewardShown = [this](const Value& list) { shown.push_back("reward:" + std::to_string(list.length())); };
        payView.tipsShown = [this](const std::string& t, const std::string& m, const std::string& b,
                                   std::function<void()> cb) {
            shown.push_back("tips:" + t + "|" + m + "|" + b);
            // The dialog's callback is kept, not run, so showing a tip has no further effect by
            // itself.
            tipCallback = std::move(cb);
        };
        payView.loadingShown = [this](bool on) { shown.push_back(on ? "loading" : "loaded"); };
        // `type` is copied into each listener as a pointer. It stays valid after the loop because
        // string literals live as long as the program.
        for (const char* type : {"update_shop_coin", "update_pay", "update_casion_coin"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this, type] { busEvents.push_back(type); }));
    }
    void TearDown() override {
        // A purchase still waiting keeps its handlers on the SDK, and they hold the SDK through
        // their context: the recording SDKs let go of them with the test.
        for (const auto& made : mades) {
            made->clearEventListeners();
            made->lastArgs.clear();   // callbacks handed to the SDK hold their context too
            // The tvuc test puts the SDK's own self() among its return values, so this map can
            // refer back to its owner and has to be emptied as well.
            made->returns.clear();
        }
        mades.clear();
        // Static state outlives the fixture object, so whatever a test configured here would
        // otherwise be seen by the next one. The base class is torn down last, the reverse of
        // SetUp.
        GlobalPay::resetForTests();
        EventDispatcherExt::resetForTests();
        ChannelKeys::resetForTests();
        GlobalLanguageStr::resetForTests();
        // The tvpp test registers factories that capture shared pointers to its event classes.
        // Resetting the registry releases those captures.
        platform::ExtensionRegistry::resetForTests();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_userid.clear();
        GlobalLocalStore::s_pf_token_curr.clear();
        DispatcherTest::TearDown();
    }

    // Makes `code` the current channel on the given system with a new SDK as main extension. An
    // `os` other than "iOS" or "Android" leaves both flags false. It empties the SDK log but not
    // `transport->calls`, `shown` or the forwarder, which a test clears itself. Constants, return
    // values and the other extension slots belong to the new SDK, so they must be set after this
    // call.
    std::shared_ptr<RecordingSdk> channel(const std::string& code, const std::string& os) {
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalStaticConst::s_isIOS = os == "iOS";
        GlobalStaticConst::s_isAndroid = os == "Android";
        log->clear();
        sdk = std::make_shared<RecordingSdk>("Sdk", log);
        // Tests switch channels several times and `sdk` only points to the latest, so the earlier
        // ones are kept here for TearDown to clear.
        mades.push_back(sdk);
        MainConfig::classMainExtension = sdk->self();
        return sdk;
    }
    void payP6() { GlobalPay::pay("p6", GlobalData::s_mConfig_pay["p6"]); }
    // Method names in the order the requests went out. Comparing the full list checks the order
    // and also that nothing extra was sent.
    std::vector<std::string> sent() const {
        std::vector<std::string> methods;
        for (const auto& call : transport->calls) methods.push_back(call.envelope["method"].toString());
        return methods;
    }
    // Counts checks that were really sent since `transport->calls` was last cleared. A check held
    // behind a pending one is not included until that one is answered.
    int coinChecks() const {
        const auto methods = sent();
        return int(std::count(methods.begin(), methods.end(), "user.get_coin"));
    }
    // The first logged SDK call whose method is `method` (its whole entry), "" when none.
    std::string callOf(const std::string& method) const {
        // The colon and the bracket make the match exact: "pay" finds "Sdk:pay(" but not
        // "Sdk:callPay(". As the first hit wins, the log must be cleared before looking for a
        // later call of the same method.
        for (const std::string& entry : *log)
            if (entry.find(":" + method + "(") != std::string::npos) return entry;
        return {};
    }

    // Shared by pointer because each recording SDK, including the tvpp event classes, writes to
    // this same log.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<RecordingSdk> sdk;
    std::vector<std::shared_ptr<RecordingSdk>> mades;   // every SDK of the test, cleared at its end
    std::vector<std::string> shown;
    testing_pay::PayShowsView<> payView;
    std::vector<std::string> busEvents;
    std::function<void()> tipCallback;
};

// The clock of DispatcherTest is 1700000000000 ms: T10 is its second to eleventh digit.
TEST_F(GlobalPayTest, TheContextBuildsItsOrderIdsAndPricesFromTheClockAndTheRow) {
    // The time ends in 123 so that the two id forms can be told apart. The standard ids take
    // digits two to eleven, 7000000001, which drops the last two digits and so changes once per
    // 100 ms. The 91 form carries all thirteen digits. The closing 7 is the service id from SetUp.
    const auto ctx = PurchaseContext::make("p6", GlobalData::s_mConfig_pay["p6"], 1700000000123.0);
    EXPECT_EQ(ctx->_dateStr, "1700000000123");
    EXPECT_EQ(ctx->_orderID, "u42|7000000001|7");
    EXPECT_EQ(ctx->_orderID__, "u42_7000000001_7");
    EXPECT_EQ(ctx->orderId91(), "u42_1700000000123_7");
    EXPECT_EQ(ctx->orderText(), "u42|7000000001|7|p6");
    EXPECT_EQ(ctx->_pName, "66Coins");
    EXPECT_EQ(ctx->_awardCoin, 66);
    EXPECT_EQ(ctx->_priceOld, 6);
    // The price is held twice: 6 as the row gives it and 600, a hundred times that, which qihoo
    // and tvbd pass to their SDKs.
    EXPECT_EQ(ctx->_price, 600);
    // A new context starts at -1001, a code with which the coin check does not apply a reply.
    // checkCoin() turns it into 0 before sending it as error_code, so reaching that call is what
    // marks the purchase as answered.
    EXPECT_EQ(ctx->_reCode, -1001);
    ctx->_orderID = ctx->orderId91();   // the 91 channels replace it; the order text keeps the standard id
    EXPECT_EQ(ctx->orderText(), "u42|7000000001|7|p6");
    ctx->checkCoin();
    EXPECT_EQ(ctx->_reCode, 0);
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(transport->calls[0].envelope["params"]["error_code"].toInt32(), 0);
}

TEST_F(GlobalPayTest, WithPaymentSwitchedOffTheNoPayDialogIsTheOnlyEffect) {
    // The four codes cover different routes, among them tvun, which otherwise asks the server for
    // a page. That is why the requests are checked for emptiness as well as the SDK log.
    for (const char* code : {"tvios", "tv91", "tvun", "qvgoogle"}) {
        shown.clear();
        channel(code, std::string(code) == "tvios" ? "iOS" : "Android");
        MainConfig::s_canPay = false;
        payP6();
        EXPECT_EQ(shown, std::vector<std::string>{"error:" + GlobalLanguageStr::getLanguageStr(Value(90060))}) << code;
        EXPECT_TRUE(transport->calls.empty()) << code;
        EXPECT_TRUE(log->empty()) << code;
        // No handler may be left in the forwarder, or a later unrelated extension event would be
        // taken for an answer to a purchase that never started.
        EXPECT_FALSE(EventDispatcherExt::s_callBack) << code;
    }
    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(Value(90060)), "Purchases are not available right now.");
}

// The route by which an answer gets back to the purchase: through EventDispatcherExt's single
// handler, as a status event on the SDK, as an event named by one of the SDK's constants, or by
// calling the function that was passed to the SDK.
enum class Via { Forwarder, Status, Listener, Callback };
// One answer from the store. `checks` is a running total, so 1 followed by 1 means the second
// answer had no effect, while 1 followed by 2 means it caused another check.
struct Answer {
    std::string code;
    std::string level;
    int checks;   // coin checks after this answer, counted from the purchase
};
// One channel's expectations. In `call`, the letter before a value tells its kind, so a price
// passed as a number (i:6 for tv91) differs from one passed as text (s:6 for tvppw).
struct ChannelRow {
    const char* code;
    const char* os;
    // Compared as a prefix. A row that ends with the closing bracket fixes the whole argument
    // list, while tvxm's stops at "o:" and checks just that an object is passed first.
    std::string call;     // the SDK call, as the recording SDK logs it (its start)
    Via via;
    std::vector<Answer> answers;
    // State of the forwarder after the row's last answer. Set and Standing are tested alike, as a
    // handler still being there. Rows that do not answer through the forwarder expect Empty, since
    // their purchase should never have put a handler in it.
    enum { Empty, Set, Standing } forwarderAfter;
};

// Order text for p6 at the fixture's clock of 1700000000000: uid, digits two to eleven of the
// time, service id and product id. tvdx expects the same parts joined by underscores.
const std::string OT = "u42|7000000000|7|p6";

TEST_F(GlobalPayTest, EachChannelCallsItsSdkAndRunsTheCoinCheckOnTheAnswersThatCount) {
    // The answers show which channels filter. tv91 ignores "other" and checks on its own code,
    // tvbd checks on whatever arrives, and vqmad looks at the level, where 1000 counts and 1001
    // does not. tvky gets the same answer twice and must check once; tvjf gets its answer twice
    // and checks twice.
    const std::vector<ChannelRow> rows = {
        {"tv91", "Android", "Sdk:ndUniPayAsyn(s:u42_1700000000000_7,s:p6,s:66Coins,i:6,i:6,i:1,s:)", Via::Forwarder,
         {{"other", "", 0}, {"NdUniPayAsynFunction", "", 1}}, ChannelRow::Empty},
        {"tv91ios", "iOS", "Sdk:NdUniPayAsyn(s:u42_1700000000000_7,s:p6,s:66Coins,i:6,i:6,i:1,s:tv91ios)",
         Via::Forwarder, {{"other", "", 0}, {"kNdCPBuyResultNotification", "", 1}}, ChannelRow::Set},
        {"qihoo", "Android", "Sdk:callPay(s:tok,s:360id,s:600,s:10,s:66Coins,s:p6,s:Hero,s:u42,s:u42|7000000000|7,s:7)",
         Via::Forwarder, {{"pay", "ok::{\"order\":1}", 1}}, ChannelRow::Empty},
        {"tvppw", "Android", ("Sdk:tvPay(s:66Coins,s:" + OT + ",i:1,s:p6,s:66Coins,s:6)"), Via::Forwarder,
         {{"PayFailed", "", 0}, {"PaySuccess", "", 1}}, ChannelRow::Empty},
        {"tvwdj", "Android", ("Sdk:tvPay(s:66Coins,s:" + OT + ",i:1,s:p6,s:66Coins,s:6)"), Via::Forwarder,
         {{"PaySuccess", "", 1}}, ChannelRow::Empty},
        {"tvxm", "Android", "Sdk:XiaomiPay(o:", Via::Forwarder, {{"anything", "", 1}}, ChannelRow::Empty},
        {"tvaz", "Android", ("Sdk:AZPay(i:0,i:6,s:金磚,s:" + OT + ")"), Via::Forwarder, {{"x", "", 1}},
         ChannelRow::Empty},
        {"tvbd", "Android", ("Sdk:BFBPay(s:http://c.example/tvbd_notify/,i:1,s:" + OT + ",i:600,s:" + OT + ")"),
         Via::Forwarder, {{"x", "", 1}, {"y", "", 2}}, ChannelRow::Set},
        {"tvdk", "Android", ("Sdk:DKUnitPay(i:10,s:金磚,s:" + OT + ",i:6,s:none)"), Via::Forwarder,
         {{"other", "", 0}, {"DKCode", "", 1}}, ChannelRow::Standing},
        {"tv37w", "Android", ("Sdk:FgwanPay(i:6,s:" + OT + ",s:S7)"), Via::Forwarder,
         {{"other", "", 0}, {"pay_result", "", 1}}, ChannelRow::Empty},
        {"tvjf", "Android", ("Sdk:GFanPay(s:66Coins,s:66Coins,n:60,s:" + OT + ")"), Via::Forwarder,
         {{"GFanPay", "", 1}, {"GFanPay", "", 2}}, ChannelRow::Set},
        {"tvdx", "Android", "Sdk:paySms(i:6,s:u42_7000000000_7_p6)", Via::Status,
         {{"Pay_Fail", "", 0}, {"Pay_Success", "", 1}, {"again", "", 1}}, ChannelRow::Empty},
        {"tvky", "iOS", ("Sdk:setValue(s:" + OT + ",s:6,s:4471,s:,s:66Coins,s:K32,s:com.example.zav,f)"),
         Via::Status, {{"closePayCallback", "", 1}, {"closePayCallback", "", 1}}, ChannelRow::Empty},
        {"vqmad", "Android", ("Sdk:tovrGooglePlay(f,s:pfu,s:" + OT + ",s:7,s:kt6,s:0.99USD,s:60Gold,i:12,s:Hero,s:)"),
         Via::Callback, {{"x", "1001", 0}, {"x", "1000", 1}}, ChannelRow::Empty},
        {"pzios", "iOS", "Sdk:tovrBuy(s:p6,s:pfu,s:u42,s:7,s:0,s:,s:p6)", Via::Listener, {{"", "", 1}, {"", "", 1}},
         ChannelRow::Empty},
        {"vqmios", "iOS", ("Sdk:tovrBuy(s:p6,s:pfu,s:" + OT + ",s:7,s:Hero,i:12,s:)"), Via::Listener,
         {{"", "", 1}}, ChannelRow::Empty},
    };
    for (const ChannelRow& row : rows) {
        SCOPED_TRACE(row.code);
        // Emptying the requests lets coinChecks() and the `answered` index both start at zero for
        // this row.
        transport->calls.clear();
        log->clear();
        // tvjf leaves its handler in the forwarder and the next row, tvdx, expects it empty, so
        // the leftover has to go before each purchase.
        EventDispatcherExt::s_callBack = nullptr;
        channel(row.code, row.os);
        MainConfig::s_SERVER_ADDRESS = "http://c.example";
        GlobalLocalStore::s_pf_token_curr = "tok";
        GlobalLocalStore::s_pf_userid = "pfu";
        GlobalData::s_pfUserInfo = json(R"({"id": "360id"})");
        // Constants must be in place before payP6(): qihoo's answer code is matched against
        // QH360_FUNCTION_PAY, and the Listener rows are answered under the event name "buy_state"
        // set here.
        sdk->constants["QH360_FUNCTION_PAY"] = Value("pay");
        sdk->constants["TOVRSDK_BUY_STATE"] = Value("buy_state");
        if (std::string(row.code) == "tvdx") MainConfig::class_dianxin_event = sdk->self();
        MainConfig::classIOS_pz_event = sdk->self();
        MainConfig::classIOS_vqm_evt = sdk->self();
        payP6();
        // Cuts the method name out of the expected call. For "Sdk:paySms(..." the bracket is at
        // index 10, so six characters are taken from index 4, giving "paySms". If no such call was
        // logged, callOf() returns "" and the comparison below fails.
        const std::string call = callOf(row.call.substr(4, row.call.find('(') - 4));
        EXPECT_EQ(call.substr(0, row.call.size()), row.call);
        // Starting a purchase must not ask for coins; that waits for the store's answer.
        EXPECT_EQ(coinChecks(), 0);
        // Index of the first request not yet answered. It lives outside the answer loop so that
        // each request gets exactly one reply across all answers of the row.
        std::size_t answered = 0;
        for (const Answer& a : row.answers) {
            switch (row.via) {
                case Via::Forwarder:
                    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", a.code, a.level, {}, {}});
                    break;
                case Via::Status: sdk->status(a.code, a.level); break;
                case Via::Listener: sdk->send("buy_state", "", ""); break;
                case Via::Callback: {
                    ASSERT_FALSE(sdk->lastArgs.empty());
                    // vqmad's SDK receives its callback as the first argument (the "f" that opens
                    // the expected call), so it is taken from the most recent recorded call and
                    // invoked with code and level, as the store would do.
                    auto cb = sdk->lastArgs.back()[0].refAs<platform::ExtensionCallback>();
                    ASSERT_NE(cb, nullptr);
                    (*cb)({Value(a.code), Value(a.level)});
                    break;
                }
            }
            // Each check is answered, so a later one is not held behind it.
            for (; answered < transport->calls.size(); ++answered) answer(answered, 0, json(R"({"user": {"coin": 500}})"));
            EXPECT_EQ(coinChecks(), a.checks) << a.code << " " << a.level;
        }
        switch (row.forwarderAfter) {
            case ChannelRow::Empty: EXPECT_FALSE(EventDispatcherExt::s_callBack); break;
            case ChannelRow::Set: EXPECT_TRUE(EventDispatcherExt::s_callBack); break;
            case ChannelRow::Standing: EXPECT_TRUE(EventDispatcherExt::s_callBack); break;
        }
    }
    // vqmios logs what kind of event came, nothing of what it carries.
    EXPECT_EQ(callOf("tovrDebugLog"), "Sdk:tovrDebugLog(s:TovrSDKEvent.TOVRSDK_BUY_STATE:buy_state)");
}

TEST_F(GlobalPayTest, ChannelEdgeCases) {
    // A second purchase through the forwarder takes it: one answer, one check.
    channel("tv91", "Android");
    payP6();
    // Sent while p6 is still unanswered, so the forwarder's single slot passes from the first
    // purchase to this one.
    GlobalPay::pay("p30", GlobalData::s_mConfig_pay["p30"]);
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "NdUniPayAsynFunction", "", {}, {}});
    EXPECT_EQ(coinChecks(), 1);

    // qihoo: a level without "::", or whose second part is missing or holds "null": no check; a
    // level whose second part is clean checks; another answer code does not. The forwarder empties
    // on every answer.
    const std::vector<std::pair<std::string, int>> levels = {
        {"no separator", 0}, {"a::null", 0}, {"a::", 0}, {"a::{\"id\":null}", 0}, {"a::{}::null", 1}, {"a::{}", 1}};
    for (const auto& [level, checks] : levels) {
        // Completes what the previous round left pending, starting with the tv91 check from above;
        // otherwise a new check would be held back and not counted. It has to come before the
        // clear, because answer() addresses requests by their index in the list.
        for (std::size_t i = 0; i < transport->calls.size(); ++i)
            if (SendAndSelect::s_serviceData.size()) answer(i, 0, json(R"({"user": {"coin": 500}})"));
        transport->calls.clear();
        channel("qihoo", "Android");
        // channel() has just built a new SDK without constants, so this one is set again in each
        // round.
        sdk->constants["QH360_FUNCTION_PAY"] = Value("pay");
        payP6();
        EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "pay", level, {}, {}});
        EXPECT_EQ(coinChecks(), checks) << level;
        EXPECT_FALSE(EventDispatcherExt::s_callBack) << level;
    }
    // The last level, "a::{}", did send a check. Answering it leaves nothing pending for the
    // purchase that follows.
    answer(0, 0, json(R"({"user": {"coin": 500}})"));
    payP6();
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "login", "a::{}", {}, {}});
    EXPECT_FALSE(EventDispatcherExt::s_callBack);
    transport->calls.clear();
    EXPECT_EQ(coinChecks(), 0);

    // A code missing from the table: the App Store on iOS (no bridge here: refused), nothing on Android.
    transport->calls.clear();
    shown.clear();
    // transport, log and `shown` together prove that an unknown Android channel has no effect,
    // whereas the iOS case below still reports its refusal to the player.
    channel("qq", "Android");
    payP6();
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(transport->calls.empty());
    channel("local", "iOS");
    payP6();
    EXPECT_EQ(shown, std::vector<std::string>{"error:" + GlobalLanguageStr::getLanguageStr(Value(90060))});
    // Android without the main extension: nothing.
    channel("tv91", "Android");
    // Must follow channel(), which installs a main extension.
    MainConfig::classMainExtension = Value();
    payP6();
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(GlobalPayTest, TheUcAndPpChannelsAndThePublisherStores) {
    // tvuc: every answer checks; the pay callback type also empties the forwarder.
    channel("tvuc", "Android");
    // The payment code fetches its constants through calls on the SDK. Returning the SDK itself
    // lets the `constants` map below serve those lookups.
    sdk->returns["getConstants"] = sdk->self();
    sdk->returns["getStatusCode"] = sdk->self();
    sdk->constants["CALLBACKTYE_Pay"] = Value("payType");
    payP6();
    EXPECT_EQ(callOf("pay"), "Sdk:pay(b:false,i:6,i:33,s:u42,s:Hero,s:12,s:" + OT + ")");
    // This channel's answer is carried in the event's data as JSON; code and level stay empty.
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "", "", {}, json(R"({"callbackType": "other"})")});
    EXPECT_EQ(coinChecks(), 1);
    EXPECT_TRUE(EventDispatcherExt::s_callBack);
    // Without this reply the next check would wait behind the first and the count would stay at 1.
    answer(0, 0, json(R"({"user": {"coin": 500}})"));
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "", "", {}, json(R"({"callbackType": "payType"})")});
    EXPECT_EQ(coinChecks(), 2);
    EXPECT_FALSE(EventDispatcherExt::s_callBack);

    // tvpp: three event kinds from their classes; any one removes all three.
    answer(transport->calls.size() - 1, 0, json(R"({"user": {"coin": 500}})"));
    transport->calls.clear();
    channel("tvpp", "iOS");
    // Pairs each event class with the constant that holds its event name. The purchase looks the
    // classes up by name in the extension registry, so they are registered before payP6().
    const std::pair<const char*, const char*> kinds[] = {{"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT"},
                                                         {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT"},
                                                         {"ppEvents::PPPayEvent", "PP_PAY_EVENT"}};
    for (const auto& [name, constant] : kinds) {
        auto cls = std::make_shared<RecordingSdk>(name, log);
        mades.push_back(cls);
        cls->constants[constant] = Value(std::string("pp.") + constant);
        // The factory captures `cls` by value, so the registry keeps the object alive after this
        // loop iteration ends.
        platform::ExtensionRegistry::registerClass(name, [cls] { return cls; });
    }
    payP6();
    EXPECT_EQ(callOf("exchangeGoods"), "Sdk:exchangeGoods(i:6,s:" + OT + ",s:66Coins,s:0,i:0)");
    EXPECT_TRUE(sdk->hasEventListener("pp.PP_PAY_EVENT"));
    // Closing the web view is enough to trigger the check; the pay event itself never comes here.
    // The other two listeners must then go too, or a later close event would count as another
    // answer.
    sdk->send("pp.PP_CLOSEWEBVIEW_EVENT", "", "");
    EXPECT_EQ(coinChecks(), 1);
    for (const auto& [name, constant] : kinds) EXPECT_FALSE(sdk->hasEventListener(std::string("pp.") + constant));

    // hobios: the publisher's store; its answer asks for the coins once.
    answer(transport->calls.size() - 1, 0, json(R"({"user": {"coin": 500}})"));
    transport->calls.clear();
    channel("hobios", "iOS");
    // payByOther() uses separate slots for the store object and for the source of its events; both
    // point to the same recording SDK here.
    MainConfig::classIOS_tw_obj = sdk->self();
    MainConfig::classIOS_tw_event = sdk->self();
    sdk->constants["STORE_CALLBACK"] = Value("tw.store");
    GlobalPay::payByOther();
    EXPECT_EQ(callOf("showStore"), "Sdk:showStore()");
    sdk->send("tw.store", "", "");
    sdk->send("tw.store", "", "");
    EXPECT_EQ(coinChecks(), 1);

    // hobad: the channel's records as JSON and the player's name; one ask for the coins.
    answer(transport->calls.size() - 1, 0, json(R"({"user": {"coin": 500}})"));
    transport->calls.clear();
    channel("hobad", "Android");
    // The Android channel listens on the same slot as hobios, but for PAY_CALLBACK where hobios
    // uses STORE_CALLBACK.
    MainConfig::classIOS_tw_event = sdk->self();
    sdk->constants["PAY_CALLBACK"] = Value("tw.pay");
    GlobalLocalStore::s_pf_userObj = json(R"({"u": 1})");
    GlobalLocalStore::s_pf_serverObj = json(R"({"s": 2})");
    GlobalPay::payByOther();
    // The records are serialised again, not passed as written: {"u": 1} goes in and {"u":1},
    // without the space, comes out.
    EXPECT_EQ(callOf("tovraskAsPay"), R"(Sdk:tovraskAsPay(s:{"u":1},s:{"s":2},s:Hero))");
    sdk->send("tw.pay", "", "");
    sdk->send("tw.pay", "", "");
    EXPECT_EQ(coinChecks(), 1);
    // TearDown does not touch these two records, so the test puts them back itself.
    GlobalLocalStore::s_pf_userObj = nullptr;
    GlobalLocalStore::s_pf_serverObj = nullptr;
}

TEST_F(GlobalPayTest, GooglePlaysReplyConsumesItsItemReportsTheRowsPriceAndAsksForTheCoins) {
    channel("qvgoogle", "Android");
    MainConfig::classGooglePay = sdk->self();
    MainConfig::classAppsflyer = sdk->self();
    // The reply's "json" field is text that contains JSON, so it has to be parsed a second time.
    // Its productId "gp30" matches element 7 of the p30 row, and that row's element 0 is reported
    // as the text "30". The item id goes to the consume call separately.
    GlobalPay::re_google_pay(json(R"({"params": {"itemId": "it-1", "json": "{\"productId\": \"gp30\"}"}})"));
    EXPECT_EQ(callOf("consumeSpell"), "Sdk:consumeSpell(s:it-1)");
    EXPECT_EQ(callOf("sendTrackingWithEvent"), "Sdk:sendTrackingWithEvent(s:purchase,s:30)");
    EXPECT_EQ(coinChecks(), 1);
    // A product no row carries: nothing reported, the coins still asked for.
    log->clear();
    answer(0, 0, json(R"({"user": {"coin": 500}})"));
    GlobalPay::re_google_pay(json(R"({"params": {"itemId": "it-2", "json": "{\"productId\": \"none\"}"}})"));
    // Meaningful because the log was emptied before this reply; otherwise callOf() would still
    // find the first tracking call.
    EXPECT_EQ(callOf("sendTrackingWithEvent"), "");
    EXPECT_EQ(coinChecks(), 2);
}

TEST_F(GlobalPayTest, TheDesktopDebugBuildPaysThroughTheLocalTestPaymentOnEveryChannel) {
    // What a debug build's start-up sets on the desktop (MainQZAV: s_isWindows = isDebugBuild()).
    MainConfig::s_isWindows = true;
    // On iOS this channel would normally go to a store. With the desktop flag set, the system
    // flags and the channel code no longer decide, as the empty SDK log below shows.
    channel("tvios", "iOS");
    payP6();
    ASSERT_EQ(sent(), std::vector<std::string>{"user.local_pay_test"});
    EXPECT_EQ(transport->calls[0].envelope["params"]["pid"].toString(), "p6");
    EXPECT_TRUE(log->empty());
    // A null body is enough: the status 0 alone marks the test payment as accepted and leads on to
    // the coin check.
    answer(0, 0, Value::null());
    ASSERT_EQ(sent(), (std::vector<std::string>{"user.local_pay_test", "user.get_coin"}));
    EXPECT_EQ(transport->calls[1].envelope["params"]["error_code"].toInt32(), 0);
    // Completes the check so that the count after the refused payment is not blurred by one still
    // pending.
    answer(1, 0, json(R"({"user": {"coin": 500}})"));
    // Refused: no coin check.
    payP6();
    // Asserted before use, because the reply below addresses the third request by index 2.
    ASSERT_EQ(transport->calls.size(), 3u);
    answer(2, 3);
    EXPECT_EQ(coinChecks(), 1);
    // The fixture's TearDown does not reset this flag, and leaving it set would send later
    // purchases down the desktop route.
    MainConfig::s_isWindows = false;
}

TEST_F(GlobalPayTest, ThePageChannelsAskForThePageAddress) {
    // tvun appears twice on purpose: "Linux" leaves both system flags false, and the channel must
    // still ask for the page there.
    for (const auto& [code, os] : std::vector<std::pair<const char*, const char*>>{
             {"tvun", "iOS"}, {"wexun", "iOS"}, {"tvjsun", "iOS"}, {"tvad", "Android"}, {"kftx", "Android"}, {"tvun", "Linux"}}) {
        transport->calls.clear();
        channel(code, os);
        payP6();
        ASSERT_EQ(sent(), std::vector<std::string>{"user.zfb_pay"}) << code << " " << os;
        EXPECT_EQ(transport->calls[0].envelope["params"]["pid"].toString(), "p6");
        answer(0, 3);   // refused: no page, no check
    }
}

TEST_F(GlobalPayTest, TheKoreanStoresPassTheirOrderAndConfirmTheRecord) {
    // T store: one parameter text, the parts joined as they stand.
    channel("qvtstore", "Android");
    MainConfig::classQV_tstore = sdk->self();
    payP6();
    EXPECT_EQ(callOf("doOrder"), "Sdk:doOrder(s:appid=TS1&product_id=ts6&product_name=CP&tid=" + OT + "&bpinfo=" + OT + ")");
    // An answer that cannot be parsed has no transaction to confirm, so nothing may go to the
    // server.
    sdk->status("ok", "not json");
    EXPECT_TRUE(transport->calls.empty());
    payP6();
    sdk->status("ok", R"({"result": {"txid": "tx1", "receipt": "rc1"}})");
    // Two purchases were started on this SDK, yet exactly one confirmation may go out.
    ASSERT_EQ(sent(), std::vector<std::string>{"user.tstore_pay"});
    const Value& params = transport->calls[0].envelope["params"];
    EXPECT_EQ(params["txid"].toString() + "," + params["receipt"].toString() + "," + params["pid"].toString(), "tx1,rc1,p6");
    // The coin check follows the server's acceptance of the receipt, not the store's answer, so it
    // appears only after this reply.
    answer(0);
    EXPECT_EQ(coinChecks(), 1);

    // KT: "PayFailed" removes the listener and sends nothing; a later answer reaches nobody.
    transport->calls.clear();
    channel("qvkt", "Android");
    MainConfig::classQV_kt = sdk->self();
    payP6();
    EXPECT_EQ(callOf("doOrder"), "Sdk:doOrder(s:KT000001,s:kt6)");
    sdk->status("PayFailed", "");
    // This would be a valid receipt if anyone were still listening, so it shows that the failure
    // really ended the purchase.
    sdk->status("ok", "receipt");
    EXPECT_TRUE(transport->calls.empty());

    // Naver: "PayFailed" shows the store's message.
    channel("qvnaver", "Android");
    MainConfig::classQV_naver = sdk->self();
    payP6();
    EXPECT_EQ(callOf("doOrder"), "Sdk:doOrder(s:NK22,s:NS10,s:nv6,i:6,s:" + OT + ")");
    sdk->status("PayFailed", "카드 오류");
    // The middle part is the store's own message, passed on unchanged. `shown` was not cleared in
    // this test, so the comparison also proves that the T store and KT steps displayed nothing.
    EXPECT_EQ(shown, std::vector<std::string>{"tips:결제하기|카드 오류|확인"});
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(GlobalPayTest, TheCoinCheckAppliesOnlyAHigherCountOfACleanReply) {
    struct Case {
        const char* name;
        const char* data;
        // The code handed to requestCoins(), not the status of the reply, which is 0 in each case.
        // The error cases carry 560 coins, so it is the code alone that keeps them from being
        // applied.
        int errorCode;
        bool applies;
    };
    // Each reply with a user also has gold 77. Gold staying at 10 then proves that a rejected
    // reply leaves the rest of the record alone, not just the coins. The text "560" is rejected,
    // not converted to a number.
    const std::vector<Case> cases = {
        {"higher", R"({"user": {"coin": 560, "gold": 77, "vip_lv": 3, "avatars": {"a1": {}, "a2": {}, "a3": {}}}, "gifts": [{}]})", 0, true},
        {"equal", R"({"user": {"coin": 500, "gold": 77}})", 0, false},
        {"lower", R"({"user": {"coin": 480, "gold": 77}})", 0, false},
        {"error code 5", R"({"user": {"coin": 560, "gold": 77}})", 5, false},
        {"error code -1001", R"({"user": {"coin": 560, "gold": 77}})", -1001, false},
        {"coin as text", R"({"user": {"coin": "560", "gold": 77}})", 0, false},
        {"coin null", R"({"user": {"coin": null, "gold": 77}})", 0, false},
        {"no user", R"({"gifts": []})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport->calls.clear();
        shown.clear();
        busEvents.clear();
        // Rebuilt for each case because the one that applies changes the record. The avatar count
        // is kept apart from the record, so it is set to 1 separately and must become 3 when three
        // avatars arrive.
        GlobalData::s_userData(json(R"({"uid": "u42", "coin": 500, "gold": 10, "avatars": {"a1": {}}})"));
        GlobalData::s_userData_avatarNum(1);
        GlobalPay::requestCoins(c.errorCode);
        ASSERT_EQ(transport->calls.size(), 1u);
        answer(0, 0, json(c.data));
        const Value& record = GlobalData::s_userData();
        if (c.applies) {
            EXPECT_EQ(record["coin"].toNumber(), 560);
            EXPECT_EQ(record["gold"].toNumber(), 77);
            EXPECT_EQ(record["vip_lv"].toNumber(), 3);
            EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3);
            // The single entry in "gifts" is what gives the reward list its length of 1.
            EXPECT_EQ(shown, std::vector<std::string>{"reward:1"});
            EXPECT_EQ(busEvents, (std::vector<std::string>{"update_shop_coin", "update_pay", "update_casion_coin"}));
        } else {
            EXPECT_EQ(record["coin"].toNumber(), 500);
            EXPECT_EQ(record["gold"].toNumber(), 10);
            EXPECT_EQ(GlobalData::s_userData_avatarNum(), 1);
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(busEvents.empty());
        }
    }
    // Two replies of 560 for a player at 500: the first applies, the second changes nothing.
    GlobalData::s_userData(json(R"({"uid": "u42", "coin": 500})"));
    // Clears the events of the table above so that the final count covers these two replies alone.
    busEvents.clear();
    transport->calls.clear();
    GlobalPay::requestCoins(0);
    answer(0, 0, json(R"({"user": {"coin": 560}})"));
    GlobalPay::requestCoins(0);
    answer(1, 0, json(R"({"user": {"coin": 560}})"));
    // Three events, not six. The first 560 was compared with 500 and stored; the second meets a
    // record already at 560, which is equal and not higher, so it sends no events.
    EXPECT_EQ(busEvents.size(), 3u);
}

// Of three requests the first goes out at once and the other two merge into a single waiting one.
// The total after the first answer is therefore 2, not 3, and the second answer releases nothing
// more.
TEST_F(GlobalPayTest, CoinChecksAskedForWhileOneIsPendingCollapseIntoOneMore) {
    GlobalPay::requestCoins(0);
    GlobalPay::requestCoins(0);
    GlobalPay::requestCoins(0);
    EXPECT_EQ(coinChecks(), 1);
    answer(0, 0, json(R"({"user": {"coin": 500}})"));
    EXPECT_EQ(coinChecks(), 2);
    answer(1, 0, json(R"({"user": {"coin": 500}})"));
    EXPECT_EQ(coinChecks(), 2);
    // A refused check still lets the one waiting behind it go.
    GlobalPay::requestCoins(0);
    GlobalPay::requestCoins(0);
    EXPECT_EQ(coinChecks(), 3);
    // Index 2 is the check sent in this round. If a refusal did not release the waiting one, a
    // single failed reply would block later coin checks.
    answer(2, 5);
    EXPECT_EQ(coinChecks(), 4);
}

}  // namespace
