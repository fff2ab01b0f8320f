// GlobalPay: the purchase entry, every channel's branch, the web payment page, the Korean stores
// and Google Play, and the coin check with the player-record update. The App Store flow is in
// GlobalPayStore.cpp.
#include "com/pelvan/game/global/GlobalPay.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/ChannelKeys.h"
#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPayParts.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/PurchaseContext.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RequestLane.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "platform/Json.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/events/EventDispatcher.h"
#include "platform/ExtensionRegistry.h"
#include "platform/StageWebView.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::global {

using extensions::ChannelKeys;
using extensions::EventDispatcherExt;
using com::pelvan::global::MainConfig;
using net::SendServiceRPCFun;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;
using Ctx = std::shared_ptr<PurchaseContext>;
using com::pelvan::global::GlobalStaticConst;

namespace paypart {

// Requests of one command share one lane, made on first use and kept afterwards. The reference
// stays valid until resetForTests clears the map, so it shouldn't be stored.
net::RequestLane& lane(const std::string& command) {
    // Bound to the very map the tests clear, so there is no second copy of the lanes to reset.
    static std::map<std::string, std::unique_ptr<net::RequestLane>>& lanes = lanesForTests();
    auto& slot = lanes[command];
    if (!slot) slot = std::make_unique<net::RequestLane>(command, net::RequestLane::Mode::Queue);
    return *slot;
}

// The map is a local static, built on first call, so it is ready even if a lane is asked for
// during another file's static set-up.
std::map<std::string, std::unique_ptr<net::RequestLane>>& lanesForTests() {
    static std::map<std::string, std::unique_ptr<net::RequestLane>> lanes;
    return lanes;
}

void confirm(const std::string& command, SendServiceRPCFun::Sender sender, Value params,
             std::function<void(const Value&)> reply) {
    // The lane may run this function after confirm has returned, so sender, params and reply are
    // captured by value.
    lane(command).send([sender, params, reply](net::RequestLane::Settled settled) {
        sender([reply, settled](const Value& re) {
            if (reply) reply(re);
            // Settling comes after the reply has been handled: the lane counts as busy until then,
            // and the next queued confirmation of this command starts with the previous one fully
            // dealt with.
            settled();
        }, params);
    });
}

void popError(const std::string& message) { PlayerView::get().popError(message); }
void popAward(const std::string& type, const std::string& message, const Value& item) {
    PlayerView::get().popAward(type, message, item, false, "");
}
void showReward(const Value& list) { PlayerView::get().showReward(list); }
void tips(const std::string& title, const std::string& message, const std::string& button, std::function<void()> callback) {
    PlayerView::get().tipsOS_ios(title, message, button, std::move(callback));
}
void loading(bool shown) {
    if (shown) PlayerView::get().setLoading(true, false);
    else PlayerView::get().delLoading();
}

}  // namespace paypart

