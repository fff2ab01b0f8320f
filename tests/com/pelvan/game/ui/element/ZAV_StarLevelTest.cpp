// The star row (full stars to the level, empty ones to the maximum, one scaled step apart, the
// reported width the last star's x, 0 without stars, emptied when it leaves the stage) and the
// glow (built hidden and scaled, turning one degree a frame each way while started, ended for good
// when it leaves the stage).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ZAV_EffectLight.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/SubTexture.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"

namespace {

using com::pelvan::game::ui::element::ZAV_EffectLight;
using com::pelvan::game::ui::element::ZAV_StarLevel;
using engine::display::Image;
using engine::events::Event;

// Members are built in the order they are declared, so the recording engine already exists when
// the atlas is made, and it is destroyed after the atlas.
struct StarRowTest : testing::Test {
    zavtest::RecordingEngine gpu;
    // Stars 40 wide: at scale 0.5 each step is 20 + 2.
    zavtest::WidgetSheetAtlas atlas{{{ZAV_StarLevel::STAR_FULL, 40, 36, 0xFFCC00},
                                     {ZAV_StarLevel::STAR_EMPTY, 40, 36, 0x555555},
                                     {"combatGlow10000", 60, 60, 0xFFFFAA},
                                     {"combatGlow20000", 50, 50, 0xFFAA55}}};

