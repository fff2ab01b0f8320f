#pragma once
// What a fight's result writes into the player record, each through PlayerRecord. The result
// pages read the reply, call these, and show the record again.

#include <string>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::BattleRecords {

// user.get_rank_list: the player's own rank ("records"."current_rank"), the list's first entry when
// it is a count.
PlayerRecord::Change rankList(const platform::Value& list);
// The hero `id` of the record with its key written into it as "id" (the zone boss's team slots are
// made from it); null when the record holds no such hero, and nothing is written.
platform::Value teamHero(const std::string& id);
// The drops of a result: the heroes won ("get_avatars", each with its id), the items and souls
// entry by entry, and the held fragment counts ("get_fragments"."fragment") when given.
PlayerRecord::Change giveDrops(const platform::Value& award);

// The fragment hunt's result: the fragment energy, books, coins, level and experience; the energy
// bonus unless the fight was replayed (`replayed`); the hunted piece's counts when it was won.
PlayerRecord::Change fragmentHunt(const platform::Value& data, bool replayed, bool wonPiece, const std::string& eid);

}  // namespace com::pelvan::game::global::BattleRecords
