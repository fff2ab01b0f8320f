#pragma once
// A sprite that wraps one display object and moves it by angle, so that tweens, which animate
// plain numbers, can drive circular motion:
// - `radian` puts the object on a flat carousel (an ellipse of radii 220 and 30 round the sprite's
//   origin, angle 0 at the front, at (0, 30)); towards the back it shrinks from 1.2 to 0.6 times
//   `scale` and, when it is an Image, darkens from white to grey level 100;
// - `polarRadian` and `polarZ` put it on the circle of radius `polarZ` round (`polarX`, `polarY`)
//   (angle 0 straight below the centre).
// The object is left as it is until one of these properties is set; changing `scale`, `polarX`
// or `polarY` moves nothing until the next set. All six are tween properties.

#include <memory>

#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

class AnimationSprite : public engine::display::Sprite {
public:
    // Adds the object as the only child; null raises ArgumentError "Child must not be null".
    explicit AnimationSprite(std::shared_ptr<engine::display::DisplayObject> _do);
    ~AnimationSprite() override;

    double radian() const noexcept { return mRadian; }
    void setRadian(double value);
    double polarRadian() const noexcept { return mPolarRadian; }
    void setPolarRadian(double value);
    double polarZ() const noexcept { return mPolarZ; }
    void setPolarZ(double value);

    // The wrapped object.
    const std::shared_ptr<engine::display::DisplayObject>& target() const noexcept { return mDo; }

    const engine::utils::PropertyTable& propertyTable() const override;

    // The base scale that `radian` multiplies, and the centre of the polar circle.
    double scale = 1;
    int polarX = 0;
    int polarY = 0;

private:
    void placePolar();

    double mRadian = 0;
    std::shared_ptr<engine::display::DisplayObject> mDo;
    double mPolarRadian = 0;
    double mPolarZ = 0;
};

}  // namespace com::pelvan::game::ui::element
