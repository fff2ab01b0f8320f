/*
 * Checks how a bitmap font reads its XML description and turns text into placed glyphs. The
 * fixture builds one small font on a recording GPU; a table of layout cases compares its glyph
 * positions, and other tests build their own fonts from damaged or missing descriptions over the
 * same texture. Missing characters and repaired sizes are reported as trace lines, so the tests
 * that count them open a trace capture before the call that logs. The last tests follow a layout
 * into a quad batch, a sprite and the pool.
 */
#include "engine/text/BitmapFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/text/BitmapChar.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Trace.h"

using engine::text::BitmapFont;
using engine::text::CharLocation;

namespace {

// Glyphs of the test font (pixels at scale 1): A and B 6 x 8, a wide W, a space and a tab of no
// size; A followed by B kerns by -2; a pair whose second glyph does not exist.
const char* kFontXml = R"(<font>
  <info face="test" size="10" smooth="0"/>
  <common lineHeight="10" base="8"/>
  <kernings><kerning first="65" second="66" amount="-2"/><kerning first="65" second="90" amount="-9"/></kernings>
  <chars>
    <char id="65" x="0" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7"/>
    <char id="66" x="10" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7"/>
    <char id="87" x="20" y="0" width="30" height="8" xoffset="0" yoffset="1" xadvance="31"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="9" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="8"/>
  </chars>
</font>)";

using zavtest::TraceCapture;

// Declaration order matters: the texture needs the live context that the engine brings up, and the
// font takes the texture and the address of the parsed description. Destruction runs in reverse,
// so the engine is disposed last.
class BitmapFontFixture : public testing::Test {
protected:
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::textures::Texture> texture =
        engine::textures::Texture::empty(64, 16, true, false, false, 1.0);
    platform::XmlNode xml = platform::XmlNode::parse(kFontXml);
    BitmapFont font{texture, &xml};
};

struct Glyph {
    char c;
    double x, y;
    // Positions match within 1e-9, because scaled ones such as 7 * 0.7 = 4.9 need not come out as
    // the same double.
    bool operator==(const Glyph& o) const { return c == o.c && std::abs(x - o.x) < 1e-9 && std::abs(y - o.y) < 1e-9; }
};

std::ostream& operator<<(std::ostream& o, const Glyph& g) { return o << g.c << "(" << g.x << "," << g.y << ")"; }

// One row of the layout table: the arguments of arrangeChars, then the glyphs expected in order
// and the scale they share. Where no glyphs are expected the scale is not checked.
struct LayoutCase {
    const char* name;
    double width, height;
    const char* text;
    // A positive size is in the font's own units, so 5 on this font of size 10 gives scale 0.5. A
    // negative one is a multiple of the native size: -1 gives scale 1 and -2 gives scale 2. Zero
    // gives scale 0.
    double fontSize;
    const char* hAlign;
    const char* vAlign;
    bool autoScale;
    bool kerning;
    std::vector<Glyph> glyphs;
    double scale;
};

class BitmapFontLayout : public BitmapFontFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(BitmapFontLayout, PlacesTheGlyphs) {
    const LayoutCase& c = GetParam();
    TraceCapture trace;
    const auto& result = font.arrangeChars(c.width, c.height, c.text, c.fontSize, c.hAlign, c.vAlign, c.autoScale,
                                           c.kerning);
    std::vector<Glyph> got;
    for (const CharLocation* l : result) {
        got.push_back({char(l->char_->charID()), l->x, l->y});
        EXPECT_DOUBLE_EQ(l->scale, c.scale);
    }
    // Comparing whole vectors also fixes the number of glyphs: after the W, 30 wide in a box of
    // 20, the A that follows must be absent too.
    EXPECT_EQ(got, c.glyphs);
}

