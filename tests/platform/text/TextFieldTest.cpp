/*
 * Exercises a text field on its own, with no stage: it sets a format, a box and a text or markup,
 * then checks what the field reports or what it draws into a bitmap. Glyph positions are mostly
 * checked as ranges, or by comparing two fields or two drawings, because exact pixels depend on
 * the font. The markup tests go both ways, from HTML to plain text and back to the form the field
 * writes. Later parts run tables of cases for range formats, auto size, resizing and white space.
 * Families are registered as embedded through static calls, not on one field, and the family
 * registered here is named by no other test.
 */
#include "platform/text/TextField.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/GlowFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

using platform::display::BitmapData;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

// The box of the inked pixels, all four edges inclusive. It starts turned inside out, so that the
// first pixel sets each edge through min and max. Without a pixel the edges mean nothing, and
// any() or count has to be checked first.
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
    bool any() const { return count > 0; }
};

// The box of pixels whose alpha exceeds the threshold.
InkBox ink(const BitmapData& b, std::uint32_t minAlpha = 0x40) {
    // A pixel with exactly minAlpha counts. The default leaves out the faint edges of smoothed
    // glyphs; a test that must find the faintest trace passes 1.
    InkBox box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.getPixel32(x, y) >> 24) >= minAlpha) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

TextFormat sans(double size = 20, std::uint32_t color = 0xFFFFFF) { return TextFormat("DejaVu Sans", size, color); }

TEST(NativeTextFieldTest, TestsSeeOnlyTheProjectsFonts) {
    // The widths and heights expected in this file hold for the project's own fonts. If the
    // variable is missing or names another configuration, this test tells so directly, where the
    // others would fail on numbers.
    const char* file = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(std::string(file).find("tests/data/fonts/fonts.conf"), std::string::npos);
}

// The fonts' configuration is read once, and only what it applies: the file and what it includes,
// not the system's other installed rule sets (which the font library would otherwise parse for
// their descriptions at each start). A text drawn with it still finds its font.
TEST(NativeTextFieldTest, TheFontConfigurationReadsOnlyTheRulesItApplies) {
    TextField field;
    field.setText("Loading");
    BitmapData pixels(120, 40, true, 0u);
    // The drawing comes before the look at the configuration, so that the field has already set up
    // its fonts by then.
    field.drawInto(pixels, nullptr);
    EXPECT_TRUE(ink(pixels).any());

    FcConfig* config = FcConfigGetCurrent();
    ASSERT_NE(config, nullptr);
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    int files = 0;
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled = FcFalse;
        // Leaves before the strings are used: after a failed call they are still null and there is
        // nothing to count or free.
        if (!FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) break;
        ++files;
        // The iterator also names rule files that were read but do not apply, and marks those as
        // not enabled. One such file is enough to fail here.
        EXPECT_TRUE(enabled) << name;
        // The name and the description are copies that the caller owns, and they have to be
        // released with the font library's own function.
        FcStrFree(name);
        FcStrFree(description);
    } while (FcConfigFileInfoIterNext(config, &it));
    EXPECT_GE(files, 1);
}

struct HtmlCase {
    const char* name;
    const char* html;
    const char* plain;
};

class NativeTextFieldHtml : public testing::TestWithParam<HtmlCase> {};

TEST_P(NativeTextFieldHtml, ReadsTheSubsetAndSkipsUnknownTags) {
    TextField f;
    f.setDefaultTextFormat(sans());
    f.setHtmlText(GetParam().html);
    EXPECT_EQ(f.text(), GetParam().plain);
}

