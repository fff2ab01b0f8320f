/*
 * Passes purchase requests down to the device's product store and its answers back up as
 * StoreEvents. setStore has to run first: it looks up the classes, builds the store and ties a
 * static handler to each event type; while there is no store, the requests do nothing. The
 * handlers send through one dispatcher, and the touch flag that buy raises travels with each
 * delivered purchase until a finish or another setStore clears it.
 */
#include "com/pelvan/extensions/StoreIOS.h"

#include "com/pelvan/extensions/StoreEvent.h"
#include "com/pelvan/extensions/TransactionRecord.h"

namespace com::pelvan::extensions {

using platform::ExtensionEvent;
using platform::Value;

namespace {

// Returned as a modifiable reference so that resetForTests can put a new dispatcher in place; a
// listener added to the earlier one hears nothing sent after that.
std::shared_ptr<platform::events::EventDispatcher>& dispatcher() {
    static auto made = std::make_shared<platform::events::EventDispatcher>();
    return made;
}

// A class found by name, or null when the name finds none.
Value classNamed(const char* name) {
    const Value found = platform::ExtensionRegistry::lookUp(name);
    return platform::asExtension(found) ? found : Value::null();
}

// Reads the facility's own name for an event from its class. A missing class or member gives "",
// which setStore takes as nothing to listen for.
std::string constantOf(const Value& cls, const char* name) {
    const auto ext = platform::asExtension(cls);
    if (!ext) return {};
    const Value value = ext->member(name);
    return value.isNullish() ? std::string() : platform::ToString(value);
}

void send(const char* type, Value data = Value::null()) {
    StoreEvent event(type);
    event.data = std::move(data);
    dispatcher()->dispatchEvent(event);
}

// One listener per bridge operation, made once, so registering them again changes nothing.
const platform::ExtensionListener& listenerOf(void (*fn)(const ExtensionEvent&)) {
    // Keyed by the handler's address. The returned reference points into this vector and may go
    // stale once another handler is added, so it is used at once, as in setStore.
    static std::vector<std::pair<void (*)(const ExtensionEvent&), platform::ExtensionListener>> made;
    for (const auto& [f, l] : made)
        if (f == fn) return l;
    made.emplace_back(fn, platform::makeExtensionListener(fn));
    return made.back().second;
}

}  // namespace

const std::shared_ptr<platform::events::EventDispatcher>& StoreIOS::s_mEventDispatcher() { return dispatcher(); }

void StoreIOS::setStore() {
    // Cleared ahead of the early return, so a repeated call drops a leftover flag while the store
    // and its listeners stay.
    s_isTouchBuy = false;
    if (s_mProductStore) return;
    _ProductEvent = classNamed(CLASS_PRODUCT_EVENT);
    _ProductStore = classNamed(CLASS_PRODUCT_STORE);
    _Transaction = classNamed(CLASS_TRANSACTION);
    _TransactionEvent = classNamed(CLASS_TRANSACTION_EVENT);
    const auto storeClass = platform::asExtension(_ProductStore);
    if (!storeClass) return;   // the facility is missing: purchases are refused (GlobalPay::buy_os)
    s_mProductStore = storeClass->construct();
    // After a failed lookup or construct the store stays null, so the next setStore tries
    // everything again.
    if (!s_mProductStore) return;
    const std::pair<const Value*, std::pair<const char*, void (*)(const ExtensionEvent&)>> table[] = {
        {&_ProductEvent, {"PRODUCT_DETAILS_SUCCESS", &onPRODUCT_DETAILS_SUCCESS}},
        {&_ProductEvent, {"PRODUCT_DETAILS_FAIL", &onPRODUCT_DETAILS_FAIL}},
        {&_TransactionEvent, {"PURCHASE_TRANSACTION_SUCCESS", &onPURCHASE_TRANSACTION_SUCCESS}},
        {&_TransactionEvent, {"PURCHASE_TRANSACTION_CANCEL", &onPURCHASE_TRANSACTION_CANCEL}},
        {&_TransactionEvent, {"PURCHASE_TRANSACTION_FAIL", &onPURCHASE_TRANSACTION_FAIL}},
        {&_TransactionEvent, {"FINISH_TRANSACTION_SUCCESS", &onFINISH_TRANSACTION_SUCCESS}},
        {&_TransactionEvent, {"RESTORE_TRANSACTION_SUCCESS", &onRESTORE_TRANSACTION_SUCCESS}},
        {&_TransactionEvent, {"RESTORE_TRANSACTION_FAIL", &onRESTORE_TRANSACTION_FAIL}},
        {&_TransactionEvent, {"RESTORE_TRANSACTION_COMPLETE", &onRESTORE_TRANSACTION_COMPLETE}},
    };
    // An absent event class costs just its own listeners: without ProductEvent the two details
    // handlers are left out, and the seven transaction ones can still register.
    for (const auto& [cls, entry] : table) {
        const std::string type = constantOf(*cls, entry.first);
        if (!type.empty()) s_mProductStore->addEventListener(type, listenerOf(entry.second));
    }
}

void StoreIOS::showList(const std::vector<std::string>& _vector) {
    if (!s_mProductStore) return;
    Value ids = Value::newArray();
    for (const std::string& id : _vector) ids.push(Value(id));
    // The ids travel as one array argument: for "a" and "b" the store gets a single list of two,
    // not two arguments.
    s_mProductStore->call("requestProductsDetails", {ids});
}

void StoreIOS::buy(const std::string& _pId, int _num) {
    if (!s_mProductStore) return;
    // Raised before the call, so a transaction delivered while the call is still running is
    // already marked as touched.
    s_isTouchBuy = true;
    s_mProductStore->call("makePurchaseTransaction", {Value(_pId), Value(_num)});
}

void StoreIOS::finishTransaction(const std::string& _identifier) {
    if (s_mProductStore) s_mProductStore->call("finishTransaction", {Value(_identifier)});
    s_isTouchBuy = false;
}

void StoreIOS::onPRODUCT_DETAILS_SUCCESS(const ExtensionEvent&) { send(StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS); }
void StoreIOS::onPRODUCT_DETAILS_FAIL(const ExtensionEvent&) { send(StoreEvent::EVENT_PRODUCT_DETAILS_FAIL); }

void StoreIOS::onPURCHASE_TRANSACTION_SUCCESS(const ExtensionEvent& event) {
    const Value transactions = event.get("transactions");
    if (!transactions.isArray()) return;
    // The list is read as it stands now: a listener that finishes one does not shift the others.
    const std::size_t count = transactions.length();
    // The flag is read anew for each record. If buy raised it and a listener finishes the first of
    // two transactions while handling it, the first record has isTouch true and the second false.
    for (std::size_t i = 0; i < count; ++i)
        send(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS, TransactionRecord::make(transactions[i], s_isTouchBuy));
}

void StoreIOS::onPURCHASE_TRANSACTION_CANCEL(const ExtensionEvent&) { send(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL); }
void StoreIOS::onPURCHASE_TRANSACTION_FAIL(const ExtensionEvent&) { send(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL); }
// A finish, a restored transaction and the end of a restore send nothing from here; of the restore
// events, only the failure reaches the dispatcher.
void StoreIOS::onFINISH_TRANSACTION_SUCCESS(const ExtensionEvent&) {}
void StoreIOS::onRESTORE_TRANSACTION_SUCCESS(const ExtensionEvent&) {}
void StoreIOS::onRESTORE_TRANSACTION_FAIL(const ExtensionEvent&) { send(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL); }
void StoreIOS::onRESTORE_TRANSACTION_COMPLETE(const ExtensionEvent&) {}

void StoreIOS::resetForTests() {
    s_isTouchBuy = false;
    _ProductEvent = _ProductStore = _Transaction = _TransactionEvent = Value();
    s_mProductStore.reset();
    dispatcher() = std::make_shared<platform::events::EventDispatcher>();
}

}  // namespace com::pelvan::extensions
