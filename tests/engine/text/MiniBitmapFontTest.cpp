/*
 * Checks the built-in mini font from its packed picture through its description to a finished
 * BitmapFont. The picture and the XML are read without an engine; making a texture needs a live
 * GPU context, so only the last test sets one up. Numbers pinned in the description come back
 * there as measures of the font, such as the advance of 3 for character 32.
 */
#include "engine/text/MiniBitmapFont.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/support/RecordingEngine.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"

using engine::text::BitmapFont;
using engine::text::MiniBitmapFont;

namespace {

TEST(MiniBitmapFontTest, TheStreamInflatesToTheWholePicture) {
    platform::utils::ByteArray bytes;
    // The words go in through writeUnsignedInt, so the first two bytes confirm the byte order as
    // well as the zlib header. They are read before uncompress(), which replaces the content in
    // place with 128 * 64 pixels of 4 bytes, 32768 in all.
    for (std::uint32_t word : MiniBitmapFont::BITMAP_DATA()) bytes.writeUnsignedInt(word);
    EXPECT_EQ(bytes.data()[0], 0x78);
    EXPECT_EQ(bytes.data()[1], 0xDA);
    bytes.uncompress();
    EXPECT_EQ(bytes.length(), 32768u);
    const auto bitmap = MiniBitmapFont::bitmap();
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0u);
    // Ink is opaque white, the rest transparent black.
    int inked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const std::uint32_t p = bitmap->getPixel32(x, y);
            ASSERT_TRUE(p == 0 || p == 0xFFFFFFFF) << x << "," << y;
            inked += p != 0;
        }
    // A fully transparent picture would pass the loop above, so a minimum of ink is required as
    // well.
    EXPECT_GT(inked, 1000);
}

TEST(MiniBitmapFontTest, TheDescriptionKeepsTheFixedRows) {
    const platform::XmlNode& xml = MiniBitmapFont::xml();
    EXPECT_TRUE(xml.sameNode(MiniBitmapFont::xml()));
    EXPECT_EQ(xml.child("info").attribute("face"), "mini");
    const auto chars = xml.child("chars").children("char");
    ASSERT_EQ(chars.size(), 191u);
    EXPECT_EQ(xml.child("chars").attribute("count"), "191");
    struct Row {
        const char* id;
        const char* values[7];  // x y width height xoffset yoffset xadvance
    } rows[] = {
        {"195", {"1", "1", "5", "9", "0", "-2", "6"}},   {"65", {"72", "27", "5", "5", "0", "2", "6"}},
        {"97", {"67", "45", "4", "4", "0", "3", "5"}},   {"103", {"54", "19", "4", "6", "0", "3", "5"}},
        {"46", {"97", "51", "1", "1", "0", "6", "2"}},   {"8364", {"65", "27", "6", "5", "0", "2", "7"}},
        {"32", {"6", "56", "0", "0", "0", "127", "3"}},
    };
    const char* names[] = {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
    for (const Row& row : rows) {
        // The flag turns an absent id into a failure; without it a row that matches no node would
        // pass unchecked.
        bool found = false;
        for (const auto& c : chars) {
            if (c.attribute("id") != row.id) continue;
            found = true;
            for (int i = 0; i < 7; ++i) EXPECT_EQ(c.attribute(names[i]), row.values[i]) << row.id << " " << names[i];
        }
        EXPECT_TRUE(found) << row.id;
    }
    EXPECT_EQ(chars.front().attribute("id"), "195");
    EXPECT_EQ(chars.back().attribute("id"), "32");
    std::set<std::string> ids;
    for (const auto& c : chars) ids.insert(c.attribute("id"));
    for (int code = 127; code <= 160; ++code) EXPECT_EQ(ids.count(std::to_string(code)), 0u) << code;
}

TEST(MiniBitmapFontTest, EveryReadOfTheTextureIsANewTextureAndTheFontMeasuresEightHigh) {
    zavtest::RecordingEngine gpu;
    // Two reads give two separate textures, so each is disposed on its own, while the engine still
    // lives.
    const auto a = MiniBitmapFont::texture();
    const auto b = MiniBitmapFont::texture();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 128);
    EXPECT_EQ(a->height(), 64);
    BitmapFont font;
    EXPECT_EQ(font.name(), "mini");
    EXPECT_EQ(font.lineHeight(), 8);
    EXPECT_EQ(font.baseline(), 7);
    EXPECT_EQ(font.getChar(32)->xAdvance(), 3);
    EXPECT_EQ(font.getChar(127), nullptr);
    EXPECT_EQ(font.getChar(160), nullptr);
    EXPECT_NE(font.getChar(8364), nullptr);
    a->dispose();
    b->dispose();
}

}  // namespace