// Paragraphs are joined by "\r" and the last one adds none, whereas a trailing <br> does leave its
// break. A non-breaking space becomes U+00A0, two bytes in UTF-8, and not a plain blank. What
// cannot be read as markup stays as text: an unknown entity, a lone "&", a "<" that is never
// closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeTextFieldHtml,
    testing::Values(HtmlCase{"Plain", "hello", "hello"},
                    HtmlCase{"Font", "<font color=\"#ff0000\" face=\"DejaVu Serif\" size=\"30\">red</font> x", "red x"},
                    HtmlCase{"Styles", "<b>b</b><i>i</i><u>u</u>", "biu"},
                    HtmlCase{"Paragraphs", "<p align=\"left\">a</p><P ALIGN=\"right\">b</P>", "a\rb"},
                    HtmlCase{"LineBreak", "a<br>b<br/>c", "a\rb\rc"},
                    HtmlCase{"TrailingBreak", "a<br>", "a\r"},
                    HtmlCase{"Entities", "&lt;a&gt; &amp; &quot;q&quot; &#65;&#x42;&nbsp;", "<a> & \"q\" AB\xC2\xA0"},
                    HtmlCase{"UnknownEntityStays", "&bogus; &", "&bogus; &"},
                    HtmlCase{"UnknownTagsIgnored", "<span class=x>a</span><img src='y'/><a href=\"z\">b</a>", "ab"},
                    HtmlCase{"Comment", "a<!-- <b>hidden</b> -->b", "ab"},
                    HtmlCase{"UnclosedTagIsText", "a < b", "a < b"},
                    HtmlCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

// A closing tag closes the innermost open element of its name and what was opened inside it; one
// that matches no open element closes nothing (however many there are, each costs no search).
TEST(NativeTextFieldTest, ClosingTagsCloseTheirElementAndUnmatchedOnesNothing) {
    using platform::text::StyledText;
    struct Run {
        std::string text;
        bool bold, italic;
        bool operator==(const Run&) const = default;
    };
    // Reduces the first paragraph to text, bold and italic, so that whole run lists can be
    // compared. Neighbouring runs of equal format are expected as one, as in "xy" below.
    const auto runsOf = [](const std::string& html) {
        std::vector<Run> runs;
        const StyledText text = StyledText::fromHtml(html, sans());
        for (const auto& r : text.paragraphs.at(0).runs)
            runs.push_back({r.text, r.format.bold, r.format.italic});
        return runs;
    };
    // The </i> finds no open <i> and is passed over, so x and y remain one bold run up to the
    // </b>.
    EXPECT_EQ(runsOf("<b>x</i>y</b>z"), (std::vector<Run>{{"xy", true, false}, {"z", false, false}}));
    // Here </i> closes the <i> and with it the <b> opened inside, so y is plain. The </b> that
    // follows has nothing left to close.
    EXPECT_EQ(runsOf("<i><b>x</i>y</b>"), (std::vector<Run>{{"x", true, true}, {"y", false, false}}));
    // The first </b> closes the inner element only: y is still inside the outer one and stays
    // bold.
    EXPECT_EQ(runsOf("<b><b>x</b>y</b>z"), (std::vector<Run>{{"xy", true, false}, {"z", false, false}}));

    // With 20000 elements open and 20000 closing tags that match none, walking the open elements
    // for each tag would take 400 million steps. The text at the end must still be bold, from the
    // first loop, and italic.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "<b>";
    for (int i = 0; i < 20000; ++i) many += "</i>";
    many += "<i>z&&&&&&&&&&&&";
    EXPECT_EQ(runsOf(many), (std::vector<Run>{{"z&&&&&&&&&&&&", true, true}}));
    // An entity is at most ten characters long, the ';' included.
    EXPECT_EQ(StyledText::fromHtml("&#00000065;&#000000065;", sans()).plain(), "A&#000000065;");
}

TEST(NativeTextFieldTest, HtmlReadsBackOneParagraphElementPerParagraph) {
    TextField f;
    f.setDefaultTextFormat(sans(12, 0x123456));
    // No text gives no markup at all, not an empty paragraph.
    EXPECT_EQ(f.htmlText(), "");
    f.setHtmlText("<font color=\"#00ff00\">Send >>> a  1</font>");
    const std::string once = f.htmlText();
    // The read-back is complete where the input was not: face and size come from the default
    // format, the colour from the tag in capitals, and each ">" is written as an entity. The two
    // blanks in a row are kept.
    EXPECT_EQ(once,
              "<P ALIGN=\"LEFT\"><FONT FACE=\"DejaVu Sans\" SIZE=\"12\" COLOR=\"#00FF00\" LETTERSPACING=\"0\" "
              "KERNING=\"0\">Send &gt;&gt;&gt; a  1</FONT></P>");
    // Appending a paragraph the way a log does, then dropping everything up to the first "</P>".
    f.setHtmlText(once + "<P ALIGN=\"left\"><b>two</b></P>");
    EXPECT_EQ(f.text(), "Send >>> a  1\rtwo");
    std::string html = f.htmlText();
    EXPECT_NE(html.find("<B>two</B>"), std::string::npos);
    // Four is the length of "</P>": the cut falls right behind the first paragraph and leaves the
    // second one whole.
    html = html.substr(html.find("</P>") + 4);
    f.setHtmlText(html);
    EXPECT_EQ(f.text(), "two");
    EXPECT_TRUE(f.getTextFormat().bold);
    // Reading back and setting again changes nothing.
    f.setHtmlText(f.htmlText());
    EXPECT_EQ(f.htmlText(), html);
}

TEST(NativeTextFieldTest, FontSizeInHtmlMayBeRelative) {
    TextField f;
    f.setDefaultTextFormat(sans(12));
    f.setHtmlText("<font size=\"+4\">a</font>");
    EXPECT_EQ(f.getTextFormat().size, 16);
    // Relative sizes count from the default of 12, so +4 gives 16. Here 12 - 40 would be -28, and
    // the size is held at 1.
    f.setHtmlText("<font size=\"-40\">a</font>");
    EXPECT_EQ(f.getTextFormat().size, 1);
}

TEST(NativeTextFieldTest, MeasuresTextAndWrapsInsideTheGutter) {
    TextField f;
    f.setDefaultTextFormat(sans(20));
    f.setWidth(1000);
    f.setHeight(200);
    f.setText("");
    // An empty text measures nothing, not even the height of one line, although getLineMetrics(0)
    // still answers for such a field.
    EXPECT_EQ(f.textWidth(), 0);
    EXPECT_EQ(f.textHeight(), 0);
    f.setText("Hello world again");
    const double oneLineWidth = f.textWidth();
    const double oneLineHeight = f.textHeight();
    EXPECT_GT(oneLineWidth, 100);
    EXPECT_GT(oneLineHeight, 20);
    EXPECT_LT(oneLineHeight, 30);
    EXPECT_EQ(f.numLines(), 1);

    f.setWordWrap(true);
    // The box is now exactly as wide as the text, but a gutter of 2 on each side leaves 4 pixels
    // less for the line, so it has to break.
    f.setWidth(oneLineWidth);  // less the gutter: the text no longer fits
    EXPECT_GE(f.numLines(), 2);
    EXPECT_GT(f.textHeight(), 1.9 * oneLineHeight);
    EXPECT_LE(f.textWidth(), oneLineWidth - 4);

    // "\r\n" counts as one break and "\n" as one too; both are stored as "\r". That makes three
    // lines, hence three times the height of one.
    f.setText("A\r\nB\nC");
    EXPECT_EQ(f.text(), "A\rB\rC");
    EXPECT_NEAR(f.textHeight(), 3 * oneLineHeight, 1);
}

TEST(NativeTextFieldTest, TellsWhenWrappingCutAWordAcrossLines) {
    struct Case {
        const char* text;
        double width;
        bool wrap;
        bool cut;
    };
    // "Revenge" at size 20 is some 80 pixels wide.
    const Case cases[] = {
        {"Revenge", 400, true, false},       // fits on one line
        {"Revenge", 50, true, true},         // wider than the field: broken inside
        {"Go on", 40, true, false},          // broken at the blank only
        {"Go Revenge", 60, true, true},      // the second word alone is still too wide
        {"Revenge", 50, false, false},       // no wrapping, nothing cut
        {"A\nRevenge", 400, true, false},   // a paragraph break is no cut
    };
    // Width 50 leaves 46 inside the gutter, far less than the word needs, so it is broken between
    // letters. "Go on" has a blank to break at and needs no such cut. The height plays no part in
    // the answer.
    for (const Case& c : cases) {
        TextField f;
        f.setDefaultTextFormat(sans(20));
        f.setWordWrap(c.wrap);
        f.setWidth(c.width);
        f.setHeight(200);
        f.setText(c.text);
        EXPECT_EQ(f.wrapsInsideWord(), c.cut) << c.text << " in " << c.width;
    }
}

TEST(NativeTextFieldTest, KerningNarrowsAPair) {
    TextField f;
    f.setWidth(1000);
    TextFormat format = sans(40);
    format.kerning = false;
    f.setDefaultTextFormat(format);
    f.setText("AVAVAV");
    const double plain = f.textWidth();
    format.kerning = true;
    // The text is not set again: the format change alone must bring a new measurement. At size 40
    // the pairs of A and V close up by more than the one pixel asked for.
    f.setTextFormat(format);
    EXPECT_LT(f.textWidth(), plain - 1);
}

TEST(NativeTextFieldTest, WithEmbeddedFontsAFamilyNotEmbeddedIsDrawnInTheDefaultFamily) {
    TextField reference;
    // An empty family name stands for the default family, which gives the measures the other names
    // have to match once embedded fonts are demanded.
    reference.setDefaultTextFormat(TextFormat("", 20));
    reference.setText("abc");
    // Neither a family that is not installed nor one with no font at all leaves the text invisible.
    for (const char* family : {"Verdana", "DejaVu Sans Bold", "No Such Family"}) {
        TextField f;
        f.setDefaultTextFormat(TextFormat(family, 20));
        f.setText("abc");
        EXPECT_GT(f.textWidth(), 0) << family;  // falls back to an installed font
        // The width was already measured with an installed font. Turning this on must discard that
        // layout, or the old width would be reported.
        f.setEmbedFonts(true);
        EXPECT_NEAR(f.textWidth(), reference.textWidth(), 0.01) << family;
        EXPECT_NEAR(f.textHeight(), reference.textHeight(), 0.01) << family;
        BitmapData b(50, 50, true, 0);
        f.drawInto(b, nullptr);
        EXPECT_TRUE(ink(b, 1).any()) << family;
    }
    EXPECT_FALSE(TextField::registerEmbeddedFont("/nonexistent/font.ttf"));
}

TEST(NativeTextFieldTest, AnInstalledFamilyRegisteredByNameMeasuresWithEmbeddedFonts) {
    TextField f;
    f.setDefaultTextFormat(TextFormat("DejaVu Sans Mono", 20));
    f.setText("iii");  // narrow in the default family, as wide as any letter in a monospaced one
    const double mono = f.textWidth();
    // The family is installed but not yet registered, so the three narrow letters shrink to the
    // default family's widths.
    f.setEmbedFonts(true);
    EXPECT_GT(f.textWidth(), 0);
    EXPECT_GT(std::abs(f.textWidth() - mono), 0.5) << "drawn in the default family until registered";
    EXPECT_FALSE(TextField::registerEmbeddedFamily("No Such Family"));
    EXPECT_FALSE(TextField::registerEmbeddedFamily(""));
    EXPECT_FALSE(TextField::isEmbeddedFamily("No Such Family"));
    // Registered in small letters and asked for in mixed case: the case of a family name does not
    // matter.
    ASSERT_TRUE(TextField::registerEmbeddedFamily("dejavu sans mono"));
    EXPECT_TRUE(TextField::isEmbeddedFamily("DejaVu Sans Mono"));
    f.setText("abcd");
    EXPECT_GT(f.textWidth(), 0);
    EXPECT_GT(f.textHeight(), 0);
}

TEST(NativeTextFieldTest, DrawsFromTheGutterThroughTheMatrixAndClipsToTheBox) {
    TextField f;
    f.setDefaultTextFormat(sans(20, 0xFF0000));
    f.setWidth(200);
    f.setHeight(40);
    f.setText("HH");
    BitmapData b(220, 60, true, 0);
    f.drawInto(b, nullptr);
    const InkBox at = ink(b);
    ASSERT_TRUE(at.any());
    // The text starts behind the gutter of 2 pixels; the rest of the range leaves room for the
    // blank that the glyph itself has on its left.
    EXPECT_GE(at.left, 2);
    EXPECT_LE(at.left, 5);
    // One pixel in from the left edge and five rows down lies within the upright of the H, where
    // the colour is full and not mixed by smoothing.
    EXPECT_EQ(b.getPixel32(at.left + 1, at.top + 5) & 0xFFFFFF, 0xFF0000u);

    BitmapData moved(220, 60, true, 0);
    platform::geom::Matrix m;
    m.translate(10, 7);
    f.drawInto(moved, &m);
    const InkBox to = ink(moved);
    // A move by whole pixels must shift the picture exactly, with no resampling that would soften
    // or widen its edges.
    EXPECT_EQ(to.left, at.left + 10);
    EXPECT_EQ(to.top, at.top + 7);

    // A box 10 pixels high shows only the top of the glyphs.
    f.setHeight(10);
    BitmapData clipped(220, 60, true, 0);
    f.drawInto(clipped, nullptr);
    // The threshold of 1 catches even the faintest overflow; row 9 is the last one of a box 10
    // pixels high.
    EXPECT_LE(ink(clipped, 1).bottom, 9);
}

TEST(NativeTextFieldTest, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        const char* align;
        bool wrap;
    };
    // Both wrap settings are tried because the line must be placed by the width of the box in
    // either case. Centred ink has its middle at 100 of 200; right-aligned ink ends near 198,
    // before the gutter. Three pixels of tolerance cover the blanks at the sides of the glyphs.
    for (const Case c : {Case{"center", false}, Case{"center", true}, Case{"right", false}, Case{"right", true}}) {
        TextField f;
        TextFormat format = sans(20);
        format.align = c.align;
        f.setDefaultTextFormat(format);
        f.setWordWrap(c.wrap);
        f.setWidth(200);
        f.setHeight(40);
        f.setText("ab");
        BitmapData b(200, 40, true, 0);
        f.drawInto(b, nullptr);
        const InkBox box = ink(b);
        const double textWidth = f.textWidth();
        if (std::string(c.align) == "center") EXPECT_NEAR((box.left + box.right) / 2.0, 100, 3) << c.wrap;
        else EXPECT_NEAR(box.right, 198, 3) << c.wrap;
        EXPECT_GT(textWidth, 10);
    }
}

