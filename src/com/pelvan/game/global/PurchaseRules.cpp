/*
 * Works out prices, daily limits and coin amounts from configuration values handed in by the
 * caller. The functions keep no state, so equal arguments give equal results. The two offers
 * follow one scheme, a first price plus a step for each earlier purchase, but find their figures
 * at different places of their lists.
 */
#include "com/pelvan/game/global/PurchaseRules.h"

#include <cmath>

namespace com::pelvan::game::global::PurchaseRules {

using platform::Value;

EnergyOffer energyOffer(const Value& energyConfig, const Value& vipEntry, double bought) {
    const double n = std::isfinite(bought) ? bought : 0;
    EnergyOffer offer;
    // With [4] = 50, [7] = 10 and three bought, the price is 80. With [5] = 5 and a VIP addition
    // of 2, the limit is 7 and 4 are left.
    offer.price = platform::ToInt32(platform::ToNumber(energyConfig[std::size_t{4}]) +
                                    platform::ToNumber(energyConfig[std::size_t{7}]) * n);
    offer.limit = platform::ToInt32(platform::ToNumber(energyConfig[std::size_t{5}]));
    if (vipEntry.isObject()) offer.limit += platform::ToInt32(platform::ToNumber(vipEntry["buy_energy"]));
    // Goes below 0 when more were bought than the limit allows, so callers need to test for 0 or
    // less.
    offer.left = platform::ToInt32(offer.limit - n);
    return offer;
}

EnergyOffer huntOffer(const Value& capacityConfig, double bought) {
    const double n = std::isfinite(bought) ? bought : 0;
    EnergyOffer offer;
    offer.price = platform::ToInt32(platform::ToNumber(capacityConfig[std::size_t{6}]) +
                                    platform::ToNumber(capacityConfig[std::size_t{5}]) * n);
    offer.limit = platform::ToInt32(platform::ToNumber(capacityConfig[std::size_t{4}]));
    offer.left = platform::ToInt32(offer.limit - n);
    return offer;
}

std::int32_t broadcastPrice(const Value& radioConfig) {
    const Value& cost = radioConfig[std::size_t{2}];
    const double n = cost.isNullish() ? 0 : cost.toNumber();
    return std::isfinite(n) ? platform::ToInt32(std::trunc(n)) : 0;
}

double coinRate(const Value& moneyRate) {
    const double v = moneyRate.isNullish() ? NAN : platform::ToNumber(moneyRate);
    return std::isnan(v) || v == 0 ? 1 : v;
}

// A price of 0.99 at rate 1 gives 9.9 and so 10 coins. Both arguments must be finite, as the cast
// has no defined result otherwise.
std::int64_t coinsForPrice(double price, double rate) { return static_cast<std::int64_t>(std::ceil(price * 10 * rate)); }

}  // namespace com::pelvan::game::global::PurchaseRules
