#pragma once
// The rules of the welfare number draw that decide what its board shows, apart from any display:
// the event's times, the phase of a state reply, the buy captions, the payment question, the
// result of a row once a number is drawn, the tile caption, the rows' places and the check of a
// roll's target. The panel, its tiles and its roll pop-up take every decision from here.

#include <cstdint>
#include <string>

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

// The event's times from the configuration, in whole seconds (NaN where the configuration has no
// date or number).
struct Window {
    double start;       // S: start_time
    double duration;    // D: duration (minutes) x 60
    double end;         // E: end_time
    double buyOffset;   // buy_offset (minutes) x 60
    static Window of(const platform::Value& config);
    // S + D: the end of the buying window.
    double buyingEnd() const { return start + duration; }
};

// Buying is closed once the buying window has at most buy_offset minutes left (equality closes).
// A window whose times are unknown counts as closed: nothing can be bought in an event of no time.
bool buyingClosed(const Window& window, double now);

enum class Phase { Buying, BuyingClosed, DrawnNotShown, DrawnShown };
// The phase of a state reply's data (number, had_play) at the server time `now`.
Phase phaseOf(const platform::Value& info, const Window& window, double now);
// Whether a phase has a drawn number (the buttons then claim instead of buying).
inline bool drawn(Phase phase) { return phase == Phase::DrawnNotShown || phase == Phase::DrawnShown; }

// An integer of a list of numbers at `index`; `fallback` when the list or the item is none.
std::int32_t intAt(const platform::Value& list, std::size_t index, std::int32_t fallback = 0);

// True while the row has a free buy left: buys made below the configured free buys.
bool freeBuyLeft(std::int32_t bought, const platform::Value& freeConfig, std::size_t row);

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

// A row once the number is drawn, from its claim flag and its tags on the drawn number.
enum class RowResult { Claimable, Claimed, NotHit };
// At the end of the roll: claimed means any flag other than 0 with a tag.
RowResult resultAfterDraw(std::int32_t hadReward, std::int32_t tags);
// After a claim reply: claimed means the flag 1 with a tag; any other flag reads as not hit.
RowResult resultAfterClaim(std::int32_t hadReward, std::int32_t tags);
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
