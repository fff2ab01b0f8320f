// A flattened sprite that keeps copies of its batches' pixels draws the same back buffer as one
// that resamples its picture every frame, to the bit, and draws a changed picture, tint, place or
// clip as it is now, not as it was kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/KeptCopy.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

using namespace engine::display;
using engine::textures::Texture;
using platform::display::BitmapData;
using platform::geom::Rectangle;
using zavtest::HeadlessEngine;

namespace {

constexpr int kWidth = 420, kHeight = 360;

// An opaque picture whose every texel differs from its neighbours, so that a sample taken one
// texel or one weight off shows.
std::shared_ptr<BitmapData> pixels(std::uint32_t seed) {
    auto bitmap = std::make_shared<BitmapData>(41, 29, true, 0);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 41; ++x) {
            const std::uint32_t r = (x * 37 + y * 11 + seed) & 0xFF, g = (x * 5 + y * 53 + seed * 3) & 0xFF;
            const std::uint32_t b = (x * y * 7 + seed * 5) & 0xFF;
            bitmap->setPixel32(x, y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    return bitmap;
}
std::shared_ptr<Texture> picture(std::uint32_t seed) { return Texture::fromBitmapData(pixels(seed), false); }

// What a lane shows: the picture stretched across the stage in a flattened layer, cut by the
// lane's clip, the floor (a plain quad) under it.
struct Lane {
    std::shared_ptr<Sprite> lane = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Image> image;
    Rectangle clip;
};

struct Case {
    const char* name;
    double scaleX, scaleY;       // the picture's stretch (negative: mirrored)
    double x, y;                 // the layer's place in the lane, fractions of a pixel included
    std::uint32_t tint;          // 0xFFFFFF: none
    Rectangle clip;              // in the lane's space; width 0: no clip
    bool covered;                // an opaque band over the lane's middle (drawn within two areas)
};

const Case kCases[] = {
    {"Stretched", 10.39, 12.47, 0.0, 0.0, 0xFFFFFF, {0, 0, 0, 0}, false},
    {"StretchedAtFractions", 10.39, 12.47, -3.3, 2.7, 0xFFFFFF, {0, 0, 0, 0}, false},
    {"Tinted", 10.1, 12.7, 0.5, 0.25, 0xC080FF, {0, 0, 0, 0}, false},
    {"MirroredAndClipped", -10.4, 12.6, 418.6, -1.2, 0xFFFFFF, {141.5, 3.2, 138.7, 340.4}, false},
    {"TintedClippedAndCovered", 10.3, 12.8, -0.4, 0.6, 0x80FF60, {140, 0, 220, 360}, true},
};

void build(HeadlessEngine& headless, Lane& lane, const Case& c, const std::shared_ptr<Texture>& texture,
           bool keeps) {
    headless.root().removeChildren();
    auto floor = std::make_shared<Quad>(kWidth, kHeight, 0x203040);
    headless.root().addChild(floor);
    lane.image = std::make_shared<Image>(texture);
    lane.image->setScaleX(c.scaleX);
    lane.image->setScaleY(c.scaleY);
    lane.image->setColor(c.tint);
    lane.layer->addChild(lane.image);
    lane.layer->setX(c.x);
    lane.layer->setY(c.y);
    lane.layer->setKeepsCopies(keeps);
    lane.layer->flatten();
    lane.lane->addChild(lane.layer);
    if (c.clip.width > 0) {
        lane.clip = c.clip;
        lane.lane->setClipRect(&lane.clip);
    }
    headless.root().addChild(lane.lane);
    if (c.covered) {
        // What it hides of the lane pays for a second area.
        auto band = std::make_shared<Quad>(kWidth, 130, 0x101010);
        band->setY(110);
        headless.root().addChild(band);
    }
}

int differing(const BitmapData& a, const BitmapData& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (zavtest::word(a, x, y) != zavtest::word(b, x, y)) ++count;
    return count;
}

const engine::core::KeptCopy& copyOf(const Lane& lane) {
    const auto& copies = lane.layer->keptCopies();
    EXPECT_EQ(copies.size(), 1u);
    return *copies.at(0);
}

}  // namespace

TEST(KeptCopy, ALayerDrawnFromItsKeptCopyShowsThePixelsOfItsPictureResampled) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine headless(kWidth, kHeight);
        const auto texture = picture(17);
        Lane straight;
        build(headless, straight, c, texture, false);
        const auto expected = headless.frame();
        ASSERT_TRUE(straight.layer->keptCopies().empty());

        Lane kept;
        build(headless, kept, c, texture, true);
        const auto first = headless.frame();    // a state first seen: drawn straight
        const auto second = headless.frame();   // seen again: kept, and drawn from the copy
        const auto third = headless.frame();    // from the copy as it was kept
        EXPECT_EQ(differing(*expected, *first), 0);
        EXPECT_EQ(differing(*expected, *second), 0);
        EXPECT_EQ(differing(*expected, *third), 0);
        const auto& copy = copyOf(kept);
        EXPECT_TRUE(copy.holds());
        EXPECT_EQ(copy.renewals(), 1);
        // Covered in the middle, the layer is drawn within the areas above and below the band.
        EXPECT_GE(copy.drawsFromCopy(), c.covered ? 4 : 2);
    }
}

