/*
 * Keeps one shared set of callable slots and covers for empty ones, so callers of card always get
 * a sprite and release can be called at any time.
 */
#include "com/pelvan/game/ui/element/HeroCardHooks.h"

#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

HeroCardHooks& HeroCardHooks::get() {
    static HeroCardHooks slots;
    return slots;
}

// Assigning a fresh object empties both slots.
void HeroCardHooks::resetForTests() { get() = HeroCardHooks(); }

std::shared_ptr<engine::display::Sprite> HeroCardHooks::card(Avatar& hero, bool isLeader) {
    std::shared_ptr<engine::display::Sprite> card = get().getAvatarRes ? get().getAvatarRes(hero, isLeader) : nullptr;
    return card ? card : std::make_shared<engine::display::Sprite>();
}

void HeroCardHooks::release(Avatar& hero) {
    if (get().clearUI) get().clearUI(hero);
}

}  // namespace com::pelvan::game::ui::element
