/*
 * Turns the pay table into sorted display records plus a list of ids, and feeds them to a coin
 * list. The overload without arguments fetches the table and the monthly card from GlobalData and
 * passes them to the one that does the work. loadShopProducts() stores the records, sets up the
 * box and then calls show, directly or through the store request.
 */
#include "com/pelvan/game/ui/shape/ShopProducts.h"

#include <algorithm>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/VipLevelBox.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "engine/events/Subscription.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using platform::Value;

ShopProducts shopProducts(const Value& payTable, const std::string& cardId, bool cardOffered) {
    ShopProducts out;
    std::vector<Value> records;
    auto take = [&](const std::string& key, const Value& entry) {
        // An empty cardId switches the filter off, so no product is dropped by mistake when no
        // card is configured.
        if (!cardId.empty() && key == cardId && !cardOffered) return;
        Value record = Value::newObject();
        record.set("id", key);
        record.set("status", entry);
        // An entry that is not an array has no sort key; undefined stands in, and the sort
        // compares its text form.
        record.set("indexID_s", entry.isArray() ? entry[std::size_t{2}] : Value::undefined());
        records.push_back(std::move(record));
        out.ids.push_back(key);
    };
    // An object table gives its member names as ids. An array table gives its positions, so the
    // entry at index 3 becomes "3", and null gaps are left out without shifting later ids.
    if (const auto& rows = payTable.object()) {
        for (const auto& [name, entry] : rows->members()) take(name.str(), entry);
    } else if (payTable.isArray()) {
        for (std::size_t i = 0; i < payTable.length(); ++i)
            if (!payTable[i].isNullish()) take(std::to_string(i), payTable[i]);
    }
    // Stable, so products with equal keys stay in table order. Only the records are sorted;
    // position i in records need not match position i in ids.
    std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
        return platform::ToString(a["indexID_s"]) < platform::ToString(b["indexID_s"]);
    });
    for (auto& r : records) out.records.push(std::move(r));
    return out;
}

ShopProducts shopProducts() {
    const Value card = GlobalData::s_mConfig_simple["mon_card"][std::size_t{0}];
    // A missing card becomes "", which also keeps checkIsPayMon30 from being called below.
    const std::string cardId = card.isNullish() ? std::string() : platform::ToString(card);
    return shopProducts(GlobalData::s_mConfig_pay, cardId,
                        !cardId.empty() && global::GlobalFunction::checkIsPayMon30(cardId));
}

void loadShopProducts(VipLevelBox& box, Value& items, engine::events::Subscriptions& subs,
                      std::function<void()> show) {
    ShopProducts products = shopProducts();
    // Leaves before items or the box is touched, and show is not called.
    if (products.records.length() == 0) return;
    // Stored before show can run, so show finds the new records in items.
    items = products.records;
    box.delVIPInfoBox();
    box.setVIPUI(false, global::GlobalFunction::checkIsPayOnly(), false);
    if (com::pelvan::global::GlobalStaticConst::s_isIOS && global::GlobalFunction::check_isApplePay()) {
        // show is moved into the guarded callback here, so this branch has to return before the
        // direct call below.
        global::GlobalPay::storeList_os(products.ids, subs.guard(std::move(show)), subs.liveFlag());
        return;
    }
    show();
}

}  // namespace com::pelvan::game::ui::shape