TEST(KeptCopy, ACopyIsRenewedWhenThePictureItsTintItsPlaceOrTheClipChanges) {
    struct Change {
        const char* name;
        std::function<void(Lane&)> apply;
    };
    const auto other = std::make_shared<std::shared_ptr<Texture>>();
    const Change changes[] = {
        {"OtherPicture", [other](Lane& l) { l.image->setTexture(*other); l.layer->flatten(); }},
        {"OtherTint", [](Lane& l) { l.image->setColor(0x60A0FF); l.layer->flatten(); }},
        {"Moved", [](Lane& l) { l.lane->setX(l.lane->x() + 2.5); }},
        {"Stretched", [](Lane& l) { l.lane->setScaleY(1.1); }},
        {"ClipWidened", [](Lane& l) { l.clip.width += 30.0; l.lane->setClipRect(&l.clip); }},
    };
    const Case& c = kCases[4];
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        HeadlessEngine headless(kWidth, kHeight);
        const auto texture = picture(17);
        *other = picture(90);
        Lane straight;
        build(headless, straight, c, texture, false);
        change.apply(straight);
        const auto expected = headless.frame();

        Lane kept;
        build(headless, kept, c, texture, true);
        headless.frame();
        headless.frame();
        ASSERT_TRUE(copyOf(kept).holds());
        const auto before = headless.frame();
        change.apply(kept);
        const auto changed = headless.frame();   // drawn straight
        const auto renewed = headless.frame();   // the copy renewed
        const auto afterwards = headless.frame();
        EXPECT_GT(differing(*expected, *before), 0);   // the change shows
        EXPECT_EQ(differing(*expected, *changed), 0);
        EXPECT_EQ(differing(*expected, *renewed), 0);
        EXPECT_EQ(differing(*expected, *afterwards), 0);
        EXPECT_EQ(copyOf(kept).renewals(), 2);
    }
}

// The same texture given other pixels (an upload into it, no new texture object) is drawn as it
// is now.
TEST(KeptCopy, ACopyIsRenewedWhenItsPicturesPixelsAreUploadedAgain) {
    const Case& c = kCases[1];
    HeadlessEngine headless(kWidth, kHeight);
    Lane straight;
    build(headless, straight, c, picture(90), false);
    const auto expected = headless.frame();

    const auto texture = picture(17);
    Lane kept;
    build(headless, kept, c, texture, true);
    headless.frame();
    const auto before = headless.frame();
    ASSERT_TRUE(copyOf(kept).holds());
    texture->root()->uploadBitmapData(*pixels(90));
    const auto changed = headless.frame();
    const auto renewed = headless.frame();
    EXPECT_GT(differing(*expected, *before), 0);
    EXPECT_EQ(differing(*expected, *changed), 0);
    EXPECT_EQ(differing(*expected, *renewed), 0);
    EXPECT_EQ(copyOf(kept).renewals(), 2);
}

TEST(KeptCopy, WhatMightShowWhatIsUnderItIsDrawnStraight) {
    struct Variant {
        const char* name;
        std::function<void(Lane&)> apply;
    };
    const Variant variants[] = {
        {"Faded", [](Lane& l) { l.lane->setAlpha(0.6); }},
        {"Added", [](Lane& l) { l.layer->setBlendMode("add"); }},
        {"Untouched", [](Lane&) {}},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        HeadlessEngine headless(kWidth, kHeight);
        Lane straight;
        build(headless, straight, kCases[1], picture(5), false);
        variant.apply(straight);
        const auto expected = headless.frame();
        Lane kept;
        build(headless, kept, kCases[1], picture(5), true);
        variant.apply(kept);
        headless.frame();
        headless.frame();
        const auto last = headless.frame();
        EXPECT_EQ(differing(*expected, *last), 0);
        const bool untouched = std::string(variant.name) == "Untouched";
        EXPECT_EQ(copyOf(kept).holds(), untouched);
    }
}

TEST(KeptCopy, ACopyLostWithTheContextIsDrawnAgain) {
    HeadlessEngine headless(kWidth, kHeight, /*handleLostContext=*/true);
    const Case& c = kCases[3];
    Lane straight;
    build(headless, straight, c, picture(33), false);
    const auto expected = headless.frame();
    Lane kept;
    build(headless, kept, c, picture(33), true);
    headless.frame();
    headless.frame();
    ASSERT_EQ(copyOf(kept).renewals(), 1);
    headless.loseContext();
    headless.frame();
    headless.frame();
    const auto last = headless.frame();
    EXPECT_EQ(differing(*expected, *last), 0);
    EXPECT_EQ(copyOf(kept).renewals(), 2);
}
