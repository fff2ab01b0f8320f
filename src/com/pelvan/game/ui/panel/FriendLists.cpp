/*
 * Loads the friend and request lists into GlobalData and keeps them in step with deletions sent to
 * the server. Callers file a waiter, and one "user.get_friends" in flight serves the waiters filed
 * meanwhile; its reply stores the lists before it runs them. A deletion is held by action id until
 * it is answered: success forgets it, a refusal puts the record back, and a lost answer drops both
 * lists so that the next whenLoaded asks again. The State below is shared by all of this.
 */
#include "com/pelvan/game/ui/panel/FriendLists.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using net::SendAndSelect;
using platform::Value;

namespace {

// One caller waiting for the lists. `always` runs on the reply whatever became of the owner;
// `then` needs the owner's life flag to be there and true, and a friend list to be present.
struct Waiter {
    std::weak_ptr<bool> life;
    std::function<void()> then;
    std::function<void()> always;
};

// A deletion still unanswered, with the record and the place it had in the list, so that a refusal
// can restore both.
struct Deleting {
    std::string actionId;
    Value record;
    std::size_t index = 0;
};

struct State {
    std::string loadingId;   // the action id of the "user.get_friends" in flight ("" when none)
    // Set before the send and cleared by the reply, which is how fileAndSend notices an answer
    // that came within the call itself.
    bool loading = false;
    std::vector<Waiter> waiters;
    std::vector<Deleting> deleting;
    std::weak_ptr<engine::events::EventDispatcher> listening;
};

State& state() {
    static State s;
    return s;
}

// Serves both the params of a request just sent and the params a reply carries back, so the two
// can be matched; "" means there is no id.
std::string actionIdOf(const Value& params) {
    const Value& id = params[SendAndSelect::ACTIONID];
    return id.isNullish() ? std::string() : id.toString();
}

void onLoaded(const Value& reply) {
    State& s = state();
    s.loading = false;
    s.loadingId.clear();
    FriendLists::keep(reply[SendAndSelect::DATA]);
    // The waiters are moved out first, because a callback may file a new waiter and that would
    // change the vector during the loop.
    auto waiters = std::move(s.waiters);
    s.waiters.clear();
    for (auto& w : waiters)
        if (w.always) w.always();
    // A reply without "friends_list" leaves the old value in place, so the list can still be null
    // here; `then` is skipped in that case, while `always` has already run.
    if (GlobalData::s_tempFriend.isNullish()) return;
    for (auto& w : waiters) {
        const auto life = w.life.lock();
        if (life && *life && w.then) w.then();
    }
}

// Refusals of other requests arrive here too; an id that matches no held deletion changes nothing.
void onRefusal(engine::events::Event*, const Value& reply) {
    const std::string id = actionIdOf(reply[SendAndSelect::PARAMS]);
    if (id.empty()) return;
    auto& list = state().deleting;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->actionId != id) continue;
        Deleting back = std::move(*it);
        list.erase(it);
        Value& friends = GlobalData::s_tempFriend;
        if (!friends.isArray()) return;
        auto& items = friends.array()->items;
        for (const Value& entry : items)
            if (platform::LooseEquals(entry["uid"], back.record["uid"])) return;   // there already
        // The list is made anew rather than written into: the kept list is part of the decoded
        // reply, and a part written back into its own reply's containers would hold that reply
        // for good.
        const std::size_t at = back.index < items.size() ? back.index : items.size();
        // With four entries left and index 2, the passes i = 0 to 4 give two old entries, the
        // record, then the other two. The extra pass at i = items.size() is what lets the record
        // go at the end.
        Value again = Value::newArray();
        for (std::size_t i = 0; i <= items.size(); ++i) {
            if (i == at) again.push(back.record);
            if (i < items.size()) again.push(items[i]);
        }
        friends = std::move(again);
        if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_social_request");
        return;
    }
}

// The connection failed or a request timed out while a deletion was unanswered, or a deletion
// sent again by the retry was refused: the server may have applied it, so the lists are asked for
// again.
void onLost(engine::events::Event*, const Value&) {
    auto& list = state().deleting;
    if (list.empty()) return;
    list.clear();
    platform::utils::trace("user.del_friend: no answer; the friend lists are loaded again");
    // Null, not an empty array: whenLoaded takes null as "not loaded", while an empty array would
    // count as a player without friends.
    GlobalData::s_tempFriend = Value::null();
    GlobalData::s_tempFriendRequest = Value::null();
}

