// The kit's HTML text label: its preset renderer, format with and without a palette, and
// textformat's fall-backs to the construction size and colour.
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/text/TextFormat.h"

namespace {

using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::game::ui::element::ZAV_HtmlText;
using com::pelvan::global::GlobalConfig;
using com::pelvan::utils::Tools;

TEST(ZAV_HtmlTextTest, ANewLabelIsAnUntouchableHtmlRendererInTheGameFont) {
    ZAV_HtmlText label(240, 60, 18, 0x00FF00, true, "center");
    EXPECT_FALSE(label.touchable());
    EXPECT_TRUE(label.isHTML());
    EXPECT_TRUE(label.embedFonts());
    EXPECT_EQ(label.explicitWidth(), 240);
    EXPECT_EQ(label.explicitHeight(), 60);
    const auto& f = *label.textFormat();
    EXPECT_EQ(f.font, GlobalConfig::FONT_0);
    EXPECT_EQ(f.size, 18);
    EXPECT_EQ(f.color, 0x00FF00u);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.align, "center");
}

// In the rows below, -1 stands for a value not given: {24, -1} keeps size 24 and takes the
// construction colour 0x00FF00. Zero is not treated that way, so the last row's 0x000000 must come
// out as real black.
TEST(ZAV_HtmlTextTest, TextformatFallsBackToTheConstructionSizeAndColour) {
    struct Case {
        int size;
        // Signed and wider than the 32-bit colour it is checked against, so -1 can't be mistaken
        // for a colour.
        std::int64_t color;
        bool bold;
        const char* align;
        double size_;
        std::uint32_t color_;
    };
    const Case cases[] = {
        {-1, 0xFF0000, false, "left", 18, 0xFF0000},
        {24, -1, false, "left", 24, 0x00FF00},
        {-1, -1, true, "right", 18, 0x00FF00},
        {30, 0x000000, false, "center", 30, 0x000000},
    };
    for (const Case& c : cases) {
        // Each row gets its own label, so a format set by one row can't hide a missing fall-back
        // in the next.
        ZAV_HtmlText label(240, 60, 18, 0x00FF00, true, "center");
        const auto before = label.textFormat();
        label.textformat(c.size, c.color, c.bold, c.align);
        // This compares the handles and not the contents: textformat has to install another format
        // object, even where a row ends up with the same size and colour.
        ASSERT_NE(label.textFormat(), before);
        const auto& f = *label.textFormat();
        EXPECT_EQ(f.size, c.size_) << c.size << " " << c.color;
        EXPECT_EQ(f.color, c.color_) << c.size << " " << c.color;
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.align, c.align);
        EXPECT_EQ(f.font, GlobalConfig::FONT_0);
        // The construction values stay.
        EXPECT_EQ(label.size(), 18);
        EXPECT_EQ(label.color(), 0x00FF00u);
        EXPECT_EQ(label.align(), "center");
    }
}

TEST(ZAV_HtmlTextTest, FormatTurnsColourMarkupIntoHtml) {
    ZAV_HtmlText label(240, 60, 18, 0xFFFFFF, false, "center");
    label.setText("old");
    // Empty input has to clear the label. The earlier "old" makes sure the empty text is a result
    // of this call and not just the starting state.
    label.format("");
    EXPECT_EQ(label.text(), "");

    const char* marked = "Win (three) [gold] coins and {one} more hero for the team";
    label.format(marked);
    // The expected text comes from Tools::formatLineX itself, so the check pins the arguments that
    // format passes on, including the default palette and 21, and not the markup. The search for
    // "<" below then rules out both sides being equal but plain.
    EXPECT_EQ(label.text(), Tools::formatLineX(marked, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 18, false, "center"));
    EXPECT_NE(label.text().find("<"), std::string::npos);

    // Only the palette and the third argument are replaced here; size 18, the missing bold and the
    // centring still come from the constructor.
    label.format(marked, GlobalTextStyle::COLOR_W_R_R_Y, 40);
    EXPECT_EQ(label.text(), Tools::formatLineX(marked, GlobalTextStyle::COLOR_W_R_R_Y, 40, 18, false, "center"));
}

}  // namespace