// In BreakAtLastSpace the third A would start at 7 + 7 + 4 = 18 and end at 24, past the width of
// 20, so the text after the space wraps. AutoScaleShrinksBySteps spans 3 * 7 + 6 = 27 units: 27 *
// 0.8 = 21.6 is too wide, 27 * 0.7 = 18.9 fits. CenterTruncatedInFontUnits has 41 / 2 = 20.5 units
// for an advance of 7; half the rest is cut to 6, which is 12 points. CrLfEmptyMiddleLine counts
// two breaks, so B lies at 2 * 10 + 1 = 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontLayout,
    testing::Values(
        LayoutCase{"Empty", 100, 100, "", -1, "left", "top", false, true, {}, 1},
        LayoutCase{"NativeSize", 100, 100, "AB", -1, "left", "top", false, false, {{'A', 0, 1}, {'B', 7, 1}}, 1},
        LayoutCase{"TwiceNative", 100, 100, "A", -2, "left", "top", false, false, {{'A', 0, 2}}, 2},
        LayoutCase{"ZeroSizeUnchanged", 100, 100, "A", 0, "left", "top", false, false, {{'A', 0, 0}}, 0},
        LayoutCase{"PositiveSize", 100, 100, "A", 5, "left", "top", false, false, {{'A', 0, 0.5}}, 0.5},
        LayoutCase{"Kerning", 100, 100, "AB", -1, "left", "top", false, true, {{'A', 0, 1}, {'B', 5, 1}}, 1},
        LayoutCase{"KerningAcrossMissing", 100, 100, "A?B", -1, "left", "top", false, true,
                   {{'A', 0, 1}, {'B', 5, 1}}, 1},
        LayoutCase{"KerningRestartsPerLine", 100, 100, "A\nB", -1, "left", "top", false, true,
                   {{'A', 0, 1}, {'B', 0, 11}}, 1},
        LayoutCase{"CrLfEmptyMiddleLine", 100, 100, "A\r\nB", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'B', 0, 21}}, 1},
        LayoutCase{"TrailingBreakNoExtraLine", 100, 30, "A\n", -1, "left", "bottom", false, false, {{'A', 0, 21}}, 1},
        LayoutCase{"BreakAtLastSpace", 20, 100, "AA AA", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'A', 7, 1}, {'A', 0, 11}, {'A', 7, 11}}, 1},
        LayoutCase{"BreakAtTab", 20, 100, "A\tA", -1, "left", "top", false, false, {{'A', 0, 1}, {'A', 0, 11}}, 1},
        LayoutCase{"ZeroSizeSpaceMoves", 100, 100, "A A", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'A', 11, 1}}, 1},
        LayoutCase{"WordBrokenWithoutAutoScale", 20, 100, "AAAA", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'A', 7, 1}, {'A', 14, 1}, {'A', 0, 11}}, 1},
        LayoutCase{"WideGlyphEndsText", 20, 100, "AWA", -1, "left", "top", false, false, {{'A', 0, 1}}, 1},
        LayoutCase{"AutoScaleShrinksBySteps", 20, 10, "AAAA", 10, "left", "top", true, false,
                   {{'A', 0, 0.7}, {'A', 4.9, 0.7}, {'A', 9.8, 0.7}, {'A', 14.7, 0.7}}, 0.7},
        LayoutCase{"AutoScaleStopsAt3", 1, 100, "A", 10, "left", "top", true, false, {}, 0.3},
        LayoutCase{"CutByBoxHeight", 20, 25, "A\nA\nA", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'A', 0, 11}}, 1},
        LayoutCase{"BoxLowerThanALine", 100, 9, "A", -1, "left", "top", false, false, {}, 1},
        LayoutCase{"CenterTruncatedInFontUnits", 41, 100, "A", 20, "center", "top", false, false, {{'A', 12, 2}}, 2},
        LayoutCase{"RightTruncatedInFontUnits", 41, 100, "A", 20, "right", "top", false, false, {{'A', 26, 2}}, 2},
        LayoutCase{"CenterVertically", 100, 31, "A", -1, "left", "center", false, false, {{'A', 0, 11}}, 1},
        LayoutCase{"ZeroSizeGlyphCountsForRight", 20, 100, "A ", -1, "right", "top", false, false, {{'A', 9, 1}}, 1},
        // Sizes of 2^53 and more, and infinity, shrink to the first step at which the text fits,
        // as the steps of 1 would in exact arithmetic; a fractional size keeps its fraction.
        LayoutCase{"AutoScaleFromTwoToThe60", 20, 10, "A", 1152921504606846976.0, "left", "top", true, false,
                   {{'A', 0, 1}}, 1},
        LayoutCase{"AutoScaleFromInfinity", 20, 10, "A", INFINITY, "left", "top", true, false, {{'A', 0, 1}}, 1},
        LayoutCase{"AutoScaleFromAFraction", 20, 10, "A", 20.5, "left", "top", true, false, {{'A', 0, 0.95}}, 0.95},
        LayoutCase{"AutoScaleNoLineEverFits", 20, -5, "A", 1e300, "left", "top", true, false, {}, 0},
        // A missing character after the space: only the glyphs after the space go back.
        LayoutCase{"WrapWithMissingCharacter", 20, 100, "A ?AA", -1, "left", "top", false, false,
                   {{'A', 0, 1}, {'A', 0, 11}, {'A', 7, 11}}, 1}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Passes that lay something out are counted: a box one point wide stops every pass at its first
