#pragma once
// The rules of the hero draw that decide what its screens show and send, without any display: the
// free draws of both pools (one rule for the hub, the pools and the shop's casino tab), the checks
// before a draw, its request, the local booking of a draw's reply, the reveal's draw type, the
// coin pool's milestone line and medal counters, the places of the price bar and of the result
// rows, and the hub's event text.
//
// Pools: the point pool ("score", the panel "center_casino_A") and the coin pool ("coin", every
// other panel name). The configuration is the simple table's "wager_avatar" (prices at 0 to 3,
// the sale marker at 10, medals at 11 to 13, the milestone period at 14, the free point draws a
// day at 15) and "wager_free" (minutes between free draws, 0 points, 1 coins).

#include <cstdint>
#include <optional>
#include <string>

#include "com/pelvan/game/global/WagerRules.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::casino {

inline constexpr const char* POINT_POOL = "center_casino_A";
inline constexpr const char* COIN_POOL = "center_casino_B";
inline constexpr const char* WAGER_SCORE = "score";
inline constexpr const char* WAGER_COIN = "coin";

enum class Pool { Score, Coin };
// The pool of a panel name: "center_casino_A" the point pool, any other the coin pool.
Pool poolOfName(const std::string& panelName);
const char* wagerType(Pool pool);
// 0 for the point pool, 1 for the coin pool (the kind of checkWagerTime and "wager_free").
int kindOf(Pool pool);

// ---- Free draws ----

// Normal free point draws remain: "records"."free_wager_count" < "wager_avatar"[15], both numbers
// (a missing value leaves none).
bool allowanceLeft();

// What the single box of a pool shows about its free draw.
enum class FreeShow {
    Countdown,   // the waiting time runs: the countdown, the box draws for a price
    Free,        // a free draw is due: text 90441 in green, the single price hidden
    UsedUp,      // point pool, no free draw left today: text 90437 in grey, the box draws for a price
};
struct FreeState {
    double secondsLeft = 0;   // checkWagerTime of the pool's kind; NaN when it cannot be told
    bool allowance = true;    // the point pool's allowance; always true in the coin pool
    // The waiting time still runs (NaN: it does not).
    bool waiting() const { return secondsLeft > 0; }
    // A free single draw is due: the waiting time is over and, in the point pool, allowance is left.
    bool due() const { return !waiting() && allowance; }
    FreeShow show() const;
};
FreeState freeState(Pool pool);

struct FreeLabel {
    int textId = 0;
    std::uint32_t color = 0;
    bool hidesSinglePrice = false;
};
// The label of a due or used-up free draw (a countdown has none).
FreeLabel freeLabel(FreeShow show);

// ---- Checks and requests ----

// The checks before a draw (its first reason not to send it) are the game's draw rules
// (WagerRules.h), which the server applies too.
using Refusal = global::wager::Refusal;
using DrawAsk = global::wager::DrawAsk;
using global::wager::refusal;
// The request {"wager_type", "times", "avatar_len", "free"}, without "avatar_len" when no count is
// given (the result screen's draw again).
platform::Value drawParams(Pool pool, int times, bool free, std::optional<int> heroCount);

// ---- The reply ----

// The local booking of a successful draw (the game's draw rules, WagerRules.h).
using global::wager::Booking;
using global::wager::booking;
// The reveal's draw type: 2 for the coin pool, else 0, plus 1 for a free draw.
int revealType(bool coinPool, bool free);

// ---- Layout ----

// The coin pool's milestone line: text 90426 with the draws left until the next multiple of N + 1,
// or text 90445 right after such a multiple.
struct Milestone {
    int textId = 0;
    int left = 0;
};
Milestone milestone(double period, double count);
// The medal counters: the single box's from "wager_avatar"[12], the ten box's from [13] / 10;
// none when the figure is not above 1.
std::optional<double> singleMedals(const platform::Value& wagerAvatar);
std::optional<double> tenMedals(const platform::Value& wagerAvatar);
// The backing of a draw box: the point pool's is "UI_bg_colorbottom_1_0000"; in the coin pool the
// star part of the box's hero id (read at the place the single box's id gives) above 5 gives
// "UI_bg_colorbottom_3_0000", else "UI_bg_colorbottom_2_0000".
std::string backing(Pool pool, const platform::Value& coinHeroes, int box);

// The price bar of a pool: button x's (the ten's from the stage width and the button width), the
// buttons' y offset, the prices' x's and colour, and its text id.
struct PriceBar {
    double oneX = 0, tenX = 0, yOffset = 0, oneTextX = 0, tenTextX = 0;
    std::uint32_t color = 0;
    int textId = 0;
};
PriceBar priceBar(Pool pool, double stageWidth, double buttonWidth);

// The result screen's rows of five: item i of n (items 104 wide and high) and the list's x.
struct ListSpot {
    double x = 0, y = 0;
};
ListSpot resultItemSpot(int i, double itemW, double itemH);
double resultListX(int n, double stageWidth);

// How far setUI_box raises the hero background of `height`.
int backgroundRaise(double height);

// ---- Hub event text ----

// Every running entry of every list of the draw festival table, then the ploy cycle's text, the
// festival table's first running entries and the exchange texts, as the hub shows them.
std::string hubFestivalText(double nowSeconds);
std::string hubEventText(double nowSeconds);
// The HTML of an event text in the draw boxes that scroll it (the casino tab, the pool pop-ups):
// the configured texts mark their highlights with the colour markers the hub reads, so they are
// read here too; the text in `colour`, its marked spans red, size 20, lines broken by the box.
std::string eventBoxHtml(const std::string& text, std::uint32_t colour);

}  // namespace com::pelvan::game::ui::panel::casino
