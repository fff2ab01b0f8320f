#pragma once
// What a fight's result writes into the player record, each through PlayerRecord. The result
// pages read the reply, call these, and show the record again.

#include <optional>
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
// An arena or story fight's result out of the map: the extra energy and the energy's refill start
// when a date; the energy is shown again either way.
PlayerRecord::Change fightEnergy(const platform::Value& data);
// A story stage's result (user.pk_combat), in the steps its result page takes it (each reads the
// record the steps before it left):
// The DN stones' total ("dn_stone", a number; the player's own values are made when missing);
// answers the gain over the stones held before, 0 when there is none.
double storyStones(const platform::Value& result);
// An assisting player's part, when the fight had one (GlobalData's helper, not a fight without a
// friend) and the result gives a score: the score total, kept at its cap, and the helper's
// cool-down ("friend_avatar"."cd_time", kept by uid in "records"."help_fuids" for a friend, else in
// "help_suids"), unless the helper is a robot.
PlayerRecord::Change storyHelper(const platform::Value& result, const platform::Value& helper);
// The stage reached ("next_cid", a string, into "hid" on a hard stage, else "cid"): answers whether
// it is another stage than the record held (a first clear), nothing when the result gives none.
std::optional<bool> storyProgress(const platform::Value& result, bool hard);
// The gold, the battle's score table, the level (kept as a whole number) and the experience.
PlayerRecord::Change storyTotals(const platform::Value& result);
// A won stage: its win counted in "records" (by the stage's kind: "combat_main", "combat_main_hard"
// or "combat_ploy"), unless the fight was replayed (`replayed`); an event stage's first win is added
// to its battle's list in "ploy_cids". Answers whether it was that first win.
bool storyWin(const std::string& kind, const std::string& battleId, const std::string& combatId, bool replayed);
// The random encounters' table ("random_avatars", when an object or a list).
PlayerRecord::Change storyEncounters(const platform::Value& result);
// The morph's value ("attr_morph", when given); answers whether the morph opened with it.
bool storyMorph(const platform::Value& result);

// The drops of a result: the heroes won ("get_avatars", each with its id), the items and souls
// entry by entry, and the held fragment counts ("get_fragments"."fragment") when given.
PlayerRecord::Change giveDrops(const platform::Value& award);

// The fragment hunt's result: the fragment energy, books, coins, level and experience; the energy
// bonus unless the fight was replayed (`replayed`); the hunted piece's counts when it was won.
PlayerRecord::Change fragmentHunt(const platform::Value& data, bool replayed, bool wonPiece, const std::string& eid);

}  // namespace com::pelvan::game::global::BattleRecords
