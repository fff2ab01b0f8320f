/*
 * Answers the widgets' questions about battle speed and effect clock from one shared set of slots,
 * with a default for each.
 */
#include "com/pelvan/game/ui/element/WidgetHooks.h"

#include "engine/core/Engine.h"

namespace com::pelvan::game::ui::element {

WidgetHooks& WidgetHooks::get() {
    static WidgetHooks hooks;
    return hooks;
}

void WidgetHooks::resetForTests() { get() = WidgetHooks(); }

bool WidgetHooks::battleIsFastest() {
    const auto& slot = get().isBattleFastest;
    return slot && slot();
}

engine::animation::Juggler* WidgetHooks::overlayJuggler() {
    // The slot is asked on each call, so a juggler that appears later is picked up.
    const auto& slot = get().effectJuggler;
    if (slot) {
        if (auto* juggler = slot()) return juggler;
    }
    return engine::core::Engine::juggler();
}

}  // namespace com::pelvan::game::ui::element
