// The native display list above the GPU picture: sprites with vector drawing, bitmaps and text
// fields rasterised into one overlay layer of the host, only when something changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/support/EventQueueHost.h"

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Sprite;

namespace {

// Alpha is the top byte, then red, green and blue. A pixel that still reads BLUE shows no trace of
// the overlay.
constexpr std::uint32_t BLUE = 0xFF0000FF;

struct NativeDisplayList : testing::Test {
    zavtest::EventQueueHost host{80, 60};

    // The screen: a blue GPU picture with the overlay composed over it.
    std::shared_ptr<BitmapData> screen() {
        // The update comes first so that changes made to the display list since the last one reach
        // the composed picture.
        host.updateNativeLayer();
        auto target = std::make_shared<BitmapData>(80, 60, true, BLUE);
        host.composeOverlay(*target, 0, 0);
        return target;
    }
    // The shape is drawn from the sprite's own origin and only the sprite is moved, so scale and
    // rotation act about the box's top left corner. The fill carries no alpha byte: 0xFF0000 shows
    // as 0xFFFF0000.
    std::shared_ptr<Sprite> box(double x, double y, double w, double h, std::uint32_t fill) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(fill);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }
};

TEST_F(NativeDisplayList, NothingDrawnMeansNoLayer) {
    auto empty = std::make_shared<Sprite>();
    host.stageRoot().addChild(empty);
    // A box that would be drawn but for its visible flag, hung below an empty sprite so that a
    // nested child is covered too.
    auto hidden = box(0, 0, 10, 10, 0xFF0000);
    hidden->visible = false;
    empty->addChild(hidden);
    auto transparent = box(0, 0, 10, 10, 0xFF0000);
    transparent->alpha = 0;
    host.stageRoot().addChild(transparent);
    host.updateNativeLayer();
    EXPECT_FALSE(host.overlayShown());
}

TEST_F(NativeDisplayList, SpritesDrawTheirShapesAtTheirPlaceScaledAndInOrder) {
    auto red = box(10, 10, 20, 10, 0xFF0000);
    red->setScaleX(2);  // 40 wide
    host.stageRoot().addChild(red);
    auto green = box(30, 15, 5, 5, 0x00FF00);
    host.stageRoot().addChild(green);  // on top
    const auto s = screen();
    // Scaled about its left edge at x 10, the red box fills columns 10 to 49 and rows 10 to 19.
    EXPECT_EQ(s->getPixel32(11, 11), 0xFFFF0000u);
    EXPECT_EQ(s->getPixel32(48, 19), 0xFFFF0000u);
    EXPECT_EQ(s->getPixel32(51, 11), BLUE);
    EXPECT_EQ(s->getPixel32(32, 17), 0xFF00FF00u);
    EXPECT_EQ(s->getPixel32(5, 5), BLUE);
    // The layer covers only what is drawn.
    const auto bounds = host.overlayBounds();
    // The bounds are the union of both boxes; the green one, x 30..35 by y 15..20, lies inside the
    // red one. Right and bottom are exclusive.
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.right, 50);
    EXPECT_EQ(bounds.bottom, 20);
}

TEST_F(NativeDisplayList, AnOutlinedRoundedRectangleLeavesItsInsideClear) {
    auto s = std::make_shared<Sprite>();
    s->graphics().lineStyle(2, 0xFFFFFF);
    s->graphics().drawRoundRect(0, 0, 40, 30, 8, 8);
    s->graphics().endFill();
    s->setX(10);
    s->setY(10);
    host.stageRoot().addChild(s);
    const auto out = screen();
    // The line is 2 thick and centred on the path, so the edge at y 10 colours rows 9 and 10, and
    // the edge at x 50 colours columns 49 and 50.
    EXPECT_EQ(out->getPixel32(30, 10), 0xFFFFFFFFu);  // top edge
    EXPECT_EQ(out->getPixel32(50, 25), 0xFFFFFFFFu);  // right edge
    EXPECT_EQ(out->getPixel32(30, 25), BLUE);         // inside
    // Only "not white" is asked for, because the curve may cover a part of this pixel.
    EXPECT_NE(out->getPixel32(10, 10), 0xFFFFFFFFu);  // the corner is rounded off
}

