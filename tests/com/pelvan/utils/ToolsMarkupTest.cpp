#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/errors/TypeError.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::global::MainConfig;
using com::pelvan::utils::HtmlTextFormat;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

using MarkupTest = ToolsFixture;

// The outer tag of the default palette at size 20 around a body.
std::string outer(const std::string& body, const std::string& colour = "#ffffff", int size = 20) {
    return "<font color=\"" + colour + "\" size=\"" + std::to_string(size) + "\" face=\"F\">" + body + "</font>";
}

const std::string kYellowOpen = "<FONT COLOR=\"#ffcc66\" face=\"F\">";
const std::string kYellowBoldOpen = "<FONT COLOR=\"#ffcc66\" face=\"F\"><b>";

TEST_F(MarkupTest, FormatLineXTurnsMarkersIntoFontTags) {
    EXPECT_EQ(Tools::formatLineX("ab(c)"), outer("ab" + kYellowOpen + "c</FONT>"));
    EXPECT_EQ(Tools::formatLineX("[x]{y}"),
              outer(kYellowBoldOpen + "x</b></FONT>" + kYellowBoldOpen + "y</b></FONT>"));
    // Bold wraps the whole text; hAlign changes nothing.
    EXPECT_EQ(Tools::formatLineX("a", nullptr, 21, 20, true, "right"),
              "<font color=\"#ffffff\" size=\"20\" face=\"F\"><b>a</b></font>");
    EXPECT_EQ(Tools::formatLineX(""), "");
    // Unbalanced markers are replaced one by one.
    EXPECT_EQ(Tools::formatLineX("a)"), outer("a</FONT>"));
}

// Outside text in a marked text: escapeMarkedText keeps its brackets and its markup characters as
// entities, which the line breaker counts as the characters they stand for.
TEST_F(MarkupTest, EscapeMarkedTextKeepsBracketsAndMarkupAsCharacters) {
    EXPECT_EQ(Tools::escapeMarkedText("(a)<b>&[c]{d}'\""),
              "&#40;a&#41;&lt;b&gt;&amp;&#91;c&#93;&#123;d&#125;&#39;&quot;");
    EXPECT_EQ(Tools::escapeMarkedText("plain"), "plain");
    EXPECT_EQ(Tools::formatLineX(Tools::escapeMarkedText("(x)")), outer("&#40;x&#41;"));
    // Three characters of one unit each: a line of 1 holds two of them.
    EXPECT_EQ(Tools::formatLineX(Tools::escapeMarkedText("(x)"), nullptr, 1), outer("&#40;x\n&#41;"));
}

TEST_F(MarkupTest, FormatLineXBreaksByDisplayWidthInCharacterMode) {
    const struct { const char* text; int lineMax; const char* body; } cases[] = {
        {"abcdef", 2, "abcd\nef"},
        // Full-width characters count 1: the third goes on a new line.
        {"\u4e00\u4e8c\u4e09", 2, "\u4e00\u4e8c\n\u4e09"},
        // A newline restarts the count; one that arrives on a full line gives an empty line.
        {"ab\ncdef", 2, "ab\ncdef"},
        {"abcd\nx", 2, "abcd\n\nx"},
        // Markers of active pairs count nothing: (ab) is 1 wide.
        {"(ab)cd", 2, "(ab)cd"},
        // A lineMax below 1 is 21.
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", 0, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop\nq"},
    };
    for (const auto& c : cases) {
        std::string body = c.body;
        std::string expected;
        for (char ch : body) {
            if (ch == '(') expected += kYellowOpen;
            else if (ch == ')') expected += "</FONT>";
            else expected += ch;
        }
        EXPECT_EQ(Tools::formatLineX(c.text, nullptr, c.lineMax), outer(expected)) << c.text;
    }
}