    // The cast gives null when the child is not an Image, so a caller that is unsure asserts on
    // the result before using it.
    static std::shared_ptr<Image> star(ZAV_StarLevel& row, int i) {
        return std::dynamic_pointer_cast<Image>(row.getChildAt(i));
    }
    // Whether the image shows the atlas region of that name.
    bool shows(const Image& image, const char* name) {
        // Two regions count as the same when their clipping rectangles start at the same corner,
        // which is enough to tell apart pictures packed in one atlas. An image without a
        // SubTexture, or a name the atlas cannot resolve to one, gives false instead of a crash.
        auto* mine = dynamic_cast<const engine::textures::SubTexture*>(image.texture().get());
        auto region = std::dynamic_pointer_cast<engine::textures::SubTexture>(atlas.assets->getTexture(name));
        return mine && region && mine->clipping().x == region->clipping().x && mine->clipping().y == region->clipping().y;
    }
};

// The level may lie above the maximum, so the expected number of full stars is stated separately:
// level 7 of 5 gives 5 full stars, not 7.
struct RowCase {
    const char* name;
    int lv, max;
    int full;  // stars drawn full
};

class StarRow : public StarRowTest, public testing::WithParamInterface<RowCase> {};

TEST_P(StarRow, FullStarsToTheLevelThenEmptyOnesOneStepApart) {
    const RowCase& c = GetParam();
    ZAV_StarLevel row(c.lv, c.max, 0.5);
    ASSERT_EQ(row.numChildren(), c.max);
    for (int i = 0; i < c.max; ++i) {
        auto s = star(row, i);
        ASSERT_NE(s, nullptr);
        const bool isFull = i < c.full;
        EXPECT_TRUE(shows(*s, isFull ? ZAV_StarLevel::STAR_FULL : ZAV_StarLevel::STAR_EMPTY)) << "star " << i;
        // An empty star sits one unit higher than a full one, so the y values in a mixed row are
        // not all equal.
        EXPECT_EQ(s->y(), isFull ? 0 : -1) << "star " << i;
        EXPECT_DOUBLE_EQ(s->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
        // Places count from one step, not from 0: the step is 40 * 0.5 + 2 = 22, so the first star
        // is at 22 and the third at 66.
        EXPECT_DOUBLE_EQ(s->x(), 22 * (i + 1)) << "star " << i;
        // A scaled star is 20 wide, so the first one spans 12 to 32. This holds only while x marks
        // the star's middle and not its left edge.
        EXPECT_DOUBLE_EQ(s->getBounds(&row).x, 22 * (i + 1) - 10);  // centred on its place
    }
    // With a maximum of 5 this is 110, although the last star's right edge reaches 120. With a
    // maximum of 0 the loop above never runs and the width is 0.
    EXPECT_DOUBLE_EQ(row.width(), 22 * c.max);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ZAV_StarLevel, StarRow,
                         testing::Values(RowCase{"ThreeOfFive", 3, 5, 3}, RowCase{"NoneOfFive", 0, 5, 0},
                                         RowCase{"AboveTheMaximum", 7, 5, 5}, RowCase{"FiveOfFive", 5, 5, 5},
                                         RowCase{"NoStars", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarRowTest, FiveStarsAreCentredAt22To110AndReportWidth110) {
    ZAV_StarLevel row(2, 5, 0.5);
    std::vector<double> centres;
    for (int i = 0; i < 5; ++i) {
        const auto b = row.getChildAt(i)->getBounds(&row);
        centres.push_back(b.x + b.width / 2);
    }
    EXPECT_EQ(centres, (std::vector<double>{22, 44, 66, 88, 110}));
    EXPECT_DOUBLE_EQ(row.width(), 110);
}

TEST_F(StarRowTest, LeavingTheStageEmptiesTheRow) {
    auto row = std::make_shared<ZAV_StarLevel>(1, 3, 0.35);
    gpu.stage->addChild(row);
    // Keeping a reference lets the star outlive its row, so its cleared parent can still be read
    // after the removal.
    auto first = star(*row, 0);
    row->removeFromParent();
    EXPECT_EQ(row->numChildren(), 0);
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(StarRowTest, TheGlowIsBuiltHiddenAndScaled) {
    ZAV_EffectLight glow(0.8);
    ASSERT_EQ(glow.numChildren(), 2);
    EXPECT_EQ(glow.getChildAt(0), glow.img1());
    EXPECT_EQ(glow.getChildAt(1), glow.img2());
    for (const auto& img : {glow.img1(), glow.img2()}) {
        EXPECT_FALSE(img->visible());
        EXPECT_DOUBLE_EQ(img->scaleX(), 0.8);
        EXPECT_DOUBLE_EQ(img->scaleY(), 0.8);
        EXPECT_DOUBLE_EQ(img->x(), 0);
        // The pivot is measured in the texture's own units, before scaling: 30 for the 60 wide
        // picture and 25 for the 50 wide one.
        EXPECT_DOUBLE_EQ(img->pivotX(), img->texture()->width() / 2);
    }
    EXPECT_TRUE(shows(*glow.img1(), "combatGlow10000"));
    EXPECT_TRUE(shows(*glow.img2(), "combatGlow20000"));
}

TEST_F(StarRowTest, AStartedGlowTurnsOneDegreeAFrameEachWayUntilStopped) {
    auto glow = std::make_shared<ZAV_EffectLight>(1);
    constexpr double degree = std::numbers::pi / 180;
    // The event is dispatched straight to the glow, which is not on the stage here, so each call
    // counts as exactly one frame.
    auto frame = [&] { glow->dispatchEventWith(Event::ENTER_FRAME); };

    glow->stop();  // never started: only hides
    EXPECT_FALSE(glow->img1()->visible());
    frame();
    EXPECT_DOUBLE_EQ(glow->img1()->rotation(), 0);

    glow->start();
    EXPECT_TRUE(glow->img1()->visible());
    EXPECT_TRUE(glow->img2()->visible());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_NEAR(glow->img1()->rotation(), 3 * degree, 1e-12);
    EXPECT_NEAR(glow->img2()->rotation(), -3 * degree, 1e-12);

    glow->stop();
    EXPECT_FALSE(glow->img1()->visible());
    EXPECT_FALSE(glow->img2()->visible());
    // A frame after the stop adds nothing, and the angle stays at 3 degrees: stopping hides the
    // pictures without turning them back.
    frame();
    EXPECT_NEAR(glow->img1()->rotation(), 3 * degree, 1e-12);

    // Starting again goes on from the kept 3 degrees. A second listener would turn the picture
    // twice in the next frame and give 5 instead of 4.
    glow->start();
    glow->start();  // one listener: still one degree a frame
    frame();
    EXPECT_NEAR(glow->img1()->rotation(), 4 * degree, 1e-12);
}

TEST_F(StarRowTest, LeavingTheStageEndsTheGlowForGood) {
    auto glow = std::make_shared<ZAV_EffectLight>(1);
    gpu.stage->addChild(glow);
    glow->start();
    // The picture has to be fetched before the removal, because the getter returns null
    // afterwards.
    auto img = glow->img1();
    glow->removeFromParent();
    EXPECT_EQ(glow->numChildren(), 0);
    EXPECT_EQ(glow->img1(), nullptr);
    EXPECT_EQ(glow->img2(), nullptr);
    EXPECT_EQ(img->parent(), nullptr);
    EXPECT_FALSE(glow->hasEventListener(Event::ENTER_FRAME));
    // Both calls and the frame now run with no pictures left, so they have to cope with the null
    // images.
    glow->start();
    glow->stop();
    glow->dispatchEventWith(Event::ENTER_FRAME);
    gpu.stage->addChild(glow);  // shown again: empty
    EXPECT_EQ(glow->numChildren(), 0);
    glow->removeFromParent();
}

}  // namespace
