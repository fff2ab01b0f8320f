#include "platform/gpu/CompressedTextureReader.h"

#include <gtest/gtest.h>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/CtfFile.h"

using platform::gpu::CompressedTextureReader;
using platform::gpu::GpuError;

using zavtest::ctfFile;

TEST(CompressedTextureReader, ReadsLevelsOfBothLayouts) {
    auto file = CompressedTextureReader::read(
        ctfFile(2, 3, 2, {std::vector<std::uint8_t>(16), std::vector<std::uint8_t>(8), std::vector<std::uint8_t>(8)}), 0,
        2048);
    EXPECT_EQ(file.format, "compressed");
    EXPECT_EQ(file.width, 8);
    EXPECT_EQ(file.height, 4);
    ASSERT_EQ(file.levels.size(), 3u);
    EXPECT_EQ(file.levels[2].width, 2);
    EXPECT_EQ(file.levels[2].height, 1);

    // Extended layout behind a 5-byte prefix: byte 5 = 1 means one level, whatever byte 15 says.
    std::vector<std::uint8_t> ext = {9, 9, 9, 9, 9, 'C', 'T', 'F', 0, 0, 1, 255, 0, 0, 0, 0, 0, 4, 1, 1, 7};
    ext.insert(ext.end(), {0, 0, 0, 16});
    ext.insert(ext.end(), 16, 0xAB);
    file = CompressedTextureReader::read(ext, 5, 2048);
    EXPECT_EQ(file.format, "compressedAlpha");
    EXPECT_EQ(file.levels.size(), 1u);
}

TEST(CompressedTextureReader, RefusesBadData) {
    const std::vector<std::uint8_t> level(64, 0);
    struct Case {
        std::vector<std::uint8_t> data;
        const char* why;
    };
    const Case cases[] = {
        {{'C', 'T', 'X', 0, 0, 0, 0, 2, 2, 1}, "no CTF header"},
        {ctfFile(0, 2, 2, {level}, 0), "no texture levels"},
        {ctfFile(0, 2, 2, {std::vector<std::uint8_t>(60)}), "holds 60 bytes"},
        {ctfFile(0, 2, 2, {level}, 2), "ends before level 1"},
        {ctfFile(9, 2, 2, {level}), "unknown format code 9"},
        {ctfFile(0, 12, 2, {level}), "above the GPU's maximum"},
        // A 4x4 texture has three levels (4x4, 2x2, 1x1); a fourth 1x1 level is refused, as is a
        // count far past any chain (the halving would shift by the level number).
        {ctfFile(0, 2, 2, {level, std::vector<std::uint8_t>(16), std::vector<std::uint8_t>(4), std::vector<std::uint8_t>(4)}),
         "4 texture levels, more than the 3 of a 4x4 texture"},
        {ctfFile(0, 1, 1, {std::vector<std::uint8_t>(16)}, 100), "more than the 2 of a 2x2 texture"},
    };
    for (const Case& c : cases) {
        try {
            (void)CompressedTextureReader::read(c.data, 0, 2048);
            ADD_FAILURE() << c.why;
        } catch (const GpuError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("Invalid CTF data: ", 0), 0u);
        }
    }
    auto cut = ctfFile(0, 2, 2, {level});
    cut.resize(cut.size() - 1);
    EXPECT_THROW((void)CompressedTextureReader::read(cut, 0, 2048), GpuError);
}

TEST(CompressedTextureReader, DecodesBlocksAndRawPixels) {
    // DXT1, four-colour mode: red and blue with the two thirds between; the first row holds
    // indices 0, 1, 2, 3 and the other rows index 0.
    const std::vector<std::uint8_t> four = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    auto px = CompressedTextureReader::toRgba("compressed", {4, 4, four});
    const std::uint8_t row0[16] = {255, 0, 0, 255, 0, 0, 255, 255, 170, 0, 85, 255, 85, 0, 170, 255};
    EXPECT_TRUE(std::equal(row0, row0 + 16, px.begin()));
    EXPECT_EQ(px[16 * 3], 255);  // row 3, red

    // Three-colour mode (c0 <= c1): index 2 is the middle, index 3 transparent black.
    const std::vector<std::uint8_t> three = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    px = CompressedTextureReader::toRgba("compressed", {4, 4, three});
    const std::uint8_t row0b[16] = {0, 0, 255, 255, 255, 0, 0, 255, 127, 0, 127, 255, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(row0b, row0b + 16, px.begin()));

    // DXT5: alpha 255 and 0 with six steps; pixel p takes alpha index p % 8.
    std::vector<std::uint8_t> dxt5 = {255, 0};
    std::uint64_t bits = 0;
    for (int p = 0; p < 16; ++p) bits |= std::uint64_t(p % 8) << (3 * p);
    for (int i = 0; i < 6; ++i) dxt5.push_back(std::uint8_t(bits >> (8 * i)));
    dxt5.insert(dxt5.end(), three.begin(), three.end());
    px = CompressedTextureReader::toRgba("compressedAlpha", {4, 4, dxt5});
    const int alphas[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    for (int p = 0; p < 8; ++p) EXPECT_EQ(px[std::size_t(p) * 4 + 3], alphas[p]) << p;
    EXPECT_EQ(px[3 * 4 + 3], 182);  // the colour block's transparent index does not touch alpha
    EXPECT_EQ(px[3 * 4 + 0], 170);  // four-colour mode always: index 3 is (c0 + 2 c1) / 3
    EXPECT_EQ(px[3 * 4 + 2], 85);

    // A 2x1 level decodes only its pixels; raw BGRA turns into RGBA.
    px = CompressedTextureReader::toRgba("compressed", {2, 1, four});
    EXPECT_EQ(px.size(), 8u);
    const std::vector<std::uint8_t> bgra = {1, 2, 3, 4};
    EXPECT_EQ(CompressedTextureReader::toRgba("bgra", {1, 1, bgra}), (std::vector<std::uint8_t>{3, 2, 1, 4}));
}