TEST(NativeTextFieldTest, DropShadowAndGlowDrawBehindTheText) {
    TextField f;
    f.setDefaultTextFormat(sans(20, 0xFFFFFF));
    f.setWidth(100);
    f.setHeight(40);
    f.setText("I");
    BitmapData plain(140, 80, true, 0);
    platform::geom::Matrix m;
    // The margin of 20 pixels keeps the glow, which spreads to the left and upwards as well,
    // inside the bitmap.
    m.translate(20, 20);
    f.drawInto(plain, &m);
    const InkBox textBox = ink(plain);

    f.setFilters({std::make_shared<platform::filters::DropShadowFilter>(6, 0, 0x0000FF, 1, 0, 0)});
    ASSERT_EQ(f.filters().size(), 1u);
    BitmapData shadowed(140, 80, true, 0);
    f.drawInto(shadowed, &m);
    // The text stays white; 6 pixels to its right lies the blue shadow.
    EXPECT_EQ(shadowed.getPixel32(textBox.left + 1, textBox.top + 5), plain.getPixel32(textBox.left + 1, textBox.top + 5));
    // The shadow is the letter moved 6 to the right, so its last column is right + 6. At right + 5
    // the text has ended and the shadow is there; the mask looks at alpha and blue.
    EXPECT_EQ(shadowed.getPixel32(textBox.right + 5, textBox.top + 5) & 0xFF0000FF, 0xFF0000FFu);

    f.setFilters({std::make_shared<platform::filters::GlowFilter>(0x00FF00, 1, 6, 6, 2)});
    BitmapData glowing(140, 80, true, 0);
    f.drawInto(glowing, &m);
    // A glow fades outwards, so the threshold is set much lower than for the text.
    const InkBox glowBox = ink(glowing, 8);
    EXPECT_LT(glowBox.left, textBox.left - 1);
    EXPECT_GT(glowBox.right, textBox.right + 1);
    // Three pixels left of the letter the glow is only partly opaque. The mask drops alpha and
    // blue and asks for no red and full green, so the colour must not darken as the glow fades.
    EXPECT_EQ(glowing.getPixel32(textBox.left - 3, (textBox.top + textBox.bottom) / 2) & 0x00FFFF00, 0x0000FF00u);
}

