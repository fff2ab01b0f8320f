// The one lenient reading of numbers in art descriptions, and the three readers that use it (the
// texture atlas, the bitmap font and the particle configuration) reading every text alike.
#include "engine/utils/LenientNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/extensions/EmitterParticleSystem.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/SolidColorTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/Xml.h"

using engine::utils::readLeadingInteger;
using engine::utils::readLeadingNumber;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct NumberCase {
    const char* text;
    double number;  // NaN: not a number
    int integer;
};

bool sameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

const NumberCase kCases[] = {
    {"12", 12, 12},
    {"  -3.5px", -3.5, -3},
    {"\t\n 4", 4, 4},
    {"+7", 7, 7},
    {"0x10", 0, 0},  // no hexadecimal: the number ends at the x
    {"0X1F", 0, 0},
    {".5", 0.5, 0},
    {"-.5e-1z", -0.05, 0},
    {"5.", 5, 5},
    {"2.9", 2.9, 2},
    {"1e3", 1000, 1},
    {"1E+2", 100, 1},
    {"1e", 1, 1},      // an exponent without digits is not part of the number
    {"1e+", 1, 1},
    {"1.5e2.3", 150, 1},
    {"1,5", 1, 1},
    {"12abc", 12, 12},
    {"inf", kNaN, 0},  // words are text, not numbers
    {"-Infinity", kNaN, 0},
    {"nan", kNaN, 0},
    {"", kNaN, 0},
    {"   ", kNaN, 0},
    {"-", kNaN, 0},
    {".", kNaN, 0},
    {"e5", kNaN, 0},
    {"x1", kNaN, 0},
    {"1e400", kInf, 1},
    {"-1e400", -kInf, -1},
    {"0.00001e309", 1e304, 0},
    {"1e-400", 0, 1},
    {"99999999999", 99999999999.0, kIntMax},
    {"-99999999999", -99999999999.0, kIntMin},
    {"2147483647", 2147483647.0, kIntMax},
    {"-2147483648", -2147483648.0, kIntMin},
};

TEST(LenientNumber, ReadsTheLongestLeadingNumber) {
    for (const NumberCase& c : kCases) {
        EXPECT_PRED2(sameNumber, readLeadingNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(readLeadingInteger(c.text), c.integer) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::signbit(readLeadingNumber("-1e-400")));
}

// The atlas, the font and the particle configuration read the same text as the same number.
TEST(LenientNumber, EveryDescriptionReaderAgrees) {
    zavtest::RecordingEngine gpu;
    const auto texture = engine::textures::Texture::empty(64, 16, true, false, false, 1.0);
    for (const NumberCase& c : kCases) {
        const std::string text = c.text;
        SCOPED_TRACE('"' + text + '"');

        const auto atlasXml = platform::XmlNode::parse("<TextureAtlas><SubTexture name='a' x='" + text +
                                                       "' y='0' width='1' height='1'/></TextureAtlas>");
        engine::textures::TextureAtlas atlas(
            std::make_shared<engine::textures::SolidColorTexture>(256, 256, 0, nullptr), atlasXml);
        ASSERT_TRUE(atlas.getRegion("a"));
        EXPECT_PRED2(sameNumber, atlas.getRegion("a")->x, c.number);

        const auto fontXml = platform::XmlNode::parse(
            "<font><info face='f' size='10'/><common lineHeight='10'/><chars><char id='" + text + "' xadvance='" +
            text + "'/></chars></font>");
        engine::text::BitmapFont font(texture, &fontXml);
        const engine::text::BitmapChar* read = font.getChar(c.integer);
        ASSERT_NE(read, nullptr);
        EXPECT_PRED2(sameNumber, read->xAdvance(), c.number);

        EXPECT_PRED2(sameNumber, engine::extensions::EmitterParticleSystem::readFloat(text), c.number);
        EXPECT_EQ(engine::extensions::EmitterParticleSystem::readInt(text), c.integer);
    }
}

}  // namespace
