#pragma once
// What the exploration's commands write into the player record ("exploration", its counters in
// "records"."exploration_times"), one function a command, each through PlayerRecord. The
// exploration's screens read the reply, call these, and keep their own copies beside them.

#include <string>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::ExplorationRecords {

// A copy of the table whose heroes (ReplyRecords::heroes) carry their keys as "id".
platform::Value keyedCopy(const platform::Value& table);
// A revived hero's entry as the guard gives it (ReplyRecords::hero), a copy.
platform::Value revivedHero(const platform::Value& info);

// user.exploration_start: the stage, modifier and counters.
PlayerRecord::Change start(const platform::Value& data);
// user.exploration_refresh: the reply's change set (GlobalFunction::update_UserData), the counters,
// stage, modifier and stage's finish; then no combat army any more.
PlayerRecord::Change refresh(const platform::Value& data);
// The stage's gift: the stage's finish, stage and modifier; then the reply's change set.
PlayerRecord::Change gift(const platform::Value& data);
// user.exploration_make_army: the army (`army`, its entries with their keys as "id").
PlayerRecord::Change army(const platform::Value& army);
// The modifier bought: the reply's change set, then the modifier.
PlayerRecord::Change buyMode(const platform::Value& data);
// user.exploration_relive: the reply's change set and the revive counters.
PlayerRecord::Change reliveCounts(const platform::Value& data);
// user.exploration_relive: the revived hero (`aid`, from `info`) in the army, when the army holds it.
PlayerRecord::Change reliveHero(const std::string& aid, const platform::Value& info);

}  // namespace com::pelvan::game::global::ExplorationRecords