namespace {

// Values read as text (named apart from the language table's text(id), which its scan looks for).
constexpr auto text_ = &pfext::text;
std::string key(const char* name) { return ChannelKeys::current().key(name); }
std::string playerName() { return text_(GlobalData::s_userData()["name"]); }
Value playerLevel() { return GlobalData::s_userData()["lv"]; }
std::string playerUid() {
    const Value& uid = GlobalData::s_userData()["uid"];
    // While the record holds no uid, the one the network layer uses stands in, so the payment SDKs
    // still get the player's id.
    return uid.isNullish() ? net::SendAndSelect::s_uid : platform::ToString(uid);
}

// ---- the web payment page ----

void wexPayCallBack(const Ctx& ctx, const std::string& location) {
    // Called with the locations the payment page moves to. Only one containing return_game means
    // the payment page is finished: shop/return_game closes the view and checks the coins,
    // shop/step2 is ignored.
    if (location.find("return_game") == std::string::npos) return;
    GlobalFunction::delWebView();
    ctx->checkCoin();
}

void wexPayRe(const Ctx& ctx, const Value& re) {
    // The order's page is the whole answer: without one the player is told, not left waiting.
    const auto address = utils::ReplyFields(re, "user.zfb_pay").string("data", utils::ReplyFields::Essential);
    if (!address) return;
    if (address->empty()) {
        // An empty address is a present string, so the essential-field check lets it through; it
        // is reported here by hand, otherwise an empty page would open.
        utils::ReplyFields::noteUnreadable("user.zfb_pay: data");
        return;
    }
    // Two ways lead to the coin check: the return address, and the second callback, which asks
    // whatever page was showing. The page itself is not taken as proof of payment; the server's
    // total decides.
    GlobalFunction::setWebView(
        *address, [ctx](const std::string& location) { wexPayCallBack(ctx, location); },
        [ctx] { ctx->checkCoin(); });
}

void webPay(const Ctx& ctx) {
    // Just the product id is sent. The context is captured by the reply so that it lives on
    // through the web page until the coin check.
    SendServiceRPCFun::send_zfb_pay([ctx](const Value& re) { wexPayRe(ctx, re); },
                                    Value::newObject({{"pid", ctx->_pID}}));
}

// ---- listeners that remove themselves ----

using Group = pfext::Group;
// A fresh group per purchase, so stopping one purchase's listeners leaves those of another alone.
Group newGroup() { return std::make_shared<pfext::ListenGroup>(); }

// Wraps a function as a Value so that it can be passed in an extension call's argument list.
Value callback(std::function<void(const std::vector<Value>&)> fn) {
    return Value(std::make_shared<platform::ExtensionCallback>(std::move(fn)));
}

bool isIn(const std::string& pf, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (pf == code) return true;
    return false;
}

// ---- iOS channels ----

bool payIOS(const Ctx& ctx, const std::string& pf) {
    // The result tells pay() whether a channel branch took the purchase, not whether it succeeded.
    // On false pay() goes on to the App Store through buy_os.
    const std::string P = ctx->_pID, N = ctx->_pName;
    const Value Q(ctx->_priceOld);
    if (isIn(pf, {"wexun", "tvjsun", "tvun"})) {
        webPay(ctx);
    } else if (pf == "tv91ios") {
        // The handler stays set after the purchase, and each later kNdCPBuyResultNotification
        // checks the coins again. It ends when other code assigns s_callBack.
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            if (event.code == "kNdCPBuyResultNotification") ctx->checkCoin();
        };
        ctx->_class = MainConfig::classMainExtension;
        ctx->_orderID = ctx->orderId91();
        pfext::callOn(pfext::instanceOf(ctx->_class), "NdUniPayAsyn",
                      {Value(ctx->_orderID), Value(P), Value(N), Q, Q, Value(1), Value(pf)});
    } else if (pf == "tvky") {
        // The channel's start-up fills no extension slot: without one the payment is skipped.
        auto inst = pfext::instanceOf(MainConfig::classMainExtension);
        // True, not false: the channel is known and merely has no extension, so the purchase must
        // not slip through to the App Store.
        if (!inst) return true;
        Group group = newGroup();
        pfext::listenIn(group, inst, "status", [ctx](const ExtensionEvent& event, pfext::ListenGroup& g) {
            // Any status event ends the listening, but just two codes ask for the coins. After
            // another code, the done callback passed to setValue is what can still start the
            // check.
            g.stopAll();
            if (event.code == "userBehavior" || event.code == "closePayCallback") ctx->checkCoin();
        });
        // This callback is not a listener of the group, so it holds the group itself to be able to
        // stop the status listener when the SDK answers this way first.
        Value done = callback([ctx, group](const std::vector<Value>&) {
            group->stopAll();
            ctx->checkCoin();
        });
        inst->call("setValue", {Value(ctx->orderText()), Value(platform::ToString(Q)), Value(key("appId")),
                                Value(""), Value(N), Value(key("paymentKey")), Value(key("bundleId")), done});
    } else if (pf == "tvpp") {
        auto inst = pfext::instanceOf(MainConfig::classMainExtension);
        Group group = newGroup();
        // The event classes are looked up by name at run time, and the event type is the value of
        // the named constant in each.
        const std::pair<const char*, const char*> kinds[] = {{"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT"},
                                                             {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT"},
                                                             {"ppEvents::PPPayEvent", "PP_PAY_EVENT"}};
        for (const auto& [cls, constant] : kinds) {
            const std::string type = pfext::constantOf(platform::ExtensionRegistry::lookUp(cls), constant);
            // A class that isn't registered gives no type. It is skipped and the remaining kinds
            // are still heard.
            if (type.empty()) continue;
            pfext::listenIn(group, inst, type, [ctx](const ExtensionEvent&, pfext::ListenGroup& g) {
                // Closing a page counts the same as paying. The first of the three events stops
                // the others, so one purchase leads to one check even if the page closes right
                // after the payment.
                g.stopAll();
                ctx->checkCoin();
            });
        }
        pfext::callOn(inst, "exchangeGoods", {Q, Value(ctx->orderText()), Value(N), Value("0"), Value(0)});
    } else if (pf == "pzios" || pf == "vqmios") {
        auto target = pfext::staticInstance(MainConfig::classMainExtension);
        if (!target) return true;
        const bool pz = pf == "pzios";
        const std::string type =
            pfext::constantOf(pz ? MainConfig::classIOS_pz_event : MainConfig::classIOS_vqm_evt, "TOVRSDK_BUY_STATE");
        Group group = newGroup();
        // The handler is attached to target itself, so a strong pointer in it would let the two
        // keep each other alive. Once the target is gone, lock gives null and that is what callOn
        // gets.
        std::weak_ptr<Extension> weakTarget = target;
        pfext::listenIn(group, target, type, [ctx, pz, weakTarget](const ExtensionEvent& event, pfext::ListenGroup& g) {
            g.stopAll();
            // What the SDK reports may carry the buyer's details: only the kind of event is logged.
            if (!pz) pfext::callOn(weakTarget.lock(), "tovrDebugLog", {Value("TovrSDKEvent.TOVRSDK_BUY_STATE:" + event.type)});
            ctx->checkCoin();
        });
        // Both SDKs call this tovrBuy, but the positions differ: the third value is the player's
        // uid for pzios and the order text for vqmios, and the last is the product id for pzios
        // and empty for vqmios.
        if (pz)
            target->call("tovrBuy", {Value(P), Value(GlobalLocalStore::s_pf_userid), Value(playerUid()),
                                     Value(GlobalData::s_mServiceID), Value("0"), Value(""), Value(P)});
        else
            target->call("tovrBuy", {Value(P), Value(GlobalLocalStore::s_pf_userid), Value(ctx->orderText()),
                                     Value(GlobalData::s_mServiceID), Value(playerName()), playerLevel(), Value("")});
    } else {
        // No channel code matched, so nothing was started or listened to and the caller is free to
        // use the App Store.
        return false;
    }
    return true;
}

// ---- the Korean stores and Google Play ----

std::string column(const Ctx& ctx, std::size_t index) { return text_(ctx->_cfg[index]); }

void payKt(const Ctx& ctx) {
    // The product's own id in each store comes from a fixed column of its price row: 4 here and
    // for vqmad, 5 for T store, 6 for Naver, 7 for Google Play. Moving a column in the price table
    // means changing these numbers.
    ctx->_pf_orderID = column(ctx, 4);
    auto store = platform::asExtension(MainConfig::classQV_kt);
    if (!store) return;
    Group group = newGroup();
    pfext::listenIn(group, store, "status", [ctx](const ExtensionEvent& event, pfext::ListenGroup& g) {
        // The first status event is final for this purchase, so the listener goes before the code
        // is looked at. PayFailed then ends it without a server request.
        g.stopAll();
        if (event.code == "PayFailed") return;
        // The store's receipt is checked by the server first, and the coins are asked for in its
        // reply. Asking earlier could return the total from before the purchase was booked.
        paypart::confirm(SendServiceRPCFun::ACTION_7001, &SendServiceRPCFun::send_user_kt_pay,
                         Value::newObject({{"receipt", event.level}, {"pid", ctx->_pID}}),
                         [ctx](const Value&) { ctx->checkCoin(); });
    });
    store->call("doOrder", {Value(key("ktAppId")), Value(ctx->_pf_orderID)});
}

void payTstore(const Ctx& ctx) {
    ctx->_pf_orderID = column(ctx, 5);
    auto store = platform::asExtension(MainConfig::classQV_tstore);
    if (!store) return;
    Group group = newGroup();
    pfext::listenIn(group, store, "status", [ctx](const ExtensionEvent& event, pfext::ListenGroup& g) {
        g.stopAll();
        if (event.code == "PayFailed") return;
        // T store answers with JSON text whose result object holds the transaction. Without a
        // non-empty txid there is nothing the server could confirm, so no request is made.
        const Value level = pfext::parseJson(event.level);
        const utils::ReplyFields result(level["result"], "T store answer");
        const auto txid = result.string("txid");
        if (!txid || txid->empty()) return;
        // A missing receipt does not stop the confirmation: the txid is sent with an empty receipt
        // and the server judges it.
        const Value* receipt = result.value("receipt");
        paypart::confirm(SendServiceRPCFun::ACTION_7002, &SendServiceRPCFun::send_user_tstore_pay,
                         Value::newObject({{"txid", *txid}, {"receipt", receipt ? *receipt : Value("")}, {"pid", ctx->_pID}}),
                         [ctx](const Value&) { ctx->checkCoin(); });
    });
    // One order text is used twice. With order text T1 the tail of the request reads tid=T1 and
    // bpinfo=T1, so the order can be found from either field.
    const std::string OT = ctx->orderText();
    store->call("doOrder", {Value("appid=" + key("tstoreAppId") + "&product_id=" + ctx->_pf_orderID +
                                  "&product_name=CP&tid=" + OT + "&bpinfo=" + OT)});
}

void payNaver(const Ctx& ctx) {
    ctx->_pf_orderID = column(ctx, 6);
    auto store = platform::asExtension(MainConfig::classQV_naver);
    if (!store) return;
    Group group = newGroup();
    pfext::listenIn(group, store, "status", [ctx](const ExtensionEvent& event, pfext::ListenGroup& g) {
        g.stopAll();
        // Naver is the one store of the three whose failure is shown to the player; the message is
        // the event's level, and the dialog needs no callback.
        if (event.code == "PayFailed") {
            paypart::tips("결제하기", event.level, "확인", nullptr);
            return;
        }
        // Parsed just to see that the level is readable JSON. The server gets the original text,
        // not a rewritten one, so spacing and key order reach it unchanged.
        if (pfext::parseJson(event.level).isUndefined()) return;
        paypart::confirm(SendServiceRPCFun::ACTION_7003, &SendServiceRPCFun::send_user_naver_pay,
                         Value::newObject({{"json", event.level}, {"pid", ctx->_pID}}),
                         [ctx](const Value&) { ctx->checkCoin(); });
    });
    // The listener above is in place before the order is made, so an answer that comes during
    // doOrder is not lost.
    store->call("doOrder", {Value(key("naverKey")), Value(key("naverSecret")), Value(ctx->_pf_orderID),
                            Value(ctx->_priceOld), Value(ctx->orderText())});
}

}  // namespace

