#pragma once
// What the game rules need of screens built elsewhere: the error prompt with a message and the
// tutorial's next step. Each slot is filled by the class that provides it; an empty error slot
// shows the message through the root screen's dialog (its plain stand-in until the dialog classes
// exist), an empty tutorial slot does nothing.

#include <functional>
#include <string>

namespace com::pelvan::game::global {

struct RuleHooks {
    // An untitled error dialog with the message.
    std::function<void(const std::string& message)> popError;
    // Advances the running tutorial (any group); nothing when none runs.
    std::function<void()> nextGuideStep;

    static RuleHooks& get();
    static void resetForTests();

    // Calls the slot, or its default.
    static void showError(const std::string& message);
    static void guideNext();
};

}  // namespace com::pelvan::game::global
