// The icon-text tag: its bar from the renderer's explicit box (545 with a 30-wide icon), the icon
// and text positions, the setters that leave the bar alone, and its teardown on leaving the stage.
#include "com/pelvan/game/ui/element/ZAV_IconText.h"

#include <gtest/gtest.h>

#include "../HtmlWidgetPictures.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/display/Scale3Image.h"
#include "platform/text/TextFormat.h"

namespace {

using com::pelvan::game::ui::element::ZAV_IconText;

struct ZAV_IconTextTest : testing::Test {
    zavtest::RecordingEngine gpu;
    zavtest::HtmlWidgetPictures pictures{{"UI_tag_warn_0_0000", 30, 24}, {"UI_bg_time_bar_0000", 80, 30}};
    ~ZAV_IconTextTest() override { gpu.stage->removeChildren(0, -1, true); }
};

TEST_F(ZAV_IconTextTest, TheBarFollowsTheRendererBoxNotTheMeasuredText) {
    auto tag = std::make_shared<ZAV_IconText>("Page 3/7", 0xFFCC66, 20.7);
    ASSERT_TRUE(tag->bg());
    EXPECT_EQ(tag->bg()->width(), 545);   // 10 + 30 + 505
    EXPECT_EQ(tag->bg()->alpha(), 0.5);
    EXPECT_EQ(tag->icon()->x(), 5);
    EXPECT_EQ(tag->textRenderer()->x(), 35);
    EXPECT_EQ(tag->textRenderer()->explicitWidth(), 505);
    EXPECT_EQ(tag->icon()->y(), 0);
    EXPECT_EQ(tag->textRenderer()->y(), 0);
    // Bar, icon, text from the bottom.
    ASSERT_EQ(tag->numChildren(), 3);
    EXPECT_EQ(tag->getChildAt(0), tag->bg());
    EXPECT_EQ(tag->getChildAt(1), tag->icon());
    EXPECT_EQ(tag->getChildAt(2), tag->textRenderer());
    // The renderer's size is the whole part of the size given; the tag keeps the size given.
    EXPECT_EQ(tag->textRenderer()->textFormat()->size, 20);
    EXPECT_EQ(tag->fontSize(), 20.7);
    EXPECT_EQ(tag->textRenderer()->textFormat()->color, 0xFFCC66u);
    EXPECT_EQ(tag->textRenderer()->text(), "Page 3/7");
}

TEST_F(ZAV_IconTextTest, SettersChangeTheTextNotTheBar) {
    auto tag = std::make_shared<ZAV_IconText>("1/2", 0x00FF00, 18);
    tag->setText("a much longer note than before");
    tag->setFontSize(26);
    EXPECT_EQ(tag->bg()->width(), 545);
    EXPECT_EQ(tag->textRenderer()->text(), "a much longer note than before");
    EXPECT_EQ(tag->textRenderer()->textFormat()->size, 26);
    EXPECT_EQ(tag->textRenderer()->textFormat()->color, 0x00FF00u);   // the construction colour
    tag->setFontColor(0xFF0000);
    EXPECT_EQ(tag->textRenderer()->textFormat()->size, 18);             // the construction size
    EXPECT_EQ(tag->textRenderer()->textFormat()->color, 0xFF0000u);
    tag->setBgWidth(120);
    EXPECT_EQ(tag->bg()->width(), 120);
    EXPECT_EQ(tag->textRenderer()->x(), 35);
    tag->setBgVisible(false);
    EXPECT_FALSE(tag->bg()->visible());
}

TEST_F(ZAV_IconTextTest, LeavingTheStageReleasesItsParts) {
    auto tag = std::make_shared<ZAV_IconText>("gone", 0xFFFFFF, 20);
    gpu.stage->addChild(tag);
    auto bar = tag->bg();
    gpu.stage->removeChild(tag);
    EXPECT_EQ(tag->numChildren(), 0);
    EXPECT_FALSE(tag->bg());
    EXPECT_FALSE(tag->icon());
    EXPECT_FALSE(tag->textRenderer());
    EXPECT_EQ(bar->parent(), nullptr);
    // Spent: the setters do nothing, and a second removal is harmless.
    tag->setText("x");
    tag->setBgWidth(10);
    gpu.stage->addChild(tag);
    gpu.stage->removeChild(tag);
    EXPECT_EQ(tag->numChildren(), 0);
}

}  // namespace
