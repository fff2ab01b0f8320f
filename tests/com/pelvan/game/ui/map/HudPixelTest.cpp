// The heads-up display and the versus doors drawn headless with the stand-in art, compared with
// reference pictures (small differences between drivers are tolerated): an arena fight's versus
// doors at the hold, with the power panel and the first-move sign, the display of a running fight,
// and the end-of-battle overlay of a won fight with the victory sign and the hint to go on. The 640 x 960 screen is drawn at
// half size. With ZAV_WRITE_REFERENCE=1 in the environment the tests write the references anew.
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"

namespace {

using namespace hudtest;
using com::pelvan::game::Game;
using com::pelvan::global::GlobalConfig;

// The drawing context comes first: the fixture makes textures.
struct Gpu {
    Gpu() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
    }
    zavtest::HeadlessEngine gpu{320, 480};
};

class HudPixelTest : public ::testing::Test, public Gpu, public HudFixture {
protected:
    void SetUp() override {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalConfig::FONT_1 = "DejaVu Sans";
        // The stand-in art in place of the fixture's flat pictures.
        assets = std::make_shared<engine::utils::AssetManager>();
        GlobalData::s_assetManager = assets;
        standinart::addAtlases(*assets);
        text(30044, "Round 30");
        text(30041, "Win: ");
        text(30035, "hold two lanes");
        text(30040, "");
        text(20212, "Touch to go on");
        text(46100, "Heroes of one (colour) fight better together.");
        com::pelvan::game::GameHooks::get().setAuto = [](bool) {};
        root = std::make_shared<Game>();
        root->setScaleX(0.5);
        root->setScaleY(0.5);
        GlobalData::s_mGameClassObject = root;
        gpu.root().addChild(root);
        // The root's start-up screen goes: a plain backdrop and the battle scene instead.
        root->removeChildren(0, -1, true);
        root->addChild(std::make_shared<engine::display::Quad>(640, 960, 0x2E5A3A));
        root->addChild(scene->mapStage);
        UiLayer::tipsIndex = 46100;
    }
    void TearDown() override {
        map.reset();
        scene->clear();
        gpu.root().removeChildren(0, -1, false);
        GlobalData::s_mGameClassObject.reset();
        GlobalConfig::resetForTests();
    }

    void compare(const std::string& name) {
        gpu.engine->advanceTime(0.016);
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }

    std::shared_ptr<Game> root;
};

// A replayed fight in round 7: the frame strips under the round, the title, the win line, the lane
// markers (one lane won by each side), the speed controls, the return button and the bag.
TEST_F(HudPixelTest, TheHeadsUpDisplayOfARunningBattle) {
    text(31005, "Back");
    GameMap::isLoad = true;
    battle(stage(3));
    scene->showForeground();
    scene->addName("");
    scene->refreshRound(7);
    scene->changeSignBar(0, 1);
    scene->changeSignBar(2, 2);
    run(1.0);
    compare("battle-hud.png");
}

TEST_F(HudPixelTest, TheVersusDoorsOfAnArenaFightAtTheHold) {
    GlobalData::s_combatType = 1;
    battle(stage(3));
    map->re = Value::newObject({{"data", Value::newObject({{"my_pr_power", 123456}, {"pr_power", 98765}})}});
    map->firstTeam = 1;
    scene->doorClose();
    // Closed at 0.5 s; at 1.3 s the portraits' glows are gone, the first-move sign is in place and
    // the foreground emblem is fading out.
    run(1.3);
    compare("battle-versus-doors.png");
}

TEST_F(HudPixelTest, TheEndOfBattleOverlayOfAWonFight) {
    battle(stage(3));
    map->re = Value::newObject({{"data", Value::newObject()}});
    scene->showForeground();
    scene->refreshRound(12);
    scene->changeSignBar(0, 1);
    scene->changeSignBar(2, 2);
    scene->addWinSign(1);
    scene->addCombatSign(1, 320, 240);
    run(3.5);
    compare("battle-end-overlay.png");
}

}  // namespace
