#pragma once
// The bridge over the device's in-app purchase facility, the classes
// "platform.ext.productStore::ProductStore", "::ProductEvent", "::Transaction" and
// "::TransactionEvent" looked up by name. It turns the facility's events into StoreEvents on one
// dispatcher: one purchase-success event per delivered transaction, in order, its data a
// TransactionRecord; cancel, failure and a failed restore all as the cancel event.
//
// The store object is made once, by the first setStore; the purchase flag s_isTouchBuy is set by
// buy and cleared by every finish and every setStore.

#include <memory>
#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"
#include "platform/events/EventDispatcher.h"

namespace com::pelvan::extensions {

class StoreIOS {
public:
    StoreIOS() = delete;

    static constexpr const char* CLASS_PRODUCT_STORE = "platform.ext.productStore::ProductStore";
    static constexpr const char* CLASS_PRODUCT_EVENT = "platform.ext.productStore::ProductEvent";
    static constexpr const char* CLASS_TRANSACTION = "platform.ext.productStore::Transaction";
    static constexpr const char* CLASS_TRANSACTION_EVENT = "platform.ext.productStore::TransactionEvent";

    static inline bool s_isTouchBuy = false;
    static inline platform::Value _ProductEvent, _ProductStore, _Transaction, _TransactionEvent;
    static inline std::shared_ptr<platform::Extension> s_mProductStore;
    // The dispatcher of the bridge's StoreEvents (made on first use).
    static const std::shared_ptr<platform::events::EventDispatcher>& s_mEventDispatcher();

    static void setStore();
    static void showList(const std::vector<std::string>& _vector);
    static void buy(const std::string& _pId, int _num);
    static void finishTransaction(const std::string& _identifier);

    static void onPRODUCT_DETAILS_SUCCESS(const platform::ExtensionEvent& event);
    static void onPRODUCT_DETAILS_FAIL(const platform::ExtensionEvent& event);
    static void onPURCHASE_TRANSACTION_SUCCESS(const platform::ExtensionEvent& event);
    static void onPURCHASE_TRANSACTION_CANCEL(const platform::ExtensionEvent& event);
    static void onPURCHASE_TRANSACTION_FAIL(const platform::ExtensionEvent& event);
    static void onFINISH_TRANSACTION_SUCCESS(const platform::ExtensionEvent& event);
    static void onRESTORE_TRANSACTION_SUCCESS(const platform::ExtensionEvent& event);
    static void onRESTORE_TRANSACTION_FAIL(const platform::ExtensionEvent& event);
    static void onRESTORE_TRANSACTION_COMPLETE(const platform::ExtensionEvent& event);

    static void resetForTests();
};

}  // namespace com::pelvan::extensions