TEST(NativeTextFieldTest, DrawsCjkTextWithAnInstalledFont) {
    TextField f;
    f.setDefaultTextFormat(TextFormat("Verdana", 24, 0xFFFFFF));
    f.setWidth(100);
    f.setHeight(40);
    f.setText("\xE9\x87\x8D\xE6\x92\xAD");  // two ideographs
    // Two full-width characters at size 24 take about 48 pixels. The family asked for is not the
    // one that supplies them, so width and ink together show that another font stepped in.
    EXPECT_GT(f.textWidth(), 40);
    BitmapData b(100, 40, true, 0);
    f.drawInto(b, nullptr);
    EXPECT_GT(ink(b).count, 60);
}

TEST(NativeTextFieldTest, OpaqueBitmapKeepsFullAlpha) {
    TextField f;
    f.setDefaultTextFormat(sans(20, 0xFFFFFF));
    f.setText("W");
    BitmapData b(40, 40, false, 0xFF000000);
    f.drawInto(b, nullptr);
    // Smoothed edges are partly transparent while they are drawn; on a bitmap without transparency
    // they have to be blended into the colour and leave alpha at 0xFF in each pixel.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(b.getPixel32(x, y) >> 24, 0xFFu);
    EXPECT_GT(ink(b).count, 0);
}

}  // namespace

// --- per-range formats, links, character boundaries, auto size, background, leading -------------

namespace {

// One run as the field writes it back, in DejaVu Sans 12.
std::string run(const std::string& text, const char* colour = "#000000", const std::string& inner = "") {
    // When inner is given it takes the place of the text inside the FONT element, which is how
    // bold and link tags are expected. Nothing is escaped here, so a caller has to pass entities
    // already written out.
    return std::string("<FONT FACE=\"DejaVu Sans\" SIZE=\"12\" COLOR=\"") + colour +
           "\" LETTERSPACING=\"0\" KERNING=\"0\">" + (inner.empty() ? text : inner) + "</FONT>";
}
std::string para(const std::string& runs, const char* align = "LEFT") {
    return std::string("<P ALIGN=\"") + align + "\">" + runs + "</P>";
}

// The range is half open, and its indices count UTF-16 units with each paragraph break as one. The
// members are the bits of the format that may be changed.
struct RangeCase {
    const char* name;
    const char* text;  // plain; "\r" breaks paragraphs
    int begin;
    int end;
    unsigned members;
    const char* expected;  // built below from the run/para helpers, "|" between paragraphs
};

// Differs from the default of the range tests in family, size, colour and alignment. A member that
// was not asked for but applied all the same would therefore show in the markup.
TextFormat redRight() {
    TextFormat f("DejaVu Serif", 30, 0xFF0000);
    f.align = "right";
    return f;
}

}  // namespace

class NativeTextFieldRange : public testing::TestWithParam<RangeCase> {};

