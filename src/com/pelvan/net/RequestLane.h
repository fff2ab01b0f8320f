#pragma once
// One command's road through the dispatcher when its requests may come faster than its replies.
//
// The dispatcher keeps one request per command in flight and drops a second one. A lane sends a
// request at once when none of its command is pending, and otherwise keeps it until the pending
// one is settled:
//   LatestWins  only the newest request waits (a newer one replaces it): for a state sent whole,
//               such as a team, where the last state wanted is the one the server must get;
//   Queue       every request waits, in order: for commands that must all reach the server, such
//               as a payment confirmation.
// A request is given as a function that sends it (it reads the state to send when it runs, so a
// waiting LatestWins request carries the newest state). It gets a "settled" function, which the
// request's reply function must call once it has handled the reply: then the next request goes.
// A refusal of the request in flight (an "error_broadcast" carrying its action id) drops the
// waiting LatestWins request (the refused change is undone by its owner, and what waited was
// built on it) and sends the next Queue request. A request that leaves the pending table any
// other way (a transport fault, a reset) frees the lane for the next send. A refusal of a request
// the retry sent again ("resent_refused": the server may have done it the first time) sends the
// next waiting request, in both modes.
//
//   static RequestLane lane("user.fix_team", RequestLane::Mode::LatestWins);
//   lane.send([](RequestLane::Settled settled) {
//       SendServiceRPCFun::send_user_fix_team([settled](const Value& re) { use(re); settled(); }, params());
//   });

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine::events { class EventDispatcher; }

namespace com::pelvan::net {

class RequestLane {
public:
    enum class Mode { LatestWins, Queue };
    using Settled = std::function<void()>;
    using Send = std::function<void(Settled settled)>;

    RequestLane(std::string command, Mode mode);
    ~RequestLane();
    RequestLane(const RequestLane&) = delete;
    RequestLane& operator=(const RequestLane&) = delete;

    void send(Send request);
    // True while a request of the command is pending in the dispatcher.
    bool busy() const;
    std::size_t waiting() const { return mWaiting.size(); }
    // Forgets the waiting requests (the one in flight goes on).
    void clear();
    // Clears every lane (logging out: nothing waiting is sent for the next login).
    static void clearAll();

private:
    void next();
    void listen();
    void onRefusal(const std::string& actionId);

    std::string mCommand;
    Mode mMode;
    std::deque<Send> mWaiting;
    std::string mInFlight;     // the action id of the request in flight
    bool mSending = false;     // inside a send function
    std::weak_ptr<engine::events::EventDispatcher> mListening;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace com::pelvan::net
