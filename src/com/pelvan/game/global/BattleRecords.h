#pragma once
// What a fight's result writes into the player record, each through PlayerRecord. The result
// pages read the reply, call these, and show the record again.

#include <string>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::BattleRecords {

// The drops of a result: the heroes won ("get_avatars", each with its id), the items and souls
// entry by entry, and the held fragment counts ("get_fragments"."fragment") when given.
PlayerRecord::Change giveDrops(const platform::Value& award);

// The fragment hunt's result: the fragment energy, books, coins, level and experience; the energy
// bonus unless the fight was replayed (`replayed`); the hunted piece's counts when it was won.
PlayerRecord::Change fragmentHunt(const platform::Value& data, bool replayed, bool wonPiece, const std::string& eid);

}  // namespace com::pelvan::game::global::BattleRecords
