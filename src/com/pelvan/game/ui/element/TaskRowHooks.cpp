/*
 * Serves the task rows from one shared hooks object: banners go straight to the overlay, while the
 * rating prompt uses its slot if filled.
 */
#include "com/pelvan/game/ui/element/TaskRowHooks.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"

namespace com::pelvan::game::ui::element {

TaskRowHooks& TaskRowHooks::get() {
    static TaskRowHooks hooks;
    return hooks;
}

// Assigning a fresh object empties the slot, so the default prompt applies again.
void TaskRowHooks::resetForTests() { get() = TaskRowHooks{}; }

void TaskRowHooks::showWords(const std::string& text, double time, double heightRatio, double delay) {
    stage::OverlayHooks::words(text, time, heightRatio, delay);
}

void TaskRowHooks::showRatingPrompt(bool afterLevelUp) {
    if (auto& f = get().ratingPrompt) f(afterLevelUp);
    else global::GlobalFunction::popAppleComment(afterLevelUp);
}

}  // namespace com::pelvan::game::ui::element