namespace paypart {

// Receives purchases from the function set by armGooglePlay. It needs no purchase context, so a
// purchase from an earlier run can be confirmed as well as a new one.
void sendGooglePurchase(const Value& purchase) {
    const utils::ReplyFields fields(purchase, "Google Play purchase");
    const auto json = fields.string("json");
    const auto signature = fields.string("signature");
    const auto itemId = fields.string("itemId");
    // All three fields are required. The signature covers the exact json text, which is why that
    // text is forwarded as it came and not parsed and written again.
    if (!json || !signature || !itemId) return;
    confirm(SendServiceRPCFun::ACTION_7004, &SendServiceRPCFun::send_user_google_pay,
            Value::newObject({{"json", *json}, {"signature", *signature}, {"itemId", *itemId}}),
            &GlobalPay::re_google_pay);
}

std::shared_ptr<Extension> googlePlay() {
    // The slot, or the extension found under its name (the sandbox's stand-in registers it).
    if (auto play = pfext::instanceOf(MainConfig::classGooglePay)) return play;
    return pfext::instanceOf(platform::ExtensionRegistry::lookUp("platform.ext.googlePlay::GooglePlay"));
}

// Must run before purchaseSpell or reloadInventory, because purchases come back through this
// function and not through an event. A null extension is accepted and ignored.
void armGooglePlay(const std::shared_ptr<Extension>& play) {
    if (!play) return;
    play->call("setServiceBuyFun", {callback([](const std::vector<Value>& args) {
                   if (!args.empty()) sendGooglePurchase(args[0]);
               })});
}

}  // namespace paypart

