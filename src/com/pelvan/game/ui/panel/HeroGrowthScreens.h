#pragma once
// Registers the hero growth screens with the panel registry: the star-up and phase-up pop-up, the
// fostering pop-up, the full hero detail, the hero detail pop-up and the hero handbook.

namespace com::pelvan::game::ui::panel {

class HeroGrowthScreens {
public:
    HeroGrowthScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
