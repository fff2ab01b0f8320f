#pragma once
// The rules of the welfare number draw that decide what its board shows, apart from any display:
// the event's times, the phase of a state reply, the buy captions, the payment question, the
// result of a row once a number is drawn, the tile caption, the rows' places and the check of a
// roll's target. The panel, its tiles and its roll pop-up take every decision from here.

#include <cstdint>
#include <string>

#include "com/pelvan/game/global/WelfareEvent.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::welfare {

// Texts of the board.
inline constexpr int TEXT_ROW_TITLE = 90463;
inline constexpr int TEXT_BUYING_CLOSED = 20146;   // also the buttons' first caption
inline constexpr int TEXT_FREE_BUYS = 90545;
inline constexpr int TEXT_CLAIM = 20173;
inline constexpr int TEXT_CLAIMED = 20377;
inline constexpr int TEXT_NOT_HIT = 97017;
inline constexpr int TEXT_BUYING_ENDS = 90464;
inline constexpr int TEXT_EVENT_ENDS = 90482;
inline constexpr int TEXT_DRAW_TITLE = 90483;
inline constexpr int TEXT_DRAW_NOTICE = 90484;
inline constexpr int TEXT_HELP = 90467;
inline constexpr int TEXT_CONFIRM_PRICE = 90547;
inline constexpr int TEXT_COLOUR_0 = 90478;   // the colour names: 90478 + the row
inline constexpr int TEXT_AWARD = 90062;

// The board's size: colour rows, and the numbers the big roll scans.
inline constexpr int ROWS = 4;
inline constexpr int ROLL_COLUMNS = 5;

// The event's own rules (its times, when buying closes, the free buys, the rows' records and
// results), which the test gateway sells and pays by too.
using global::WelfareEvent::buyingClosed;
using global::WelfareEvent::freeBuyLeft;
using global::WelfareEvent::intAt;
using global::WelfareEvent::priceRecords;
using global::WelfareEvent::resultAfterClaim;
using global::WelfareEvent::resultAfterDraw;
using global::WelfareEvent::rewardRecords;
using global::WelfareEvent::RowResult;
using global::WelfareEvent::Window;

enum class Phase { Buying, BuyingClosed, DrawnNotShown, DrawnShown };
// The phase of a state reply's data (number, had_play) at the server time `now`.
Phase phaseOf(const platform::Value& info, const Window& window, double now);
// Whether a phase has a drawn number (the buttons then claim instead of buying).
inline bool drawn(Phase phase) { return phase == Phase::DrawnNotShown || phase == Phase::DrawnShown; }

// A buy button's caption while buying: the free buys (the configured count, not the ones left)
// with the price icon hidden, else four blanks (the icon's room) and the price, icon shown.
struct BuyCaption {
    std::string text;
    bool iconShown;
};
BuyCaption buyCaption(bool freeLeft, std::int32_t freeCount, double price);

// Whether a press asks for payment first: only while buying, before any coin purchase, with the
// row's free buys used, for rows at or after the first coin-priced row (every row when none is
// priced in coins: firstCoinRow -1).
bool asksPayment(bool isActive, std::int32_t coinTimes, bool freeLeft, int row, int firstCoinRow);

int captionOf(RowResult result);

// The banner that explains a disabled button by its caption id; 0 for none.
int bannerFor(int captionId);

// A tile's count caption: empty below 1, else "x " and the count.
std::string tileCaption(std::int32_t count);

// The y of a colour row on a stage `stageHeight` high.
double rowY(int row, double stageHeight);

// Whether a roll over `columns` numbers, of which the first `scanned` can be framed, can stop on
// `target`.
bool validTarget(std::int32_t target, std::int32_t columns, std::int32_t scanned);

}  // namespace com::pelvan::game::ui::panel::welfare
