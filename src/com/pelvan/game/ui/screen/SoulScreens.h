#pragma once
// Registers the DN slot detail pop-up, the destiny list with its row and the soul screen.

namespace com::pelvan::game::ui::screen {

struct SoulScreens {
    static void register_();
};

}  // namespace com::pelvan::game::ui::screen
