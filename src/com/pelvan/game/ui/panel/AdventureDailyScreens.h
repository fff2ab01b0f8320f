#pragma once
// The panels of the wild-area hub's daily features: the sign-in garden and the box-and-key
// treasure, registered by class name so the hub builds them in place of its stand-ins.

namespace com::pelvan::game::ui::panel {

struct AdventureDailyScreens {
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
