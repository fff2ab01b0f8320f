// The native field's style sheet: rules by tag, class and link, parsed from CSS or set as objects,
// applied to HTML text; values it cannot read leave the format alone.
#include "platform/text/StyleSheet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/StyledText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

using platform::Value;
using platform::text::StyledText;
using platform::text::StyleSheet;
using platform::text::TextFormat;

namespace {

// Exercises style sheets at three levels: rules stored and read back by name, one style turned
// into a TextFormat by transform, and a whole sheet applied to HTML through StyledText::fromHtml
// or a TextField. This format is the common starting point, so an expectation states only what a
// rule changes, and text that no rule reaches must come out equal to it. In the table of cases a
// marker letter picks the run whose format is compared.
TextFormat base() { return TextFormat("DejaVu Sans", 20, 0x000000); }

// The format of the run that holds the first occurrence of `marker` (a character of its own).
TextFormat formatOf(const StyledText& text, char marker, std::string* align = nullptr) {
    for (const auto& p : text.paragraphs)
        for (const auto& r : p.runs)
            if (r.text.find(marker) != std::string::npos) {
                // Alignment is taken from the paragraph, not the run, hence the separate output.
                // It stays untouched when the marker is not found.
                if (align) *align = p.align;
                return r.format;
            }
    // Records a failure without stopping the test, so the caller goes on with a default format and
    // may report further mismatches.
    ADD_FAILURE() << "no run holds " << marker;
    return {};
}

struct SheetCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters and
    // digits.
    const char* name;
    const char* css;
    const char* html;
    char marker;
    TextFormat expected;  // from base()
    // Compared with the alignment of the paragraph, not with the one in `expected`.
    const char* align;
};

// Takes a plain function pointer, which a lambda converts to only if it captures nothing. The
// change is made to a fresh copy, so cases cannot affect each other.
TextFormat with(void (*change)(TextFormat&)) {
    TextFormat f = base();
    change(f);
    return f;
}

class StyleSheetRules : public testing::TestWithParam<SheetCase> {};

TEST_P(StyleSheetRules, FormatTheElementsTheyName) {
    StyleSheet sheet;
    sheet.parseCSS(GetParam().css);
    // The sheet is handed over by address and has to live through this call.
    const StyledText text = StyledText::fromHtml(GetParam().html, base(), {&sheet, false});
    std::string align;
    const TextFormat got = formatOf(text, GetParam().marker, &align);
    TextFormat want = GetParam().expected;
    EXPECT_EQ(got.font, want.font);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.bold, want.bold);
    EXPECT_EQ(got.italic, want.italic);
    EXPECT_EQ(got.underline, want.underline);
    // One side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(align, GetParam().align);
}

