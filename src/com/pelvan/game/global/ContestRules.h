#pragma once
// The rules of what the arena, the tournament and the coin gamble cost and pay, as pure functions
// of the configuration, the player's values and the server clock. The screens show their figures
// through these, and the test gateway charges and pays by the same ones.
//
// - Arena: the marks of a fight (a win's, a loss's share of it), the experience of a win, the
//   titles (rank brackets) the robot table makes and the title of a rank, the energy of a fight.
// - Tournament: the two daily blessing windows and the blessing's energy, the stake of a bet.
// - Coin gamble: its window and count, the stake of the next gamble.
#include <cstdint>
#include <optional>
#include <string>

#include "com/pelvan/utils/DailyWindow.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::ContestRules {

// ---- Arena ----

// The arena marks of a fight ("pvp_config"[11]; a loss earns that times [12]), a number as the
// result page shows it (a fraction stays one).
double arenaMarks(const platform::Value& pvpConfig, bool won);
// The experience of a won arena fight for a player whose level after it is `level`, against a
// rival of rank `rivalRank`: 1 / (rank x "pvp_config"[14] + [15]) truncated, none from the level
// "exp_config"[3] on. `simple` is the game constants ("system_simple").
std::int32_t arenaExperience(const platform::Value& simple, double level, double rivalRank);
// The energy of the fragment hunt's bar an arena fight needs ("capacity_config"[3]).
double arenaFightEnergy(const platform::Value& simple);

// The robot table's tiers ("pvp_robot": {number: tier}) in the order of their numbers (the
// table's own objects).
platform::Value arenaTiers(const platform::Value& pvpRobot);
// The titles of those tiers: [{min, max, title}], each tier's "num" ranks after the one before.
platform::Value arenaTitles(const platform::Value& tiers);
// The title holding a rank (bounds inclusive); the number of titles for a rank none holds.
std::int32_t arenaTitle(const platform::Value& titles, std::int32_t rank);

// ---- A stage fight's assisting player ----

// The score a fight with an assisting player's hero brings ("score_config" [0] for a friend's,
// [1] for any other player's; none, 0, for a lost fight or without the list), as the list holds it.
platform::Value assistScore(const platform::Value& scoreConfig, bool won, bool isFriend);
// A score total kept within the cap ("score_config"[2], when a number).
double scoreWithinCap(const platform::Value& scoreConfig, double total);

// ---- Tournament ----

// Blessing window `index` (0 or 1) of "extreme"."grant_gift" ([[[hour, minute], ...], amounts,
// length in minutes]); none without that pair.
std::optional<utils::DailyWindow> blessWindow(const platform::Value& grantGift, std::size_t index);
// The window open at `nowMs` (0 or 1); none between the windows, or when both hold it.
std::optional<std::size_t> openBlessWindow(const platform::Value& grantGift, std::int64_t nowMs);
// The blessing's energy for a player of zone `userZone`: "grant_gift"[1][0] for the champion's
// zone (entry 0 of the last tournament's winners `grantData`), [1][1] for every other.
std::int32_t blessAmount(const platform::Value& grantData, const platform::Value& userZone,
                         const platform::Value& grantGift);

// The tournament's timeline of the cycle holding `nowMs` (the first cycle before it starts) by the
// timetable "extreme"."time" (minutes: "cycle" from "start_time", "signup", "auditions"[0],
// "select_aud", then five matches of "battle_time"[0], each open to team changes until [1] and to
// bets and flowers until [2] from its start); none for a cycle that is not a positive number.
struct TournamentTimeline {
    double cycleStart = 0, cycleEnd = 0, signupEnd = 0, auditionEnd = 0, selectEnd = 0;
    double matchLength = 0, teamOffset = 0, fansOffset = 0, battleEnd = 0;
    double matchStart(int k) const { return selectEnd + k * matchLength; }
    // The phase holding `nowMs` ("signup", "audition", "select_aud", "battle", "grant"; "" for
    // none) and, in "battle", the match (0 to 4) in `match`.
    std::string phaseAt(double nowMs, int& match) const;
};
std::optional<TournamentTimeline> tournamentTimeline(const platform::Value& time, double nowMs);

// The gold of a bet of stake level `level` (1 or 2) at match `round` by "extreme"."gambling":
// level 1 its [0][round], level 2 that times [1], truncated; 0 before the first match.
std::int32_t betStake(const platform::Value& gambling, std::int32_t round, std::int32_t level);

// The gold a won bet pays, by its prize key "round|stake|flag|uid|zone": int(int(base x stake) x
// m), base the round's stake in "gambling"[0] (a list by position, else by the round as text), m
// "gambling"[2] when the flag is 1 and [3] otherwise; 0 for what is no number.
std::int32_t betPrizeGold(const platform::Value& round, const platform::Value& stake, const platform::Value& flag,
                          const platform::Value& gambling);
std::int32_t betPrizeGold(const std::string& key, const platform::Value& gambling);
// An entry of a prize table that is a list (by position) or an object keyed by numbers as text.
const platform::Value& prizeEntry(const platform::Value& table, const std::string& key);
// The prize of a tournament gift as the gifts screen lists it, by its section of the
// "user.extreme_gifts" data and its key, from the "extreme" table: a round's ("battle", key the
// round's size) "battle_gift"["<size>_gifts"], a fans prize's ("fans") entry of "flower_gift" (a
// list of [kind, amount] pairs), the audition's ("audition") "aud_gift", a bet's ("gamble")
// {"gold": betPrizeGold}. Undefined for another section.
platform::Value tournamentPrize(const platform::Value& extreme, const std::string& type, const platform::Value& key);

// ---- Coin gamble ----

struct GambleState {
    bool can = false;     // a gamble may be placed now
    double end = 0;       // seconds from now to the end of the event
    std::int32_t curr = 0;
    std::int32_t max = 0;
};
// The gamble configuration {days, return_coin}, the account's creation time (a date) and the
// gambles made, at now (seconds of the server clock).
GambleState gambleState(const platform::Value& config, const platform::Value& addTime, const platform::Value& made,
                        double nowSecond);
// The stake of the gamble after `curr` made (the last rung past the end; 0 for an entry that is no
// list).
std::int32_t gambleStake(const platform::Value& config, std::int32_t curr);

}  // namespace com::pelvan::game::global::ContestRules
