#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

using platform::display::BitmapData;
using platform::geom::Rectangle;

namespace {

TEST(BitmapDataTest, PixelsAreStoredPremultipliedAndReadUnmultiplied) {
    BitmapData bmp(3, 2, true, 0x00000000);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    struct Case {
        std::uint32_t in, stored, out;
    } cases[] = {
        {0xFF336699, 0xFF336699, 0xFF336699},  // opaque: unchanged
        {0x80FF0000, 0x80800000, 0x80FF0000},  // half red
        {0x00FFFFFF, 0x00000000, 0x00000000},  // fully transparent loses its colour
        {0x01FFFFFF, 0x01010101, 0x01FFFFFF},
        {0x40102030, 0x4004080C, 0x40102030},
        {0x20FEFEFE, 0x20202020, 0x20FFFFFF},  // faint colours lose precision
    };
    for (const Case& c : cases) {
        bmp.setPixel32(1, 1, c.in);
        EXPECT_EQ(bmp.data()[1 * 3 + 1], c.stored) << std::hex << c.in;
        EXPECT_EQ(bmp.getPixel32(1, 1), c.out) << std::hex << c.in;
        EXPECT_EQ(bmp.getPixel(1, 1), c.out & 0xFFFFFF);
    }
}

TEST(BitmapDataTest, OpaqueBitmapKeepsFullAlpha) {
    BitmapData bmp(2, 2, false, 0x00123456);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF123456u);
    bmp.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFABCDEFu);
    EXPECT_FALSE(bmp.transparent());
}

TEST(BitmapDataTest, OutsideReadsZeroAndWritesNothing) {
    BitmapData bmp(2, 2);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFFFFFFFu);  // default fill
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(bmp.getPixel32(x, y), 0u);
        bmp.setPixel32(x, y, 0xFF000000);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bmp.data()[i], 0xFFFFFFFFu);
    EXPECT_THROW(BitmapData(0, 1), std::invalid_argument);
    EXPECT_THROW(BitmapData(1, -1), std::invalid_argument);
    EXPECT_EQ(bmp.stride(), 8);
}

TEST(BitmapDataTest, FillRectIsClippedToTheBitmap) {
    BitmapData bmp(4, 3, true, 0);
    bmp.fillRect(Rectangle(-2, 1, 4.9, 10), 0xFF00FF00);  // x -2..2.9 -> columns 0..1, rows 1..2
    const char* expect[] = {"....", "gg..", "gg.."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bmp.getPixel32(x, y), expect[y][x] == 'g' ? 0xFF00FF00u : 0u) << x << "," << y;
    bmp.fillRect(Rectangle(10, 10, 5, 5), 0xFFFFFFFF);  // wholly outside
    bmp.fillRect(Rectangle(1, 1, -1, 1), 0xFFFFFFFF);   // empty
    EXPECT_EQ(bmp.getPixel32(3, 2), 0u);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF00FF00u);
}

}  // namespace
