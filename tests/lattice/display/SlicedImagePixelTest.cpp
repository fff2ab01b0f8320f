// Sliced images on screen (headless GPU): the fixed regions keep their pixels, only the middle
// stretches, and a size below the fixed regions never draws them mirrored.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/display/BitmapData.h"

namespace {

using lattice::display::Scale3Image;
using lattice::display::Scale9Image;
using lattice::textures::Scale3Textures;
using lattice::textures::Scale9Textures;
using platform::display::BitmapData;

// A picture of cells of 10 x 10 pixels: the cells named patterned get a different colour in every
// pixel (red grows to the right, green downwards), the others one solid colour each.
std::shared_ptr<BitmapData> cells(int columns, int rows, bool (*patterned)(int column, int row)) {
    auto bitmap = std::make_shared<BitmapData>(columns * 10, rows * 10, false, 0xFF000000);
    for (int y = 0; y < rows * 10; ++y) {
        for (int x = 0; x < columns * 10; ++x) {
            const int column = x / 10, row = y / 10;
            const std::uint32_t cell = std::uint32_t(row * columns + column);
            const std::uint32_t argb =
                patterned(column, row)
                    ? 0xFF000000u | std::uint32_t(40 + (x % 10) * 20) << 16 | std::uint32_t(40 + (y % 10) * 20) << 8 | cell * 25
                    : 0xFF000000u | (cell * 25) << 16 | 0x80u << 8 | (255 - cell * 25);
            bitmap->setPixel32(x, y, argb);
        }
    }
    return bitmap;
}

std::uint32_t rgb(std::uint32_t word) { return word & 0xFFFFFF; }

// Every pixel of the w x h area at (x, y) of the frame is the source's at (sx, sy).
void expectSamePixels(const BitmapData& frame, int x, int y, const BitmapData& source, int sx, int sy, int w, int h) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const std::uint32_t got = rgb(zavtest::word(frame, x + dx, y + dy));
            const std::uint32_t want = rgb(source.getPixel32(sx + dx, sy + dy));
            ASSERT_TRUE(zavtest::near(got, want)) << "at " << x + dx << "," << y + dy << std::hex << " got " << got
                                                  << " want " << want;
        }
}

bool corners(int column, int row) { return column != 1 && row != 1; }
bool ends(int, int row) { return row != 1; }

TEST(SlicedImagePixelTest, NineSlicesKeepTheCornersAndStretchTheMiddle) {
    zavtest::HeadlessEngine gpu(128, 64);
    const auto source = cells(3, 3, corners);
    auto image = std::make_shared<Scale9Image>(
        Scale9Textures(engine::textures::Texture::fromBitmapData(source, false), {10, 10, 10, 10}));
    image->setWidth(100);
    image->setHeight(50);
    gpu.root().addChild(image);
    const auto frame = gpu.frame();

    expectSamePixels(*frame, 0, 0, *source, 0, 0, 10, 10);
    expectSamePixels(*frame, 90, 0, *source, 20, 0, 10, 10);
    expectSamePixels(*frame, 0, 40, *source, 0, 20, 10, 10);
    expectSamePixels(*frame, 90, 40, *source, 20, 20, 10, 10);
    // Stretched edges and centre show their cell's colour well inside them.
    struct Sample {
        int x, y, sx, sy;
    };
    for (const Sample& s : {Sample{50, 5, 15, 5}, Sample{5, 25, 5, 15}, Sample{50, 25, 15, 15}, Sample{95, 25, 25, 15},
                            Sample{50, 45, 15, 25}}) {
        EXPECT_TRUE(zavtest::near(rgb(zavtest::word(*frame, s.x, s.y)), rgb(source->getPixel32(s.sx, s.sy))))
            << s.x << "," << s.y;
    }
    EXPECT_EQ(rgb(zavtest::word(*frame, 100, 25)), 0u);  // nothing beyond its width
}

TEST(SlicedImagePixelTest, ASizeBelowTheCornersShrinksThemWithoutMirroring) {
    zavtest::HeadlessEngine gpu(64, 64);
    const auto source = cells(3, 3, corners);
    auto image = std::make_shared<Scale9Image>(
        Scale9Textures(engine::textures::Texture::fromBitmapData(source, false), {10, 10, 10, 10}));
    image->setWidth(10);
    image->setHeight(50);
    gpu.root().addChild(image);
    const auto frame = gpu.frame();
    auto red = [&](int x, int y) { return (zavtest::word(*frame, x, y) >> 16) & 0xFF; };
    // Each half-width corner still grows redder to the right, as in the texture.
    EXPECT_LT(red(0, 2), red(4, 2));
    EXPECT_LT(red(5, 2), red(9, 2));
    EXPECT_LT(red(0, 45), red(4, 45));
    EXPECT_EQ(rgb(zavtest::word(*frame, 12, 2)), 0u);  // nothing drawn to the right
    EXPECT_EQ(rgb(zavtest::word(*frame, 2, 52)), 0u);  // nor below
}

TEST(SlicedImagePixelTest, VerticalThreeSlicesKeepBothEndsAndStretchTheMiddle) {
    zavtest::HeadlessEngine gpu(32, 128);
    const auto source = cells(1, 3, ends);
    auto image = std::make_shared<Scale3Image>(
        Scale3Textures(engine::textures::Texture::fromBitmapData(source, false), 10, 10, "vertical"));
    image->setHeight(100);
    gpu.root().addChild(image);
    const auto frame = gpu.frame();
    EXPECT_DOUBLE_EQ(image->width(), 10);
    expectSamePixels(*frame, 0, 0, *source, 0, 0, 10, 10);
    expectSamePixels(*frame, 0, 90, *source, 0, 20, 10, 10);
    for (int y : {20, 50, 80}) {
        EXPECT_TRUE(zavtest::near(rgb(zavtest::word(*frame, 5, y)), rgb(source->getPixel32(5, 15)))) << y;
    }
    EXPECT_EQ(rgb(zavtest::word(*frame, 5, 101)), 0u);
}

}  // namespace
