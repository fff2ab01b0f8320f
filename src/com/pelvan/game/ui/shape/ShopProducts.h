#pragma once
// The coin products of the pay table as rows of the premium shop and the pay pop-up.
//
// One record per product {id: its key as text, status: its entry, indexID_s: entry[2]}, in the
// table's order, less the monthly card ("mon_card"[0]) while it is not offered
// (GlobalFunction::checkIsPayMon30); sorted by the sort key compared as text, so "10" comes
// before "9". The product ids keep the table's order (the store is asked for them).

#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

struct ShopProducts {
    platform::Value records = platform::Value::newArray();
    std::vector<std::string> ids;
};

// The products of `payTable` with the monthly card `cardId` ("" for none) offered while
// `cardOffered` holds for it.
ShopProducts shopProducts(const platform::Value& payTable, const std::string& cardId, bool cardOffered);
// The same from GlobalData's pay table and simple configuration.
ShopProducts shopProducts();

}  // namespace com::pelvan::game::ui::shape
