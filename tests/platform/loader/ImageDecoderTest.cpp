// Image files decoded from memory into premultiplied bitmaps, told apart by their signatures.

#include <gtest/gtest.h>

#include <string>

#include "platform/loader/ImageFixtures.h"
#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"

namespace {

using platform::loader::ImageDecoder;
using platform::loader::ImageDecodeError;

TEST(ImageDecoder, ReadsPngJpegAndTheFirstGifFrame) {
    const auto png = zavtest::pngFile(5, 3, 0x80FF0000);
    auto fromPng = ImageDecoder::decode(png.data(), png.size());
    ASSERT_EQ(fromPng->width(), 5);
    ASSERT_EQ(fromPng->height(), 3);
    EXPECT_EQ(fromPng->data()[0], platform::display::BitmapData::premultiply(0x80FF0000));

    const auto jpeg = zavtest::jpegFile(16, 8, 0x2040C0);
    auto fromJpeg = ImageDecoder::decode(jpeg.data(), jpeg.size());
    ASSERT_EQ(fromJpeg->width(), 16);
    ASSERT_EQ(fromJpeg->height(), 8);
    const std::uint32_t p = fromJpeg->data()[8 * 4 + 3];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(double((p >> 16) & 0xFF), 0x20, 3);
    EXPECT_NEAR(double((p >> 8) & 0xFF), 0x40, 3);
    EXPECT_NEAR(double(p & 0xFF), 0xC0, 3);

    const auto gif = zavtest::gifFile(4, 2);
    auto fromGif = ImageDecoder::decode(gif.data(), gif.size());
    ASSERT_EQ(fromGif->width(), 4);
    ASSERT_EQ(fromGif->height(), 2);
    EXPECT_EQ(fromGif->data()[0], 0x00000000u);   // the transparent index
    EXPECT_EQ(fromGif->data()[1], 0xFFFF0000u);   // red: the first frame, not the green second
    EXPECT_EQ(fromGif->data()[7], 0xFFFF0000u);
}

TEST(ImageDecoder, RefusesDamagedAndUnknownFilesWithAReason) {
    auto png = zavtest::pngFile(4, 4, 0xFF00FF00);
    auto jpeg = zavtest::jpegFile(8, 8, 0x123456);
    auto gif = zavtest::gifFile(4, 4);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases{
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", std::vector<std::uint8_t>(png.begin(), png.begin() + 20)},
        {"truncated jpeg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 30)},
        {"truncated gif", std::vector<std::uint8_t>(gif.begin(), gif.begin() + 14)},
    };
    for (const auto& c : cases) {
        try {
            ImageDecoder::decode(c.bytes.data(), c.bytes.size());
            ADD_FAILURE() << c.label << ": decoded";
        } catch (const ImageDecodeError& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << c.label;
        }
    }
    EXPECT_THROW(ImageDecoder::decode(nullptr, 10), ImageDecodeError);
}

}  // namespace
