// The two-text icon label: its row layout with and without each part, rebuilding on new texts and
// sizes (not on equal ones), picture moves and scale, and the clean-up on leaving the stage.
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../HtmlWidgetPictures.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon;

struct ZAV_MutilTextFieldIconTest : testing::Test {
    zavtest::RecordingEngine gpu;
    // The picture's 24 by 16 size is the source of the 24, 12 and 16 in the layout sums below.
    zavtest::HtmlWidgetPictures pictures{{"UI_icon_coin_0000", 24, 16}};
    // Runs before each test body, so the family is registered before a label measures its text.
    ZAV_MutilTextFieldIconTest() { platform::text::TextField::registerEmbeddedFamily("DejaVu Sans"); }
    ~ZAV_MutilTextFieldIconTest() override { gpu.stage->removeChildren(0, -1, true); }
};

TEST_F(ZAV_MutilTextFieldIconTest, CaptionPictureAndValueInARow) {
    ZAV_MutilTextFieldIcon label("Price:", "120", "UI_icon_coin_0000", 0xFFCC66, 0x00FF00, 20);
    auto& first = *label.textField1();
    auto& second = *label.textField2();
    auto& icon = *label.iconImage();
    // Text widths depend on the font, so they get only a lower bound here; the exact checks below
    // are worked out from the measured values.
    EXPECT_GT(label.text1_Width(), 20);
    EXPECT_GT(label.text2_Width(), 10);
    // The box is twice the font size high: 40 for size 20, and 60 for size 30 in the rebuild test.
    EXPECT_EQ(first.textfield()->height(), 40);
    EXPECT_EQ(second.textfield()->height(), 40);
    // The boxes are wider than the text and cut to whole units: a measured 53.7 would give 63 for
    // the caption, and 73 for a value with its margin of 20.
    EXPECT_EQ(first.textfield()->width(), std::trunc(label.text1_Width() + 10));
    EXPECT_EQ(second.textfield()->width(), std::trunc(label.text2_Width() + 20));
    // With the caption aligned right and the value left, the spare box width falls on the outer
    // sides and both texts stay close to the picture.
    EXPECT_EQ(first.textfield()->hAlign(), "right");
    EXPECT_EQ(second.textfield()->hAlign(), "left");
    EXPECT_EQ(first.textfield()->color(), 0xFFCC66u);
    EXPECT_EQ(second.textfield()->color(), 0x00FF00u);
    EXPECT_EQ(first.textfield()->fontSize(), 20);
    EXPECT_EQ(first.x(), 0);
    EXPECT_EQ(icon.x(), first.width() + 2);
    EXPECT_EQ(icon.y(), 0);
    EXPECT_EQ(second.x(), icon.x() + 24 + 2);
    // The sum leaves out the two gaps of 2, so it is 4 less than the distance to the value's right
    // edge.
    EXPECT_EQ(label.textFieldWidth(), first.width() + 24 + second.width());
}

TEST_F(ZAV_MutilTextFieldIconTest, AMissingPartIsLaidOutAround) {
    {
        SCOPED_TRACE("no value");
        ZAV_MutilTextFieldIcon label("Coins", "", "UI_icon_coin_0000");
        auto& first = *label.textField1();
        const auto bounds = first.textBounds();
        // Without a value the caption moves right by half its measured width plus 10: a text 40
        // wide would start at 30.
        EXPECT_EQ(first.x(), bounds.width / 2 + 10);
        EXPECT_EQ(label.iconImage()->x(), first.x() + first.width() + 2);
        // The picture is centred on the text height and then lowered by 3: with a text 26 high,
        // (26 - 16) / 2 + 3 puts it at 8. With both texts present it stays at 0.
        EXPECT_EQ(label.iconImage()->y(), (bounds.height - 16) / 2 + 3);
    }
    {
        SCOPED_TRACE("no caption");
        ZAV_MutilTextFieldIcon label("", "999", "UI_icon_coin_0000");
        const auto bounds = label.textField2()->textBounds();
        // An empty caption still has its text object, so callers can use textField1 without a null
        // check while the label is built.
        EXPECT_EQ(label.textField1()->x(), 0);
        EXPECT_EQ(label.iconImage()->y(), (bounds.height - 16) / 2 + 3);
    }
    {
        SCOPED_TRACE("no picture");
        ZAV_MutilTextFieldIcon label("Level", "12", "");
        EXPECT_FALSE(label.iconImage());
        // With no picture only one gap of 2 is left between the texts.
        EXPECT_EQ(label.textField2()->x(), label.textField1()->x() + label.textField1()->width() + 2);
        ASSERT_EQ(label.numChildren(), 2);
    }
}