namespace {

// No listener is set and ctx is not kept. The purchase comes back through the armed function to
// sendGooglePurchase, the server confirms it, and re_google_pay consumes it and asks for the
// coins.
void payGoogle(const Ctx& ctx) {
    ctx->_pf_orderID = column(ctx, 7);
    auto play = paypart::googlePlay();
    if (!play) return;
    paypart::armGooglePlay(play);
    play->call("purchaseSpell", {Value(ctx->_pf_orderID)});
}

// ---- Android channels ----

void payAndroid(const Ctx& ctx, const std::string& pf) {
    // pay() sets ctx->_class before calling this, since inst and some handlers read it. Most
    // branches set s_callBack first and call the SDK second, so an answer given during the call
    // finds its handler.
    const std::string P = ctx->_pID, N = ctx->_pName, OT = ctx->orderText(), S = GlobalData::s_mServiceID;
    const Value Q(ctx->_priceOld);
    auto inst = [ctx] { return pfext::instanceOf(ctx->_class); };
    using H = EventDispatcherExt::Handler;
    if (pf == "qihoo") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            EventDispatcherExt::s_callBack = nullptr;   // every answer ends this purchase's forwarder
            if (event.code != pfext::constantOf(ctx->_class, "QH360_FUNCTION_PAY")) return;
            // The level holds parts separated by double colons and the second one decides.
            // pay::A17::x gives A17 and checks the coins; pay::null and a plain pay do not.
            const std::size_t split = event.level.find("::");
            if (split == std::string::npos) return;
            std::string second = event.level.substr(split + 2);
            if (const std::size_t next = second.find("::"); next != std::string::npos) second.resize(next);
            if (second.empty() || second.find("null") != std::string::npos) return;
            ctx->checkCoin();
        };
        pfext::callOn(inst(), "callPay",
                      {Value(GlobalLocalStore::s_pf_token_curr), GlobalData::s_pfUserInfo["id"],
                       Value(std::to_string(ctx->_price)), Value("10"), Value(N), Value(P), Value(playerName()),
                       Value(playerUid()), Value(ctx->standardOrderId()), Value(S)});
    } else if (isIn(pf, {"wexad", "bralad", "tvafw", "dwno1", "kftx", "tvndw", "tvjsad", "tvad"})) {
        webPay(ctx);
    } else if (pf == "vqmad") {
        ctx->_pf_orderID = column(ctx, 4);
        Value listener = callback([ctx](const std::vector<Value>& values) {
            // With two or more values the level is the second, with one it is that value, and with
            // none it is undefined. Only 1000 leads to the coin check.
            const Value level = values.size() > 1 ? values[1] : (values.empty() ? Value() : values[0]);
            if (text_(level) == "1000") ctx->checkCoin();
        });
        pfext::callOn(inst(), "tovrGooglePlay",
                      {listener, Value(GlobalLocalStore::s_pf_userid), Value(OT), Value(S), Value(ctx->_pf_orderID),
                       Value("0.99USD"), Value("60Gold"), playerLevel(), Value(playerName()), Value("")});
    } else if (pf == "tvdx") {
        // This channel bills through an extension of its own, not through inst().
        auto billing = platform::asExtension(MainConfig::class_dianxin_event);
        if (!billing) return;
        Group group = newGroup();
        pfext::listenIn(group, billing, "status", [ctx](const ExtensionEvent& event, pfext::ListenGroup& g) {
            if (event.code == "Pay_Fail") return;   // the same purchase may still succeed
            g.stopAll();
            ctx->checkCoin();
        });
        // The SDK gets order and product joined in one text: order 8812 with product 3 becomes
        // 8812_3.
        billing->call("paySms", {Q, Value(ctx->_orderID__ + "_" + P)});
    } else if (pf == "tv91") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            // Other events pass through the same forwarder, so a foreign code is ignored without
            // dropping the handler, and the pay answer can still arrive.
            if (event.code != "NdUniPayAsynFunction") return;
            ctx->checkCoin();
            EventDispatcherExt::s_callBack = nullptr;
        };
        ctx->_orderID = ctx->orderId91();
        pfext::callOn(inst(), "ndUniPayAsyn", {Value(ctx->_orderID), Value(P), Value(N), Q, Q, Value(1), Value("")});
    } else if (isIn(pf, {"tvppw", "7k7k", "bfyy", "anfeng", "kugou", "gameBaby", "sougou1", "sougou2", "sougou3",
                         "tvwdj"})) {
        // Ten channels share the tvPay call and this handler. Anything but PaySuccess is ignored
        // and leaves the handler set, so a success after a failed attempt is still heard; the next
        // purchase puts its own handler here.
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            if (event.code != "PaySuccess") return;
            ctx->checkCoin();
            EventDispatcherExt::s_callBack = nullptr;
        };
        pfext::callOn(inst(), "tvPay", {Value(N), Value(OT), Value(1), Value(P), Value(N), Value(platform::ToString(Q))});
    } else if (pf == "tvuc") {
        const auto cls = platform::asExtension(ctx->_class);
        // The SDK's constants are fetched before the payment starts, because the handler needs
        // them to tell a payment event from others.
        ctx->_Constants = cls ? cls->call("getConstants") : Value();
        ctx->_StatusCode = cls ? cls->call("getStatusCode") : Value();
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            // Every event from this SDK asks for the coins, but just the payment type ends the
            // forwarder.
            ctx->checkCoin();
            const std::string payType = pfext::constantOf(ctx->_Constants, "CALLBACKTYE_Pay");
            // The test for an empty payType matters: without the constants it would be empty, and
            // an event with no callbackType could then pass as the payment answer.
            if (!payType.empty() && text_(event.get("callbackType")) == payType) EventDispatcherExt::s_callBack = nullptr;
        };
        pfext::callOn(inst(), "pay",
                      {Value(false), Q, Value(Value(key("serverId")).toInt32()), Value(playerUid()),
                       Value(playerName()), Value(text_(playerLevel())), Value(OT)});
    } else if (pf == "tvxm") {
        // No code is tested: the first event, success or not, ends the forwarder and asks the
        // server for the total.
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent&) {
            EventDispatcherExt::s_callBack = nullptr;
            ctx->checkCoin();
        };
        ctx->_pattern = {OT, playerName(), platform::ToString(Q), N, N, "0", "0", "0", "test", "test", "123456789",
                         "testserver"};
        // The SDK takes one array of texts in place of separate arguments, so the position in
        // _pattern is the meaning. Insert nothing in the middle of that list.
        Value pattern = Value::newArray();
        for (const std::string& item : ctx->_pattern) pattern.push(Value(item));
        pfext::callOn(inst(), "XiaomiPay", {pattern});
    } else if (pf == "tvaz") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent&) {
            EventDispatcherExt::s_callBack = nullptr;
            ctx->checkCoin();
        };
        pfext::callOn(inst(), "AZPay", {Value(0), Q, Value("金磚"), Value(OT)});
    } else if (pf == "tvbd") {
        // Neither filtered nor cleared: each event asks for the coins until other code sets
        // s_callBack.
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent&) { ctx->checkCoin(); };
        // The payment service reports to this address under the game server, so the path must
        // match what the server listens on.
        pfext::callOn(inst(), "BFBPay", {Value(MainConfig::s_SERVER_ADDRESS + "/tvbd_notify/"), Value(1), Value(OT),
                                         Value(ctx->_price), Value(OT)});
    } else if (pf == "tvdk") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            if (event.code != "DKCode") return;
            // This channel gets its bar handler back and not null, so that events outside a
            // payment are handled again once the pay answer is in. Codes other than DKCode do not
            // reach this line.
            EventDispatcherExt::s_callBack = H(&pfext::pfFunBar);
            ctx->checkCoin();
        };
        pfext::callOn(inst(), "DKUnitPay", {Value(10), Value("金磚"), Value(OT), Q, Value("none")});
    } else if (pf == "tv37w") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            if (event.code != "pay_result") return;
            EventDispatcherExt::s_callBack = nullptr;
            ctx->checkCoin();
        };
        // The server is given with a leading S: service id 12 is sent as S12.
        pfext::callOn(inst(), "FgwanPay", {Q, Value(OT), Value("S" + S)});
    } else if (pf == "tvjf") {
        EventDispatcherExt::s_callBack = [ctx](const ExtensionEvent& event) {
            if (event.code == "GFanPay") ctx->checkCoin();
        };
        // The SDK gets ten times the price, computed as a double: a price of 6 is sent as 60.
        pfext::callOn(inst(), "GFanPay", {Value(N), Value(N), Value(double(ctx->_priceOld) * 10), Value(OT)});
    } else if (pf == "qvkt") {
        payKt(ctx);
    } else if (pf == "qvtstore") {
        payTstore(ctx);
    } else if (pf == "qvnaver") {
        payNaver(ctx);
    } else if (pf == "qvgoogle") {
        payGoogle(ctx);
    }
}

