// The tutorial overlay drawn headless with the stand-in art: the mask images read back (clear in
// the hole, black at 0.3 elsewhere, the whole screen covered after the magnification), the hole
// showing the screen below unchanged, and two pictures compared with their references (small
// differences between drivers are tolerated): a masked step with its pointer and story box over a
// screen, and a comic page after two panels. ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OverlayFixture.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "engine/display/Image.h"
#include "engine/support/PixelCompare.h"

namespace overlaytest {
namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::stage::GuideTools;

std::uint32_t alphaOf(std::uint32_t word) { return word >> 24; }

TEST_F(OverlayTest, MaskImagesAreClearInTheHoleAndDimEverywhereElse) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::display::Image> (*make)();
        std::vector<std::pair<int, int>> hole, dim;
    };
    const std::vector<Case> cases = {
        {"circle", [] { return GuideTools::newCircleMask(320, 480, 100, 0.3); },
         {{320, 480}, {250, 480}, {320, 560}}, {{0, 0}, {639, 959}, {320, 300}, {200, 380}, {420, 580}}},
        {"rounded rectangle", [] { return GuideTools::newRectMask(100, 300, 200, 150, 40, 0.3); },
         {{110, 310}, {200, 375}, {290, 440}}, {{0, 0}, {639, 959}, {90, 375}, {310, 375}, {200, 290}, {200, 460}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = c.make();
        ASSERT_TRUE(mask);
        EXPECT_GE(mask->width(), 640);
        EXPECT_GE(mask->height(), 960);
        EXPECT_EQ(mask->scaleX(), GuideTools::STAGE_IMAGE_BLUE);
        gpu.root().removeChildren();
        mask->setBlendMode("none");
        gpu.root().addChild(mask);
        const auto frame = gpu.frame();
        for (const auto& [x, y] : c.hole) EXPECT_EQ(alphaOf(zavtest::word(*frame, x, y)), 0u) << x << ", " << y;
        for (const auto& [x, y] : c.dim) {
            const std::uint32_t w = zavtest::word(*frame, x, y);
            EXPECT_NEAR(double(alphaOf(w)), 0.3 * 255, 1) << x << ", " << y;
            EXPECT_EQ(w & 0xFFFFFF, 0u) << "black";
        }
        mask->texture()->dispose();
        mask->removeFromParent(true);
    }
}

TEST_F(OverlayTest, TheHoleShowsTheScreenBelowUnchangedAndTheStepIsDrawnOverIt) {
    // A real screen below: the home screen's background picture.
    auto screen = std::make_shared<engine::display::Image>(GlobalFunction::getTexture("UI_main_bg_modified_0000"));
    screen->setWidth(640);
    screen->setHeight(960);
    game->addChildAt(screen, 1);
    const auto before = gpu.frame();
    overlay().addMaskAndStory(platform::Json::parse(
        R"({"t":2,"x":40,"y":300,"w":560,"h":120,"r":30,"s":"Each stage is a fight. Tap the first one.","i":"A_1060","yy":620})"));
    run(1.2);
    const auto after = gpu.frame();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{60, 320}, {150, 410}, {500, 310}})
        EXPECT_TRUE(zavtest::near(zavtest::word(*after, x, y), zavtest::word(*before, x, y), 1)) << x << ", " << y;
    const std::uint32_t dimmed = zavtest::word(*after, 320, 100), plain = zavtest::word(*before, 320, 100);
    EXPECT_LT((dimmed >> 8) & 0xFF, (plain >> 8) & 0xFF) << "outside the hole the screen is dimmed";
    zavtest::compareWithReference(*after, "com/standin/tutorial-step-hole-and-box.png");
}

TEST_F(OverlayTest, AComicPageAfterTwoPanels) {
    overlay().addCartoon(platform::Json::parse(R"({"t":1,"x":320,"y":267,"n":-1})"), "cartoon1_1");
    run(0.6);
    overlay().addCartoon(platform::Json::parse(R"({"t":7,"x":320,"y":680,"n":-1})"), "cartoon1_3");
    run(2.0);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/tutorial-comic-two-panels.png");
}

}  // namespace
}  // namespace overlaytest