// glyph, so from a huge size the shrinking gives up after the largest number of passes.
TEST_F(BitmapFontFixture, AutoScaleGivesUpAfterTheLargestNumberOfPasses) {
    TraceCapture trace;  // "?" is missing: each pass logs it once before the glyph that stops it
    // A line of size 1e6 fits the height of 1e30, so only the width stands in the way: A is 6 *
    // 1e5 wide against a box of 1. It would fit only at a size below 2, and the limit on passes
    // ends the search before that.
    EXPECT_TRUE(font.arrangeChars(1, 1e30, "?A", 1e6, "left", "top", true, false).empty());
    EXPECT_EQ(trace.lines.size(), std::size_t(BitmapFont::MAX_AUTO_SCALE_PASSES));
}

// A description whose numbers never let a line fit (no line height, no size) ends at once.
TEST_F(BitmapFontFixture, AutoScaleEndsWhereNoLineCanFit) {
    for (const char* common : {"<common/>", "<common lineHeight='nan'/>"}) {
        const auto doc = platform::XmlNode::parse(std::string("<font><info face='x' size='10'/>") + common +
                                                  "<chars><char id='65' width='6' height='8' xadvance='7'/></chars></font>");
        BitmapFont broken(texture, &doc);
        for (double size : {1e300, double(INFINITY), 12.0})
            EXPECT_TRUE(broken.arrangeChars(20, 10, "A", size, "left", "top", true, false).empty()) << common << size;
    }
}

// Numbers are read as the description's number rule says, hexadecimal-looking ones included.
TEST_F(BitmapFontFixture, ReadsNumbersByTheLeadingDecimal) {
    TraceCapture trace;
    // The attributes try different forms of number. A leading decimal is used and the rest
    // dropped, so 1e1x reads 10, .5 reads 0.5 and 0x10 stops after its 0; inf has no leading
    // number and reads as NaN. The id 0x41 reads 0 as well, which is why the glyph is fetched by
    // code 0.
    const auto doc = platform::XmlNode::parse(
        "<font><info face='hex' size='0x10'/><common lineHeight='1e1x' base='.5'/><chars>"
        "<char id='0x41' x='1' y='0' width='2.5e0' height='8' xoffset='-1.' yoffset='inf' xadvance='0x10'/>"
        "</chars></font>");
    BitmapFont hex(texture, &doc);
    EXPECT_EQ(hex.size(), 16);  // "0x10" reads 0: repaired with the warning
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(hex.lineHeight(), 10);
    EXPECT_EQ(hex.baseline(), 0.5);
    const engine::text::BitmapChar* glyph = hex.getChar(0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->xAdvance(), 0);
    EXPECT_EQ(glyph->xOffset(), -1);
    EXPECT_TRUE(std::isnan(glyph->yOffset()));
    EXPECT_EQ(glyph->width(), 2.5);
}

TEST_F(BitmapFontFixture, ReadsTheDescription) {
    EXPECT_EQ(font.name(), "test");
    EXPECT_EQ(font.size(), 10);
    EXPECT_EQ(font.lineHeight(), 10);
    EXPECT_EQ(font.baseline(), 8);
    EXPECT_EQ(font.smoothing(), "none");
    ASSERT_NE(font.getChar(66), nullptr);
    // Kerning is kept on the second glyph of a pair and looked up by the first: B is asked about
    // the A before it. A pair that is not listed gives 0.
    EXPECT_EQ(font.getChar(66)->getKerning(65), -2);
    EXPECT_EQ(font.getChar(66)->getKerning(66), 0);
    EXPECT_EQ(font.getChar(90), nullptr);  // the pair without its second glyph was ignored
    EXPECT_EQ(font.getChar(87)->width(), 30);
}

