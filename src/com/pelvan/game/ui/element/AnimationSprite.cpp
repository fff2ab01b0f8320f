/*
 * Turns numbers set by tweens into the position, size and tint of the wrapped object. The radian
 * setter and the two polar setters write the same x and y, so the one that ran last decides the
 * place. Scale and tint come from the radian setter alone and stay as they were when a polar value
 * is set. The property table routes names to these same accessors, so a tween by name has the same
 * effects as a direct call.
 */
#include "com/pelvan/game/ui/element/AnimationSprite.h"

#include <cmath>
#include <cstdint>

#include "engine/display/Image.h"
#include "engine/utils/PropertyTable.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

AnimationSprite::AnimationSprite(std::shared_ptr<engine::display::DisplayObject> _do) : mDo(std::move(_do)) {
    // Uses the member because the parameter has already been moved from and is null here.
    addChild(mDo);
}

AnimationSprite::~AnimationSprite() = default;

void AnimationSprite::setRadian(double value) {
    mRadian = value;
    const double c = std::cos(value);
    const double s = std::sin(value);
    const double k = (c * 0.3 + 0.9) * scale;
    mDo->setScaleX(k);
    mDo->setScaleY(k);
    if (auto* image = dynamic_cast<engine::display::Image*>(mDo.get())) {
        // At a quarter turn c is about 0, so the factor above is 0.9 and g = int(177.5) = 177.
        const auto g = static_cast<std::uint32_t>(platform::ToInt32((c * 0.5 + 0.5) * 155 + 100));
        // Copies g into all three colour bytes; it stays within 100 to 255, so no byte carries
        // into the next.
        image->setColor(g + g * 256 + g * 65536);
    }
    mDo->setX(s * 220);
    mDo->setY(c * 30);
}

void AnimationSprite::setPolarRadian(double value) {
    mPolarRadian = value;
    placePolar();
}

void AnimationSprite::setPolarZ(double value) {
    mPolarZ = value;
    placePolar();
}

void AnimationSprite::placePolar() {
    mDo->setX(polarX + std::sin(mPolarRadian) * mPolarZ);
    mDo->setY(polarY + std::cos(mPolarRadian) * mPolarZ);
}

const engine::utils::PropertyTable& AnimationSprite::propertyTable() const {
    using A = AnimationSprite;
    // Built once, on the first call, and chained to the Sprite table so that inherited properties
    // still resolve.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&Sprite::propertyTable())
            .add<A>("radian", [](A& o) { return o.radian(); }, [](A& o, double v) { o.setRadian(v); })
            .add<A>("polarRadian", [](A& o) { return o.polarRadian(); }, [](A& o, double v) { o.setPolarRadian(v); })
            .add<A>("polarZ", [](A& o) { return o.polarZ(); }, [](A& o, double v) { o.setPolarZ(v); })
            .add<A>("scale", [](A& o) { return o.scale; }, [](A& o, double v) { o.scale = v; })
            .add<A>("polarX", [](A& o) { return double(o.polarX); }, [](A& o, double v) { o.polarX = platform::ToInt32(v); })
            .add<A>("polarY", [](A& o) { return double(o.polarY); }, [](A& o, double v) { o.polarY = platform::ToInt32(v); });
    return table;
}

}  // namespace com::pelvan::game::ui::element
