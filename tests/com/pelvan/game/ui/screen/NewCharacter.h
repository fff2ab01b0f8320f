#pragma once
// The default scenario's new character as the player record: the heroes and the first team of the
// gateway's "user.init_user" reply (the three of the first team and three level-1 Tide Callers,
// the heroes worth selling), at level 30 with 300 gold and room for 50 heroes.

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace screentest {

inline void useNewCharacter() {
    using com::pelvan::game::global::GlobalData;
    using platform::Value;
    const Value created = platform::Json::parse(testing_net::defaultReply("user.init_user"))["data"];
    GlobalData::s_userData(Value::newObject({{"lv", 30},
                                             {"gold", 300},
                                             {"avatars", created["avatars"]},
                                             {"team", created["team"]},
                                             {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    com::pelvan::game::global::GlobalFunction::formateTeamToObj();
}

}  // namespace screentest
