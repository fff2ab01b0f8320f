#pragma once
// What the task rows need of parts built elsewhere: the banner of the overlay layer (a short text
// rising over the screen) and the rating prompt of the rating gift. The providers fill the slots
// (tests fill them with recorders); an empty banner slot does nothing, an empty rating slot asks
// the game's own review prompt.

#include <functional>
#include <string>

namespace com::pelvan::game::ui::element {

struct TaskRowHooks {
    // The banner: text, seconds shown, height as a share of the stage, delay in seconds.
    std::function<void(const std::string& text, double time, double heightRatio, double delay)> popWords;
    // The rating prompt; `afterLevelUp` false when the player asked for it from the gift row.
    std::function<void(bool afterLevelUp)> ratingPrompt;

    static TaskRowHooks& get();
    static void resetForTests();

    static void showWords(const std::string& text, double time, double heightRatio, double delay);
    static void showRatingPrompt(bool afterLevelUp);
};

}  // namespace com::pelvan::game::ui::element
