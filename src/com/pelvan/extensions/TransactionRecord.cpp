/*
 * Copies one facility transaction into a fresh object, filling in defaults so that each record has
 * the same eight keys.
 */
#include "com/pelvan/extensions/TransactionRecord.h"

#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::extensions {

using platform::Value;

Value TransactionRecord::make(const Value& transaction, bool isTouch) {
    const utils::ReplyFields fields(transaction, "store transaction");
    const Value identifier(fields.string("identifier").value_or(""));
    const Value receipt(fields.string("receipt").value_or(""));
    const Value product(fields.string("productIdentifier").value_or(""));
    const Value quantity(fields.int32("productQuantity").value_or(0));
    // Null when the transaction has no date; a date that is there goes into the record as it came.
    const Value* date = fields.value("date");
    Value record = Value::newObject();
    record.set("identifier", identifier);
    record.set("receipt", receipt);
    // Product and quantity each go in under two keys: 3 of "gem" gives pId and productIdentifier
    // "gem", pNum and productQuantity 3.
    record.set("pId", product);
    record.set("pNum", quantity);
    record.set("pDate", date ? *date : Value::null());
    record.set("isTouch", isTouch);
    record.set("productIdentifier", product);
    record.set("productQuantity", quantity);
    return record;
}

}  // namespace com::pelvan::extensions
