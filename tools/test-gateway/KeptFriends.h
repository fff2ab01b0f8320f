#pragma once
// A kept player's own friend list. His record's "friends" holds the uids of his friends: those the
// world's start grant gives every new account ("$start"'s "friends", which the sign-in does not
// answer) and those he accepted, less those he removed. The players themselves are the world's:
// a friend's row (name, level, the hero he lends) is the one the world's lists show of him (the
// rows of "user.get_friends", its requests, the players on line).
//
// "user.get_friends": "friends_list" the rows of his friends, in his list's order (a friend no list
// of the world shows has no row to list), "apply_list" the world's requests less those of his
// friends and those he turned down. "user.add_friend" {fid}: the applicant is his friend, within
// the list's size ("attrs.friend_len"); "user.del_friend" {fid}: a friend of his is no longer;
// "user.unapply_friend" {fid}: the request is turned down (the state's "requests_refused").

#include <functional>
#include <string>

#include "platform/Value.h"

namespace zav::tools {

// A scenario's reply object of a command, as the gateway finds it.
using WorldReplies = std::function<platform::Value(const std::string& method)>;

// The uids of the player's friends (his login record `mine`): a fresh array, empty for none.
platform::Value friendsOf(const platform::Value& mine);
bool isFriendOf(const platform::Value& mine, const std::string& uid);

// A player as the world's lists show him; undefined when none does.
platform::Value worldPlayer(const WorldReplies& world, const std::string& uid);

// The friend list answered to him: `data` (the world's reply data) changed in place; `refused`
// the requests he turned down.
void layFriends(const WorldReplies& world, const platform::Value& mine, const platform::Value& refused,
                platform::Value data);

// These answer the refusal's code (Refusals.h), 0 when done; `own` is the kept part of his record
// (where "friends" is written), `state` his state.
// An application accepted: refused without a player named, or with the list at its size.
int acceptFriend(const platform::Value& params, const platform::Value& mine, platform::Value own);
// A friend removed: refused without a player named, or for one not his friend (removed already).
int removeFriend(const platform::Value& params, const platform::Value& mine, platform::Value own);
// A request turned down: refused without a player named.
int turnDownRequest(const platform::Value& params, platform::Value state);

}  // namespace zav::tools