TEST_F(MarkupTest, FormatLineXMovesAWordThatRunsOverTheLineToTheNextOne) {
    // lineMax counts full-width characters: a line holds twice as many ASCII ones.
    const struct { const char* text; int lineMax; const char* body; } cases[] = {
        {"hello world again", 5, "hello\nworld\nagain"},
        // A word longer than a line is cut where the line ends.
        {"ab verylongwordhere", 3, "ab\nverylo\nngword\nhere"},
        // A space that comes when the line is full becomes the break.
        {"abcdef ghi", 3, "abcdef\nghi"},
        // Markers count nothing and stay with their word.
        {"go (far) away", 3, "go (far)\naway"},
        // A newline starts the count again and forgets the space before it.
        {"ab cd\nef gh", 2, "ab\ncd\nef\ngh"},
        // Before a full-width character the line breaks where it is full, as ever.
        {"abc\u4e00\u4e8c", 2, "abc\n\u4e00\u4e8c"},
        {"ab \u4e00\u4e8c\u4e09", 2, "ab \n\u4e00\u4e8c\n\u4e09"},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (char ch : std::string(c.body)) {
            if (ch == '(') expected += kYellowOpen;
            else if (ch == ')') expected += "</FONT>";
            else expected += ch;
        }
        EXPECT_EQ(Tools::formatLineX(c.text, nullptr, c.lineMax), outer(expected)) << c.text;
    }
}

TEST_F(MarkupTest, FormatLineXPaletteRules) {
    // Two entries: "[" "]" stay text and count half each.
    const std::vector<std::uint32_t> two{0x00FF00, 0x123456};
    EXPECT_EQ(Tools::formatLineX("[ab]cd", two, 2), outer("[ab]\ncd", "#ff00"));
    // An empty palette: base colour #0, every bracket text.
    const std::vector<std::uint32_t> none;
    EXPECT_EQ(Tools::formatLineX("(a)", none), outer("(a)", "#0"));
    // A zero entry, a text, a fraction or a negative number leave the pair inactive.
    const Value data = Value::newArray({0x102030, 0, "0xff", 1.5, -1});
    EXPECT_EQ(Tools::formatLineX("(a)[b]{c}", data), outer("(a)[b]{c}", "#102030"));
    const Value whole = Value::newArray({0, 255.0, 0xFF0000, 0xFF});
    EXPECT_EQ(Tools::formatLineX("(a)", whole), outer("<FONT COLOR=\"#ff\" face=\"F\">a</FONT>", "#0"));
}

TEST_F(MarkupTest, FormatLineXKnowsTheGuidePaletteByIdentity) {
    const std::string guideOpen = "<FONT COLOR=\"#808080\" size=\"14\" face=\"F\">";
    EXPECT_EQ(Tools::formatLineX("(a)", HtmlTextFormat::COLOR_GUIDE2),
              outer(guideOpen + "a</FONT>", "#333333"));
    const std::vector<std::uint32_t> copy = HtmlTextFormat::COLOR_GUIDE2;
    EXPECT_EQ(Tools::formatLineX("(a)", copy), outer("<FONT COLOR=\"#808080\" face=\"F\">a</FONT>", "#333333"));
    // 0.7 x 22 in the shortest round-trip form.
    EXPECT_NE(Tools::formatLineX("(a)", HtmlTextFormat::COLOR_GUIDE2, 21, 22).find("size=\"15.399999999999999\""),
              std::string::npos);
}

TEST_F(MarkupTest, FormatLineXWordModeInTheEnglishEdition) {
    MainConfig::s_isEnglish = true;
    // lineMax 2: limit 4; each word is followed by a space, the last one too.
    EXPECT_EQ(Tools::formatLineX("ab cd ef", nullptr, 2), outer("ab \ncd \nef "));
    // An empty word (two spaces) disappears.
    EXPECT_EQ(Tools::formatLineX("a  b", nullptr, 21), outer("a b "));
    // A word of the limit or more goes on the line with no break before it; the count restarts.
    const std::string long42(42, 'x');
    EXPECT_EQ(Tools::formatLineX("ab " + long42 + " cd", nullptr, 21), outer("ab " + long42 + " cd "));
    // Markers inside a word count in its length but are still replaced.
    EXPECT_EQ(Tools::formatLineX("(ab) c", nullptr, 3), outer(kYellowOpen + "ab</FONT> \nc "));
    // A space inside a tag does not split the tag.
    EXPECT_EQ(Tools::formatLineX("<b class=\"k\">a</b> b", nullptr, 2), outer("<b class=\"k\">a</b> b "));
}

