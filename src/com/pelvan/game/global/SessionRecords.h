#pragma once
// The player record as the session starts it: the sign-in's reply taken as the record, and the new
// character's naming written into it. The title and naming screens read the reply and call these.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global::SessionRecords {

// user.login: the reply's data (`data`, an object) becomes the record. Its heroes and teams pass
// the guard (ReplyRecords::admitRecord); a player without an arena rank or a rank record is ranked
// 99999 in both ("attrs"."pvp_rank", "records"."current_rank"). A record whose totals do not fit
// (ReplyRecords::totalsFit), or whose heroes or teams are of another shape (partsFit), is not
// taken: false, and the record stays as it was.
bool login(const platform::Value& data);
// user.init_user: the name (`name`) into the record, made when there is none, then the heroes and
// teams the reply gives (as the guard admits them); the hero count follows.
void initUser(const platform::Value& data, const std::string& name);

}  // namespace com::pelvan::game::global::SessionRecords
