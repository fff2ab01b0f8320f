#include "platform/display/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/ScratchDir.h"

using platform::display::BitmapData;
using platform::display::PngCodec;
using platform::display::PngError;

namespace {

TEST(PngCodecTest, TransparentBitmapRoundTripsThroughAFile) {
    BitmapData bmp(5, 3, true, 0);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(4, 2, 0x800000FF);
    bmp.setPixel32(2, 1, 0x00FFFFFF);
    const zavtest::ScratchDir dir("png-roundtrip");
    const auto path = dir / "roundtrip.png";
    PngCodec::writeFile(bmp, path.string());
    auto back = PngCodec::readFile(path.string());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_TRUE(back->transparent());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->data()[y * 5 + x], bmp.data()[y * 5 + x]) << x << "," << y;
}

TEST(PngCodecTest, OpaqueBitmapIsWrittenWithoutAlpha) {
    BitmapData bmp(2, 2, false, 0xFF1A1A2E);
    const std::vector<std::uint8_t> bytes = PngCodec::encode(bmp);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2);  // colour type RGB in the header chunk
    auto back = PngCodec::decode(bytes.data(), bytes.size());
    EXPECT_FALSE(back->transparent());
    EXPECT_EQ(back->getPixel32(1, 1), 0xFF1A1A2Eu);
}

TEST(PngCodecTest, BrokenInputThrowsPngError) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_THROW(PngCodec::decode(junk, sizeof junk), PngError);
    EXPECT_THROW(PngCodec::decode(nullptr, 0), PngError);
    BitmapData bmp(4, 4);
    auto bytes = PngCodec::encode(bmp);
    bytes.resize(bytes.size() / 2);  // truncated
    EXPECT_THROW(PngCodec::decode(bytes.data(), bytes.size()), PngError);
    EXPECT_THROW(PngCodec::readFile("/nonexistent/dir/x.png"), PngError);
    EXPECT_THROW(PngCodec::writeFile(bmp, "/nonexistent/dir/x.png"), PngError);
}

TEST(PngCodecTest, FastCompressionDecodesToTheSamePixelsAndRepeatsItsBytes) {
    using platform::display::PngCompression;
    for (bool transparent : {true, false}) {
        BitmapData bmp(37, 19, transparent, 0xFF204060);
        bmp.fillRect({3, 2, 20, 9}, transparent ? 0x80FF8000 : 0xFFFF8000);
        bmp.setPixel32(36, 18, transparent ? 0x00000000 : 0xFF010203);
        const std::vector<std::uint8_t> fast = PngCodec::encode(bmp, PngCompression::Fast);
        EXPECT_EQ(fast, PngCodec::encode(bmp, PngCompression::Fast));
        const auto back = PngCodec::decode(fast.data(), fast.size());
        const auto reference = PngCodec::encode(bmp);
        const auto expected = PngCodec::decode(reference.data(), reference.size());
        ASSERT_EQ(back->width(), 37);
        EXPECT_EQ(back->transparent(), transparent);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(back->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y << " " << transparent;
    }
}

}  // namespace
