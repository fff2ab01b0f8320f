#include "com/pelvan/game/ui/panel/MailFetch.h"

#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"

namespace com::pelvan::game::ui::panel {

using net::SendAndSelect;
using platform::Value;

namespace {

struct State {
    std::string pendingId;   // the action id of the request in flight ("" when none)
    std::vector<MailFetch::Reply> waiting;
};

State& state() {
    static State s;
    return s;
}

void answered(const Value& reply) {
    State& s = state();
    s.pendingId.clear();
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& reply_ : waiting)
        if (reply_) reply_(reply);
}

}  // namespace

void MailFetch::send(Reply reply) {
    State& s = state();
    if (!s.pendingId.empty() && SendAndSelect::findPending(s.pendingId)) {
        s.waiting.push_back(std::move(reply));
        return;
    }
    // Nothing in flight: the asks filed with a request that got no answer go with it.
    s.pendingId.clear();
    s.waiting.clear();
    s.waiting.push_back(std::move(reply));
    Value params = Value::newObject();
    net::SendServiceRPCFun::send_user_get_msg(&answered, params);
    if (s.waiting.empty()) return;   // answered before the call returned
    const Value& id = params[SendAndSelect::ACTIONID];
    s.pendingId = id.isNullish() ? std::string() : id.toString();
    if (s.pendingId.empty() || !SendAndSelect::findPending(s.pendingId)) {
        s.pendingId.clear();
        s.waiting.clear();
    }
}

void MailFetch::resetForTests() { state() = State{}; }

}  // namespace com::pelvan::game::ui::panel
