/*
 * Gathers what one payment call needs: the pay table row, the amounts worked out from it and the
 * order ids in their different spellings. make() fills the private uid, zone and clock parts, and
 * the id methods join those parts again on each call. The coin check goes through the same object,
 * which hands its current _reCode to GlobalPay.
 */
#include "com/pelvan/game/global/PurchaseContext.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

std::string playerUid() {
    // A uid that is present but empty is still used; only a null or absent one falls back to the
    // session's.
    const Value& uid = GlobalData::s_userData()["uid"];
    if (!uid.isNullish()) return platform::ToString(uid);
    return net::SendAndSelect::s_uid;
}

// The clock's milliseconds as whole decimal digits.
std::string clockText(double ms) {
    const double whole = std::floor(ms);
    // The "0" given for an unusable clock is too short to cut, so mT10 is then empty.
    if (!std::isfinite(whole) || whole < 0) return "0";
    return platform::ToString(Value(whole));
}

}  // namespace

std::shared_ptr<PurchaseContext> PurchaseContext::make(const std::string& pid, const Value& row, double nowMs) {
    auto ctx = std::make_shared<PurchaseContext>();
    ctx->_pID = pid;
    ctx->_cfg = row;
    ctx->_date = nowMs;
    ctx->_dateStr = clockText(nowMs);
    ctx->mUid = playerUid();
    ctx->mServerId = GlobalData::s_mServiceID;
    // The clock without its first character and its last two: ten digits of a thirteen-digit clock.
    ctx->mT10 = ctx->_dateStr.size() > 3 ? ctx->_dateStr.substr(1, ctx->_dateStr.size() - 3) : std::string();
    // Must follow the three private parts, since standardOrderId() reads mUid, mT10 and mServerId.
    ctx->_orderID = ctx->standardOrderId();
    ctx->_orderID__ = ctx->mUid + "_" + ctx->mT10 + "_" + ctx->mServerId;
    const double price = row[0].toNumber();
    const double extra = row[1].toNumber();
    // A row starting with 6 and 5 gives _priceOld 6, _price 600 and _awardCoin 65; a figure that
    // is not finite counts as 0.
    ctx->_priceOld = std::isfinite(price) ? Value(price).toInt32() : 0;
    ctx->_price = ctx->_priceOld * 100;
    ctx->_awardCoin = 10 * (std::isfinite(price) ? price : 0) + (std::isfinite(extra) ? extra : 0);
    ctx->_pName = platform::ToString(Value(ctx->_awardCoin)) + text(20149);
    return ctx;
}

std::string PurchaseContext::standardOrderId() const { return mUid + "|" + mT10 + "|" + mServerId; }

std::string PurchaseContext::orderText() const { return standardOrderId() + "|" + _pID; }

std::string PurchaseContext::orderId91() const { return mUid + "_" + _dateStr + "_" + mServerId; }

// The code has to be set before getCoin(), which would otherwise send the initial -1001.
void PurchaseContext::checkCoin() {
    _reCode = 0;
    getCoin();
}

void PurchaseContext::getCoin() { GlobalPay::requestCoins(_reCode); }

}  // namespace com::pelvan::game::global
