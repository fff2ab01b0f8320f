/*
 * Checks the marker that shows a real touch and its mirrored partner: the arithmetic of the
 * mirror, the behaviour of its images on a stage, and the circle it draws and uploads as a
 * texture. The geometry tests need no stage, while the last one creates a recording engine first
 * so that a context exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchMarker.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"

using engine::events::TouchMarker;

TEST(TouchMarker, MockMarkerIsMirroredThroughTheCentre) {
    TouchMarker marker;
    marker.moveCenter(160, 240);
    marker.moveMarker(100, 200);
    // The mock point is twice the centre minus the real point: 2 * 160 - 100 = 220 and 2 * 240 -
    // 200 = 280.
    EXPECT_EQ(marker.mockX(), 220.0);
    EXPECT_EQ(marker.mockY(), 280.0);

    // The real marker moves by (10, -10) and takes the centre to (170, 230), so the mock lands at
    // 2 * 170 - 110 = 230 and 2 * 230 - 190 = 270.
    marker.moveMarker(110, 190, true);  // the centre moves along: both markers move in parallel
    EXPECT_EQ(marker.realX(), 110.0);
    EXPECT_EQ(marker.mockX(), 230.0);
    EXPECT_EQ(marker.mockY(), 270.0);

    TouchMarker other;
    other.moveCenter(160, 240);
    EXPECT_EQ(other.realX(), 0.0);
    // Moving the centre alone also updates the mock. The real marker is still at 0, so the result
    // is twice the centre.
    EXPECT_EQ(other.mockX(), 320.0);
    EXPECT_EQ(other.mockY(), 480.0);
}

TEST(TouchMarker, ImagesArePivotedAndUntouchable) {
    auto stage = std::make_shared<engine::display::Stage>(320, 480);
    auto below = std::make_shared<engine::display::Quad>(100, 100);
    stage->addChild(below);
    auto marker = std::make_shared<TouchMarker>();
    stage->addChild(marker);
    marker->moveMarker(50, 50);
    ASSERT_TRUE(marker->realMarker());
    ASSERT_TRUE(marker->mockMarker());
    // Half of the 32 point width, which puts the middle of the image on the touch point.
    EXPECT_EQ(marker->realMarker()->pivotX(), 16.0);
    EXPECT_EQ(marker->realMarker()->texture()->width(), 32.0);
    EXPECT_FALSE(marker->mockMarker()->touchable());
    // The marker was added later and lies over this point, yet the quad below is hit.
    EXPECT_EQ(stage->hitTest({50, 50}, true), below.get());
    marker->dispose();
}

TEST(TouchMarker, CircleSizeFollowsTheContentScale) {
    struct Case {
        double scale;
        int pixels;
    } cases[] = {{1, 32}, {2, 64}, {1.5, 48}};
    for (auto c : cases) {
        auto bitmap = TouchMarker::drawCircle(c.scale);
        EXPECT_EQ(bitmap->width(), c.pixels);
        EXPECT_EQ(bitmap->height(), c.pixels);
    }
    // At scale 2: the disc (radius 24 px) is translucent white, the corners clear, the outer ring dark.
    auto bitmap = TouchMarker::drawCircle(2);
    std::uint32_t centre = bitmap->getPixel32(32, 32);
    // The top byte is alpha: 0.4 * 255 = 102.
    EXPECT_EQ(centre >> 24, std::lround(0.4 * 255));
    EXPECT_EQ(centre & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0u);
    // 27 pixels right of the centre is beyond the disc's radius of 24, so this samples the ring.
    std::uint32_t ring = bitmap->getPixel32(32 + 27, 32);  // radius 24 + 3 px
    EXPECT_EQ(ring & 0xFFFFFF, 0u);
    EXPECT_GT(ring >> 24, 0u);
}

TEST(TouchMarker, ShowsItsDrawnCircleUploadedAsATextureWhenThereIsAContext) {
    // Must exist before the marker is created, so that the circle is uploaded through it and the
    // call is logged.
    zavtest::RecordingEngine gpu;
    auto marker = std::make_shared<TouchMarker>();
    const auto& texture = marker->realMarker()->texture();
    ASSERT_NE(texture->root(), nullptr);  // a GPU texture, not the plain square
    EXPECT_EQ(texture->width(), 32);
    EXPECT_FALSE(texture->mipMapping());
    EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData"), 1u) << gpu.log().dump();
    marker->dispose();
    EXPECT_TRUE(texture->isDisposed());
}
