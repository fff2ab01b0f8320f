/*
 * Runs display objects through a Juggler: a Quad whose properties are tweened by name, and a
 * MovieClip that is itself added as the animated object. Each test owns its juggler and moves time
 * by hand with advanceTime, so the expected values follow from the step sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "platform/errors/ArgumentError.h"
#include "engine/textures/SolidColorTexture.h"
#include "engine/utils/PropertyAccess.h"

using engine::animation::Juggler;
using engine::display::MovieClip;
using engine::display::Quad;
using platform::Value;

TEST(DisplayTween, DisplayObjectsAnimateByName) {
    auto quad = std::make_shared<Quad>(100, 50);
    Juggler juggler;
    auto tween = juggler.tween(quad, 1.0,
                               Value::newObject({{"x", 40}, {"alpha", 0}, {"width", 200}, {"pivotY", 1}}));
    juggler.advanceTime(0.5);
    EXPECT_EQ(quad->x(), 20.0);
    EXPECT_EQ(quad->alpha(), 0.5);
    // Halfway through the one-second tween, width has gone from 100 towards 200 and stands at 150,
    // just as x stands at 20 of 40.
    EXPECT_DOUBLE_EQ(quad->width(), 150.0);
    EXPECT_EQ(quad->pivotY(), 0.5);
    juggler.advanceTime(0.5);
    EXPECT_EQ(quad->alpha(), 0.0);
    // Completion takes the tween out of the juggler without a remove call.
    EXPECT_FALSE(juggler.contains(tween.get()));

    for (const char* name : {"x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "skewX", "skewY", "rotation",
                             "alpha", "width", "height"}) {
        EXPECT_TRUE(engine::utils::hasProperty(Value(quad), name)) << name;
    }
    try {
        juggler.tween(quad, 1.0, Value::newObject({{"visibleness", 1}}));
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid property: visibleness");
    }
    // removeTweens finds tweens of the same object.
    juggler.tween(quad, 1.0, Value::newObject({{"y", 10}}));
    EXPECT_TRUE(juggler.containsTweens(quad));
    juggler.removeTweens(quad);
    EXPECT_FALSE(juggler.containsTweens(quad));
}

TEST(DisplayTween, MovieClipsRunOnAJuggler) {
    std::vector<std::shared_ptr<engine::textures::Texture>> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<engine::textures::SolidColorTexture>(4, 4, i, nullptr));
    auto clip = std::make_shared<MovieClip>(frames, 10);
    Juggler juggler;
    juggler.add(clip);
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s ends inside the second frame, index 1.
    juggler.advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    juggler.remove(clip.get());
}
