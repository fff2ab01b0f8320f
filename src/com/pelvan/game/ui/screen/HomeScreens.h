#pragma once
// Start-up registration of the home screen, the event hub and the help hub with what they fill:
// the ticker's way out (RuleHooks::getRoll), the home screen's clearing, the event-hub shortcut,
// the navigation bar's badge refresh and the logout resets of the ticker and the event hub.

namespace com::pelvan::game::ui::screen {

struct HomeScreens {
    static void register_();
};

}  // namespace com::pelvan::game::ui::screen