TEST_P(NativeTextFieldRange, FormatsOnlyTheRangeAndMembersAsked) {
    const RangeCase& c = GetParam();
    TextField f;
    f.setDefaultTextFormat(TextFormat("DejaVu Sans", 12, 0));
    f.setText(c.text);
    f.setTextFormat(redRight(), c.begin, c.end, c.members);
    std::string expected;
    const std::string spec = c.expected;
    for (std::size_t start = 0;;) {
        const std::size_t bar = spec.find('|', start);
        const std::string p = spec.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // A paragraph: an optional "R:" (right-aligned), then runs split by "/", a red run marked "*".
        std::string runs;
        const bool right = p.rfind("R:", 0) == 0;
        const std::string body = right ? p.substr(2) : p;
        for (std::size_t s = 0;;) {
            const std::size_t slash = body.find('/', s);
            const std::string r = body.substr(s, slash == std::string::npos ? std::string::npos : slash - s);
            // An empty piece adds no run, so a paragraph without text yields an empty P element.
            if (!r.empty()) runs += r[0] == '*' ? run(r.substr(1), "#FF0000") : run(r);
            if (slash == std::string::npos) break;
            s = slash + 1;
        }
        expected += para(runs, right ? "RIGHT" : "LEFT");
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    EXPECT_EQ(f.htmlText(), expected);
}

constexpr unsigned kColour = TextFormat::COLOR, kAlign = TextFormat::ALIGN;

// An end of -1 takes the one character at begin, so (2, -1) is the "c" of "abcd"; both at -1 take
// the whole text. In "ab\rcd" the break is index 2, so 1 to 4 covers b, the break and c. Alignment
// belongs to the paragraph: touching one character, or the break alone, changes it all. The emoji
// fills the indices 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeTextFieldRange,
    testing::Values(RangeCase{"MiddleCharacters", "abcd", 1, 3, kColour, "a/*bc/d"},
                    RangeCase{"EndMinusOneIsOneCharacter", "abcd", 2, -1, kColour, "ab/*c/d"},
                    RangeCase{"WholeText", "abcd", -1, -1, kColour, "*abcd"},
                    RangeCase{"EmptyRangeChangesNoCharacter", "abcd", 2, 2, kColour, "abcd"},
                    RangeCase{"AcrossAParagraphBreak", "ab\rcd", 1, 4, kColour, "a/*b|*c/d"},
                    RangeCase{"AlignmentGoesToEveryTouchedParagraph", "ab\rcd\ref", 4, 5, kColour | kAlign,
                              "ab|R:c/*d|ef"},
                    RangeCase{"TheBreakItselfTouchesItsParagraph", "ab\rcd", 2, 3, kAlign, "R:ab|cd"},
                    RangeCase{"OutsideTheBasicPlaneCountsTwo", "a\xF0\x9F\x98\x80" "b", 1, 3, kColour,
                              "a/*\xF0\x9F\x98\x80/b"}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(NativeTextFieldTest, RangeFormatsKeepOtherMembersMergeEqualRunsAndRefuseBadIndices) {
    TextField f;
    f.setDefaultTextFormat(TextFormat("DejaVu Sans", 12, 0));
    f.setHtmlText("a<b>b</b>c");
    f.setTextFormat(redRight(), -1, -1, TextFormat::COLOR);  // the bold run stays bold
    EXPECT_EQ(f.htmlText(), para(run("a", "#FF0000") + run("b", "#FF0000", "<B>b</B>") + run("c", "#FF0000")));
    TextFormat black("DejaVu Sans", 12, 0);
    black.bold = true;
    // Without a member mask the whole format is applied. The three runs differed in bold alone, so
    // they are now equal and must merge.
    f.setTextFormat(black, 0, 3);
    EXPECT_EQ(f.htmlText(), para(run("abc", "#000000", "<B>abc</B>")));  // one run again

    // The text has three characters. The pairs are an end past it, a begin past it, a negative
    // begin that is not the -1 for the whole, and an end before the begin.
    for (const auto& [begin, end] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{-2, 1}, std::pair{2, 1}}) {
        try {
            f.setTextFormat(redRight(), begin, end);
            ADD_FAILURE() << begin << ", " << end;
        } catch (const platform::errors::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
    }
    // A refused call leaves the text as it was, with no part of the range already changed.
    EXPECT_EQ(f.htmlText(), para(run("abc", "#000000", "<B>abc</B>")));
    TextField empty;
    empty.setTextFormat(redRight());  // the whole of an empty text is no error
    EXPECT_EQ(empty.text(), "");
}

TEST(NativeTextFieldTest, LinksReadBackAsAnchorsAroundTheirTextAlone) {
    TextField f;
    f.setDefaultTextFormat(TextFormat("DejaVu Sans", 12, 0));
    // The entity in the address is decoded when read and encoded again when written. The anchor
    // comes back inside the B element, directly around its text, whatever the nesting was in the
    // input.
    f.setHtmlText("go <a href=\"event:a&amp;b\" target=\"_blank\"><b>here</b></a> now");
    EXPECT_EQ(f.text(), "go here now");
    EXPECT_EQ(f.htmlText(),
              para(run("go ") +
                   run("here", "#000000", "<B><A HREF=\"event:a&amp;b\" TARGET=\"_blank\">here</A></B>") + run(" now")));
    // The read-back reads in again unchanged, and a range can be made a link.
    f.setHtmlText(f.htmlText());
    TextFormat link("DejaVu Sans", 12, 0);
    link.url = "http://x/?q=<1>";
    f.setTextFormat(link, 0, 2, TextFormat::URL);
    const std::string html = f.htmlText();
    // The expected position is the length of the opening P tag, so the new link must be the very
    // first run. It covers "go" without the blank behind it, because the range ends at 2.
    EXPECT_EQ(html.find(run("go", "#000000", "<A HREF=\"http://x/?q=&lt;1&gt;\" TARGET=\"\">go</A>")), std::string("<P ALIGN=\"LEFT\">").size()) << html;
    // The text now holds runs with different addresses, and the format asked for without a range
    // reports that of the beginning.
    EXPECT_EQ(f.getTextFormat().url, "http://x/?q=<1>");
}

TEST(NativeTextFieldTest, CharacterBoundariesFollowTheLayout) {
    TextField f;
    f.setDefaultTextFormat(sans(20));
    f.setWidth(300);
    f.setHeight(200);
    f.setText("AB\rC");
    // In "AB\rC" index 2 is the break, so C is 3. It is checked to start at the left gutter again,
    // one line height further down.
    const auto a = f.getCharBoundaries(0), b = f.getCharBoundaries(1), c = f.getCharBoundaries(3);
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(a->x, 2);
    EXPECT_DOUBLE_EQ(a->y, 2);
    EXPECT_GT(a->width, 8);
    EXPECT_NEAR(b->x, a->x + a->width, 0.01);
    EXPECT_DOUBLE_EQ(b->y, 2);
    EXPECT_NEAR(a->width + b->width, f.textWidth(), 0.5 + c->width);
    EXPECT_DOUBLE_EQ(c->x, 2);
    EXPECT_NEAR(c->y, 2 + a->height, 0.01);
    EXPECT_GT(a->height, 20);
    // Before the text, the break itself, the index equal to the length, and far beyond: none of
    // these has a box, and the result is empty instead of an error.
    for (const int none : {-1, 2, 4, 100}) EXPECT_FALSE(f.getCharBoundaries(none)) << none;

    // Leading moves the next paragraph down; right alignment moves the character right.
    TextFormat spaced = sans(20);
    spaced.leading = 10;
    spaced.align = "right";
    f.setTextFormat(spaced);
    const auto c2 = f.getCharBoundaries(3);
    ASSERT_TRUE(c2);
    EXPECT_NEAR(c2->y, c->y + 10, 0.01);
    // The right edge of the character meets the gutter on the right side of the 300 pixel box.
    EXPECT_NEAR(c2->x + c2->width, 300 - 2, 0.5);

    // A family that is not embedded is laid out in the default family: it keeps its boundaries.
    f.setEmbedFonts(true);
    EXPECT_TRUE(f.getCharBoundaries(0));
}

TEST(NativeTextFieldTest, LeadingAddsBelowEachLineButTheLastAndReadsBack) {
    TextField f;
    f.setDefaultTextFormat(sans(20));
    f.setText("one\rtwo\rthree");
    const double plain = f.textHeight();
    TextFormat spaced = sans(20);
    spaced.leading = 3;
    f.setTextFormat(spaced, -1, -1, TextFormat::LEADING);
    // Three lines have two gaps between them, and 2 times 3 is 6. Nothing is added below the last
    // line.
    EXPECT_NEAR(f.textHeight(), plain + 6, 0.01);
    const std::string html = f.htmlText();
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // markup begins with these tags.
    EXPECT_EQ(html.rfind("<TEXTFORMAT LEADING=\"3\"><P ALIGN=\"LEFT\">", 0), 0u) << html;
    f.setHtmlText(html);
    EXPECT_NEAR(f.textHeight(), plain + 6, 0.01);
    // Lines wrapped inside one paragraph are spaced too.
    TextField wrapped;
    wrapped.setDefaultTextFormat(sans(20));
    wrapped.setWordWrap(true);
    wrapped.setWidth(60);
    wrapped.setText("aaa bbb ccc");
    const int lines = wrapped.numLines();
    ASSERT_GE(lines, 2);
    const double tight = wrapped.textHeight();
    // The range holds a single character, yet all the lines wrapped from its paragraph move apart:
    // leading counts for the paragraph as a whole.
    wrapped.setTextFormat(spaced, 0, 1, TextFormat::LEADING);
    EXPECT_NEAR(wrapped.textHeight(), tight + 3 * (lines - 1), 0.01);
}

// xShift is the share of the lost width that is added to x. Shrinking from 300 to 100 at x 50
// would leave x at 50 for left, and move it to 150 for center and to 250 for right.
struct AutoSizeCase {
    const char* name;
    const char* autoSize;
    bool wordWrap;
    double xShift;  // of the width change
};

class NativeTextFieldAutoSize : public testing::TestWithParam<AutoSizeCase> {};

TEST_P(NativeTextFieldAutoSize, FitsTheBoxToTheTextAndKeepsItsAnchor) {
    const AutoSizeCase& c = GetParam();
    TextField f;
    f.setDefaultTextFormat(sans(20));
    f.setX(50);
    f.setWidth(300);
    f.setHeight(10);
    f.setWordWrap(c.wordWrap);
    f.setText("Some words");
    // Set after the text, so the box must be fitted at once to what is already there. It was 300
    // wide and 10 high before, too wide and too low for this text.
    f.setAutoSize(c.autoSize);
    const double textWidth = f.textWidth();
    EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 4);
    if (c.wordWrap) {
        EXPECT_DOUBLE_EQ(f.width(), 300);
        EXPECT_DOUBLE_EQ(f.x(), 50);
    } else {
        // The box is the text with the gutter of 2 on both sides. With word wrap, in the branch
        // above, the width belongs to the caller and only the height follows the text.
        EXPECT_DOUBLE_EQ(f.width(), textWidth + 4);
        EXPECT_NEAR(f.x(), 50 + c.xShift * (300 - (textWidth + 4)), 1e-9);
    }
    f.setText("");  // an empty text keeps the gutter
    EXPECT_DOUBLE_EQ(f.height(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, NativeTextFieldAutoSize,
                         testing::Values(AutoSizeCase{"Left", "left", false, 0},
                                         AutoSizeCase{"Center", "center", false, 0.5},
                                         AutoSizeCase{"Right", "right", false, 1},
                                         AutoSizeCase{"WrappedKeepsItsWidth", "left", true, 0}),
                         [](const testing::TestParamInfo<AutoSizeCase>& info) { return std::string(info.param.name); });

// A text laid out in the width from and then drawn in the width to. The pairs cover lines that
// stay as they are, that start to wrap and that stop wrapping.
struct ResizeCase {
    const char* name;
    const char* text;
    const char* align;
    bool wordWrap;
    double from;  // the width the text is laid out in first
    double to;
};

class NativeTextFieldResize : public testing::TestWithParam<ResizeCase> {};

// A field laid out (measured) in one width and then given another draws what a field given that
// width from the start draws: whether the layout could be kept or had to be made again.
TEST_P(NativeTextFieldResize, DrawsAsAFieldLaidOutInTheNewWidth) {
    const ResizeCase& c = GetParam();
    auto draw = [&](bool measuredFirst) {
        TextField f;
        TextFormat format = sans(20);
        format.align = c.align;
        f.setDefaultTextFormat(format);
        f.setWordWrap(c.wordWrap);
        f.setHeight(120);
        f.setWidth(measuredFirst ? c.from : c.to);
        f.setText(c.text);
        if (measuredFirst) {
            // Asking for the width forces the layout in the old box. Without it the first layout
            // might be made in the new width already, and both drawings would take the same path.
            EXPECT_GT(f.textWidth(), 0);
            f.setWidth(c.to);
        }
        BitmapData b(400, 120, true, 0);
        f.drawInto(b, nullptr);
        // Copies the pixels out, because the bitmap ends with this call. The count is that of its
        // 400 by 120 pixels.
        return std::pair{std::vector<std::uint32_t>(b.data(), b.data() + 400 * 120), f.numLines()};
    };
    const auto [fresh, freshLines] = draw(false);
    const auto [resized, resizedLines] = draw(true);
    EXPECT_EQ(resizedLines, freshLines);
    EXPECT_TRUE(resized == fresh);
    // Two blank pictures would be equal too, so at least one pixel has to be drawn.
    EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(), [](std::uint32_t p) { return p != 0; }));
}

// Centred and right-aligned lines must move with the box even where their breaks stay the same, so
// a layout kept from the old width would show at once. The Hebrew text is in the table because it
// runs from the right although its format says left.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeTextFieldResize,
    testing::Values(ResizeCase{"LeftStillInOneLine", "Some words", "left", true, 400, 130},
                    ResizeCase{"LeftUnwrappedNarrower", "Some words", "left", false, 400, 60},
                    ResizeCase{"LeftNowWrapped", "aaa bbb ccc", "left", true, 400, 60},
                    ResizeCase{"LeftNoLongerWrapped", "aaa bbb ccc", "left", true, 60, 400},
                    ResizeCase{"TwoParagraphs", "ab\rcd efg", "left", true, 400, 90},
                    ResizeCase{"Centred", "Some words", "center", true, 400, 200},
                    ResizeCase{"RightUnwrapped", "Some words", "right", false, 400, 200},
                    ResizeCase{"RightToLeftText", "\u05e9\u05dc\u05d5\u05dd", "left", true, 400, 200}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(NativeTextFieldTest, AnUnknownAutoSizeIsRefusedAndNoneKeepsTheBox) {
    TextField f;
    f.setText("x");
    EXPECT_THROW(f.setAutoSize("middle"), platform::errors::ArgumentError);
    // The refused value must not be stored in part: the setting still reads "none", and the box
    // keeps the 100 by 100 it had from the start.
    EXPECT_EQ(f.autoSize(), "none");
    EXPECT_DOUBLE_EQ(f.width(), 100);
    EXPECT_DOUBLE_EQ(f.height(), 100);
}

TEST(NativeTextFieldTest, TheBackgroundFillsTheBoxUnderTheText) {
    TextField f;
    f.setDefaultTextFormat(sans(12, 0xFFFFFF));
    f.setWidth(30);
    f.setHeight(20);
    f.setBackground(true);
    f.setBackgroundColor(0x12440000);  // only 0xRRGGBB counts
    EXPECT_EQ(f.backgroundColor(), 0x440000u);
    BitmapData b(40, 30, true, 0);
    f.drawInto(b, nullptr);  // no text: the box alone
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF440000u);
    // For a box of 30 by 20 the last filled pixel is (29, 19). The two checks below step one pixel
    // out of it, to the right and down.
    EXPECT_EQ(b.getPixel32(29, 19), 0xFF440000u);
    EXPECT_EQ(b.getPixel32(30, 19), 0u);
    EXPECT_EQ(b.getPixel32(29, 20), 0u);
    f.setText("W");
    f.drawInto(b, nullptr);
    EXPECT_TRUE(ink(b, 0).any());
    int light = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) light += ((b.getPixel32(x, y) >> 8) & 0xFF) > 0x80;
    EXPECT_GT(light, 5);
}

