// A screen or tab the program asks for by a class nobody registered is a fault of the program:
// in the test binary it fails the test that asked (the player would see nothing in its place).
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace {

const bool installed = [] {
    com::pelvan::game::ui::screen::PanelRegistry::setUnregisteredHandler(
        [](const std::string& className, const std::string& shownAs) {
            ADD_FAILURE() << "\"" << shownAs << "\" asks for the class \"" << className
                          << "\", which nobody registered";
        });
    return true;
}();

}  // namespace
