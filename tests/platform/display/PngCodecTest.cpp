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

namespace {

// PNG files built by hand: the rows (each with its filter byte) in stored deflate blocks, so that
// every kind of file and every damage can be made without an encoder.
std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBe32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32Of(out, start));
}

struct HandPng {
    int width = 0, height = 0, bitDepth = 8, colorType = 6;
    std::vector<std::uint8_t> rows;   // filtered rows, filter byte first
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> extra;   // chunks before the data
    bool badAdler = false;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        putBe32(header, std::uint32_t(width));
        putBe32(header, std::uint32_t(height));
        header.insert(header.end(), {std::uint8_t(bitDepth), std::uint8_t(colorType), 0, 0, 0});
        putChunk(out, "IHDR", header);
        for (const auto& [type, data] : extra) putChunk(out, type, data);
        std::vector<std::uint8_t> z = {0x78, 0x01, 0x01, std::uint8_t(rows.size()), std::uint8_t(rows.size() >> 8),
                                       std::uint8_t(~rows.size()), std::uint8_t(~rows.size() >> 8)};
        z.insert(z.end(), rows.begin(), rows.end());
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t v : rows) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        putBe32(z, ((b << 16) | a) ^ (badAdler ? 1u : 0u));
        putChunk(out, "IDAT", z);
        putChunk(out, "IEND", {});
        return out;
    }
};

TEST(PngCodecTest, EveryKindOfFileGivesItsPremultipliedPixels) {
    struct Case {
        const char* what;
        HandPng png;
        bool transparent;
        std::vector<std::uint32_t> argb;   // unmultiplied, as getPixel32 gives them
    };
    const std::vector<Case> cases = {
        {"RGBA, sub filter, opaque, half and clear pixels",
         {3, 1, 8, 6, {1, 0x10, 0x20, 0x30, 0xFF, 0x70, 0x60, 0x50, 0x81, 0x01, 0x02, 0x03, 0x80}, {}, false},
         true,
         {0xFF102030, 0x80808080, 0x00818283}},
        {"RGB, two rows", {2, 2, 8, 2, {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}, {}, false}, false,
         {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}},
        {"RGB with a transparent colour",
         {2, 1, 8, 2, {0, 9, 9, 9, 1, 2, 3}, {{"tRNS", {0, 9, 0, 9, 0, 9}}}, false},
         true,
         {0x00000000, 0xFF010203}},
        {"grey", {2, 1, 8, 0, {0, 0x00, 0xFF}, {}, false}, false, {0xFF000000, 0xFFFFFFFF}},
        {"16-bit RGBA", {1, 1, 16, 6, {0, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {}, false}, true,
         {0xFFFF00FF}},
        {"palette with alpha",
         {2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {0xFF, 0, 0, 0, 0xFF, 0}}, {"tRNS", {0xFF, 0x00}}}, false},
         true,
         {0x0000FF00, 0xFFFF0000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.png.bytes();
        std::shared_ptr<BitmapData> bitmap;
        ASSERT_NO_THROW(bitmap = PngCodec::decode(bytes.data(), bytes.size()));
        ASSERT_EQ(bitmap->width(), c.png.width);
        ASSERT_EQ(bitmap->height(), c.png.height);
        EXPECT_EQ(bitmap->transparent(), c.transparent);
        for (int i = 0; i < c.png.width * c.png.height; ++i) {
            const std::uint32_t stored = bitmap->data()[i];
            EXPECT_EQ(stored, BitmapData::premultiply(c.argb[std::size_t(i)]) | (c.transparent ? 0 : 0xFF000000u))
                << "pixel " << i;
        }
    }
}

TEST(PngCodecTest, DamagedFilesThrowAndTheDeflateChecksumIsLeftToTheChunkChecksums) {
    HandPng png{2, 1, 8, 6, {0, 1, 2, 3, 0xFF, 5, 6, 7, 0xFF}, {}, false};
    const std::vector<std::uint8_t> good = png.bytes();
    ASSERT_NO_THROW(PngCodec::decode(good.data(), good.size()));

    png.rows[0] = 9;   // no such filter
    const std::vector<std::uint8_t> badFilter = png.bytes();
    EXPECT_THROW(PngCodec::decode(badFilter.data(), badFilter.size()), PngError);
    png.rows[0] = 0;

    png.rows.pop_back();   // a row short of its bytes
    const std::vector<std::uint8_t> shortRow = png.bytes();
    EXPECT_THROW(PngCodec::decode(shortRow.data(), shortRow.size()), PngError);
    png.rows.push_back(0xFF);

    std::vector<std::uint8_t> badCrc = good;
    badCrc[good.size() - 12 - 8] ^= 0x40;   // a byte of the data chunk: its CRC no longer agrees
    EXPECT_THROW(PngCodec::decode(badCrc.data(), badCrc.size()), PngError);

    // The deflate stream's own checksum is not what guards the data: the chunk CRC does.
    png.badAdler = true;
    const std::vector<std::uint8_t> badAdler = png.bytes();
    std::shared_ptr<BitmapData> bitmap;
    ASSERT_NO_THROW(bitmap = PngCodec::decode(badAdler.data(), badAdler.size()));
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF050607u);
}

}  // namespace
