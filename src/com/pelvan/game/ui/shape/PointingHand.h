#pragma once
// The pulsing hand that points a player at an entry (the zone boss's on the navigation bar and on
// the hub strips): the ring swells and shrinks, the pointer nudges 20 right and 35 down and back,
// both for ever, half a second each way, on the game's juggler.

#include <memory>

namespace engine::animation { class Tween; }
namespace engine::display { class Image; }

namespace com::pelvan::game::ui::shape {

// The ring's endless swell to `scale` and back.
std::shared_ptr<engine::animation::Tween> pulseRing(const std::shared_ptr<engine::display::Image>& ring, double scale);
// The pointer's endless nudge from where it stands.
std::shared_ptr<engine::animation::Tween> nudgePointer(const std::shared_ptr<engine::display::Image>& pointer);

}  // namespace com::pelvan::game::ui::shape
