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
// A fight with a lent hero passed: the coin total the result gives (`coin`, only a number); the
// result page shows the coins itself.
PlayerRecord::Change friendPassCoin(const platform::Value& coin);
// The lent hero as a fight's result leaves it (`after`), through the guard: null when it is no object.
platform::Value lentHeroAfter(const platform::Value& after);
// An arena fight's result: the totals, level and experience, the culture books, the record's own
// values and records the reply gives (the result page shows them itself).
PlayerRecord::Change arenaResult(const platform::Value& data);
// An arena fight's result: the player's rank ("records"."current_rank"), when the reply's records
// give one as a whole number.
PlayerRecord::Change arenaRank(const platform::Value& data);
// An arena fight's result out of the map: the extra energy, then the energy's refill start when a
// date (else the energy is only shown again).
PlayerRecord::Change arenaEnergy(const platform::Value& data);
// The drops of a result: the heroes won ("get_avatars", each with its id), the items and souls
// entry by entry, and the held fragment counts ("get_fragments"."fragment") when given.
PlayerRecord::Change giveDrops(const platform::Value& award);

// The fragment hunt's result: the fragment energy, books, coins, level and experience; the energy
// bonus unless the fight was replayed (`replayed`); the hunted piece's counts when it was won.
PlayerRecord::Change fragmentHunt(const platform::Value& data, bool replayed, bool wonPiece, const std::string& eid);

}  // namespace com::pelvan::game::global::BattleRecords
