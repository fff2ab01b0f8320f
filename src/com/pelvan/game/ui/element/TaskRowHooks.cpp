#include "com/pelvan/game/ui/element/TaskRowHooks.h"

#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::ui::element {

TaskRowHooks& TaskRowHooks::get() {
    static TaskRowHooks hooks;
    return hooks;
}

void TaskRowHooks::resetForTests() { get() = TaskRowHooks{}; }

void TaskRowHooks::showWords(const std::string& text, double time, double heightRatio, double delay) {
    if (auto& f = get().popWords) f(text, time, heightRatio, delay);
}

void TaskRowHooks::showRatingPrompt(bool afterLevelUp) {
    if (auto& f = get().ratingPrompt) f(afterLevelUp);
    else global::GlobalFunction::popAppleComment(afterLevelUp);
}

}  // namespace com::pelvan::game::ui::element
