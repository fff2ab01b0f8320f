/*
 * Orders a lane's children by their y and closes the lane once by sliding two mirrored halves of
 * one picture over it. The closing takes its size from the clip rectangle of the lane sprite that
 * GameMapLayer returns for line, so line has to be set first. Every slide is a delayed tween on
 * GameMap's battle clock, while isClose is set at once and does not wait for the animation.
 */
#include "com/pelvan/game/ui/map/AvatarLayer.h"

#include <memory>

#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using module::map::Position;

namespace {

// One x tween of a door half on the battle clock.
void slide(const std::shared_ptr<engine::display::Image>& _half, double _time, double _delay, const char* _transition,
           double _x) {
    auto tween = std::make_shared<Tween>(platform::Value(_half), _time, _transition);
    tween->animate("x", _x);
    tween->setDelay(_delay);
    module::map::GameMap::clock().addTween(std::move(tween));
}

}  // namespace

AvatarLayer::AvatarLayer() = default;

AvatarLayer::~AvatarLayer() = default;

void AvatarLayer::sort() {
    // The order goes through the virtual compareFunction, so a subclass can change it without
    // replacing sort.
    sortChildren([this](engine::display::DisplayObject* a, engine::display::DisplayObject* b) {
        return static_cast<double>(compareFunction(a, b));
    });
}

int AvatarLayer::compareFunction(const engine::display::DisplayObject* _s1,
                                 const engine::display::DisplayObject* _s2) const {
    // Comparing instead of subtracting keeps fractions: y 10.4 against 10.0 gives 1, where a
    // difference cut to int would give 0.
    if (_s1->y() > _s2->y()) return 1;
    if (_s1->y() < _s2->y()) return -1;
    return 0;
}

bool AvatarLayer::addClose(std::int32_t) {
    if (isClose) return false;
    const auto lane = GameMapLayer::getOnlyExample()->getLineSpr(line);
    const platform::geom::Rectangle* clip = lane ? lane->clipRect() : nullptr;
    if (!clip) {
        isClose = true;
        return true;
    }
    const double width = clip->width * 0.6;
    const double height = Position::FIGHT_HEIGHT + 150;

    auto left = EffectLayer::newImgIfAny("lineClose");
    auto right = EffectLayer::newImgIfAny("lineClose");
    if (!left || !right) {
        // Without the doors' picture the lane closes without its animation.
        isClose = true;
        return true;
    }
    left->setWidth(width);
    left->setHeight(height);
    left->setX(left->width() * -1.5);
    left->setY(left->height() * 0.487 - 50);
    // Cut to a whole number before the shares are applied. A clip 200 wide gives halves of 120:
    // the left one starts at -180, then goes to -96, -50.4, -56.4 and back to -50.4.
    const std::int32_t c = platform::ToInt32(left->width());
    addChild(left);

    right->setWidth(width);
    right->setHeight(height);
    right->setX(right->width() * 1.5);
    right->setY(right->height() * 0.513 - 50);
    right->setScaleX(-right->scaleX());
    const std::int32_t d = platform::ToInt32(right->width());
    addChild(right);

    struct Step {
        double time, delay;
        const char* transition;
        double share;
    };
    // Each delay is the end of the step before (0.0 + 0.3 = 0.3, 0.3 + 0.1 = 0.4, 0.4 + 0.1 =
    // 0.5), so the tweens of one half's x follow each other and do not compete.
    static constexpr Step steps[] = {
        {0.3, 0.0, "easeIn", 0.8}, {0.1, 0.3, "easeOut", 0.42}, {0.1, 0.4, "easeInOut", 0.47},
        {0.1, 0.5, "easeInOut", 0.42}};
    for (const Step& s : steps) {
        slide(left, s.time, s.delay, s.transition, -c * s.share);
        slide(right, s.time, s.delay, s.transition, d * s.share);
    }
    isClose = true;
    return true;
}

}  // namespace com::pelvan::game::ui::map
