// Image files decoded from memory into premultiplied bitmaps, told apart by their signatures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loader/ImageFixtures.h"
#include "platform/display/BitmapData.h"
#include "platform/loader/ImageDecoder.h"

namespace {

using platform::loader::ImageDecoder;
using platform::loader::ImageDecodeError;
using platform::loader::ImageSizeError;
using Bytes = std::vector<std::uint8_t>;

void le16(Bytes& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}
void be32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}

// The PNG signature and a header chunk claiming w x h, and nothing else.
Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    be32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    be32(b, w);
    be32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// A GIF of a sw x sh screen (two colours) whose first frame claims fw x fh, with a few bytes of data.
Bytes gifClaiming(int sw, int sh, int fw, int fh) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    le16(b, sw);
    le16(b, sh);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    b.push_back(0x2C);
    le16(b, 0);
    le16(b, 0);
    le16(b, fw);
    le16(b, fh);
    b.insert(b.end(), {0x00, 0x02, 0x02, 0x4C, 0x01, 0x00, 0x3B});
    return b;
}

// A JPEG with one byte that is no marker between its first segment (APP0) and the next.
Bytes withStrayByte(Bytes jpeg) {
    const std::size_t app0End = 4 + ((std::size_t(jpeg[4]) << 8) | jpeg[5]);
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(app0End), 0x00);
    return jpeg;
}

// The JPEG's frame header changed to claim w x h.
Bytes claiming(Bytes jpeg, int w, int h) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = std::uint8_t(h >> 8);
            jpeg[i + 6] = std::uint8_t(h);
            jpeg[i + 7] = std::uint8_t(w >> 8);
            jpeg[i + 8] = std::uint8_t(w);
            break;
        }
    return jpeg;
}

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

// Every kind is refused from its header before pixels are decoded when it is larger than one side
// limit or one pixel count; the files claim sizes far beyond what they hold, so a decoder that
// went ahead would take gigabytes (the error says the size was refused, not that data was missing).
TEST(ImageDecoder, SizesOverTheLimitsAreRefusedFromTheHeader) {
    ASSERT_EQ(ImageDecoder::kMaxSide, 16384);
    ASSERT_EQ(ImageDecoder::kMaxPixels, 4096 * 4096);
    const Bytes jpeg = zavtest::jpegFile(8, 8, 0x123456);
    struct Case {
        const char* label;
        Bytes bytes;
        int width, height;   // as refused
    };
    const Case cases[] = {
        {"png 16384 x 16384", pngHeader(16384, 16384), 16384, 16384},
        {"png a side over 16384", pngHeader(16385, 1), 16385, 1},
        {"png 5000 x 4000 pixels", pngHeader(5000, 4000), 5000, 4000},
        {"png 2^31 x 1", pngHeader(0x80000000u, 1), 0x7FFFFFFF, 1},
        {"jpeg 20000 x 20000", claiming(jpeg, 20000, 20000), 20000, 20000},
        {"jpeg 20000 x 8 after a stray byte", withStrayByte(claiming(jpeg, 20000, 8)), 20000, 8},
        {"jpeg 8000 x 8000 after a stray byte", withStrayByte(claiming(jpeg, 8000, 8000)), 8000, 8000},
        {"gif frame 30000 x 30000 on a 16 x 16 screen", gifClaiming(16, 16, 30000, 30000), 30000, 30000},
        {"gif screen 20000 x 16", gifClaiming(20000, 16, 16, 16), 20000, 16},
        {"gif frame 16384 x 2048 on a 16 x 16 screen", gifClaiming(16, 16, 16384, 2048), 16384, 2048},
    };
    for (const Case& c : cases) {
        try {
            ImageDecoder::decode(c.bytes.data(), c.bytes.size());
            ADD_FAILURE() << c.label << ": decoded";
        } catch (const ImageSizeError& e) {
            EXPECT_EQ(e.width, c.width) << c.label;
            EXPECT_EQ(e.height, c.height) << c.label;
            EXPECT_NE(std::string(e.what()).find("is more than"), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.label << ": " << e.what();
        }
    }
    // Within the limits the header passes and the missing data is what fails.
    for (const Bytes& within : {pngHeader(4096, 4096), gifClaiming(16, 16, 4096, 4096)}) {
        try {
            ImageDecoder::decode(within.data(), within.size());
            ADD_FAILURE() << "decoded";
        } catch (const ImageSizeError& e) {
            ADD_FAILURE() << e.what();
        } catch (const ImageDecodeError&) {
        }
    }
}

TEST(ImageDecoder, TighterLimitsOfACallerHoldAndLooserOnesAreBroughtDown) {
    const Bytes jpeg = zavtest::jpegFile(40, 8, 0x123456);
    ImageDecoder::Limits small;
    small.maxWidth = 32;
    EXPECT_THROW(ImageDecoder::decode(jpeg.data(), jpeg.size(), small), ImageSizeError);
    small.maxWidth = 64;
    small.maxPixels = 300;
    EXPECT_THROW(ImageDecoder::decode(jpeg.data(), jpeg.size(), small), ImageSizeError);
    small.maxPixels = 320;
    EXPECT_EQ(ImageDecoder::decode(jpeg.data(), jpeg.size(), small)->width(), 40);
    ImageDecoder::Limits loose;
    loose.maxWidth = loose.maxHeight = 1 << 30;
    loose.maxPixels = std::int64_t(1) << 60;
    const Bytes big = pngHeader(16384, 16384);
    EXPECT_THROW(ImageDecoder::decode(big.data(), big.size(), loose), ImageSizeError);
}

// A stray byte between segments is passed over, as the JPEG library does: the frame header is read
// wherever it stands, by the header reader as by the decoder.
TEST(ImageDecoder, AJpegFrameHeaderIsFoundAfterStrayBytes) {
    const Bytes jpeg = withStrayByte(zavtest::jpegFile(24, 8, 0x2040C0));
    int w = 0, h = 0;
    ASSERT_TRUE(ImageDecoder::readImageSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 8);
    const auto bitmap = ImageDecoder::decode(jpeg.data(), jpeg.size());
    EXPECT_EQ(bitmap->width(), 24);
    const Bytes shifted = withStrayByte(withStrayByte(claiming(zavtest::jpegFile(8, 8, 0), 5000, 64)));
    ASSERT_TRUE(ImageDecoder::readImageSize(shifted.data(), shifted.size(), w, h));
    EXPECT_EQ(w, 5000);
    EXPECT_EQ(h, 64);
}

// Only the first frame of a GIF is read: a damaged or enormous later frame costs nothing.
TEST(ImageDecoder, AGifsLaterFramesAreNeverRead) {
    Bytes gif = zavtest::gifFile(16, 16);
    ASSERT_EQ(gif.back(), 0x3B);
    gif.pop_back();
    const Bytes giant = gifClaiming(16, 16, 30000, 30000);
    gif.insert(gif.end(), giant.begin() + 19, giant.end());   // its frame and the trailer
    const auto bitmap = ImageDecoder::decode(gif.data(), gif.size());
    EXPECT_EQ(bitmap->width(), 16);
    EXPECT_EQ(bitmap->data()[1], 0xFFFF0000u);
}

}  // namespace
