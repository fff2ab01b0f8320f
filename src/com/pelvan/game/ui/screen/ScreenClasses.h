#pragma once
// The screen classes of this build, registered with the panel registry under their class names at
// start-up, so that the screen router makes them for their ids ("center_main_avatar",
// "center_pve"). An id whose class is not registered shows the router's placeholder.
//
// The router's class table is checked against two lists here: the classes of screens not built
// yet (each with the subsystem that builds it), and the ids that have no class at all. A class of
// the router's table that is neither registered nor on the first list is a fault (a misspelt
// name), and so is a class on the list that is registered or that no id names: the issue that
// builds a screen registers its class below and takes it off the list.

#include <string>
#include <vector>

namespace com::pelvan::game::ui::screen {

class ScreenClasses {
public:
    struct NotBuilt {
        const char* className;
        int subsystem;   // the subsystem that builds it
    };

    ScreenClasses() = delete;
    // Registers every class (again: a registration replaces the one before), and the router's
    // hooks that the standard list screens serve.
    static void register_();
    // The classes the router's table names that no subsystem has built yet, by class name.
    static const std::vector<NotBuilt>& notBuiltYet();
    // The ids of the router's table that have no class (only the router's common steps run).
    static const std::vector<std::string>& idsWithoutClass();
    // Whether the class is on the not-built list.
    static bool isNotBuiltYet(const std::string& className);
};

}  // namespace com::pelvan::game::ui::screen
