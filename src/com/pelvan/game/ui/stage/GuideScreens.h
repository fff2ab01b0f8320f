#pragma once
// The tutorial's hold on the screens: fills the slots through which the tutorial controller
// reaches the screens it leads (GuideScreenHooks, GuideMaster::showScreen) and those through which
// the screens, the router and the battle reach the tutorial and the module tutorials' record
// (GuideTools). Static only; the start-up runs install after GuideMaster::install.

namespace com::pelvan::game::ui::stage {

class GuideScreens {
public:
    GuideScreens() = delete;
    static void install();
    // Takes the tutorial's arrow out of the arena hub.
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::stage