// The ten keys of data.user the record update takes, the coin last.
const PlayerRecordPatch& userPatch() {
    using M = PlayerRecordPatch::Mode;
    using F = PlayerRecordPatch::Figure;
    using E = PlayerRecordPatch::Expect;
    // Each row names the record key, its path in the reply and the kind of value expected there.
    // No row asks for a figure to be redrawn, because applyUser returns the figures itself.
    static const PlayerRecordPatch patch({
        {"attrs", {"attrs"}, M::Replace, F::None, E::Object},
        {"avatars", {"avatars"}, M::Replace, F::None, E::Object},
        {"my_equips", {"my_equips"}, M::Replace, F::None, E::Container},
        {"gold", {"gold"}, M::Replace, F::None, E::Number},
        {"score", {"score"}, M::Replace, F::None, E::Number},
        {"medal", {"medal"}, M::Replace, F::None, E::Number},
        {"mark", {"mark"}, M::Replace, F::None, E::Number},
        {"vip_lv", {"vip_lv"}, M::Replace, F::None, E::Number},
        {"vip_time", {"vip_time"}, M::Replace, F::None, E::Any},
        {"coin", {"coin"}, M::Replace, F::None, E::Number},
    });
    return patch;
}

}  // namespace

void GlobalPay::pay(const std::string& _pids, const Value& _status) {
    // Checked before a context is made, so with payment switched off no order exists and no
    // request is sent.
    if (!MainConfig::s_canPay) {
        paypart::popError(text(TEXT_NO_PAY));
        return;
    }
    // The handlers of this purchase share this context, which lives as long as one of them holds
    // it. The time passed in is taken once, at the start of the purchase.
    const Ctx ctx = PurchaseContext::make(_pids, _status, platform::utils::dateNowMs());
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (MainConfig::s_isWindows) {
        // The desktop debug build's test payment (never in a release build).
        SendServiceRPCFun::send_user_local_pay_test(
            [ctx](const Value&) {
                ctx->_reCode = 0;
                ctx->getCoin();
            },
            Value::newObject({{"pid", _pids}}));
        return;
    }
    if (GlobalStaticConst::s_isIOS) {
        // buy_os is given the product id as it was passed in, and not the context, so the App
        // Store flow does not share this one.
        if (!payIOS(ctx, pf)) buy_os(_pids, 1);
        return;
    }
    if (!GlobalStaticConst::s_isAndroid) {
        // The Linux build: the web payment page of the page channels.
        if (isIn(pf, {"wexun", "tvjsun", "tvun", "wexad", "bralad", "tvafw", "dwno1", "kftx", "tvndw", "tvjsad", "tvad"}))
            webPay(ctx);
        return;
    }
    // Google Play has no main extension: its object comes from its own slot.
    if (pf == "qvgoogle") {
        payGoogle(ctx);
        return;
    }
    // The three Korean stores have slots of their own and may run with an empty main extension.
    // Any other channel without one ends here.
    if (!platform::asExtension(MainConfig::classMainExtension) && !isIn(pf, {"qvkt", "qvtstore", "qvnaver"})) return;
    // Must be set before payAndroid, whose inst() reads it when the SDK is called.
    ctx->_class = MainConfig::classMainExtension;
    payAndroid(ctx, pf);
}

