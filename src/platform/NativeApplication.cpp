/*
 * Keeps the application's listeners, exit handler and exit count in one function-local static,
 * which each method reaches through state(). Invoke and exiting listeners share one list and one
 * id sequence, so a single remove call serves both, and each dispatch walks a copy of the list.
 */
#include "platform/NativeApplication.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

// One of the two functions is left empty, and that tells the kinds apart: each dispatch skips
// entries whose function for its event is empty.
struct Entry {
    NativeApplication::ListenerId id;
    NativeApplication::InvokeListener invoke;
    NativeApplication::ExitingListener exiting;
};

struct State {
    std::vector<Entry> listeners;
    NativeApplication::ListenerId nextId = 1;
    std::function<void(int)> exitHandler;
    int exits = 0;
};

State& state() {
    static State s;
    return s;
}

// The listeners as they stand when an event is sent: one added or removed meanwhile waits.
std::vector<Entry> snapshot() { return state().listeners; }

}  // namespace

NativeApplication::ListenerId NativeApplication::addInvokeListener(InvokeListener listener) {
    const ListenerId id = state().nextId++;
    state().listeners.push_back({id, std::move(listener), nullptr});
    return id;
}

NativeApplication::ListenerId NativeApplication::addExitingListener(ExitingListener listener) {
    const ListenerId id = state().nextId++;
    state().listeners.push_back({id, nullptr, std::move(listener)});
    return id;
}

void NativeApplication::removeEventListener(ListenerId id) {
    auto& list = state().listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

std::size_t NativeApplication::listenerCount() { return state().listeners.size(); }

void NativeApplication::dispatchInvoke(const InvokeEvent& event) {
    // The copy lives until the loop ends, so a listener may add or remove entries without
    // invalidating the iteration. One removed meanwhile is still called this time.
    for (const Entry& entry : snapshot())
        if (entry.invoke) entry.invoke(event);
}

void NativeApplication::dispatchExiting() {
    for (const Entry& entry : snapshot())
        if (entry.exiting) entry.exiting();
}

// The request is counted before the handler runs. Without a handler the call returns to its
// caller, so code after it still runs.
void NativeApplication::exit(int code) {
    ++state().exits;
    if (state().exitHandler) {
        state().exitHandler(code);
        return;
    }
    std::fprintf(stderr, "zav: application: exit %d requested (no host exit handler)\n", code);
}

void NativeApplication::setExitHandler(std::function<void(int)> handler) { state().exitHandler = std::move(handler); }

int NativeApplication::exitCount() { return state().exits; }

void NativeApplication::resetForTests() { state() = State(); }

}  // namespace platform
