/*
 * Checks the formats, renderers, text fields and labels that the static builders of
 * GlobalTextStyle hand out, along with its colour lists. The tests that build something share one
 * static, GlobalConfig::FONT_0: they set it before the first builder call, since a call naming no
 * font is expected to pick it up, and reset it at the end so that later tests don't inherit it.
 * The two tests that make text fields also keep a RecordingEngine in scope and dispose what they
 * built before it is destroyed.
 */
#include "com/pelvan/game/global/GlobalTextStyle.h"

#include <gtest/gtest.h>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"

using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::global::GlobalConfig;

namespace {

TEST(GlobalTextStyleTest, FormatTakesTheGameFontWhenNoneIsNamed) {
    GlobalConfig::FONT_0 = "DejaVu Sans Bold";
    const auto plain = GlobalTextStyle::style_format();
    EXPECT_EQ(plain.font, "DejaVu Sans Bold");
    EXPECT_EQ(plain.size, 14);
    EXPECT_EQ(plain.color, 0xFFFFFFu);
    EXPECT_EQ(plain.align, "left");
    EXPECT_FALSE(plain.bold);

    // FONT_0 still holds "DejaVu Sans Bold" here, so reading back "DejaVu Serif" shows that a
    // named font wins over the game font.
    const auto title = GlobalTextStyle::style_format(25, 0xFFFFAA, "center", true, "DejaVu Serif");
    EXPECT_EQ(title.font, "DejaVu Serif");
    EXPECT_EQ(title.size, 25);
    EXPECT_EQ(title.color, 0xFFFFAAu);
    EXPECT_EQ(title.align, "center");
    EXPECT_TRUE(title.bold);
    GlobalConfig::resetForTests();
}

TEST(GlobalTextStyleTest, HtmlRenderersAreUntouchableLeftAlignedGameFontHtml) {
    GlobalConfig::FONT_0 = "DejaVu Sans Bold";
    // Both values are run so that the flag is seen to reach embedFonts() and to change nothing
    // else: font, size, colour and alignment are expected alike in either pass.
    for (const bool embed : {true, false}) {
        const auto renderer = GlobalTextStyle::getHtmlTextRenderer(18, 0xFFCC66, embed);
        ASSERT_TRUE(renderer);
        EXPECT_FALSE(renderer->touchable());
        EXPECT_TRUE(renderer->isHTML());
        EXPECT_EQ(renderer->embedFonts(), embed);
        // The format is a pointer read by the checks below, so a missing one must end the test
        // here instead of being dereferenced.
        ASSERT_TRUE(renderer->textFormat());
        EXPECT_EQ(renderer->textFormat()->font, "DejaVu Sans Bold");
        EXPECT_EQ(renderer->textFormat()->size, 18);
        EXPECT_EQ(renderer->textFormat()->color, 0xFFCC66u);
        EXPECT_EQ(renderer->textFormat()->align, "left");
        EXPECT_FALSE(renderer->textFormat()->bold);
    }
    GlobalConfig::resetForTests();
}

TEST(GlobalTextStyleTest, TextFieldsAreUntouchableShrunkToFitAndTopAligned) {
    zavtest::RecordingEngine gpu;
    GlobalConfig::FONT_0 = "DejaVu Sans Bold";
    for (const char* font : {"", "DejaVu Serif"}) {
        const auto field = GlobalTextStyle::getTextField("Attack+12", 20, 0x00CC66, "center", 140, 35, font);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), "Attack+12");
        // *font is the first character: a name without characters gives the terminator, which is
        // false, and the game font is expected.
        EXPECT_EQ(field->fontName(), *font ? font : "DejaVu Sans Bold");
        EXPECT_EQ(field->fontSize(), 20);
        EXPECT_EQ(field->color(), 0x00CC66u);
        EXPECT_EQ(field->hAlign(), "center");
        EXPECT_EQ(field->vAlign(), "top");
        EXPECT_TRUE(field->autoScale());
        EXPECT_FALSE(field->touchable());
        EXPECT_EQ(field->width(), 140);
        EXPECT_EQ(field->height(), 35);
        field->dispose();
    }
    GlobalConfig::resetForTests();
}

// The counts drawn on pictures: the label's box, the text in the asked font (the game font for
// none) over a shadow in the same font and alignment, nothing of it touchable.
TEST(GlobalTextStyleTest, BitmapTextsAreShadowedUntouchableLabelsInTheirFont) {
    zavtest::RecordingEngine gpu;
    GlobalConfig::FONT_0 = "DejaVu Sans Bold";
    struct Case {
        const char* font;
        const char* shown;
    };
    for (const Case c : {Case{"", "DejaVu Sans Bold"}, Case{"Font_numAndtag_2", "Font_numAndtag_2"}}) {
        const auto label = GlobalTextStyle::getBitmapText(80, 24, "12", 50, 0xFFEE00, "center", c.font);
        // The label and both of its fields are tested in one chain, left to right, because the two
        // references below dereference them.
        ASSERT_TRUE(label && label->textfield() && label->shadowText()) << c.font;
        auto& front = *label->textfield();
        auto& shadow = *label->shadowText();
        EXPECT_EQ(front.text(), "12");
        EXPECT_EQ(front.fontName(), c.shown);
        EXPECT_EQ(front.fontSize(), 50);
        EXPECT_EQ(front.color(), 0xFFEE00u);
        EXPECT_EQ(front.hAlign(), "center");
        EXPECT_EQ(front.width(), 80);
        EXPECT_EQ(front.height(), 24);
        EXPECT_EQ(shadow.text(), "12");
        EXPECT_EQ(shadow.fontName(), c.shown) << "the shadow takes the same font";
        // The shadow keeps its own dark colour whatever the caller asks for: the text is 0xFFEE00
        // here and the shadow still 0x171717.
        EXPECT_EQ(shadow.color(), 0x171717u);
        EXPECT_EQ(shadow.hAlign(), "center");
        // Children are drawn in index order, so index 0 puts the shadow behind the text; any
        // higher place could cover the digits.
        EXPECT_EQ(label->getChildIndex(label->shadowText().get()), 0) << "beneath the text";
        EXPECT_FALSE(label->touchable());
        EXPECT_FALSE(front.touchable());
        label->dispose();
    }
    // Only box and text are given, which pins the defaults: size 30, white, left.
    const auto plain = GlobalTextStyle::getBitmapText(40, 20, "3");
    EXPECT_EQ(plain->textfield()->fontSize(), 30);
    EXPECT_EQ(plain->textfield()->color(), 0xFFFFFFu);
    EXPECT_EQ(plain->textfield()->hAlign(), "left");
    plain->dispose();
    GlobalConfig::resetForTests();
}

TEST(GlobalTextStyleTest, ColourListsHoldFourColoursOrTheirOwnCount) {
    // The outer parentheses keep the macro from splitting the braced list at its commas. Vectors
    // compare element by element, so the order of the colours counts too.
    EXPECT_EQ(GlobalTextStyle::COLOR_W_Y_Y_G, (std::vector<std::uint32_t>{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0x00FF00}));
    // Round brackets mean four copies of 0xFFCC66; braces would make a list of two numbers, 4 and
    // 0xFFCC66.
    EXPECT_EQ(GlobalTextStyle::COLOR_382E16, (std::vector<std::uint32_t>(4, 0xFFCC66)));
    EXPECT_EQ(GlobalTextStyle::COLOR_0x990000.size(), 2u);
    EXPECT_EQ(GlobalTextStyle::COLOR_0xFF7777, (std::vector<std::uint32_t>{0xFF0033}));
}

}  // namespace