// Here the player picks the product inside the publisher's own store, so there is no product id
// and no purchase context. The result is learned through the coin check alone.
void GlobalPay::payByOther() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (GlobalStaticConst::s_isIOS && pf == "hobios") {
        auto store = platform::asExtension(MainConfig::classIOS_tw_obj);
        if (!store) return;
        Group group = newGroup();
        pfext::listenIn(group, store, pfext::constantOf(MainConfig::classIOS_tw_event, "STORE_CALLBACK"),
                        [](const ExtensionEvent&, pfext::ListenGroup& g) {
                            // Whatever the store reports ends the listener and asks for the total;
                            // its content is not read, as the server knows what was bought.
                            g.stopAll();
                            requestCoins(0);
                        });
        store->call("showStore");
    } else if (!GlobalStaticConst::s_isIOS && pf == "hobad") {
        auto inst = pfext::instanceOf(MainConfig::classMainExtension);
        if (!inst) return;
        inst->call("tovraskAsPay", {Value(platform::Json::stringify(GlobalLocalStore::s_pf_userObj)),
                                    Value(platform::Json::stringify(GlobalLocalStore::s_pf_serverObj)),
                                    Value(playerName())});
        Group group = newGroup();
        pfext::listenIn(group, inst, pfext::constantOf(MainConfig::classIOS_tw_event, "PAY_CALLBACK"),
                        [](const ExtensionEvent&, pfext::ListenGroup& g) {
                            requestCoins(0);
                            g.stopAll();
                        });
    }
}

