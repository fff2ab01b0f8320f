// The tutorial overlay drawn headless with the stand-in art: the mask images read back (clear in
// the hole, black at 0.3 elsewhere, the whole screen covered after the magnification), the hole
// showing the screen below unchanged, and two pictures compared with their references (small
// differences between drivers are tolerated): a masked step with its pointer and story box over a
// screen, a comic page after two panels, and the intro's page with the question its Skip asks.
// ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "OverlayFixture.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/support/PixelCompare.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/Xml.h"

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

// The intro is the story, and the tutorial is offered after it: its Skip asks whether to skip the
// rest of the story, in the dialog over the intro's first page, with the client's own texts and
// the frame art loaded before the intro starts. The words are read from the fields drawn.
TEST_F(OverlayTest, TheWordsOfTheIntrosSkipAskWhetherToSkipTheRestOfTheStory) {
    std::string table;
    ASSERT_TRUE(com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table));
    com::pelvan::game::global::GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
    using com::pelvan::game::global::GlobalConstUIName;
    struct Undo {
        std::shared_ptr<com::pelvan::game::Game> game;
        ~Undo() {
            if (game->mPopUpContentManager) game->mPopUpContentManager->close();
            GlobalConstUIName::s_S9_UI_BG.reset();
            com::pelvan::game::GameHooks::resetForTests();
            GlobalFunction::resetForTests();
        }
    } undo{game};
    GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
        GlobalFunction::getTexture("UI_bg_0_9_0000"), platform::geom::Rectangle(70, 57, 60, 35));
    com::pelvan::game::GameHooks::get().setAuto = [](bool) {};
    game->initFirstData();
    // The intro's first page, as its table has it.
    GuideMaster::getOnlyExample().currentGuide(
        std::make_unique<com::pelvan::game::module::guide::Guide>(com::pelvan::game::module::guide::Guide::GROUP_B, 1));
    overlay().addMaskAndStory(platform::Json::parse(R"({"t":0,"s":"41100","i":"A_1060","yy":700})"), true);
    run(1.2);
    ASSERT_TRUE(overlay().m_skip);
    overlay().m_skip->dispatchEventWith(engine::events::Event::TRIGGERED);
    for (int i = 0; i < 20; ++i) {
        gpu.host.manualClock().advance(50);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.05);
        run(0.05);
    }
    ASSERT_TRUE(game->mPopUpContentManager && game->mPopUpContentManager->getContent()) << "the Skip asks first";
    std::string words;
    for (const std::string& text : com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host))
        words += " | " + std::regex_replace(text, std::regex("<[^>]*>"), "");
    EXPECT_NE(words.find("Skip the rest of the story?"), std::string::npos) << words;
    EXPECT_EQ(words.find("tutorial"), std::string::npos) << words;
    zavtest::compareWithReference(*gpu.frame(), "com/standin/tutorial-intro-skip-question.png");
}

}  // namespace
}  // namespace overlaytest
