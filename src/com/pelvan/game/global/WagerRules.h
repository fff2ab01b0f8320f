#pragma once
// The rules of a hero draw that price it and allow it, without any display: what a draw costs and
// brings in medals, whether a free draw is due, and the first reason not to draw. The draw screens
// apply them before they send a draw and when they book its reply; the server applies the same to
// the player's record.
//
// The configuration is the simple table's "wager_avatar" (prices at 0 to 3, medals at 11 to 13, the
// free point draws a day at 15) and "wager_free" (minutes between free draws: 0 points, 1 coins).

#include "platform/Value.h"

namespace com::pelvan::game::global::wager {

// The local booking of a successful draw: the medals it brings and its price.
struct Booking {
    double medals = 0;    // medals added
    int coins = 0;        // coins paid (through payCoinVip on the client)
    double points = 0;    // points taken off
};
// A coin draw of one, paid: "wager_avatar"[12] medals for [0] coins; free: [11] medals; of ten,
// paid: [13] medals for [1] coins (a free ten draw books nothing). A paid point draw: [2] points for
// one, [3] for ten. A figure that is no number counts 0.
Booking booking(bool coinPool, int times, bool paid, const platform::Value& wagerAvatar);

// Normal free point draws remain: `records`."free_wager_count" < "wager_avatar"[15], both numbers
// (a missing value leaves none).
bool allowanceLeft(const platform::Value& records, const platform::Value& wagerAvatar);

// Seconds until the next free draw of `kind` (0 points, 1 coins): the last free draw of that kind
// (`attrs`."wager_free_score" or "wager_free_coin", in ms) plus "wager_free"[kind] minutes, less
// `nowSeconds`. 0 or less, or NaN: one is due.
double secondsToFree(const platform::Value& attrs, const platform::Value& wagerFree, int kind, double nowSeconds);

enum class Refusal { None, HeroBag, Points, Coins };
struct DrawAsk {
    bool coinPool = false;
    int times = 1;
    bool free = false;
    int heroCount = 0;           // the heroes the player owns
    double bagSize = 0;          // "attrs"."avatar_len"
    double balance = 0;          // the pool's currency
    double priceOne = 0, priceTen = 0;
    bool bagCheckOnFree = true;  // the point pool checks the bag for free draws too
};
// The first reason not to send the draw: a hero count not below the bag size (a free coin draw
// skips it), then a paid draw whose price is above the balance (a balance equal to the price is
// enough; a count other than 1 and 10 has no price).
Refusal refusal(const DrawAsk& ask);

}  // namespace com::pelvan::game::global::wager
