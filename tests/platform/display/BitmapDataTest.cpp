/*
 * Checks a bitmap's pixels from creation to disposal: colour storage, clipping, copying, drawing,
 * byte transfer and memory accounting. Colours are 0xAARRGGBB; data() shows them as stored,
 * multiplied by alpha, while getPixel32 divides the alpha out again, so some tests look at both.
 * The instance and byte counters belong to the class, not to one bitmap, so their tests take a
 * starting value first and compare differences.
 */
#include "platform/display/BitmapData.h"
#include "platform/errors/EOFError.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/utils/ByteArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

using platform::display::BitmapData;
using platform::geom::Rectangle;

namespace {

TEST(BitmapDataTest, PixelsAreStoredPremultipliedAndReadUnmultiplied) {
    BitmapData bmp(3, 2, true, 0x00000000);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    // Both directions round to nearest. For 0x40102030 the red 16 * 64 / 255 is stored as 4, and 4
    // * 255 / 64 = 15.9 reads back as 16. For 0x20FEFEFE, 254 is stored as 32, which reads back as
    // 255.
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
        // Rows follow each other without padding, so pixel (1, 1) of a bitmap 3 wide is element 4.
        EXPECT_EQ(bmp.data()[1 * 3 + 1], c.stored) << std::hex << c.in;
        EXPECT_EQ(bmp.getPixel32(1, 1), c.out) << std::hex << c.in;
        EXPECT_EQ(bmp.getPixel(1, 1), c.out & 0xFFFFFF);
    }
}

TEST(BitmapDataTest, OpaqueBitmapKeepsFullAlpha) {
    BitmapData bmp(2, 2, false, 0x00123456);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF123456u);
    // The given alpha of 0x10 is replaced by 0xFF and does not darken the colour.
    bmp.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFABCDEFu);
    EXPECT_FALSE(bmp.transparent());
}

TEST(BitmapDataTest, OutsideReadsZeroAndWritesNothing) {
    BitmapData bmp(2, 2);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFFFFFFFu);  // default fill
    // Each point is one step beyond a different edge. A check of the linear index alone would let
    // (2, 0) through as element 2, which is pixel (0, 1); the loop below therefore looks at the
    // whole buffer.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(bmp.getPixel32(x, y), 0u);
        bmp.setPixel32(x, y, 0xFF000000);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bmp.data()[i], 0xFFFFFFFFu);
    EXPECT_THROW(BitmapData(0, 1), std::invalid_argument);
    EXPECT_THROW(BitmapData(1, -1), std::invalid_argument);
    // The stride is in bytes: 2 pixels of 4 bytes.
    EXPECT_EQ(bmp.stride(), 8);
}

TEST(BitmapDataTest, FillRectIsClippedToTheBitmap) {
    BitmapData bmp(4, 3, true, 0);
    bmp.fillRect(Rectangle(-2, 1, 4.9, 10), 0xFF00FF00);  // x -2..2.9 -> columns 0..1, rows 1..2
    // One string per row, "g" for a filled pixel. Column 2, which the rectangle covers only in
    // part, stays empty.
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

TEST(BitmapDataTest, CopyPixelsCopiesWithoutBlendingAndClipsBothSides) {
    BitmapData source(4, 4, true, 0x80FF0000);
    source.setPixel32(3, 3, 0xFF00FF00);
    BitmapData target(4, 4, true, 0xFF0000FF);
    target.copyPixels(source, platform::geom::Rectangle(2, 2, 5, 5), platform::geom::Point(-1, 1));
    // Source (2..3, 2..3) lands at (-1..0, 1..2): only the column x = 0 is inside.
    EXPECT_EQ(target.getPixel32(0, 1), 0x80FF0000u);  // replaced, not blended
    // Every source pixel moves by (-3, -1), so this is the green one from (3, 3).
    EXPECT_EQ(target.getPixel32(0, 2), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF0000FFu);

    BitmapData opaque(2, 2, false, 0xFF000000);
    opaque.copyPixels(source, source.rect(), platform::geom::Point(0, 0));
    // The half-transparent red arrives as full red, not as the 0x80 that is stored for it.
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);  // an opaque bitmap stays opaque
}

