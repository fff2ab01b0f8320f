#pragma once
// The tutorial's hold on the screens: fills the slots through which the tutorial controller
// reaches the screens it leads (GuideScreenHooks, GuideMaster::showScreen) and those through which
// the router and the PVE hub reach the controller. Static only; the start-up runs install after
// GuideMaster::install.

namespace com::pelvan::game::ui::stage {

class GuideScreens {
public:
    GuideScreens() = delete;
    static void install();
};

}  // namespace com::pelvan::game::ui::stage
