// The heads-up display and the versus doors drawn headless with the stand-in art, compared with
// reference pictures (small differences between drivers are tolerated): an arena fight's versus
// doors at the hold, with the power panel and the first-move sign, the display of a running fight,
// and the end-of-battle overlay of a won fight with the victory sign and the hint to go on. The 640 x 960 screen is drawn at
// half size. With ZAV_WRITE_REFERENCE=1 in the environment the tests write the references anew.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "HudFixture.h"
#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "platform/Xml.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"
#include "support/SourcePaths.h"

namespace {

using namespace hudtest;
using com::pelvan::game::Game;
using com::pelvan::global::GlobalConfig;
using com::pelvan::game::module::avatar::Avatar;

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
        assets = std::make_shared<engine::assets::AssetManager>();
        GlobalData::s_assetManager = assets;
        standinart::addAtlases(*assets);
        text(30044, "Round        /@0");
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
        art::SymbolRegistry::resetForTests();
    }

    // The art libraries of the stand-in build fill the art registry from their manifests as
    // start-up loads them: initLoader's entries in order, the bitmap libraries of scale 1 only.
    // (Read here rather than through the root's loader, whose turns of the timers would also run
    // the root's own start-up.)
    static void loadLibraries() {
        const auto readFile = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const auto initLoader =
            platform::XmlNode::parse(readFile(zavtest::sourceDir() + "/assets/config/initLoader.xml"));
        const std::string dir = zavtest::binaryDir() + "/standin-art/";
        for (const auto& item : initLoader.children("item")) {
            if (item.attribute("type") == "bitmap" && item.attribute("id") != "1") continue;
            const std::string src = item.attribute("src");
            const auto load = art::SymbolRegistry::registerLibrary(src.substr(std::string("assets/").size()), dir + src,
                                                                   readFile(dir + src));
            EXPECT_TRUE(load.errors.empty()) << src << ": " << load.errors.front();
        }
        ASSERT_TRUE(art::SymbolRegistry::find("m001"));
        ASSERT_TRUE(art::SymbolRegistry::find("A_1001"));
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

TEST_F(HudPixelTest, ABattleInProgress) {
    // Round 5 of a fight with the heads-up display over its strips (the round counter, the win
    // line) and a hero of each side on the first lane, each figure with its health bar. The lane
    // backgrounds and the hero pictures are symbols of the stand-in art's libraries: the first
    // lane's background as named, the second mirrored, the third ("m009", no background)
    // one drawn from the display's random source (the fixture's 0.5 picks "m004").
    loadLibraries();
    const auto entry = [](const char* res) {
        return Value::newObject({
            {"res", res},
            {"tl", Value::newArray({1, 1, 1, 4, 10, 1, 100, 200, Value::newArray()})},
            {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})},
        });
    };
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_3", entry("A_1001")}, {"A_2001_3", entry("A_2001")}});
    battle(stage(3, L({"m001", "-m002", "m009"})));
    map->re = Value::newObject({{"data", Value::newObject()}});
    scene->showForeground();
    scene->refreshRound(5);
    std::vector<std::shared_ptr<Avatar>> heroes;
    for (const auto& [id, team, y, hp] : {std::tuple{"A_1001_3", 1, 620, 700}, std::tuple{"A_2001_3", 2, 300, 300}}) {
        auto a = std::make_shared<Avatar>(id, Value::null(), true);
        a->id = std::string(id) + "|1";
        a->team = team;
        a->line = 0;
        a->hpMax = 1000;
        a->hp = hp;
        a->buffs = std::make_shared<Avatar::BuffTable>();
        scene->addAvatar(*a, -1);
        scene->figurePlace(*a, 26, y);
        a->refreshHp(a->hpMax, true);
        a->refreshHp(a->hp, true);
        heroes.push_back(a);
    }
    run(1.0);
    compare("standin/battle-in-progress.png");
}

}  // namespace
