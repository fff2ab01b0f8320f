// The polar animation sprite: the carousel angle scales, greys and places a wrapped image; other
// objects are scaled and placed but keep their colour; the polar angle and radius place the object
// round its centre; tweens drive the angles by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "com/pelvan/game/ui/element/AnimationSprite.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::ui::element::AnimationSprite;
using engine::display::Image;
using engine::display::Quad;

constexpr double PI = std::numbers::pi;

// Member order matters: the image needs a texture from gpu, and the sprite wraps the image, so
// they are built in this order and destroyed in reverse.
struct AnimationSpriteTest : testing::Test {
    zavtest::RecordingEngine gpu;
    std::shared_ptr<Image> image = std::make_shared<Image>(gpu.texture(gpu.newBase(), 40, 20));
    std::shared_ptr<AnimationSprite> sprite = std::make_shared<AnimationSprite>(image);
};

TEST_F(AnimationSpriteTest, WrapsTheObjectUnchangedUntilAnAngleIsSet) {
    image->setX(7);
    image->setColor(0x123456);
    // A second wrapper is made after the image got its position and colour, so the checks show
    // that construction itself resets neither.
    auto fresh = std::make_shared<AnimationSprite>(image);
    ASSERT_EQ(fresh->numChildren(), 1);
    EXPECT_EQ(fresh->getChildAt(0), image);
    EXPECT_EQ(fresh->target(), image);
    EXPECT_DOUBLE_EQ(image->x(), 7);
    EXPECT_DOUBLE_EQ(image->scaleX(), 1);
    EXPECT_EQ(image->color(), 0x123456u);
    EXPECT_DOUBLE_EQ(fresh->scale, 1);
    EXPECT_EQ(fresh->polarX, 0);
    EXPECT_DOUBLE_EQ(fresh->radian(), 0);
}

struct CarouselCase {
    const char* name;
    double radian;
    double baseScale;
    double scale;
    std::uint32_t grey;
    double x, y;
};

class AnimationSpriteCarousel : public AnimationSpriteTest, public testing::WithParamInterface<CarouselCase> {};

TEST_P(AnimationSpriteCarousel, ScalesGreysAndPlacesTheImageOnTheEllipse) {
    const CarouselCase& c = GetParam();
    // The base scale is assigned first, because setRadian is the call after which size, colour and
    // place are checked.
    sprite->scale = c.baseScale;
    sprite->setRadian(c.radian);
    EXPECT_DOUBLE_EQ(sprite->radian(), c.radian);
    EXPECT_NEAR(image->scaleX(), c.scale, 1e-12);
    EXPECT_NEAR(image->scaleY(), c.scale, 1e-12);
    // Multiplying by 0x010101 repeats the grey byte in all three channels: 177 is 0xB1 and gives
    // 0xB1B1B1.
    EXPECT_EQ(image->color(), c.grey * 0x010101u);
    EXPECT_NEAR(image->x(), c.x, 1e-9);
    EXPECT_NEAR(image->y(), c.y, 1e-9);
}

// The rows fit scale = base * (0.9 + 0.3 cos), x = 220 sin and y = 30 cos. Grey runs from 100 at
// the back to 255 in front; the side lies at 177.5 and is cut to 177. FrontScaled shows that the
// base changes the size alone: 0.8 * 1.2 = 0.96, with grey and place as in Front.
INSTANTIATE_TEST_SUITE_P(AnimationSprite, AnimationSpriteCarousel,
                         testing::Values(CarouselCase{"Front", 0, 1, 1.2, 255, 0, 30},
                                         CarouselCase{"Back", PI, 1, 0.6, 100, 0, -30},
                                         CarouselCase{"Side", PI / 2, 1, 0.9, 177, 220, 0},
                                         CarouselCase{"FrontScaled", 0, 0.8, 0.96, 255, 0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationSpriteTest, AnObjectThatIsNoImageIsMovedButNotTinted) {
    auto quad = std::make_shared<Quad>(10, 10, 0x00FF00);
    AnimationSprite wrapper(quad);
    wrapper.setRadian(PI);
    // At this angle an image would turn to grey 100; the quad must keep its green.
    EXPECT_EQ(quad->color(), 0x00FF00u);
    EXPECT_NEAR(quad->scaleX(), 0.6, 1e-12);
    EXPECT_NEAR(quad->y(), -30, 1e-9);
}

// The expected places follow x = polarX + z sin and y = polarY + z cos. With centre (50, 60) and
// radius 100, angle 0 gives (50, 160) and a quarter turn gives (150, 60).
TEST_F(AnimationSpriteTest, PolarAngleAndRadiusPlaceTheObjectRoundTheCentre) {
    sprite->polarX = 50;
    sprite->polarY = 60;
    sprite->setPolarRadian(0);
    EXPECT_DOUBLE_EQ(image->x(), 50);  // radius 0 so far
    EXPECT_DOUBLE_EQ(image->y(), 60);
    sprite->setPolarZ(100);
    EXPECT_DOUBLE_EQ(image->x(), 50);
    EXPECT_DOUBLE_EQ(image->y(), 160);
    sprite->setPolarRadian(PI / 2);
    EXPECT_NEAR(image->x(), 150, 1e-9);
    EXPECT_NEAR(image->y(), 60, 1e-9);
    EXPECT_DOUBLE_EQ(sprite->polarZ(), 100);
    // The polar placement neither scales nor tints.
    EXPECT_DOUBLE_EQ(image->scaleX(), 1);
    EXPECT_EQ(image->color(), 0xFFFFFFu);

    // Moving the centre takes effect at the next set only.
    sprite->polarX = 0;
    EXPECT_NEAR(image->x(), 150, 1e-9);
    // The radius is already 100, so the setter must place the object again even when its value
    // does not change: 0 + 100 * 1 = 100.
    sprite->setPolarZ(100);
    EXPECT_NEAR(image->x(), 100, 1e-9);
}

TEST_F(AnimationSpriteTest, TweensDriveTheAnglesByName) {
    auto tween = std::make_shared<engine::animation::Tween>(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(sprite)), 1.0);
    tween->animate("radian", PI);
    tween->animate("polarX", 9.7);
    // Half of the one-second tween: the angle is at PI / 2, where the sine is 1 and x is 220.
    tween->advanceTime(0.5);
    EXPECT_NEAR(sprite->radian(), PI / 2, 1e-12);
    EXPECT_NEAR(image->x(), 220, 1e-9);
    tween->advanceTime(0.5);
    EXPECT_NEAR(image->y(), -30, 1e-9);
    // The tween ends on 9.7, but polarX holds whole numbers and drops the fraction, so 9 and not
    // 10.
    EXPECT_EQ(sprite->polarX, 9);
}

}  // namespace
