/*
 * Keeps one process-wide cursor name and an optional pair of host callbacks; setCursor checks the
 * name, records it, then passes it on if a callback is set.
 */
#include "platform/ui/Mouse.h"

#include "platform/errors/ArgumentError.h"

namespace platform::ui {

namespace {

struct State {
    std::string cursor = "auto";
    Mouse::Backend backend;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool Mouse::supportsNativeCursor() {
    const auto& supports = state().backend.supportsCursor;
    return supports ? supports() : true;
}

const std::string& Mouse::cursor() { return state().cursor; }

void Mouse::setCursor(const std::string& name) {
    if (name != "auto" && name != "arrow" && name != "button" && name != "hand" && name != "ibeam")
        throw errors::ArgumentError("Error #2008: Parameter cursor must be one of the accepted values.", 2008);
    state().cursor = name;
    if (state().backend.showCursor) state().backend.showCursor(name);
}

// The old backend is moved out before the new one goes in. The cursor recorded so far is not sent
// to the new backend.
Mouse::Backend Mouse::installBackend(Backend backend) {
    Backend previous = std::move(state().backend);
    state().backend = std::move(backend);
    return previous;
}

void Mouse::resetForTests() { state() = State(); }

}  // namespace platform::ui
