#pragma once
// The tournament's prizes as the gifts screen (PanelPVPaward) lists them: the state of one opening
// of the screen's data (GiftsContext), and the rules that turn the "user.extreme_gifts" data and the
// `extreme` configuration table into the rows of each tab.
//
// The gift data has four optional sections, each mapping a prize key to its state (0: won and not
// claimed; anything else: claimed):
//   "battle"    round sizes 16, 8, 4, 2, 1                    tab 0
//   "gamble"    bet keys "round|stake|flag|uid|zone"          tab 1
//   "fans"      keys of the fans prize table `flower_gift`    tab 1
//   "audition"  keys read as integers                         tab 2
// A tab without prizes of its kinds lists that kind's prize table instead (the read-only rows).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::gifts {

inline constexpr const char* ROW_CLAIM = "ItemPVPaward";
inline constexpr const char* ROW_BATTLE_TABLE = "ItemPVPBattleGift";
inline constexpr const char* ROW_FANS_TABLE = "ItemPVPFlowerGift";
inline constexpr const char* ROW_AUDITION_TABLE = "ItemPVPAudGift";

// The knock-out round sizes by round index.
inline constexpr std::int32_t ROUNDS[] = {16, 8, 4, 2, 1};

// The gift data of the last "user.extreme_gifts" reply, kept for the whole run (the next opening
// starts from it), and written by the claims.
class GiftsContext {
public:
    static GiftsContext& current();

    const platform::Value& data() const noexcept { return mData; }
    // The reply's data; anything that is no object is kept as null.
    void store(const platform::Value& data);
    // A claimed prize: its section's entry becomes 1 (nothing without that section).
    void markClaimed(const std::string& type, const platform::Value& key);
    void reset() { mData = platform::Value::null(); }

private:
    platform::Value mData = platform::Value::null();
};

// Whether "user.extreme_gifts" data can be read: none (no prizes), or an object whose sections,
// where present, are objects. Data of another shape is noted unreadable (the request layer tells
// the player) instead of showing the prize tables as if he had won nothing.
bool giftsReadable(const platform::Value& data);

// The `extreme` configuration table (an empty object when missing).
platform::Value extremeTable();

// A bet key split into its five fields (missing fields undefined).
struct BetKey {
    platform::Value round, stake, flag, uid, zone;
    static BetKey parse(const std::string& key);
};

// The round size of a round index (16 for 0 ... 1 for 4), 0 for anything else.
std::int32_t roundSize(const platform::Value& roundIndex);
// The gold a bet pays: int(int(base × stake) × m), base the round's stake in `gambling`[0], m
// `gambling`[2] when the flag is 1 and `gambling`[3] otherwise.
std::int32_t betGold(const BetKey& bet, const platform::Value& gambling);
// The row text of a bet on the player of the list `users` ([uid, zone, name, ...] entries; the
// last match wins): text 90310 (flag 1) or 90311 with the round, the zone's name and the player's
// name made safe for the markup.
std::string betText(const BetKey& bet, const platform::Value& users);
// The player list of the tournament record (`battle_info`.`users`), null when any part is missing.
platform::Value recordPlayers();

// What a tab lists.
struct TabContent {
    platform::Value rows = platform::Value::newArray();
    std::string rowClass = ROW_CLAIM;
    bool notice = false;        // the round tab's section holds no round: notice 90304
    bool needsPlayers = false;  // a bet row was made without the player list (its text is empty)
};

// The rows of tab 0, 1 or 2 for the gift data, the configuration table and the player list.
TabContent tabContent(std::int32_t tab, const platform::Value& data, const platform::Value& extreme,
                      const platform::Value& users);

// The prize-table rows of a tab (also the win-gift table's source).
platform::Value prizeTableRows(std::int32_t tab, const platform::Value& extreme);

// The number before the first "_" of a key ("16_gifts" -> 16), 0 when it is no number.
std::int32_t keyNumber(const std::string& key);

// An entry of a table that is a list (by position) or an object keyed by numbers as text.
const platform::Value& tableEntry(const platform::Value& table, const std::string& key);

}  // namespace com::pelvan::game::ui::panel::gifts