// Text arrives as UTF-8 but is walked in UTF-16 code units. The four bytes are U+1F600, whose
// surrogates 0xD83D and 0xDE00 are 55357 and 56832, so one missing character logs two lines.
TEST_F(BitmapFontFixture, MissingCharactersAreLoggedPerCodeUnit) {
    TraceCapture trace;
    font.arrangeChars(100, 100, "A\xF0\x9F\x98\x80", -1, "left", "top", false, true);
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0], "[Engine] Missing character: 55357");
    EXPECT_EQ(trace.lines[1], "[Engine] Missing character: 56832");
}

// A size of 0 becomes 16, and a negative size loses its sign, so -12 becomes 12. Either way the
// constructor logs one warning that names the face.
TEST_F(BitmapFontFixture, InvalidSizesAreRepairedWithAWarning) {
    for (const auto& [size, expected] : {std::pair{"0", 16.0}, std::pair{"-12", 12.0}}) {
        TraceCapture trace;
        const auto doc = platform::XmlNode::parse(std::string("<font><info face=\"bad\" size=\"") + size +
                                                  "\"/><common lineHeight=\"10\" base=\"8\"/></font>");
        BitmapFont bad(texture, &doc);
        EXPECT_EQ(bad.size(), expected);
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_EQ(trace.lines[0], "[Engine] Warning: invalid font size in 'bad' font.");
    }
}

// A texture without a description still makes a font, with default measures and no characters, so
// a layout logs both letters and returns nothing. A description without a texture is an error.
TEST_F(BitmapFontFixture, WithoutDescriptionEveryCharacterIsMissing) {
    BitmapFont bare(texture, nullptr);
    EXPECT_EQ(bare.name(), "unknown");
    EXPECT_EQ(bare.size(), 14);
    EXPECT_EQ(bare.lineHeight(), 14);
    EXPECT_EQ(bare.baseline(), 14);
    TraceCapture trace;
    EXPECT_TRUE(bare.arrangeChars(100, 100, "AB", -1).empty());
    EXPECT_EQ(trace.lines.size(), 2u);
    EXPECT_THROW(BitmapFont(nullptr, &xml), platform::errors::ArgumentError);
}

// The limit of 8192 holds for one call, not for the batch, which ends with 2 + 8192 = 8194 quads.
// The refused call adds none of its glyphs. The box of 1e9 keeps the text on one line, so only the
// number of glyphs can stop it.
TEST_F(BitmapFontFixture, FillsABatchAndRefusesMoreThan8192Glyphs) {
    engine::display::QuadBatch batch;
    font.fillQuadBatch(batch, 100, 100, "AB", -1, 0xFF0000, "left", "top", false, true);
    EXPECT_EQ(batch.numQuads(), 2);
    const std::string many(8193, 'A');
    try {
        font.fillQuadBatch(batch, 1e9, 1e9, many, -1, 0xFFFFFF, "left", "top", false, false);
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Bitmap Font text is limited to 8192 characters.");
    }
    EXPECT_EQ(batch.numQuads(), 2);
    font.fillQuadBatch(batch, 1e9, 1e9, std::string(8192, 'A'), -1, 0xFFFFFF, "left", "top", false, false);
    EXPECT_EQ(batch.numQuads(), 8194);
}

// The font's own smoothing is none, yet it is not passed on to the images of a sprite. B sits at
// 7, the advance of A, because kerning is off.
TEST_F(BitmapFontFixture, SpriteImagesKeepTheDefaultSmoothing) {
    auto sprite = font.createSprite(100, 100, "AB", -1, 0x00FF00, "left", "top", false, false);
    ASSERT_EQ(sprite->numChildren(), 2);
    auto image = std::dynamic_pointer_cast<engine::display::Image>(sprite->getChildAt(1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->smoothing(), "bilinear");
    EXPECT_EQ(image->x(), 7);
    EXPECT_EQ(image->color(), 0x00FF00u);
}

// Later layouts of the same text must manage with the locations of the first one; a pool that grew
// with each call would hold more memory the longer the font is used.
TEST_F(BitmapFontFixture, ThePoolStopsGrowingAfterTheFirstLayout) {
    const std::string label = "AB AB AB AB AB AB AB AB AB AB\nAB AB AB AB AB AB AB AB AB AB";
    font.arrangeChars(300, 100, label, -1, "center", "center", true, true);
    const std::size_t pool = font.poolSize();
    for (int i = 0; i < 3; ++i) font.arrangeChars(300, 100, label, -1, "center", "center", true, true);
    EXPECT_EQ(font.poolSize(), pool);
}

}  // namespace
