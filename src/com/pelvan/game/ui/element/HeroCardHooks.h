#pragma once
// What the list rows need of the hero model's display part, which is built elsewhere: the hero
// card sprite and its release. The hero model fills the slots; an empty slot has the default
// told below.

#include <functional>
#include <memory>

namespace engine::display { class Sprite; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::element {

struct HeroCardHooks {
    using Avatar = module::avatar::Avatar;

    // The hero's card (not in a fight, with the leader mark when `isLeader`, its own touch
    // interface off). Its press picture is its child named "UI_btn_over_20_0000". Empty, or null
    // from the slot: an empty sprite.
    std::function<std::shared_ptr<engine::display::Sprite>(Avatar& hero, bool isLeader)> getAvatarRes;
    // Releases what the hero holds of its card. Empty: nothing.
    std::function<void(Avatar& hero)> clearUI;

    static HeroCardHooks& get();
    static void resetForTests();

    // The slots' answers, with their defaults.
    static std::shared_ptr<engine::display::Sprite> card(Avatar& hero, bool isLeader);
    static void release(Avatar& hero);
};

}  // namespace com::pelvan::game::ui::element
