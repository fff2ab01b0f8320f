#pragma once
// The panels the stage layers hold but do not build: the status bar, the navigation bar and the
// two sign-in screens (title and server choice, new character). The screens that build them fill
// the factories at start-up (ui/screen MainBars and ScreenClasses; UpwardHooks lists the slots).
// The layers never build those screens themselves: an empty factory, as in a test of the layers
// alone, gives a plain sprite, and the layers stack, show and tear it down the same way.
//
// Before a layer tears a panel down it runs the panel's clean-up (`clear`): a game panel's own
// `PanelBase::clear` (its most-derived override), then the `clearPanel` slot, which the features
// fill for panels of their own that are no game panels (the bars stop their refresh timers there).
// `updatePanel` passes a refresh event to a panel. Empty, the slots do nothing.

#include <functional>
#include <memory>

namespace engine::display { class Sprite; }
namespace engine::events { class Event; }

namespace com::pelvan::game::ui::stage {

struct LayerPanels {
    using Factory = std::function<std::shared_ptr<engine::display::Sprite>()>;

    Factory makeTopMain;
    Factory makeBottomMain;
    Factory makeServiceMain;
    Factory makeServiceMasterName;
    std::function<void(engine::display::Sprite& panel)> clearPanel;
    std::function<void(engine::display::Sprite& panel, engine::events::Event* event)> updatePanel;

    // The slots of the process.
    static LayerPanels& get();
    // Empties every slot.
    static void resetForTests();

    // The factory's panel, or a plain sprite when the factory is empty or gives none.
    static std::shared_ptr<engine::display::Sprite> make(const Factory& factory);
    // The panel's clean-up (see above); nothing for a null panel.
    static void clear(engine::display::Sprite* panel);
};

}  // namespace com::pelvan::game::ui::stage
