/*
 * Holds the rules around a draw: what it books, whether free draws remain, how long until the next
 * one and why a draw is refused. The functions work only on their arguments and change none of
 * them.
 */
#include "com/pelvan/game/global/WagerRules.h"

#include <cmath>

namespace com::pelvan::game::global::wager {

using platform::Value;

namespace {

double entry(const Value& list, std::size_t index) { return list[index].isNumber() ? list[index].asDouble() : std::nan(""); }

}  // namespace

Booking booking(bool coinPool, int times, bool paid, const Value& w) {
    Booking b;
    const bool single = times == 1;
    // A missing or non-finite entry books 0, so NaN never reaches a total.
    auto num = [&](std::size_t i) {
        const double v = entry(w, i);
        return std::isfinite(v) ? v : 0.0;
    };
    if (coinPool) {
        if (single && paid) {
            b.medals = num(12);
            b.coins = platform::ToInt32(num(0));
        } else if (single) {
            b.medals = num(11);
        } else if (paid) {
            b.medals = num(13);
            b.coins = platform::ToInt32(num(1));
        }
    } else if (paid) {
        b.points = single ? num(2) : num(3);
    }
    return b;
}

bool allowanceLeft(const Value& records, const Value& wagerAvatar) {
    // Both figures must be numbers; a missing count is not read as zero used. With a limit of 5, 4
    // used leaves one and 5 leaves none.
    const Value& used = records["free_wager_count"];
    const Value& limit = wagerAvatar[std::size_t{15}];
    return used.isNumber() && limit.isNumber() && used.asDouble() < limit.asDouble();
}

double secondsToFree(const Value& attrs, const Value& wagerFree, int kind, double nowSeconds) {
    const Value& last = kind == 0 ? attrs["wager_free_score"] : attrs["wager_free_coin"];
    const double minutes = kind < 0 ? std::nan("") : wagerFree[static_cast<std::size_t>(kind)].toNumber();
    // A stamp of 1000000 ms with a 10 minute wait at second 1200 gives 1000 + 600 - 1200 = 400;
    // zero or less means the wait is over.
    return last.toNumber() * 0.001 + minutes * 60 - nowSeconds;
}

Refusal refusal(const DrawAsk& ask) {
    const bool checkBag = !ask.free || (!ask.coinPool && ask.bagCheckOnFree);
    // The bag is tested before the price, so a full bag is the reason given even when the balance
    // is short too. 50 heroes in a bag of 50 count as full.
    if (checkBag && !(double(ask.heroCount) < ask.bagSize)) return Refusal::HeroBag;
    if (ask.free) return Refusal::None;
    double price = std::nan("");
    if (ask.times == 1) price = ask.priceOne;
    else if (ask.times == 10) price = ask.priceTen;
    if (price > ask.balance) return ask.coinPool ? Refusal::Coins : Refusal::Points;
    return Refusal::None;
}

}  // namespace com::pelvan::game::global::wager
