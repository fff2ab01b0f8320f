#pragma once
// The hero-offering events: the expedition of the wild-area hub (its panel, hero picker and reward
// pop-up) and the morph event of the event hub (its page, hero choice and confirmation), with the
// rows of the two pickers.

namespace com::pelvan::game::ui::panel {

class HeroOfferingScreens {
public:
    HeroOfferingScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
