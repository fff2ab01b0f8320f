#pragma once
// Turns the main loop until `done` holds, waiting on the sockets in between (never sleeping).
// Bounded by ten seconds of real time, so that a broken gateway fails the test instead of hanging
// it: answers false when the time runs out first.

#include <chrono>

#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"

namespace zavtest {

template <class Pred>
bool pumpUntil(Pred done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        platform::net::NetConnection::waitForActivity(50);
        platform::MainLoop::step(nullptr);
    }
    return true;
}

}  // namespace zavtest