TEST(NativeTextFieldTest, TheBorderIsOnePixelJustInsideTheBox) {
    TextField f;
    f.setWidth(30);
    f.setHeight(20);
    f.setBorder(true);
    f.setBorderColor(0xFF00FF00);  // only 0xRRGGBB counts
    EXPECT_EQ(f.borderColor(), 0x00FF00u);
    BitmapData b(40, 30, true, 0);
    f.drawInto(b, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 0}, {0, 19}, {29, 19}, {15, 0}, {0, 10}})
        EXPECT_EQ(b.getPixel32(x, y), 0xFF00FF00u) << x << "," << y;
    // The first pixel inside the corner is already empty, which fixes the thickness at one. The
    // last two checks lie just outside the box, where a border drawn around it would show.
    EXPECT_EQ(b.getPixel32(1, 1), 0u);
    EXPECT_EQ(b.getPixel32(15, 10), 0u);
    EXPECT_EQ(b.getPixel32(30, 10), 0u);
    EXPECT_EQ(b.getPixel32(15, 20), 0u);
}

struct CondenseCase {
    const char* name;
    const char* html;
    bool condense;
    const char* plain;
};

class NativeTextFieldCondenseWhite : public testing::TestWithParam<CondenseCase> {};

TEST_P(NativeTextFieldCondenseWhite, CollapsesWhiteSpaceInHtmlOnly) {
    TextField f;
    f.setDefaultTextFormat(sans());
    f.setCondenseWhite(GetParam().condense);
    f.setHtmlText(GetParam().html);
    EXPECT_EQ(f.text(), GetParam().plain);
}