void listen() {
    auto dispatcher = SendAndSelect::s_SendServiceRPCDispatcher;
    // Attaches the listeners once per dispatcher; a new dispatcher gets its own set. The weak
    // pointer keeps State from holding the dispatcher alive.
    if (!dispatcher || state().listening.lock() == dispatcher) return;
    using com::pelvan::events::NetEvent;
    dispatcher->addEventListener(std::string(NetEvent::ERROR_BROADCAST), engine::events::Listener(&onRefusal));
    dispatcher->addEventListener(std::string(NetEvent::ERROR_SERVICE), engine::events::Listener(&onLost));
    dispatcher->addEventListener(SendAndSelect::NET_TIMEOUT, engine::events::Listener(&onLost));
    dispatcher->addEventListener(SendAndSelect::RESENT_REFUSED, engine::events::Listener(&onLost));
    state().listening = dispatcher;
}

}  // namespace

// Without a friend list in the data both kept lists stay as they were; a missing request list
// alone is stored as an empty one.
void FriendLists::keep(const Value& data) {
    const utils::ReplyFields fields(data, "user.get_friends");
    const Value* friends = fields.list("friends_list");
    if (!friends) return;
    GlobalData::s_tempFriend = *friends;
    const Value* requests = fields.list("apply_list");
    GlobalData::s_tempFriendRequest = requests ? *requests : Value::newArray();
}

namespace {

void fileAndSend(lattice::core::LatticeControl& owner, std::function<void()> then, std::function<void()> always) {
    State& s = state();
    s.waiters.push_back({screen::replyLife(owner), std::move(then), std::move(always)});
    // The request in flight will run this waiter as well. If its id is no longer pending, no reply
    // is coming for it, so a new request goes out and serves the older waiters too.
    if (s.loading && !s.loadingId.empty() && SendAndSelect::findPending(s.loadingId)) return;
    s.loading = true;
    Value params = Value::newObject();
    net::SendServiceRPCFun::send_user_get_friends(&onLoaded, params);
    // Answered before the call returned (canned data), or dropped: nothing in flight.
    if (!s.loading) return;
    // The id is read from `params` only after the send. If it is empty or not pending, the state
    // returns to idle and the waiters stay filed for the next load.
    s.loadingId = actionIdOf(params);
    if (s.loadingId.empty() || !SendAndSelect::findPending(s.loadingId)) {
        s.loading = false;
        s.loadingId.clear();
    }
}

}  // namespace

// With a list at hand `then` runs at once, before this returns; otherwise it runs when the reply
// arrives, provided the owner is still there.
void FriendLists::whenLoaded(lattice::core::LatticeControl& owner, std::function<void()> then) {
    if (!GlobalData::s_tempFriend.isNullish()) {
        if (then) then();
        return;
    }
    fileAndSend(owner, std::move(then), nullptr);
}

// Asks even when a list is kept, but joins a request already in flight instead of sending a second
// one.
void FriendLists::reload(lattice::core::LatticeControl& owner, std::function<void()> then,
                         std::function<void()> always) {
    fileAndSend(owner, std::move(then), std::move(always));
}

// Sends the deletion and notes where the record stood; the kept list itself is not changed here.
// Call it while the record is still in the list, since the index stays 0 when the uid is not
// found.
void FriendLists::sendDelete(const Value& record) {
    listen();
    std::size_t index = 0;
    const Value& friends = GlobalData::s_tempFriend;
    if (friends.isArray()) {
        const auto& items = friends.array()->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (platform::LooseEquals(items[i]["uid"], record["uid"])) {
                index = i;
                break;
            }
    }
    Value params = Value::newObject({{"fid", record["uid"]}});
    const std::string uid = record["uid"].isNullish() ? std::string() : record["uid"].toString();
    net::SendServiceRPCFun::send_user_del_friend(
        [uid](const Value& reply) {
            const std::string id = actionIdOf(reply[SendAndSelect::PARAMS]);
            auto& list = state().deleting;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->actionId == id || it->actionId.empty()) {
                    list.erase(it);
                    break;
                }
            global::GlobalFunction::popError(global::text(90057), true);
        },
        params);
    // Held only while the request is pending: one answered or dropped within the call would leave
    // an entry that no reply removes.
    const std::string id = actionIdOf(params);
    if (!id.empty() && SendAndSelect::findPending(id)) state().deleting.push_back({id, record, index});
}

void FriendLists::resetForTests() {
    auto dispatcher = state().listening.lock();
    if (dispatcher) {
        using com::pelvan::events::NetEvent;
        dispatcher->removeEventListener(std::string(NetEvent::ERROR_BROADCAST), engine::events::Listener(&onRefusal));
        dispatcher->removeEventListener(std::string(NetEvent::ERROR_SERVICE), engine::events::Listener(&onLost));
        dispatcher->removeEventListener(SendAndSelect::NET_TIMEOUT, engine::events::Listener(&onLost));
        dispatcher->removeEventListener(SendAndSelect::RESENT_REFUSED, engine::events::Listener(&onLost));
    }
    // Comes last, since the dispatcher to detach from is known only through this state.
    state() = State{};
}

}  // namespace com::pelvan::game::ui::panel
