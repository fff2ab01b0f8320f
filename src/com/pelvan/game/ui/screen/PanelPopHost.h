#pragma once
// How panels reach the pop-up layer: the root opens a panel as a pop-up and answers the handle
// the pop-up layer gave it, closes pop-ups by handle (-1: every open pop-up), and takes one pop-up
// off the layer at once (a pop-up about to be replaced by a new instance of its id). An empty slot
// goes to the root (GlobalData::s_mGameClassObject); tests fill the slots with fakes.
//
// Without a slot and a root, open answers -1 (the panel is not a pop-up) and close does nothing;
// both log the call in debug builds.

#include <functional>
#include <memory>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::screen {

struct PanelPopHost {
    using Done = std::function<void()>;

    std::function<int(const std::shared_ptr<engine::display::DisplayObject>& panel)> openPopForPanel;
    std::function<void(int id, Done func)> closePopForPanel;
    std::function<void(const std::shared_ptr<engine::display::DisplayObject>& panel)> removePopForPanel;

    // The slots of the process.
    static PanelPopHost& get();
    static void resetForTests();

    // Shows the panel as a pop-up; its handle, or -1.
    static int open(const std::shared_ptr<engine::display::DisplayObject>& panel);
    // Closes the pop-up of the handle (every open pop-up for a negative id), then `func`.
    static void close(int id = -1, Done func = nullptr);
    // Takes the panel off the pop-up layer at once (not disposed), backdrop and handle included;
    // without a slot and a root, off its parent.
    static void remove(const std::shared_ptr<engine::display::DisplayObject>& panel);
};

}  // namespace com::pelvan::game::ui::screen
