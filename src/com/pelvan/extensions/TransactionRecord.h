#pragma once
// The record a delivered purchase carries: an object with the keys identifier, receipt, pId, pNum,
// pDate, isTouch, productIdentifier and productQuantity, in that order, built from one transaction
// of the facility (identifier, receipt, productIdentifier, productQuantity, date) and the purchase
// flag at the moment of delivery. Fields the transaction lacks are "" (texts), 0 (quantity) or null.

#include "platform/Value.h"

namespace com::pelvan::extensions {

class TransactionRecord {
public:
    TransactionRecord() = delete;
    static platform::Value make(const platform::Value& transaction, bool isTouch);
};

}  // namespace com::pelvan::extensions
