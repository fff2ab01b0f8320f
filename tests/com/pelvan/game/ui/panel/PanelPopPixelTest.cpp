// Alerts drawn headless through the root's queue and compared with their reference pictures
// (small differences between drivers are tolerated): a titled alert with "Cancel" and "OK" and its
// close button over the modal overlay, and a tip, each after its scale-in, from a small generated
// atlas. With ZAV_WRITE_REFERENCE=1 in the environment the test writes the references anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/text/TextField.h"
#include "platform/utils/ManualClock.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalConstUIName;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPop;
using com::pelvan::global::GlobalConfig;

struct AlertPictures : testing::Test {
    zavtest::HeadlessEngine gpu{640, 400};
    zavtest::WidgetSheetAtlas atlas{{{"UI_bg_9slice_1_0000", 260, 300, 0x5A4630},
                                     {"UI_bg_9slice_2_0000", 40, 30, 0xB08840},
                                     {"UI_bg_9slice_3_0000", 200, 50, 0x8A6A3A},
                                     {"UI_btn_normalFun_0000", 140, 56, 0xD0A050},
                                     {"UI_btn_9slice_0000", 48, 48, 0xA03030},
                                     {"UI_bg_0_9_0000", 200, 160, 0x303848}},
                                    512};
    std::shared_ptr<Game> game;

    AlertPictures() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 400;
        GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
            GlobalFunction::getTexture("UI_bg_0_9_0000"), platform::geom::Rectangle(70, 57, 60, 35));
        GameHooks::get().setAuto = [](bool) {};
        game = std::make_shared<Game>();
        game->initFirstData();
        GlobalData::s_mGameClassObject = game;
        // A screen beneath, so that the overlay shows.
        auto screen = std::make_shared<engine::display::Quad>(640, 400, 0x6A8AA8);
        gpu.root().addChild(screen);
    }
    ~AlertPictures() override {
        game->mPopUpContentManager->close();
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        gpu.root().removeChildren(0, -1, true);
        GlobalConstUIName::s_S9_UI_BG.reset();
        GameHooks::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalConfig::resetForTests();
        GlobalData::resetForTests();
    }

    void frame(double ms = 16) {
        gpu.host.manualClock().advance(ms);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(ms / 1000);
    }
    void showUntilScaledIn(const std::shared_ptr<PanelPop>& pop) {
        game->openPopUp(pop, true);
        for (int i = 0; i < 40 && !(pop->laidOut() && pop->scaleX() == 1); ++i) frame();
        ASSERT_TRUE(pop->laidOut());
        ASSERT_EQ(pop->scaleX(), 1);
        frame();
    }
    // A titled alert with "Cancel" and "OK", shown until scaled in.
    void showTwoButtonAlert() {
        com::pelvan::game::ui::panel::AlertButtonGroup group;
        group.ok = [] {};
        group.no = [] {};
        group.okUI = "OK";
        group.noUI = "Cancel";
        showUntilScaledIn(std::make_shared<PanelPop>(
            "Leave the battle", "<p align=\"center\">Your heroes keep their rewards.<br>Leave now?</p>", group));
    }
    void compare(const std::string& name) {
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }
};

TEST_F(AlertPictures, TwoButtonAlertMatchesTheReference) {
    showTwoButtonAlert();
    compare("alert-two-buttons.png");
}

TEST_F(AlertPictures, TipMatchesTheReference) {
    showUntilScaledIn(std::make_shared<PanelPop>("Tip", "<p align=\"center\">Tap anywhere to go on.</p>"));
    compare("alert-tip.png");
}

TEST_F(AlertPictures, TwoButtonAlertOverAScreenWithTheStandinArt) {
    // The stand-in art's frames, title bar and buttons, over the home screen's background: the
    // title, the message and the captions stand clear on them.
    zavtest::StandinArtAssets standin;
    GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
        GlobalFunction::getTexture("UI_bg_0_9_0000"), platform::geom::Rectangle(70, 57, 60, 35));
    gpu.root().addChildAt(std::make_shared<engine::display::Image>(GlobalFunction::getTexture("UI_main_bg_modified_0000")), 1);
    showTwoButtonAlert();
    compare("standin/alert-over-a-screen.png");
}

}  // namespace
