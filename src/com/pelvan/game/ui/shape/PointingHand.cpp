/*
 * Builds two endless back-and-forth tweens that differ just in the properties they animate; both
 * come from endless(), get their targets, and are then handed to the game's juggler by start().
 */
#include "com/pelvan/game/ui/shape/PointingHand.h"

#include "com/pelvan/game/global/GameJuggler.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

namespace {

std::shared_ptr<engine::animation::Tween> endless(const std::shared_ptr<engine::display::Image>& image) {
    auto tween = std::make_shared<engine::animation::Tween>(
        platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(image)), 0.5,
        engine::animation::Transitions::EASE_IN_OUT);
    tween->setReverse(true);
    // Zero means repeat without end, so the tween runs until it is taken off the juggler.
    tween->setRepeatCount(0);
    return tween;
}

void start(const std::shared_ptr<engine::animation::Tween>& tween) {
    // Without a juggler the tween is not started, yet the callers still return it.
    if (engine::animation::Juggler* juggler = global::gameJuggler()) juggler->add(tween);
}

}  // namespace

std::shared_ptr<engine::animation::Tween> pulseRing(const std::shared_ptr<engine::display::Image>& ring, double scale) {
    auto tween = endless(ring);
    tween->scaleTo(scale);
    start(tween);
    return tween;
}

std::shared_ptr<engine::animation::Tween> nudgePointer(const std::shared_ptr<engine::display::Image>& pointer) {
    auto tween = endless(pointer);
    // The targets are absolute and taken from the position at the call: a pointer at (100, 50)
    // swings to (120, 85). A call in mid-swing would therefore move the end point further out.
    tween->animate("x", pointer->x() + 20);
    tween->animate("y", pointer->y() + 35);
    start(tween);
    return tween;
}

}  // namespace com::pelvan::game::ui::shape
