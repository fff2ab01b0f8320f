// Tools on native text fields and bitmaps: setText (first-call placement on iOS, HTML or plain
// text, the colour of plain text), textBitmap (sized to the text with a margin, leading between
// lines, scaled down to a width) and getBitmap of a text field.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ToolsFixture.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/System.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/TypeError.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

using com::pelvan::utils::Tools;
using platform::Value;
using platform::display::BitmapData;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

class ToolsTextFieldTest : public ToolsFixture {
protected:
    void TearDown() override {
        platform::System::setOsNameForTests("");
        ToolsFixture::TearDown();
    }
    static TextField& sans(TextField& f, double size = 16) {
        f.setDefaultTextFormat(TextFormat("DejaVu Sans", size, 0xFFFFFF));
        return f;
    }
};

// Pixels whose colour is mostly the given channel (0xFF0000: red, ...) and clearly visible.
int pixelsOf(const BitmapData& b, std::uint32_t channel) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t p = b.getPixel32(x, y);
            if ((p >> 24) < 0x80) continue;
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            const std::uint32_t want = channel == 0xFF0000 ? r : channel == 0x00FF00 ? g : bl;
            n += want > 0xA0 && r + g + bl - want < 0x60;
        }
    return n;
}

int firstInkColumn(const BitmapData& b) {
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y)
            if ((b.getPixel32(x, y) >> 24) > 0x40) return x;
    return -1;
}

}  // namespace

TEST_F(ToolsTextFieldTest, SetTextMovesAFieldOnIosOnlyOnItsFirstCall) {
    struct Case {
        const char* os;
        double size;
        double y;
        double firstY;
    };
    for (const Case& c : {Case{"iOS", 18, 10.7, 15}, Case{"IOS", 12, 0, 3}, Case{"Linux", 18, 10.7, 10.7},
                          Case{"Android", 18, 10, 10}}) {
        platform::System::setOsNameForTests(c.os);
        TextField f;
        sans(f, c.size);
        f.setY(c.y);
        ASSERT_TRUE(f.mouseEnabled());
        Tools::setText(&f, Value("one"));
        EXPECT_DOUBLE_EQ(f.y(), c.firstY) << c.os;
        EXPECT_FALSE(f.mouseEnabled());
        Tools::setText(&f, Value("two"));
        EXPECT_DOUBLE_EQ(f.y(), c.firstY) << c.os;
        EXPECT_EQ(f.text(), "two");
    }
}

TEST_F(ToolsTextFieldTest, SetTextTakesHtmlAsHtmlAndColoursOnlyPlainText) {
    TextField f;
    sans(f);
    Tools::setText(&f, Value("<font color=\"#ff0000\">red</font> text"), 0x00FF00);
    EXPECT_EQ(f.text(), "red text");
    EXPECT_EQ(f.getTextFormat().color, 0xFF0000u);  // the colour argument leaves HTML alone

    Tools::setText(&f, Value("a < b"), 0x00FF00);  // not HTML: shown as it stands, coloured
    EXPECT_EQ(f.text(), "a < b");
    EXPECT_EQ(f.getTextFormat().color, 0x00FF00u);
    EXPECT_EQ(f.getTextFormat().size, 16);  // only the colour changes

    Tools::setText(&f, Value("plain"));  // no colour: the default format's
    EXPECT_EQ(f.getTextFormat().color, 0xFFFFFFu);
    Tools::setText(&f, Value(42.5));
    EXPECT_EQ(f.text(), "42.5");
    Tools::setText(&f, Value::null());
    EXPECT_EQ(f.text(), "null");
    Tools::setText(&f, Value(""), 0x123456);  // an empty text takes a colour without failing
    EXPECT_EQ(f.text(), "");

    try {
        Tools::setText(nullptr, Value("x"));
        ADD_FAILURE() << "a null field is refused";
    } catch (const platform::errors::TypeError& e) {
        EXPECT_EQ(e.errorID(), 1009);
    }
}

