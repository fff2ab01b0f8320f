#pragma once
// What the tournament's match screens (the match page, the bet and flower pop-ups, the finished
// match view, the audition list) share: the action windows of the current match, the own side, the
// popularity of a flower score, the zone names, the match's re-fetch and the replay hand-off.
//
// - The bet window (bets and flowers) runs from the current match's `start` to its `fans` time,
//   the team window from `start` to `team`; both are closed outside "battle", without
//   `phase_data` or without those times. Start inclusive, end exclusive.
// - Players are compared by (uid, zone) loosely: a number equals its decimal text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape::extreme {

// The server clock in milliseconds.
double nowMs();

enum class Window { BetAndFlower, Team };
// Whether the window of the record's current match is open at `now` (milliseconds).
bool windowOpen(const platform::Value& record, Window which, double now);
// The same for the stored record and the server clock now.
bool windowOpenNow(Window which);

// Whether a MatchRecord entry is the signed-in player (uid and zone of `user` loosely equal).
bool isOwnSide(const platform::Value& entry, const platform::Value& user);

// Popularity of a flower score: ceil(max(score / flower[4], flower[5] x sqrt(score))) as a 32-bit
// integer, in the runtime's arithmetic (a zero divisor or NaN gives 0).
std::int32_t countMoods(double score);
// The same with the two numbers given.
std::int32_t countMoods(double score, double f4, double f5);

// A team is a robot's when the id at position 0 holds no "|"; an empty position 0 is no robot's.
bool isRobotTeam(const platform::Value& team);

// Another player's text (a name, a zone name) made safe for the colour markup: escaped, and its
// marker characters written as entities, so that it shows as typed.
std::string asTyped(std::string_view text);

// The display name of a zone (element 0 of its entry in the zone table), "" without one.
std::string zoneName(const platform::Value& zone);

// The `extreme` table of the configuration.
const platform::Value& table();

// {"users": [[a0, a1], [b0, b1]]} from the two bracket entries of the match being shown.
platform::Value matchRequest();
// Fetches the match's two players again; a readable reply becomes GlobalData's MatchRecord, then
// `event` is announced on the game's bus (not bound to any screen: the pop-up asking may be gone).
void refetchMatch(const std::string& event);

// Announces `event` (no data) on the game's bus.
void announce(const std::string& event);
// Hands a fight reply to the battle scene: "stage_game" with {fun: "loadExtreme", re}.
void replay(const platform::Value& re);

}  // namespace com::pelvan::game::ui::shape::extreme
