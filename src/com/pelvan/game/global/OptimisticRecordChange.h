#pragma once
// Optimistic changes of the player record: the client changes its record at once, then sends the
// complete new state of the parts it changed; the server's answer decides whether that state
// stands. Static only.
//
// The parts: the teams ("team"), the DN slots ("attrs"."dn") and the equipment sets
// ("as_equips"). For each part the helper keeps the last state the server accepted:
//   begin(parts)  before a change: a part with no request of ours in flight takes the record's
//                 present state as the accepted one (whatever changed it meanwhile);
//   send(...)     after the change: sends the request through the dispatcher and remembers the
//                 state it carried, under the request's action id;
//   a reply with code 0 makes that state the accepted one (then the reply function runs);
//   a refusal (an "error_broadcast" whose params carry that action id) restores the accepted
//   state of the parts the request carried, in place (arrays and objects others hold keep their
//   identity), rebuilds the main-team index and then calls the request's refusal callback (the
//   sender's redraw, for instance "update_panelequip" again).
// A time-out or a transport fault changes nothing: the server may have applied the change, and
// the next request carries the whole state again. A request the dispatcher drops (one of the same
// command is pending) is not remembered: callers that change a part while its request is in
// flight send through a net::RequestLane, which holds the change until the reply.

#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class OptimisticRecordChange {
public:
    OptimisticRecordChange() = delete;

    enum Part : unsigned { TEAM = 1, DN = 2, EQUIPS = 4 };
    using ReplyFunction = std::function<void(const platform::Value&)>;
    using Sender = void (*)(ReplyFunction, platform::Value);
    using RefusalFunction = std::function<void()>;

    static void begin(unsigned parts);
    // `params` is the request's data (changed in place by the dispatcher, which adds the action id).
    static void send(unsigned parts, Sender sender, platform::Value params, ReplyFunction reFun = nullptr,
                     RefusalFunction onRefused = nullptr);

    // The accepted state of a part (no value before the first begin for the record).
    static platform::Value acceptedState(Part part);

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
