#pragma once
// What logging out resets outside the game rules' own state. Static only.
//
// Each subsystem registers, at start-up, the values and tables of its own classes that must not
// outlive a login (remembered tab indices, poll times, kept hub objects, definition tables, the
// battle scene's and the tutorial overlay's layers), and GlobalFunction::quitGame runs them all.
// A reset is registered under a name: registering the name again replaces its reset in place, so
// a second start-up does not run it twice. Resets run in the order their names were first
// registered.

#include <functional>
#include <string>
#include <vector>

namespace com::pelvan::game::global {

class LogoutResets {
public:
    using Reset = std::function<void()>;

    LogoutResets() = delete;

    static void register_(const std::string& name, Reset reset);
    // Runs every reset once, in order.
    static void runAll();
    // The names registered, in order.
    static std::vector<std::string> names();

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