// ---- Google Play ----

void GlobalPay::reloadInventory_googlePay() {
    if (!GlobalStaticConst::s_isAndroid || GlobalLocalStore::s_pf_type_curr != "qvgoogle") return;
    auto play = paypart::googlePlay();
    if (!play) return;
    // Armed first, so that purchases found while the inventory is reloaded go to
    // sendGooglePurchase and are confirmed like new ones.
    paypart::armGooglePlay(play);
    play->call("reloadInventory");
}

void GlobalPay::re_google_pay(const Value& _re) {
    const utils::ReplyFields params(_re["params"], "user.google_pay");
    // The purchase is consumed here, after the server has replied, and not when it arrives. If no
    // reply comes it stays unconsumed, and Google Play can hand it over again.
    if (auto play = paypart::googlePlay())
        if (const auto itemId = params.string("itemId")) play->call("consumeSpell", {Value(*itemId)});
    if (GlobalLocalStore::s_pf_type_curr == "qvgoogle") {
        if (auto tracking = platform::asExtension(MainConfig::classAppsflyer)) {
            // The tracking event needs the price row, but the reply knows just Google's product
            // id, which sits inside the purchase's json text.
            const std::string productId = text_(pfext::parseJson(params.string("json").value_or(""))["productId"]);
            const Value& table = GlobalData::s_mConfig_pay;
            if (!productId.empty() && table.isObject()) {
                for (const auto& [id, row] : table.object()->members()) {
                    // Searches the price table backwards by column 7, the column payGoogle orders
                    // with. The first matching row supplies its column 0 as the event's value;
                    // with no match, nothing is tracked.
                    if (text_(row[7]) != productId) continue;
                    tracking->call("sendTrackingWithEvent", {Value("purchase"), Value(text_(row[0]))});
                    break;
                }
            }
        }
    }
    // Runs even when there was nothing to consume or track, so the confirmed purchase still shows
    // up in the player's coins.
    requestCoins(0);
}

