#pragma once
// What the task rows need of parts built elsewhere: the rating prompt of the rating gift. The
// provider fills the slot (tests fill it with a recorder); empty, the game's own review prompt is
// asked. The rows' banners go to the overlay's banner (OverlayHooks::words), as everyone's do.

#include <functional>
#include <string>

namespace com::pelvan::game::ui::element {

struct TaskRowHooks {
    // The rating prompt; `afterLevelUp` false when the player asked for it from the gift row.
    std::function<void(bool afterLevelUp)> ratingPrompt;

    static TaskRowHooks& get();
    static void resetForTests();

    // The overlay's banner: text, seconds shown, height as a share of the stage, delay in seconds.
    static void showWords(const std::string& text, double time, double heightRatio, double delay);
    static void showRatingPrompt(bool afterLevelUp);
};

}  // namespace com::pelvan::game::ui::element
