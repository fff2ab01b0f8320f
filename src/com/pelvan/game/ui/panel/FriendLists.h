#pragma once
// The player's friend and request lists as the client keeps them (GlobalData::s_tempFriend and
// s_tempFriendRequest, null until loaded): the one loader of both, and the deletion of a friend,
// which leaves the list at once and comes back when the server refuses. Static only.
//
// Loading: whenLoaded runs its function at once while the lists are held; otherwise it files the
// function and sends "user.get_friends" unless that request is already in flight (the dispatcher
// would drop a second one), so two screens opening together share one request. Each filed
// function runs with the reply only while its owner may still be touched (a guarded reply).
// A request that got no answer (refused, lost) is sent again by the next whenLoaded.
//
// Deleting: sendDelete sends "user.del_friend" for the record; the caller removes it from the list
// at once. A refusal (an error code) puts the record back where it was and asks the friend screens
// to rebuild ("update_social_request"); a time-out, a lost connection or a refusal of the retry's
// send again (the server may have deleted it) drops both lists, so the next friend screen loads
// them again.

#include <functional>

#include "platform/Value.h"

namespace lattice::core { class LatticeControl; }

namespace com::pelvan::game::ui::panel {

class FriendLists {
public:
    FriendLists() = delete;

    // Keeps the lists of a "user.get_friends" reply's data; a list that is missing or no array
    // leaves the one held.
    static void keep(const platform::Value& data);

    // Runs `then` once both lists are held (see above).
    static void whenLoaded(lattice::core::LatticeControl& owner, std::function<void()> then);
    // Asks for the lists again even while they are held (the home screen's refresh at its start);
    // `then` runs with the reply as above, `always` with every reply, whatever became of the owner.
    static void reload(lattice::core::LatticeControl& owner, std::function<void()> then,
                       std::function<void()> always = nullptr);

    // Sends the deletion of the friend `record` (its "uid") and remembers where it stood in the list.
    static void sendDelete(const platform::Value& record);

    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::panel
