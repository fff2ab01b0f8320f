#pragma once
// What the tournament's commands write into the player record, one function a command, each
// through PlayerRecord (the tournament's own record is the tournament screens'), and the one
// reader of a match's players, which the match screens and the battle's team change share.

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::TournamentRecords {

// user.extreme_gamble: the gold left.
PlayerRecord::Change extremeGamble(const platform::Value& data);
// user.extreme_flower: the dust, gold and coins left, the VIP experience and level.
PlayerRecord::Change extremeFlower(const platform::Value& data);

// user.extreme_change_team: the coins left, the VIP level and experience (numbers only: a figure
// missing or of another kind leaves the record's).
PlayerRecord::Change extremeChangeTeam(const platform::Value& data);

// user.extreme_grant: the blessings claimed ("records"."extreme_grant", a list) and the extra energy
// (the energy's refill start, when the reply gives one, is the screen's to store once it is shown).
PlayerRecord::Change extremeGrant(const platform::Value& data);

// The MatchRecord of a "user.get_battle_users" reply: its data, a list of player entries (objects)
// whose team (`data`), when given, is a list of heroes (lists). A reply of another shape cannot be
// read: it is marked unreadable (the request layer tells the player) and null is answered, so no
// garbled side is shown.
platform::Value readMatchRecord(const platform::Value& reply);

}  // namespace com::pelvan::game::global::TournamentRecords
