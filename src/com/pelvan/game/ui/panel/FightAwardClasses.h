#pragma once
// Start-up registration of the card-flip bonus and of the arena and fragment-hunt result pieces.

namespace com::pelvan::game::ui::panel {

struct FightAwardClasses {
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
