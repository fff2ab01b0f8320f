/*
 * Keeps one process-wide set of hook slots, built empty on first use; a reset assigns a fresh set
 * into the same object, so references from get() stay valid.
 */
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

ScreenRouterHooks& ScreenRouterHooks::get() {
    static ScreenRouterHooks hooks;
    return hooks;
}

void ScreenRouterHooks::resetForTests() { get() = ScreenRouterHooks(); }

void ScreenRouterHooks::logEmpty(const char* slot) {
    if (global::MainConfig::isDebugBuild()) platform::utils::trace(std::string("Router: no hook for ") + slot);
}

}  // namespace com::pelvan::game::ui::stage