TEST_F(MarkupTest, FormatLineXKeepsTagsAndEntitiesWhole) {
    // A tag counts 0 and is never split.
    EXPECT_EQ(Tools::formatLineX("a<font color=\"#ff0000\">bc</font>d", nullptr, 1),
              outer("a<font color=\"#ff0000\">b\nc</font>d"));
    // An entity counts as its one character and is never split.
    EXPECT_EQ(Tools::formatLineX("ab&amp;cd", nullptr, 1), outer("ab\n&amp;c\nd"));
    EXPECT_EQ(Tools::formatLineX("&#20013;&#x4e2d;a", nullptr, 1), outer("&#20013;\n&#x4e2d;\na"));
    EXPECT_EQ(Tools::formatLineX("a&#x1F600;", nullptr, 2), outer("a\n&#x1F600;"));
    // Markers inside a tag stay as they are.
    EXPECT_EQ(Tools::formatLineX("<a href=\"event:go(1)\">x</a>"), outer("<a href=\"event:go(1)\">x</a>"));
    // A lone "<" or "&" is a character.
    EXPECT_EQ(Tools::formatLineX("a<b", nullptr, 1), outer("a<\nb"));
    EXPECT_EQ(Tools::formatLineX("a&b", nullptr, 1), outer("a&\nb"));
    // A character outside the 16-bit range is two units and is never cut.
    EXPECT_EQ(Tools::formatLineX("a\U0001F600", nullptr, 2), outer("a\n\U0001F600"));
}

TEST_F(MarkupTest, EscapedOutsideTextStaysText) {
    const std::string name = Tools::escapeText("<b>&x'\"");
    EXPECT_EQ(name, "&lt;b&gt;&amp;x&#39;&quot;");
    const std::string html = Tools::formatLineX("(" + name + ")", nullptr, 3);
    EXPECT_EQ(html, outer(kYellowOpen + "&lt;b&gt;&amp;x&#39;\n&quot;</FONT>"));
    EXPECT_EQ(Tools::clearHtmlTag(html).find("<b>"), std::string::npos);
    EXPECT_EQ(Tools::escapeText("plain \u4e2d"), "plain \u4e2d");
}

TEST_F(MarkupTest, DisplayWidthAndBreaks) {
    EXPECT_EQ(Tools::getCharLength("a\u00e9"), 3);
    EXPECT_EQ(Tools::getCharLength("a;b", Tools::BAN_LIST), 2);
    EXPECT_EQ(Tools::getCharLength("(a)[b]", Tools::BAN_LIST2), 2);
    EXPECT_EQ(Tools::getCharLength("a\\b\x16", Tools::BAN_LIST), 2);
    EXPECT_EQ(Tools::getCharLength("\U0001F600"), 4);

    EXPECT_EQ(Tools::formatLine("pqr", "|", 2), "pq|r");
    EXPECT_EQ(Tools::formatLine("pqr", "|", 0), "pq|r");
    EXPECT_EQ(Tools::formatLine("p,q,r", "|", 2, {","}), "p,q,|r");
    EXPECT_EQ(Tools::formatLine("\u4e00\u4e8c", "|", 2), "\u4e00|\u4e8c");
    EXPECT_EQ(Tools::formatLine("ab\ncd", "|", 2), "ab\ncd");
    // A word that runs over the line moves whole to the next one, its space giving way to the break;
    // one longer than a line is cut.
    EXPECT_EQ(Tools::formatLine("pq rst", "|", 4), "pq|rst");
    EXPECT_EQ(Tools::formatLine("pq abcdefg", "|", 4), "pq|abcd|efg");
    EXPECT_EQ(Tools::formatLine("\u4e00 \u4e8c\u4e09", "|", 4), "\u4e00 |\u4e8c\u4e09");
}

TEST_F(MarkupTest, SmallWrappersAndTests) {
    EXPECT_EQ(Tools::clearLine("a\nb\nc<br>d<br>"), "ab\nc" "d<br>");
    EXPECT_FALSE(Tools::isHtml("a > b < c"));
    EXPECT_TRUE(Tools::isHtml("<b>"));
    EXPECT_FALSE(Tools::isHtml("a < b"));
    EXPECT_TRUE(Tools::hasText("x&y"));
    EXPECT_FALSE(Tools::hasText("xy"));
    EXPECT_TRUE(Tools::hasText("x(y", Tools::BAN_LIST2));
    EXPECT_FALSE(Tools::hasText("x&y", {}));
    EXPECT_EQ(Tools::formatHtmlTextBr(Value::newArray({"a", 1})), "<P ALIGN=\"left\">a</P><P ALIGN=\"left\">1</P>");
    EXPECT_EQ(Tools::formatHtmlTextBr2(Value::newArray({"a", 1})), "a 1 ");
    EXPECT_THROW(Tools::formatHtmlTextBr(Value::null()), platform::errors::TypeError);
    EXPECT_EQ(Tools::getLine(3, ""), "<P ALIGN=\"center\"><FONT FACE=\"F\" SIZE=\"5\" COLOR=\"#dddddd\">===</FONT></P>");
}