TEST_F(ZAV_MutilTextFieldIconTest, RebuildsOnNewTextsAndSizesOnly) {
    ZAV_MutilTextFieldIcon label("Price:", "120", "UI_icon_coin_0000", 0xFFFFFF, 0xFFFFFF, 24);
    auto oldFirst = label.textField1();
    // Size 24 and scale 1 are already in force, so both setters must leave the existing text
    // object in place, which the handle check after them shows.
    label.setFontSize(24);
    label.setIconScale(1);
    EXPECT_EQ(label.textField1(), oldFirst);

    // These three setters touch the live parts only. The layout and the rebuild further down undo
    // the colour and the shift, so a caller has to apply them again afterwards.
    label.setFontColor1(0xFF0000);
    label.setIconX(5);
    label.setIconY(-3);
    const double iconX = label.iconImage()->x();
    EXPECT_EQ(label.textField1()->textfield()->color(), 0xFF0000u);
    EXPECT_EQ(label.iconImage()->y(), -3);

    label.setIconScale(0.5);
    EXPECT_EQ(label.iconImage()->scaleX(), 0.5);
    // iconX was read after the shift of 5, so losing that shift puts the picture 5 to the left. At
    // scale 0.5 it takes 12 of its 24 units, and the value closes up to it.
    EXPECT_EQ(label.iconImage()->x(), iconX - 5);   // laid out again
    EXPECT_EQ(label.textField2()->x(), label.iconImage()->x() + 12 + 2);

    label.setFontSize(30);
    EXPECT_NE(label.textField1(), oldFirst);
    EXPECT_EQ(label.textField1()->textfield()->fontSize(), 30);
    EXPECT_EQ(label.textField1()->textfield()->height(), 60);
    // A rebuild starts from the stored colours and the stored picture scale.
    EXPECT_EQ(label.textField1()->textfield()->color(), 0xFFFFFFu);
    EXPECT_EQ(label.iconImage()->scaleX(), 0.5);

    // A missing argument clears its part and does not keep the old one: caption and picture both
    // go.
    label.text(std::nullopt, "75", std::nullopt);
    EXPECT_EQ(label.textField1()->text(), "");
    EXPECT_EQ(label.textField2()->text(), "75");
    EXPECT_FALSE(label.iconImage());
    // The single setter, in contrast, rebuilds with the other stored text, so "75" survives.
    label.setTxt1("Cost");
    EXPECT_EQ(label.textField1()->text(), "Cost");
    EXPECT_EQ(label.textField2()->text(), "75");
}

TEST_F(ZAV_MutilTextFieldIconTest, LeavingTheStageClearsTheLabelUntilItsNextRebuild) {
    auto label = std::make_shared<ZAV_MutilTextFieldIcon>("A", "B", "UI_icon_coin_0000");
    label->shadowFilter(0x000000);
    EXPECT_TRUE(label->textField1()->shadowText());
    gpu.stage->addChild(label);
    gpu.stage->removeChild(label);
    EXPECT_EQ(label->numChildren(), 0);
    EXPECT_FALSE(label->textField1());
    label->setIconX(3);   // nothing to move
    // With its parts released the label reports a width of 0 and does not fail.
    EXPECT_EQ(label->textFieldWidth(), 0);
    // Setting a text builds the whole label again from what it stored, so the caption and the
    // picture return with the new value. The shadow is not among the stored settings and has to be
    // applied again.
    label->setTxt2("C");
    EXPECT_EQ(label->numChildren(), 3);
    EXPECT_FALSE(label->textField1()->shadowText());
}

}  // namespace
