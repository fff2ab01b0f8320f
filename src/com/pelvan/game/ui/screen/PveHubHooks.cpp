/*
 * Answers the hub's two tutorial questions from one process-wide set of slots, testing the slot at
 * every call, so a slot filled or reset later takes effect at once.
 */
#include "com/pelvan/game/ui/screen/PveHubHooks.h"

namespace com::pelvan::game::ui::screen {

PveHubHooks& PveHubHooks::get() {
    static PveHubHooks hooks;
    return hooks;
}

void PveHubHooks::resetForTests() { get() = PveHubHooks{}; }

std::string PveHubHooks::dueGuide() {
    const auto& slot = get().guideType;
    return slot ? slot() : std::string();
}

int PveHubHooks::check(const std::string& guideId) {
    const auto& slot = get().checkGuide;
    return slot ? slot(guideId) : -1;
}

}  // namespace com::pelvan::game::ui::screen
