#pragma once
// The coin products of the pay table as rows of the premium shop and the pay pop-up.
//
// One record per product {id: its key as text, status: its entry, indexID_s: entry[2]}, in the
// table's order, less the monthly card ("mon_card"[0]) while it is not offered
// (GlobalFunction::checkIsPayMon30); sorted by the sort key compared as text, so "10" comes
// before "9". The product ids keep the table's order (the store is asked for them).

#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace engine::events { class Subscriptions; }

namespace com::pelvan::game::ui::shape {

class VipLevelBox;

struct ShopProducts {
    platform::Value records = platform::Value::newArray();
    std::vector<std::string> ids;
};

// The products of `payTable` with the monthly card `cardId` ("" for none) offered while
// `cardOffered` holds for it.
ShopProducts shopProducts(const platform::Value& payTable, const std::string& cardId, bool cardOffered);
// The same from GlobalData's pay table and simple configuration.
ShopProducts shopProducts();

// The product step both coin lists share: keeps GlobalData's products in `items`, turns `box`'s
// strip to the product lines and shows them through `show`, at once or, on an iOS store, once the
// store has answered for the ids (guarded by `subs`). Does nothing while there are no products.
void loadShopProducts(VipLevelBox& box, platform::Value& items, engine::events::Subscriptions& subs,
                      std::function<void()> show);

}  // namespace com::pelvan::game::ui::shape