// White space at the start of a paragraph goes, also after a <br>, while the blank in front of the
// break stays: "a <br> b" gives "a \rb". A run of blanks may be split by a tag and still counts as
// one. Without condensing, a newline in the markup is a paragraph break.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeTextFieldCondenseWhite,
    testing::Values(CondenseCase{"LineBreaksBreakWithout", "a\nb", false, "a\rb"},
                    CondenseCase{"RunsBecomeOneSpace", "a  \n\t b", true, "a b"},
                    CondenseCase{"NoSpaceBeginsAParagraph", "<p>\n  Hello\n  world</p><p> x</p>", true, "Hello world\rx"},
                    CondenseCase{"AcrossTags", "a <b> b</b>", true, "a b"},
                    CondenseCase{"BreakTagsStillBreak", "a <br> b", true, "a \rb"},
                    CondenseCase{"EntitiesStay", "a&lt; &gt;b", true, "a< >b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativeTextFieldTest, CondenseWhiteAppliesToTheHtmlLastSetButNotToPlainText) {
    TextField f;
    f.setHtmlText("a   b");
    EXPECT_EQ(f.text(), "a   b");
    f.setCondenseWhite(true);
    EXPECT_EQ(f.text(), "a b");
    f.setCondenseWhite(false);
    // The three blanks can come back only if the field kept the markup it was given and reads it
    // again when the setting changes.
    EXPECT_EQ(f.text(), "a   b");
    f.setCondenseWhite(true);
    // Plain text replaces the markup, so there is nothing left to condense and the blanks stay
    // although the setting is on.
    f.setText("c   d");
    EXPECT_EQ(f.text(), "c   d");
}

TEST(NativeTextFieldTest, RenderingSettingsAreCheckedAndReachTheRasteriserButNotTheLayout) {
    TextField f;
    EXPECT_EQ(f.antiAliasType(), "normal");
    EXPECT_EQ(f.gridFitType(), "pixel");
    EXPECT_THROW(f.setAntiAliasType("smooth"), platform::errors::ArgumentError);
    EXPECT_THROW(f.setGridFitType("grid"), platform::errors::ArgumentError);
    EXPECT_EQ(f.antiAliasType(), "normal");
    EXPECT_EQ(f.gridFitType(), "pixel");

    // The tuning numbers are kept within their ranges.
    f.setSharpness(500);
    EXPECT_EQ(f.sharpness(), 400);
    f.setSharpness(std::nan(""));
    // Not a number cannot be clamped by comparison, as comparing it is false both ways; it becomes
    // 0 here.
    EXPECT_EQ(f.sharpness(), 0);
    f.setThickness(-300);
    EXPECT_EQ(f.thickness(), -200);
    // The revision tells whoever draws the field that its picture is out of date. A setting that
    // changes the pixels without moving it would leave the old picture in use.
    const auto before = f.contentRevision();
    f.setThickness(12);
    EXPECT_NE(f.contentRevision(), before);  // the native list draws it again

    // Draws the same word with two rendering settings and hands back the picture, and through the
    // pointer the width of the layout.
    auto draw = [](const std::string& antiAlias, const std::string& gridFit, double* width) {
        TextField t;
        t.setDefaultTextFormat(sans(13, 0xFFFFFF));
        t.setAntiAliasType(antiAlias);
        t.setGridFitType(gridFit);
        t.setWidth(120);
        t.setHeight(30);
        t.setText("Hamburgefonstiv");
        *width = t.textWidth();
        auto b = std::make_shared<BitmapData>(120, 30, true, 0);
        t.drawInto(*b, nullptr);
        return b;
    };
    auto same = [](const BitmapData& a, const BitmapData& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
        return true;
    };
    double wNormal = 0, wNone = 0, wPixel = 0, wNormalPixel = 0;
    const auto normal = draw("normal", "none", &wNormal);
    const auto normalPixel = draw("normal", "pixel", &wNormalPixel);
    const auto none = draw("advanced", "none", &wNone);
    const auto pixel = draw("advanced", "pixel", &wPixel);
    EXPECT_TRUE(same(*normal, *normalPixel));  // grid fitting belongs to "advanced"
    EXPECT_TRUE(same(*normal, *none));
    // Of the four combinations only "advanced" with "pixel" gives other pixels. Were this picture
    // equal too, the settings would not have reached the rasteriser.
    EXPECT_FALSE(same(*none, *pixel));
    // The widths are compared exactly: fitting to the grid may change the look of the glyphs but
    // not their advance, or lines would break differently with the setting.
    EXPECT_EQ(wNormal, wPixel);
    EXPECT_EQ(wNone, wPixel);
    EXPECT_EQ(wNormalPixel, wPixel);
}

TEST(NativeTextFieldTest, AnEmptyFieldHasTheLineZeroOfItsDefaultFormat) {
    TextField empty;
    empty.setDefaultTextFormat(sans(30));
    TextField one;
    one.setDefaultTextFormat(sans(30));
    one.setText("x");
    // The letter in the second field must not matter: the metrics of a line come from its format,
    // so an empty field can give a caret the same height before the first character is typed.
    const auto e = empty.getLineMetrics(0), o = one.getLineMetrics(0);
    EXPECT_GT(e.ascent, 20);
    EXPECT_DOUBLE_EQ(e.ascent, o.ascent);
    EXPECT_DOUBLE_EQ(e.height, o.height);
    EXPECT_THROW(empty.getLineMetrics(1), platform::errors::RangeError);
}
