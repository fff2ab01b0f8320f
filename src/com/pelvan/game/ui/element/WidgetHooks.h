#pragma once
// What the widget kit needs of the battle scene and the overlay layer, which are built elsewhere.
// Each slot is filled by the class that provides it; an empty slot has the default told below.

#include <functional>

namespace engine::animation { class Juggler; }

namespace com::pelvan::game::ui::element {

struct WidgetHooks {
    // Whether the battle runs at its fastest speed level. Empty: false.
    std::function<bool()> isBattleFastest;
    // The overlay's effect clock, which it advances every frame (and holds while a modal dialog
    // is open). Empty, or null from the slot: the engine's default juggler.
    std::function<engine::animation::Juggler*()> effectJuggler;

    static WidgetHooks& get();
    static void resetForTests();

    // The slots' answers, with their defaults. The juggler is null only without an engine.
    static bool battleIsFastest();
    static engine::animation::Juggler* overlayJuggler();
};

}  // namespace com::pelvan::game::ui::element