TEST_F(MarkupTest, FormatHtmlTextWrapsAndBreaks) {
    const std::string plain = "<font color=\"#333333\" size=\"14\" face=\"F\">abcdefghijklmnopqrstuvwxyz</font>";
    EXPECT_EQ(Tools::formatHtmlText("abcdefghijklmnopqrstuvwxyz", 0x333333, false, 14, "", 0), plain);
    EXPECT_EQ(Tools::formatHtmlText("abcdefghijklmnopqrstuvwxyz", 0x333333, false, 14, "", 1000), plain);
    EXPECT_EQ(Tools::formatHtmlText("abc(d)", 0x1, true, 16, "G", 1),
              "<font color=\"#1\" size=\"16\" face=\"G\"><b>" + outer("ab\nc" + kYellowOpen + "d</FONT>") + "</b></font>");
}

TEST_F(MarkupTest, HtmlBuilders) {
    EXPECT_EQ(HtmlTextFormat::bold("x"), "<b>x</b>");
    EXPECT_EQ(HtmlTextFormat::font("x"), "<FONT FACE=\"F\" SIZE=\"20\" COLOR=\"#606060\">x</FONT>");
    EXPECT_EQ(HtmlTextFormat::br(), "<br>");
    EXPECT_EQ(HtmlTextFormat::paragraph("x", "right"), "<P ALIGN=\"right\">x</P>");
    EXPECT_EQ(HtmlTextFormat::format("x"), "<P ALIGN=\"center\"><FONT FACE=\"F\" SIZE=\"14\" COLOR=\"#606060\">x</FONT></P>");
    EXPECT_EQ(HtmlTextFormat::format("x", "left", 0x606060, 15, "G"),
              "<P ALIGN=\"left\"><FONT FACE=\"G\" SIZE=\"15\" COLOR=\"#606060\"><b>x</b></FONT></P>");
    EXPECT_EQ(HtmlTextFormat::marker("no brackets"), "no brackets");
    EXPECT_EQ(HtmlTextFormat::marker("a\u3010b\u3011"),
              "a<FONT COLOR=\"#d04000\"><b>\u3010b\u3011</b></FONT>");
}

TEST_F(MarkupTest, MultiColorText) {
    EXPECT_EQ(HtmlTextFormat::multiColorText("(a)"), "<font color=\"#0\" size=\"14\" face=\"F\">(a)</font>");
    EXPECT_EQ(HtmlTextFormat::multiColorText("(a)[b]", HtmlTextFormat::COLOR_GUIDE2, 20),
              "<font color=\"#333333\" size=\"20\" face=\"F\"><FONT COLOR=\"#808080\" size=\"14\" face=\"F\">a</FONT>"
              "<FONT COLOR=\"#f06000\" face=\"F\"><b>b</b></FONT></font>");
    const std::vector<std::uint32_t> copy = HtmlTextFormat::COLOR_GUIDE2;
    EXPECT_EQ(HtmlTextFormat::multiColorText("(a)", copy, 20),
              "<font color=\"#333333\" size=\"20\" face=\"F\"><FONT COLOR=\"#808080\" face=\"F\">a</FONT></font>");
    // With a line limit the default palette of formatLineX takes the brackets first.
    const std::string broken = HtmlTextFormat::multiColorText("(a)", GlobalTextStyle::COLOR_task, 14, 10);
    EXPECT_NE(broken.find("#ffcc66"), std::string::npos);
    EXPECT_EQ(broken.find("#3300"), std::string::npos);
}

TEST_F(MarkupTest, ChangeColor) {
    const std::vector<std::uint32_t> palette{0x111111, 0, 0x00FF00};
    EXPECT_EQ(HtmlTextFormat::changeColor("(a)[b]{c}", palette),
              "<FONT COLOR=\"#0\">a</FONT><FONT COLOR=\"#ff00\"><b>b</b></FONT>{c}");
    EXPECT_THROW(HtmlTextFormat::changeColor("(a)", nullptr), platform::errors::TypeError);
}

}  // namespace