TEST_F(NativeDisplayList, AlphaScrollRectangleAndRotationApplyToChildren) {
    auto parent = std::make_shared<Sprite>();
    // The child itself is opaque, so a half red pixel can only come from the parent's alpha
    // passing down.
    parent->alpha = 0.5;
    parent->addChild(box(0, 0, 10, 10, 0xFF0000));
    host.stageRoot().addChild(parent);

    auto clipped = std::make_shared<Sprite>();
    clipped->setX(40);
    clipped->setScrollRect(platform::geom::Rectangle(5, 0, 10, 10));
    clipped->addChild(box(0, 0, 30, 10, 0x00FF00));
    host.stageRoot().addChild(clipped);

    auto turned = box(20, 40, 10, 4, 0xFFFFFF);
    // A point (x, y) of the box lands at (20 - y, 40 + x), so the box fills x 16..20 and y 40..50.
    // The pixel (18, 48) is covered only when it is turned, (25, 42) only when it is not.
    turned->setRotation(90);  // now 4 wide (to the left of x 20) and 10 high
    host.stageRoot().addChild(turned);

    const auto s = screen();
    const std::uint32_t half = s->getPixel32(5, 5);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 0x80, 2);  // half red over blue
    EXPECT_NEAR(int(half & 0xFF), 0x7F, 2);
    // The scroll rectangle shows x 5..15 of the child at the sprite's origin, nothing beyond.
    EXPECT_EQ(s->getPixel32(41, 5), 0xFF00FF00u);
    EXPECT_EQ(s->getPixel32(49, 5), 0xFF00FF00u);
    EXPECT_EQ(s->getPixel32(51, 5), BLUE);
    EXPECT_EQ(s->getPixel32(18, 48), 0xFFFFFFFFu);
    EXPECT_EQ(s->getPixel32(25, 42), BLUE);
}

TEST_F(NativeDisplayList, BitmapsShowTheirPixelsScaled) {
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFF00);
    // At scale 5 each texel becomes a 5 by 5 square: the bitmap starts at (4, 6) and its one black
    // texel fills x 9..13 and y 11..15.
    data->setPixel32(1, 1, 0xFF000000);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(4);
    bitmap->setY(6);
    bitmap->setScaleX(5);
    bitmap->setScaleY(5);
    host.stageRoot().addChild(bitmap);
    const auto s = screen();
    EXPECT_EQ(s->getPixel32(5, 7), 0xFFFFFF00u);
    EXPECT_EQ(s->getPixel32(12, 14), 0xFF000000u);
    EXPECT_EQ(s->getPixel32(15, 17), BLUE);
}

TEST_F(NativeDisplayList, TheLayerIsRasterisedOnlyWhenSomethingChanged) {
    auto s = box(0, 0, 10, 10, 0xFF0000);
    host.stageRoot().addChild(s);
    host.updateNativeLayer();
    const auto revision = host.overlayRevision();
    host.updateNativeLayer();
    EXPECT_EQ(host.overlayRevision(), revision);
    s->setX(3);
    host.updateNativeLayer();
    // Exactly one more: the move costs one rasterisation.
    EXPECT_EQ(host.overlayRevision(), revision + 1);
    s->graphics().clear();
    host.updateNativeLayer();
    EXPECT_FALSE(host.overlayShown());
}

TEST_F(NativeDisplayList, ObjectsHearWhenTheyJoinAndLeaveTheStage) {
    std::vector<std::string> heard;
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    parent->addEventListener("addedToStage", [&](platform::events::Event&) { heard.push_back("parent+"); });
    child->addEventListener("addedToStage", [&](platform::events::Event&) { heard.push_back("child+"); });
    // The lambda takes child by reference, so the listener holds no share of the sprite it is
    // attached to. The stage must still be reachable while this event is being heard.
    child->addEventListener("removedFromStage", [&](platform::events::Event&) {
        heard.push_back(child->stage() ? "child- on stage" : "child- off stage");
    });
    EXPECT_EQ(parent->stage(), nullptr);
    host.stageRoot().addChild(parent);
    EXPECT_EQ(child->stage(), &host);
    host.stageRoot().removeChild(parent);
    EXPECT_EQ(child->stage(), nullptr);
    auto detached = std::make_shared<Sprite>();
    detached->addChild(parent);  // not on a stage: nothing heard
    EXPECT_EQ(heard, (std::vector<std::string>{"parent+", "child+", "child- on stage"}));
    // detached already holds parent, which holds child, so this call would close a ring in the
    // tree.
    EXPECT_THROW(child->addChild(detached), platform::errors::ArgumentError);
}

}  // namespace
