#pragma once
// The panels asked for by a class nobody registered. In the test binary every such request fails
// the running test (UnregisteredPanelFault.cpp); a test that asks for one on purpose records them
// here instead while the recorder lives.

#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace zavtest {

struct UnregisteredPanels {
    // "place class" per request, in order.
    std::vector<std::string> asked;

    UnregisteredPanels()
        : previous(com::pelvan::game::ui::screen::PanelRegistry::setUnregisteredHandler(
              [this](const std::string& className, const std::string& shownAs) {
                  asked.push_back(shownAs + " " + className);
              })) {}
    ~UnregisteredPanels() { com::pelvan::game::ui::screen::PanelRegistry::setUnregisteredHandler(previous); }
    UnregisteredPanels(const UnregisteredPanels&) = delete;
    UnregisteredPanels& operator=(const UnregisteredPanels&) = delete;

private:
    com::pelvan::game::ui::screen::PanelRegistry::FaultHandler previous;
};

}  // namespace zavtest
