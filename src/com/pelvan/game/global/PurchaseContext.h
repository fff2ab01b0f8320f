#pragma once
// One call of GlobalPay::pay: the product, its row of the pay table, the order ids built from the
// device clock at the call, and the coin check of that purchase. Every callback the call hands to an
// SDK, a listener list, the forwarder or a server request holds the context (a shared_ptr), so the
// context lives exactly as long as one of them can still run; two purchases never share one.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::global {

struct PurchaseContext : std::enable_shared_from_this<PurchaseContext> {
    std::string _pID;          // the product id (a key of the pay table)
    platform::Value _cfg;      // its row
    double _date = 0;          // the device clock at the call, in milliseconds
    std::string _dateStr;      // its decimal text
    std::string _orderID;      // uid|T10|zone (the 91 channels replace it by the 91 order id)
    std::string _orderID__;    // uid_T10_zone
    std::string _pName;        // the coin count and text 20149
    double _awardCoin = 0;     // 10 x column 0 + column 1
    int _priceOld = 0;         // column 0, whole units
    int _price = 0;            // in hundredths
    std::string _pf_orderID;   // the store's product id, for the channels that need one
    int _reCode = -1001;       // sent as error_code; the coin check sets it to 0
    platform::Value _class;    // the channel's extension class, where a branch needs it
    // Branch-only fields.
    platform::Value _Constants, _StatusCode;   // tvuc
    std::vector<std::string> _pattern;         // tvxm

    // Builds the context from the product id, its row and the clock (milliseconds).
    static std::shared_ptr<PurchaseContext> make(const std::string& pid, const platform::Value& row, double nowMs);

    // uid|T10|zone, whatever _orderID holds now.
    std::string standardOrderId() const;
    // The standard order id, "|" and the product id.
    std::string orderText() const;
    // uid_T_zone with the whole clock text.
    std::string orderId91() const;

    // Sets _reCode to 0 and asks the server for the coins (getCoin).
    void checkCoin();
    // Sends "user.get_coin" with error_code = _reCode.
    void getCoin();

private:
    std::string mUid, mServerId, mT10;
};

}  // namespace com::pelvan::game::global
