#pragma once
// The events of the App Store bridge (StoreIOS): a purchase delivered (its data a TransactionRecord),
// a purchase cancelled or failed, and the answer to a product-details request.

#include <string>

#include "platform/Value.h"
#include "platform/events/Event.h"

namespace com::pelvan::extensions {

struct StoreEvent : platform::events::Event {
    static constexpr const char* EVENT_PURCHASE_TRANSACTION_SUCCESS = "EVENT_PURCHASE_TRANSACTION_SUCCESS";
    static constexpr const char* EVENT_PURCHASE_TRANSACTION_CANCEL = "EVENT_PURCHASE_TRANSACTION_CANCEL";
    static constexpr const char* EVENT_PRODUCT_DETAILS_SUCCESS = "EVENT_PRODUCT_DETAILS_SUCCESS";
    static constexpr const char* EVENT_PRODUCT_DETAILS_FAIL = "EVENT_PRODUCT_DETAILS_FAIL";

    explicit StoreEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::events::Event(std::move(type), bubbles, cancelable) {}

    platform::Value data = platform::Value::null();
};

}  // namespace com::pelvan::extensions
