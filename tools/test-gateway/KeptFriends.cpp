/*
 * Keeps a player's friend uids and joins them with the world's rows when the list is answered.
 * Reads go through one cleaned list, and accepting or removing writes that whole list back to
 * `own`, while refused requests gather in the player's state. Repeating an acceptance or a refusal
 * succeeds without a second entry.
 */
#include "KeptFriends.h"

#include <cmath>

#include "RecordValues.h"
#include "Refusals.h"

namespace zav::tools {

using platform::Value;
using namespace record;

namespace {

bool holds(const Value& list, const std::string& uid) {
    if (!list.isArray()) return false;
    for (const Value& item : list.array()->items)
        if (text(item) == uid) return true;
    return false;
}

std::string named(const Value& params) { return text(params["fid"]); }

}  // namespace

// Empty uids and repeats are dropped and the first occurrence keeps its place, so "7", "", "9",
// "7" gives "7", "9". The size limit therefore counts distinct friends.
Value friendsOf(const Value& mine) {
    Value out = Value::newArray();
    const Value list = mine["friends"];
    if (!list.isArray()) return out;
    for (const Value& uid : list.array()->items)
        if (!text(uid).empty() && !holds(out, text(uid))) out.push(text(uid));
    return out;
}

bool isFriendOf(const Value& mine, const std::string& uid) { return !uid.empty() && holds(friendsOf(mine), uid); }

// The lists are searched in order and the first match wins: friends, then applicants, then players
// online.
Value worldPlayer(const WorldReplies& world, const std::string& uid) {
    if (uid.empty()) return Value();
    const Value friends = world("user.get_friends")["data"];
    const Value lists[] = {friends["friends_list"], friends["apply_list"], world("user.online_user")["data"]};
    for (const Value& list : lists) {
        if (!list.isArray()) continue;
        for (const Value& row : list.array()->items)
            if (row.isObject() && text(row["uid"]) == uid) return row;
    }
    return Value();
}

void layFriends(const WorldReplies& world, const Value& mine, const Value& refused, Value data) {
    if (!data.isObject()) return;
    const Value friends = friendsOf(mine);
    Value rows = Value::newArray();
    // A uid without a world row is left out of the answer only; it stays in his kept list and
    // still counts towards its size.
    for (const Value& uid : friends.array()->items)
        if (const Value row = worldPlayer(world, text(uid)); row.isObject()) rows.push(clone(row));
    data.set("friends_list", rows);
    Value requests = Value::newArray();
    const Value asked = data["apply_list"];
    if (asked.isArray())
        for (const Value& row : asked.array()->items) {
            const std::string uid = text(row["uid"]);
            // Someone accepted or turned down is still among the world's requests, so both are
            // filtered out at each answer.
            if (!holds(friends, uid) && !holds(refused, uid)) requests.push(clone(row));
        }
    data.set("apply_list", requests);
}

int acceptFriend(const Value& params, const Value& mine, Value own) {
    const std::string who = named(params);
    if (who.empty()) return refusal::kNotPossible;
    Value friends = friendsOf(mine);
    // Tested before the size, so that repeating an acceptance still succeeds when the list is
    // full.
    if (holds(friends, who)) return 0;   // his friend already: the same acceptance
    // With a `friend_len` of 20, the 20th friend is accepted and the 21st refused; without that
    // attribute there is no limit.
    if (double(friends.length()) >= number(mine["attrs"]["friend_len"], INFINITY)) return refusal::kNoRoom;
    friends.push(who);
    own.set("friends", friends);
    return 0;
}

int removeFriend(const Value& params, const Value& mine, Value own) {
    const std::string who = named(params);
    const Value friends = friendsOf(mine);
    if (who.empty()) return refusal::kNotPossible;
    if (!holds(friends, who)) return refusal::kNotHeld;   // removed already (another device), or never his
    Value left = Value::newArray();
    for (const Value& uid : friends.array()->items)
        if (text(uid) != who) left.push(uid);
    // Removing the last friend writes an empty array rather than dropping the field.
    own.set("friends", left);
    return 0;
}

int turnDownRequest(const Value& params, Value state) {
    const std::string who = named(params);
    if (who.empty()) return refusal::kNotPossible;
    Value refused = state["requests_refused"];
    if (holds(refused, who)) return 0;
    if (!refused.isArray()) {
        refused = Value::newArray();
        // The new array is put into the state before the push, which then changes the state's own
        // list, as it does for a list already there.
        state.set("requests_refused", refused);
    }
    refused.push(who);
    return 0;
}

}  // namespace zav::tools
