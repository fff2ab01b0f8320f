/*
 * Keeps one shared set of slots and calls through it, with a fallback in each helper for an empty
 * slot.
 */
#include "com/pelvan/game/global/RuleHooks.h"

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PlayerView.h"

namespace com::pelvan::game::global {

RuleHooks& RuleHooks::get() {
    static RuleHooks hooks;
    return hooks;
}

// Assigned in place, so references taken from get() stay valid and see empty slots.
void RuleHooks::resetForTests() { get() = RuleHooks{}; }

void RuleHooks::showError(const std::string& message, const std::string& picture) {
    if (get().popError) {
        get().popError(message, picture);
        return;
    }
    // The picture is not passed on to the common alert.
    PlayerView::get().rootAlert("", message, GlobalLanguageStr::getLanguageStr(platform::Value(20021)));
}

void RuleHooks::guideNext() {
    if (get().nextGuideStep) get().nextGuideStep();
}

int RuleHooks::guideCheck(const std::string& group, std::function<void()> next) {
    // With an empty slot, `next` is dropped without being run.
    return get().checkGuide ? get().checkGuide(group, std::move(next)) : -1;
}

}  // namespace com::pelvan::game::global
