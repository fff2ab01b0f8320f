#include "platform/MainLoop.h"

#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/utils/TimerQueue.h"

namespace platform {

namespace {

struct Poller {
    MainLoop::PollerId id;
    std::function<void()> fn;
};

struct LoopState {
    std::vector<Poller> pollers;
    MainLoop::PollerId nextId = 1;
    std::function<void()> frame;
};

// Never destroyed: connections held by other statics unregister their pollers while the process
// exits, after a function-local static here would already be gone.
LoopState& state() {
    static LoopState* s = new LoopState;
    return *s;
}

}  // namespace

MainLoop::PollerId MainLoop::addPoller(std::function<void()> poller) {
    const PollerId id = state().nextId++;
    state().pollers.push_back({id, std::move(poller)});
    return id;
}

void MainLoop::removePoller(PollerId id) {
    auto& ps = state().pollers;
    for (auto it = ps.begin(); it != ps.end(); ++it) {
        if (it->id == id) {
            ps.erase(it);
            return;
        }
    }
}

void MainLoop::setFrameHandler(std::function<void()> handler) { state().frame = std::move(handler); }

void MainLoop::step(Host* host) {
    // 1. host events
    if (host) host->dispatchEvents();

    // 2. network pollers: those registered when the slot starts and still registered when their
    // turn comes.
    std::vector<PollerId> ids;
    for (const Poller& p : state().pollers) ids.push_back(p.id);
    for (PollerId id : ids) {
        std::function<void()> fn;
        for (const Poller& p : state().pollers) {
            if (p.id == id) {
                fn = p.fn;
                break;
            }
        }
        if (fn) fn();
    }

    // 3. due timers
    utils::runDueTimers();

    // 4. frame
    if (auto frame = state().frame) frame();
    if (host) host->endTurn();
}

int MainLoop::run(Host& host, int frames, double frameMs) {
    int ran = 0;
    while (!host.quitRequested() && (frames < 0 || ran < frames)) {
        if (ran > 0) host.waitNextFrame(frameMs);
        step(&host);
        ++ran;
    }
    return ran;
}

void MainLoop::resetForTests() {
    state().pollers.clear();
    state().frame = nullptr;
}

}  // namespace platform
