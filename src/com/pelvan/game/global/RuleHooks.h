#pragma once
// What the game rules need of screens built elsewhere: the error prompt with a message and the
// tutorial's next step. Each slot is filled by the class that provides it; an empty error slot
// shows the message in the root screen's common alert (GameRoot::popAlert), an empty tutorial slot
// does nothing.

#include <functional>
#include <memory>
#include <string>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::global {

struct RuleHooks {
    // An untitled error dialog with the message and, unless empty, a hero picture beside it.
    std::function<void(const std::string& message, const std::string& picture)> popError;
    // Advances the running tutorial (any group); nothing when none runs.
    std::function<void()> nextGuideStep;
    // Asks the tutorial group to start when it is due, with `next` run when the group ends; the
    // guide id started, or -1 (also while no tutorial controller is there).
    std::function<int(const std::string& group, std::function<void()> next)> checkGuide;

    // ---- The top overlay's tutorial arrow and the home screen's ticker (empty: nothing, null) ----
    // Shows the overlay's arrow pointing at (x, y + yOffset), without a mask.
    std::function<void(int x, int y, int yOffset)> addArrowhead;
    // Removes the overlay (arrows, hints, buttons, masks).
    std::function<void(bool checkGuide)> clearAnimation;
    // The home screen's broadcast ticker, or null.
    std::function<std::shared_ptr<engine::display::DisplayObject>()> getRoll;

    static RuleHooks& get();
    static void resetForTests();

    // Calls the slot, or its default.
    static void showError(const std::string& message, const std::string& picture = "");
    static void guideNext();
    static int guideCheck(const std::string& group, std::function<void()> next = nullptr);
};

}  // namespace com::pelvan::game::global
