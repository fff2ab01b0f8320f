// GlobalPay's App Store flow: arming the purchase path, the product details, the purchase start,
// the confirmation of each delivered transaction with "user.appstore_pay", the crediting and the
// finish of the transaction.
#include <map>
#include <string>

#include "com/pelvan/extensions/StoreEvent.h"
#include "com/pelvan/extensions/StoreIOS.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/GlobalPayParts.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::global {

using extensions::StoreEvent;
using extensions::StoreIOS;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using net::SendServiceRPCFun;
using platform::Value;

namespace {

// The registrations GlobalPay holds on the bridge's dispatcher, by event type (one each).
struct Registrations {
    std::weak_ptr<platform::events::EventDispatcher> on;
    std::map<std::string, platform::events::EventDispatcher::ListenerId> ids;
};
Registrations& registrations() {
    static Registrations r;
    return r;
}

// The dispatcher, forgetting the registrations made on an earlier one.
platform::events::EventDispatcher& bridge() {
    const auto& dispatcher = StoreIOS::s_mEventDispatcher();
    Registrations& r = registrations();
    if (r.on.lock() != dispatcher) {
        r.ids.clear();
        r.on = dispatcher;
    }
    return *dispatcher;
}

void listen(const char* type, void (*fn)(platform::events::Event&)) {
    auto& dispatcher = bridge();
    auto& ids = registrations().ids;
    if (ids.count(type)) return;   // registered already: no second registration
    ids[type] = dispatcher.addEventListener(type, [fn](platform::events::Event& e) { fn(e); });
}

void unlisten(const char* type) {
    auto& dispatcher = bridge();
    auto& ids = registrations().ids;
    const auto it = ids.find(type);
    if (it == ids.end()) return;
    dispatcher.removeEventListener(type, it->second);
    ids.erase(it);
}

const Value& recordOf(platform::events::Event& event) {
    static const Value none = Value::null();
    // Only the bridge's StoreEvents travel on its dispatcher.
    if (event.type != StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS) return none;
    return static_cast<StoreEvent&>(event).data;
}

// The crediting of a confirmation's reply (return code 0 only).
void rePay(const Value& record, const Value& re) {
    const utils::ReplyFields data(re["data"], "user.appstore_pay");
    // The server took the receipt: the transaction is finished whether or not the coins rose, so
    // an already credited one is not offered again at every start.
    const std::string orderId = utils::ReplyFields(re["params"], "user.appstore_pay")
                                    .string("order_id")
                                    .value_or(record["identifier"].isNullish() ? std::string()
                                                                                : platform::ToString(record["identifier"]));
    GlobalPay::finishTransaction(orderId);
    const auto coin = data.fields("user").number("coin");
    const Value& player = GlobalData::s_userData();
    const double added = coin && player.isObject() ? *coin - player["coin"].toNumber() : 0;
    if (!(added > 0)) {
        paypart::loading(false);
        return;
    }
    paypart::popAward("coin", text(90065, Value(added)), Value(added));
    if (const Value* gifts = data.list("gifts", utils::ReplyFields::Optional)) paypart::showReward(*gifts);
    GlobalPay::applyUser(re["data"], "user.appstore_pay");
    paypart::loading(false);
    GlobalPay::sendEvents({"update_shop_coin"});
}

void sendServiceTo(const Value& record) {
    Value params = Value::newObject();
    params.set("receipt", record["receipt"]);
    params.set("mac", Value(net::SendAndSelect::s_MACID));
    params.set("pay_time", record["pDate"]);
    params.set("order_id", record["identifier"]);
    params.set("coin_num", record["pNum"]);
    params.set("pid", record["pId"]);
    paypart::confirm(SendServiceRPCFun::ACTION_0040, &SendServiceRPCFun::send_user_pay, params,
                     [record](const Value& re) { rePay(record, re); });
}

}  // namespace

namespace paypart {

void resetStoreForTests() { registrations() = Registrations{}; }

}  // namespace paypart

bool GlobalPay::classStoreIOS() { return !MainConfig::classStoreIOS.isNullish(); }

void GlobalPay::setOS_payFun() {
    if (!classStoreIOS() || !GlobalStaticConst::s_isIOS) return;
    unlisten(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS);
    unlisten(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL);
    listen(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS, &onEVENT_PURCHASE_TRANSACTION_SUCCESS);
    listen(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL, &onEVENT_PURCHASE_TRANSACTION_CANCEL);
    StoreIOS::setStore();
}

void GlobalPay::storeList_os(const std::vector<std::string>& _arr, std::function<void()> _reFun,
                             std::weak_ptr<bool> alive) {
    if (!classStoreIOS() || !GlobalStaticConst::s_isIOS) return;
    paypart::loading(true);
    const bool guarded = !alive.expired();
    storeList_os_askers.push_back(StoreAsker{std::move(_reFun), std::move(alive), guarded});
    listen(StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS, &onEVENT_PRODUCT_DETAILS_SUCCESS);
    listen(StoreEvent::EVENT_PRODUCT_DETAILS_FAIL, &onEVENT_PRODUCT_DETAILS_FAIL);
    StoreIOS::showList(_arr);
}

void GlobalPay::onEVENT_PRODUCT_DETAILS_SUCCESS(platform::events::Event&) {
    unlisten(StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS);
    paypart::loading(false);
    // Taken first: an answer may ask again, which waits for the next success.
    std::vector<StoreAsker> askers;
    askers.swap(storeList_os_askers);
    for (auto& asker : askers) {
        if (asker.guarded) {
            const auto flag = asker.alive.lock();
            if (!flag || !*flag) continue;
        }
        if (asker.answer) asker.answer();
    }
}

void GlobalPay::onEVENT_PRODUCT_DETAILS_FAIL(platform::events::Event&) {
    unlisten(StoreEvent::EVENT_PRODUCT_DETAILS_FAIL);
    paypart::loading(false);
    storeList_os_askers.clear();
}

void GlobalPay::buy_os(const std::string& _id, int _num) {
    // Without the facility, or before the store exists, the purchase cannot start: say so.
    if (!classStoreIOS() || (GlobalStaticConst::s_isIOS && !StoreIOS::s_mProductStore)) {
        paypart::popError(text(TEXT_NO_PAY));
        return;
    }
    paypart::loading(true);
    if (GlobalStaticConst::s_isIOS) StoreIOS::buy(_id, _num);
}

void GlobalPay::finishTransaction(const std::string& _order_id) {
    if (classStoreIOS() && GlobalStaticConst::s_isIOS) StoreIOS::finishTransaction(_order_id);
}

void GlobalPay::onEVENT_PURCHASE_TRANSACTION_SUCCESS(platform::events::Event& _event) {
    if (!classStoreIOS()) return;
    const Value record = recordOf(_event);
    if (!record.isObject()) return;
    if (record["isTouch"].toBoolean()) {
        sendServiceTo(record);
        return;
    }
    // A transaction of an earlier run: the player is asked before it is sent.
    paypart::loading(true);
    paypart::tips(text(90039), text(90040), text(20140), [record] { sendServiceTo(record); });
}

void GlobalPay::onEVENT_PURCHASE_TRANSACTION_CANCEL(platform::events::Event&) { paypart::loading(false); }

}  // namespace com::pelvan::game::global