TEST_F(ToolsTextFieldTest, TextBitmapFitsTheTextWithAMarginOfOne) {
    const std::string msg = "<font face=\"DejaVu Sans\" size=\"20\" color=\"#ff0000\">Red label</font>";
    const auto bitmap = Tools::textBitmap(msg);
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    const BitmapData& data = *bitmap->bitmapData();

    TextField measure;
    measure.setHtmlText(msg);
    EXPECT_EQ(data.width(), int(measure.textWidth() + 4 + 2));
    EXPECT_EQ(data.height(), int(measure.textHeight() + 4 + 2));
    EXPECT_DOUBLE_EQ(bitmap->scaleX(), 1);
    EXPECT_EQ(data.getPixel32(0, 0), 0u);  // transparent around the text
    EXPECT_GT(pixelsOf(data, 0xFF0000), 40);
    EXPECT_GE(firstInkColumn(data), 3);  // the margin and the field's gutter
    EXPECT_LE(firstInkColumn(data), 5);
    // Nothing to show still gives a bitmap: the gutter and the margin.
    const auto empty = Tools::textBitmap("");
    EXPECT_EQ(empty->bitmapData()->width(), 6);
    EXPECT_EQ(empty->bitmapData()->height(), 6);
}

TEST_F(ToolsTextFieldTest, TextBitmapSpacesLinesAndScalesDownToTheWidthLine) {
    const std::string line = "<font face=\"DejaVu Sans\" size=\"16\">Line</font>";
    const auto one = Tools::textBitmap(line);
    const auto two = Tools::textBitmap(line + "<br>" + line);
    TextField measure;
    measure.setHtmlText(line + "<br>" + line);
    // Two lines: their own height, 3 pixels of leading between them, gutter and margin.
    EXPECT_EQ(two->bitmapData()->height(), int(measure.textHeight() + 3 + 4 + 2));

    const int natural = one->bitmapData()->width();
    ASSERT_GT(natural, 20);
    const auto narrow = Tools::textBitmap(line, 20);
    EXPECT_DOUBLE_EQ(narrow->width(), 20);
    EXPECT_DOUBLE_EQ(narrow->scaleX(), 20.0 / natural);
    EXPECT_DOUBLE_EQ(narrow->height(), one->bitmapData()->height());
    EXPECT_EQ(narrow->bitmapData()->width(), natural);  // the pixels are kept; only the scale changes
    for (const int wide : {0, -5, natural, natural + 10})
        EXPECT_DOUBLE_EQ(Tools::textBitmap(line, wide)->scaleX(), 1) << wide;
}

TEST_F(ToolsTextFieldTest, EscapedOutsideTextIsDrawnLiterally) {
    // A player's name holding markup, escaped and put through the colour markup, is text on screen.
    const std::string name = Tools::escapeText("<b>&x");
    const std::string html = Tools::formatLineX("(" + name + ")");
    TextField f;
    f.setHtmlText(html);
    EXPECT_EQ(f.text(), "<b>&x");
    EXPECT_FALSE(f.getTextFormat().bold);
    const auto bitmap = Tools::textBitmap(html);
    EXPECT_GT(bitmap->bitmapData()->width(), 20);
}

TEST_F(ToolsTextFieldTest, GetBitmapDrawsAFieldWithItsMargin) {
    TextField f;
    sans(f, 12);
    f.setWidth(40.6);
    f.setHeight(20);
    f.setBackground(true);
    f.setBackgroundColor(0x0000FF);
    const auto bitmap = Tools::getBitmap(f, 3);
    const BitmapData& data = *bitmap->bitmapData();
    EXPECT_EQ(data.width(), 46);
    EXPECT_EQ(data.height(), 26);
    EXPECT_EQ(data.getPixel32(2, 2), 0u);
    EXPECT_EQ(data.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(data.getPixel32(42, 22), 0xFF0000FFu);
    EXPECT_EQ(data.getPixel32(3, 23), 0u);
}