// ---- Coin check ----

void GlobalPay::requestCoins(int errorCode) {
    // One check in flight and one waiting behind it answer every purchase asked about meanwhile.
    net::RequestLane& lane = paypart::lane(SendServiceRPCFun::ACTION_0041);
    // With three quick calls the first is sent, the second waits and the third is dropped. The
    // waiting one runs after the purchases it covers and so reads a later total. A dropped call's
    // error code is not sent.
    if (lane.busy() && lane.waiting() > 0) return;
    lane.send([errorCode](net::RequestLane::Settled settled) {
        SendServiceRPCFun::send_user_get_coin(
            [settled](const Value& re) {
                reGetCoin(re);
                // Settled after reGetCoin, so the waiting check compares its total with a record
                // that is already updated.
                settled();
            },
            Value::newObject({{"error_code", errorCode}}));
    });
}

void GlobalPay::reGetCoin(const Value& _re) {
    if (!_re.toBoolean()) return;
    const utils::ReplyFields data(_re["data"], "user.get_coin");
    // The coin check's whole answer is the total: without it the player is told.
    const auto coin = data.fields("user", utils::ReplyFields::Essential).number("coin", utils::ReplyFields::Essential);
    if (!coin) return;
    const auto errorCode = utils::ReplyFields(_re["params"], "user.get_coin").int32("error_code");
    // The reply's params carry the error code of the request. A check made with another code than
    // 0, or a reply without one, changes nothing in the record.
    if (!errorCode || *errorCode != 0) return;
    const Value& record = GlobalData::s_userData();
    // Only a rise is applied: from 100 coins a reply of 160 is taken, while 100 or 90 is dropped,
    // so a repeated answer shows no second reward. Written as a negated less-than, it also returns
    // when the comparison involves a NaN.
    if (!record.isObject() || !(record["coin"].toNumber() < *coin)) return;
    // Gifts may be missing from the reply. If present they are shown before the record is updated,
    // as the reward list does not depend on it.
    if (const Value* gifts = data.list("gifts", utils::ReplyFields::Optional)) paypart::showReward(*gifts);
    updateRecord(_re["data"], "user.get_coin", {"update_shop_coin", "update_pay", "update_casion_coin"});
}

bool GlobalPay::applyUser(const Value& data, const char* where) {
    const utils::ReplyFields fields(data, where);
    const Value* user = fields.object("user");
    if (!user) return false;
    // Both checks come before the write, so a reply without a user object or a numeric coin leaves
    // the record untouched and the caller gets false.
    if (!utils::ReplyFields(*user, where).number("coin")) return false;
    // U1 (the patch recounts the heroes, U3); U2: the badge, the coins and the gold are shown again,
    // whatever the reply held of them.
    PlayerRecord::write([&](Value record) {
        // The patch is applied inside PlayerRecord::write, which receives back the figures to show
        // again. Changing the record outside it would leave those figures stale.
        userPatch().applyTo(record, *user);
        using F = PlayerRecordPatch::Figure;
        return std::vector<F>{F::Vip, F::Coin, F::Gold};
    });
    return true;
}

void GlobalPay::sendEvents(std::initializer_list<const char*> events) {
    const auto bus = GlobalData::s_mEventDispatcher;
    // Without a dispatcher the events are dropped, and the record change made before stays.
    if (!bus) return;
    for (const char* type : events) bus->dispatchEventWith(type, false, Value::null());
}

bool GlobalPay::updateRecord(const Value& data, const char* where, std::initializer_list<const char*> events) {
    // The events go out after the record has changed, so a listener that reads the coins sees the
    // new total. A refused reply sends no event.
    if (!applyUser(data, where)) return false;
    sendEvents(events);
    return true;
}

void GlobalPay::resetForTests() {
    // Clearing the map destroys the lanes, so a reference obtained from lane() before this call
    // must not be used after it.
    paypart::lanesForTests().clear();
    storeList_os_askers.clear();
    paypart::resetStoreForTests();
}

}  // namespace com::pelvan::game::global