// Cases that share CSS and HTML look at different markers: SpanClassSize finds A at size 30 inside
// the span, SpanClassOnlyInside finds Z back at 20 after it. In the nested spans the first closing
// tag must end the inner, unstyled span, so A is still red and only Z is black. In the last case
// no closing tag ends the styled paragraph; the next p does, and A is plain again. FamilyList
// loses its quotes and the space after the comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleSheetRules,
    testing::Values(
        SheetCase{"TagRule", "p { color: #ff0000 }", "<p>A</p>", 'A', with([](TextFormat& f) { f.color = 0xFF0000; }),
                  "left"},
        SheetCase{"ClassOverTag", "p{color:#FF0000} .b{color:#00ff00; font-weight:bold}", "<p class=\"b\">A</p>", 'A',
                  with([](TextFormat& f) {
                      // Both rules set a color, and the class wins over the tag's 0xFF0000.
                      f.color = 0x00FF00;
                      f.bold = true;
                  }),
                  "left"},
        SheetCase{"SpanClassOnlyInside", ".big{font-size:30px}", "X<span class='big'>A</span>Z", 'Z', base(), "left"},
        SheetCase{"SpanClassSize", ".big{font-size:30px}", "X<span class='big'>A</span>Z", 'A',
                  with([](TextFormat& f) { f.size = 30; }), "left"},
        SheetCase{"OwnTag", "heading { font-style: italic; text-decoration: underline }", "<heading>A</heading>B", 'A',
                  with([](TextFormat& f) {
                      // The tag is not one that HTML defines; having a rule is enough for its text
                      // to be styled.
                      f.italic = true;
                      f.underline = true;
                  }),
                  "left"},
        SheetCase{"LinkThenLinkState", "a{color:#0000ff} a:link{text-decoration:underline}",
                  "<a href=\"event:x\">A</a>", 'A', with([](TextFormat& f) {
                      // The color comes from the rule for a and the underline from a:link, which
                      // adds to the first rule and does not replace it.
                      f.color = 0x0000FF;
                      f.underline = true;
                  }),
                  "left"},
        SheetCase{"Alignment", "p{text-align:center}", "<p>A</p>", 'A', with([](TextFormat& f) { f.align = "center"; }),
                  "center"},
        SheetCase{"SheetOverAlignAttribute", "p{text-align:right}", "<p align=\"left\">A</p>", 'A',
                  with([](TextFormat& f) { f.align = "right"; }), "right"},
        SheetCase{"FamilyList", "p{font-family: \"DejaVu Serif\", serif}", "<p>A</p>", 'A',
                  with([](TextFormat& f) { f.font = "DejaVu Serif,serif"; }), "left"},
        SheetCase{"NormalUndoesBold", ".n{font-weight:normal}", "<b>X<span class=\"n\">A</span></b>", 'A', base(),
                  "left"},
        SheetCase{"UnreadableValuesIgnored", "p{color:red; font-size:big; font-weight:900; text-align:middle}",
                  "<p>A</p>", 'A', base(), "left"},
        SheetCase{"UnstyledInnerSpanClosesItself", ".r{color:#ff0000}", "<span class=\"r\"><span>X</span>A</span>Z",
                  'A', with([](TextFormat& f) { f.color = 0xFF0000; }), "left"},
        SheetCase{"OuterSpanClosed", ".r{color:#ff0000}", "<span class=\"r\"><span>X</span>A</span>Z", 'Z', base(),
                  "left"},
        SheetCase{"StyledParagraphEndsAtNextParagraph", "p.x{} .r{color:#ff0000}", "<p class=\"r\">X<p>A", 'A', base(),
                  "left"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StyleSheetTest, StylesAreCopiesUnderLowerCaseNames) {
    StyleSheet sheet;
    Value style = Value::newObject({{"color", "#112233"}});
    sheet.setStyle("Heading", style);
    style.set("color", "#445566");  // the sheet keeps its own copy
    // Set as "Heading" and asked for as "HEADING": names are matched without regard to case.
    EXPECT_EQ(sheet.getStyle("HEADING").get("color").toString(), "#112233");
    // What getStyle returns is a copy too, so setting a property on it must not reach the sheet.
    Value read = sheet.getStyle("heading");
    read.set("fontSize", 40);
    EXPECT_TRUE(sheet.getStyle("heading").get("fontSize").isUndefined());

    // A style without properties still counts as a rule and is listed by name.
    sheet.setStyle(".a", Value::newObject());
    EXPECT_EQ(sheet.styleNames(), (std::vector<std::string>{"heading", ".a"}));
    // A null style removes the rule; a lookup then gives undefined, the same as for a name that
    // was never set.
    sheet.setStyle("heading", Value::null());
    EXPECT_TRUE(sheet.getStyle("heading").isUndefined());
    EXPECT_EQ(sheet.styleNames(), (std::vector<std::string>{".a"}));
    sheet.clear();
    EXPECT_TRUE(sheet.styleNames().empty());
}

TEST(StyleSheetTest, CssTakesCommentsSelectorListsAndStopsAtBrokenText) {
    StyleSheet sheet;
    // Both names in the selector list get the whole block, in spite of the comment in its middle.
    // The last rule has no closing brace, so it is dropped while the rules before it stay.
    sheet.parseCSS("/* titles */ h1, .Title { font-size: 24px; /* big */ color: #abc }\n"
                   "p { text-decoration: underline }\n"
                   "p { color: #010203 }\n"
                   "broken { color: #ffffff\n");
    // Property names change from font-size to fontSize, but the value remains the text "24px"
    // until transform reads it.
    EXPECT_EQ(sheet.getStyle("h1").get("fontSize").toString(), "24px");
    EXPECT_EQ(sheet.getStyle(".title").get("color").toString(), "#abc");
    // A second rule for a name adds to its properties.
    EXPECT_EQ(sheet.getStyle("p").get("textDecoration").toString(), "underline");
    EXPECT_EQ(sheet.getStyle("p").get("color").toString(), "#010203");
    EXPECT_TRUE(sheet.getStyle("broken").isUndefined());

    // Here the text becomes numbers: "24px" gives 24, and the short color #abc has each digit
    // doubled to 0xAABBCC.
    const TextFormat f = StyleSheet::transform(sheet.getStyle(".title"), base());
    EXPECT_EQ(f.size, 24);
    EXPECT_EQ(f.color, 0xAABBCCu);
    // Numbers are read as they are.
    const TextFormat g = StyleSheet::transform(Value::newObject({{"fontSize", 13}, {"color", 0x123456}}), base());
    EXPECT_EQ(g.size, 13);
    EXPECT_EQ(g.color, 0x123456u);
}

TEST(StyleSheetTest, AFieldAppliesItsSheetToTheHtmlLastSet) {
    platform::text::TextField field;
    field.setDefaultTextFormat(base());
    field.setHtmlText("<p class=\"warn\">A</p>");
    // Without a sheet the class attribute has no effect, and the text keeps the black of the
    // default format.
    EXPECT_EQ(field.getTextFormat().color, 0u);

    auto sheet = std::make_shared<StyleSheet>();
    sheet->parseCSS(".warn { color: #ff0000; font-weight: bold }");
    // The HTML was set before the sheet, so the field must keep its source and style it again now.
    field.setStyleSheet(sheet);
    EXPECT_EQ(field.getTextFormat().color, 0xFF0000u);
    EXPECT_TRUE(field.getTextFormat().bold);

    // Plain text set afterwards is not styled again.
    field.setText("A");
    // Taking the sheet off first makes the next call a real change of sheet, which would style the
    // old HTML again if the field still held it.
    field.setStyleSheet(nullptr);
    field.setStyleSheet(sheet);
    // Red here would mean that the earlier markup had outlived setText.
    EXPECT_EQ(field.getTextFormat().color, 0u);
}

}  // namespace