TEST(BitmapDataTest, DrawThroughAMatrixWithAndWithoutSmoothing) {
    BitmapData source(2, 2, true, 0xFFFFFFFF);
    // Together with the next line this makes a checkerboard: white at (0, 0) and (1, 1), black at
    // the other two.
    source.setPixel32(1, 0, 0xFF000000);
    source.setPixel32(0, 1, 0xFF000000);
    BitmapData target(4, 4, true, 0x00000000);
    const platform::geom::Matrix doubled(2, 0, 0, 2, 0, 0);
    target.draw(source, &doubled, false);
    // Each source pixel becomes a 2 x 2 block. The pixels checked here and on the next line touch
    // at a block edge, and neither may take on any of the other's colour.
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(2, 1), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(3, 3), 0xFFFFFFFFu);

    // Halved with smoothing: the 2 x 2 pattern averages to grey in one pixel.
    BitmapData half(2, 2, true, 0x00000000);
    const platform::geom::Matrix halved(0.5, 0, 0, 0.5, 0, 0);
    half.draw(source, &halved, true);
    const std::uint32_t grey = half.getPixel32(0, 0);
    EXPECT_EQ(grey >> 24, 0xFFu);
    // Two white and two black pixels average to 127.5; the wide tolerance leaves room for the
    // filter's weights.
    EXPECT_NEAR(double((grey >> 16) & 0xFF), 128, 40) << std::hex << grey;
    EXPECT_EQ(half.getPixel32(1, 1), 0u);  // outside the drawn area

    // Drawing over keeps what is under transparent source pixels.
    BitmapData over(2, 1, true, 0xFF0000FF);
    BitmapData clear(1, 1, true, 0x00000000);
    over.draw(clear);
    EXPECT_EQ(over.getPixel32(0, 0), 0xFF0000FFu);
}

TEST(BitmapDataTest, PixelBytesAreStraightBigEndianArgb) {
    BitmapData bitmap(3, 2, true, 0x00000000);
    platform::utils::ByteArray input;
    // The words fill the rectangle row by row: (1, 0), (2, 0), (1, 1), (2, 1).
    for (std::uint32_t argb : {0xFF102030u, 0x80FF0000u, 0x00000000u, 0x40FFFFFFu})
        input.writeUnsignedInt(argb);
    // Writing left the position at 16, the end of the data, and setPixels reads from the current
    // position.
    input.setPosition(0);
    bitmap.setPixels(platform::geom::Rectangle(1, 0, 2, 2), input);
    EXPECT_EQ(bitmap.getPixel32(1, 0), 0xFF102030u);
    EXPECT_EQ(bitmap.getPixel32(2, 0), 0x80FF0000u);
    EXPECT_EQ(bitmap.data()[2], 0x80800000u);  // stored premultiplied
    EXPECT_EQ(bitmap.getPixel32(2, 1), 0x40FFFFFFu);

    platform::utils::ByteArray out = bitmap.getPixels(platform::geom::Rectangle(1, 0, 1, 1));
    ASSERT_EQ(out.length(), 4u);
    // Read without rewinding first, so getPixels has to hand back its bytes with the position at
    // the start.
    EXPECT_EQ(out.readUnsignedInt(), 0xFF102030u);

    platform::utils::ByteArray tooShort;
    // The whole bitmap needs 24 bytes and gets 4: the first pixel is written before the second
    // read throws.
    tooShort.writeUnsignedInt(0xFFFFFFFF);
    tooShort.setPosition(0);
    EXPECT_THROW(bitmap.setPixels(bitmap.rect(), tooShort), platform::errors::EOFError);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFFFFFFFFu);  // what was read stays written
}

TEST(BitmapDataTest, DisposeFreesThePixels) {
    BitmapData bitmap(4, 4);
    const auto before = BitmapData::instancesCreated();
    BitmapData other(1, 1);
    EXPECT_EQ(BitmapData::instancesCreated(), before + 1);
    bitmap.dispose();
    // A second dispose must do no harm.
    bitmap.dispose();
    EXPECT_TRUE(bitmap.disposed());
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
    other.draw(bitmap);  // nothing to draw
    EXPECT_EQ(other.getPixel32(0, 0), 0xFFFFFFFFu);
}

// The pixels alive are counted through every way a bitmap is made, copied, moved, disposed and let go.
TEST(BitmapData, LiveBytesFollowEveryBitmapsPixels) {
    // Signed, so that releasing bytes twice would show as a negative difference instead of
    // wrapping round.
    const auto base = std::int64_t(BitmapData::liveBytes());
    const auto live = [&] { return std::int64_t(BitmapData::liveBytes()) - base; };
    {
        BitmapData a(4, 2);
        EXPECT_EQ(live(), 32);
        BitmapData copy(a);
        EXPECT_EQ(live(), 64);
        BitmapData moved(std::move(copy));
        // A move hands the pixels over, so the total stays at two buffers of 4 * 2 * 4 = 32 bytes.
        EXPECT_EQ(live(), 64);
        BitmapData other(1, 1);
        EXPECT_EQ(live(), 68);
        other = a;   // the 1 x 1 pixel goes, a copy of 8 comes
        EXPECT_EQ(live(), 96);
        other = std::move(moved);
        // The target's old 32 bytes are released and the source's buffer changes owner: 96 - 32 =
        // 64.
        EXPECT_EQ(live(), 64);
        a.dispose();
        a.dispose();
        EXPECT_EQ(live(), 32);
    }
    // Leaving the block destroys all four bitmaps, but only one still owns pixels; the disposed
    // and moved-from ones must subtract nothing.
    EXPECT_EQ(live(), 0);
}
