#pragma once
// The screen classes of this build, registered with the panel registry under their class names at
// start-up, so that the screen router makes them for their ids ("center_main_avatar",
// "center_pve"). An id whose class is not registered shows the router's placeholder.

namespace com::pelvan::game::ui::screen {

class ScreenClasses {
public:
    ScreenClasses() = delete;
    // Registers every class (again: a registration replaces the one before).
    static void register_();
};

}  // namespace com::pelvan::game::ui::screen
