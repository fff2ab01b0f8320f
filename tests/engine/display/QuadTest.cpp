/*
 * Checks the corner data behind Quad and Image: size, tint, bounds, texture coordinates and the
 * vertex copies made from them. The Quad tests run without a graphics context, while the Image
 * test draws its textures from a RecordingEngine. Within a test the same object is changed and
 * asked again, so later expectations depend on the earlier steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "engine/support/RecordingEngine.h"
#include "engine/utils/VertexData.h"

using namespace engine::display;
using engine::textures::SolidColorTexture;
using platform::geom::Point;
using platform::geom::Rectangle;

TEST(Quad, SizeAndCorners) {
    EXPECT_THROW(Quad(0, 5), platform::errors::ArgumentError);
    EXPECT_THROW(Quad(5, 0), platform::errors::ArgumentError);
    Quad negative(-3, 4);
    // Only a zero side is refused; a negative one is accepted and keeps its sign in the quad's own
    // space.
    EXPECT_EQ(negative.getBounds(&negative).width, -3);

    Quad q(10, 20);
    EXPECT_FALSE(q.tinted());
    EXPECT_TRUE(q.premultipliedAlpha());
    EXPECT_EQ(q.color(), 0xFFFFFFu);
    EXPECT_TRUE(Quad(10, 20, 0xFF0000).tinted());
}

TEST(Quad, TintRules) {
    Quad q(10, 20);
    q.setAlpha(0.5);
    EXPECT_TRUE(q.tinted());
    q.setAlpha(1.0);
    EXPECT_FALSE(q.tinted());
    q.setVertexAlpha(2, 0.5);
    EXPECT_TRUE(q.tinted());
    q.setVertexAlpha(2, 1.0);
    EXPECT_FALSE(q.tinted());
    // With the object's alpha at 0.5, setting white for all corners or for one must not clear the
    // tint.
    q.setAlpha(0.5);
    q.setColor(0xFFFFFF);
    EXPECT_TRUE(q.tinted());
    q.setVertexColor(0, 0xFFFFFF);
    EXPECT_TRUE(q.tinted());
}

// What a quad hands to drawing in the vertex buffer's form follows each change of its corners.
TEST(Quad, DrawnFloatsFollowEveryChange) {
    Quad q(10, 20, 0x336699);
    // The comparison below is exact, so both copies must round alike; -1.0 / 3 and 7.1 have no
    // exact binary form.
    const platform::geom::Matrix m(0.5, 0.25, -1.0 / 3, 2, 7.1, -3);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"colour", [&] { q.setColor(0xFF8000); }},
        {"vertex colour", [&] { q.setVertexColor(2, 0x00FF80); }},
        {"vertex alpha", [&] { q.setVertexAlpha(1, 0.25); }},
        {"alpha", [&] { q.setAlpha(0.5); }},
    };
    // The changes pile up on one quad, so the last step sees the colours, the vertex alpha and the
    // object alpha together.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        engine::utils::VertexData copy(4, true);
        q.copyVertexDataTransformedTo(copy, 0, &m);
        // Four vertices of eight floats each fill the 32 places.
        std::vector<float> drawn(32);
        q.copyVertexDataTransformedToFloats(std::span<float, 32>(drawn.data(), 32), m);
        EXPECT_EQ(drawn, std::vector<float>(copy.rawData().begin(), copy.rawData().end()));
    }
}

TEST(Quad, BoundsFastPaths) {
    auto parent = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 20);
    parent->addChild(q);
    q->setX(100);
    EXPECT_EQ(q->getBounds(q.get()), Rectangle(0, 0, 10, 20));
    q->setPivotX(5);
    q->setScaleX(-2);
    // Local x 0 and 10 map to 100 - 2 * (0 - 5) = 110 and 100 - 2 * (10 - 5) = 90, so the flipped
    // quad spans 90 to 110.
    EXPECT_EQ(q->getBounds(parent.get()), Rectangle(90, 0, 20, 20));
    q->setRotation(0.5);
    const Rectangle general = q->getBounds(parent.get());
    EXPECT_GT(general.height, 20);
}

TEST(Image, TextureSizeSmoothingAndCache) {
    zavtest::RecordingEngine gpu;
    auto base = gpu.newBase();
    EXPECT_THROW(Image(nullptr), platform::errors::ArgumentError);

    SolidColorTexture::Options framed;
    framed.frame = Rectangle(-2, -3, 40, 50);
    Image withFrame(gpu.texture(base, 30, 30, framed));
    // The frame's 40 by 50 sets the size, not the 30 by 30 texture, and its offset does not move
    // the origin.
    EXPECT_EQ(withFrame.getBounds(&withFrame), Rectangle(0, 0, 40, 50));
    Image plain(gpu.texture(base, 30, 12));
    EXPECT_EQ(plain.getBounds(&plain), Rectangle(0, 0, 30, 12));
    EXPECT_EQ(plain.getTexCoords(3), Point(1, 1));
    EXPECT_FALSE(plain.tinted());

    try {
        plain.setSmoothing("linear");
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid smoothing mode: linear");
    }
    EXPECT_EQ(plain.smoothing(), "bilinear");
    EXPECT_THROW(plain.setTexture(nullptr), platform::errors::ArgumentError);

    // Another texture keeps the size until readjustSize.
    plain.setTexture(gpu.texture(base, 8, 8));
    EXPECT_EQ(plain.getBounds(&plain), Rectangle(0, 0, 30, 12));
    plain.readjustSize();
    EXPECT_EQ(plain.getBounds(&plain), Rectangle(0, 0, 8, 8));

    // A colour change shows in the next copy.
    engine::utils::VertexData target(4, true);
    // Copying once before the change matters: nothing kept from this copy may be reused after
    // setVertexColor.
    plain.copyVertexDataTo(target);
    plain.setVertexColor(1, 0x00FF00);
    plain.copyVertexDataTo(target);
    EXPECT_EQ(target.getColor(1), 0x00FF00u);
}
