#include "com/pelvan/net/RequestLane.h"

#include <algorithm>
#include <vector>

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/EventDispatcher.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::net {

using platform::Value;

namespace {

// Never destroyed: lanes held in other files' statics are destroyed at exit in an order this file
// does not choose, and each one takes itself off this list as it goes.
std::vector<RequestLane*>& lanes() {
    static auto* list = new std::vector<RequestLane*>();
    return *list;
}

}  // namespace

RequestLane::RequestLane(std::string command, Mode mode) : mCommand(std::move(command)), mMode(mode) {
    lanes().push_back(this);
}

RequestLane::~RequestLane() {
    *mAlive = false;
    std::erase(lanes(), this);
}

bool RequestLane::busy() const {
    for (const auto& [id, record] : SendAndSelect::s_serviceData) {
        if (record.sendMethod == mCommand) return true;
    }
    return false;
}

void RequestLane::send(Send request) {
    if (!request) return;
    listen();
    if (mMode == Mode::LatestWins) mWaiting.clear();
    mWaiting.push_back(std::move(request));
    if (!mSending && !busy()) next();
}

void RequestLane::next() {
    while (!mWaiting.empty() && !mSending && !busy()) {
        Send request = std::move(mWaiting.front());
        mWaiting.pop_front();
        std::weak_ptr<bool> alive = mAlive;
        auto token = std::make_shared<bool>(false);   // settled once
        Settled settled = [this, alive, token] {
            if (alive.expired() || *token) return;
            *token = true;
            mInFlight.clear();
            next();
        };
        mSending = true;
        request(settled);
        mSending = false;
        mInFlight.clear();
        for (const auto& [id, record] : SendAndSelect::s_serviceData) {
            if (record.sendMethod == mCommand) mInFlight = id;
        }
        // Answered at once (settled meanwhile) or not sent at all: the loop goes on.
    }
}

void RequestLane::onRefusal(const std::string& actionId) {
    if (actionId.empty() || actionId != mInFlight) return;
    mInFlight.clear();
    if (mMode == Mode::LatestWins) {
        if (!mWaiting.empty()) {
            platform::utils::trace("[net] " + mCommand + " refused: the change waiting behind it is dropped");
        }
        mWaiting.clear();
        return;
    }
    next();
}

void RequestLane::listen() {
    auto dispatcher = SendAndSelect::s_SendServiceRPCDispatcher;
    if (!dispatcher || mListening.lock() == dispatcher) return;
    std::weak_ptr<bool> alive = mAlive;
    dispatcher->addEventListener(com::pelvan::events::NetEvent::ERROR_BROADCAST,
                                 engine::events::Listener([this, alive](engine::events::Event*, const Value& reply) {
                                     if (alive.expired()) return;
                                     const Value& id = reply[SendAndSelect::PARAMS][SendAndSelect::ACTIONID];
                                     if (!id.isNullish()) onRefusal(id.toString());
                                 }));
    // A request the retry sent again and the server refused may have been done the first time:
    // nothing waiting is dropped, the next request goes.
    dispatcher->addEventListener(SendAndSelect::RESENT_REFUSED,
                                 engine::events::Listener([this, alive](engine::events::Event*, const Value& reply) {
                                     if (alive.expired()) return;
                                     const Value& id = reply[SendAndSelect::PARAMS][SendAndSelect::ACTIONID];
                                     if (id.isNullish() || id.toString() != mInFlight) return;
                                     mInFlight.clear();
                                     next();
                                 }));
    mListening = dispatcher;
}

void RequestLane::clear() { mWaiting.clear(); }

void RequestLane::clearAll() {
    for (RequestLane* lane : lanes()) lane->clear();
}

}  // namespace com::pelvan::net
