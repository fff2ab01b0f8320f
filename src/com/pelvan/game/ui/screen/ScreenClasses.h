#pragma once
// The screen classes of this build, registered with the panel registry under their class names at
// start-up, so that the screen router makes them for their ids ("center_main_avatar",
// "center_pve"). Every class the router's table names is registered here (a class name it does
// not know is a fault, a misspelt name); the ids that have no class at all stand on a list of
// their own.

#include <string>
#include <vector>

namespace com::pelvan::game::ui::screen {

class ScreenClasses {
public:
    ScreenClasses() = delete;
    // Registers every class (again: a registration replaces the one before), and the router's
    // hooks that the standard list screens serve.
    static void register_();
    // The ids of the router's table that have no class (only the router's common steps run).
    static const std::vector<std::string>& idsWithoutClass();
};

}  // namespace com::pelvan::game::ui::screen
