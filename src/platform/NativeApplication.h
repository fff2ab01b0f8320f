#pragma once
// The application object's own events, apart from the native stage's input: "invoke" (the
// application opened, normally or through an address) and "exiting" (it is about to end), and
// leaving the application with an exit code.
//
// A phone build's host sends them; the desktop host sends none. Tests send them by hand. Leaving
// goes to the exit handler the host installs (the window host ends its loop); without one the
// request is only logged and counted, so a headless run never ends the process behind a test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct InvokeEvent {
    std::string reason = "standard";   // "standard" or "openUrl"
    std::vector<std::string> arguments;
};

class NativeApplication {
public:
    using ListenerId = std::uint64_t;   // 0 is never an id
    using InvokeListener = std::function<void(const InvokeEvent&)>;
    using ExitingListener = std::function<void()>;

    NativeApplication() = delete;

    static ListenerId addInvokeListener(InvokeListener listener);
    static ListenerId addExitingListener(ExitingListener listener);
    static void removeEventListener(ListenerId id);
    static std::size_t listenerCount();

    // Hands the event to the listeners registered when it is sent, in the order added.
    static void dispatchInvoke(const InvokeEvent& event);
    static void dispatchExiting();

    // Leaves the application with the code (through the host's exit handler).
    static void exit(int code);
    static void setExitHandler(std::function<void(int)> handler);
    // The exits requested since the last reset.
    static int exitCount();

    static void resetForTests();
};

}  // namespace platform
