#pragma once
// Screen tests with what the program itself draws and says: a headless GPU engine of the design's
// half size (320 x 480, so a 640 x 960 design is drawn at half scale), the stand-in art's atlases
// in the game's asset manager, the embedded documents read as at start-up (the language table
// included, so texts come out as the player reads them), the game's event bus, the embedded
// DejaVu font, and the screens' layer with the router. A test names no pictures and no texts.
//
//   struct HubPicture : screentest::ScreenFixture {};
//   TEST_F(HubPicture, Normal) {
//       showScreen("center_pve");                       // through the router, as the game does
//       settle();                                        // tab bars, lists, slides
//       compareFrame("com/pve-hub-standin.png");         // tests/data/..., ZAV_WRITE_REFERENCE=1
//   }
//
// Screens are registered as the program registers them (ScreenClasses), so a screen test builds
// the real class through its route.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenClasses.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "platform/text/TextField.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace screentest {

using com::pelvan::game::global::GlobalData;

struct ScreenFixture : testing::Test {
    zavtest::HeadlessEngine gpu{320, 480};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUICenter> screens;

    ScreenFixture() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_assetManager = assets;
        standinart::addAtlases(*assets);
        com::pelvan::game::manager::ConfigManager::getInstance().init();
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_center_height = 850;
        GlobalData::s_center_height_curr = 850;
        com::pelvan::game::ui::screen::ScreenClasses::register_();
        com::pelvan::game::ui::stage::ScreenRouter::install();
        screens = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    }
    ~ScreenFixture() override {
        if (mBackgroundsRegistered) art::SymbolRegistry::resetForTests();
        screens->clearListener();
        gpu.root().removeChildren(0, -1, true);
        screens.reset();
        com::pelvan::game::ui::screen::PanelRegistry::resetForTests();
        com::pelvan::game::ui::stage::ScreenRouterHooks::resetForTests();
        com::pelvan::game::ui::stage::LayerPanels::resetForTests();
        com::pelvan::game::ui::screen::PanelPopHost::resetForTests();
        com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
        com::pelvan::game::ui::panel::PanelMail::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        com::pelvan::game::manager::ConfigManager::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        // The battle scene is one object made on first use: one a screen of this test made (a hero
        // tile's pop-up does) would reach the next test's formation with this test's state.
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        GlobalData::resetForTests();
        // Requests a screen sent and nobody answered stay pending between tests otherwise, and the
        // next test's same request is then dropped as a repeat (which also skips its action id).
        com::pelvan::net::SendAndSelect::resetForTests();
    }

    // The configuration tables of a test-gateway scenario's configuration reply, set where the game
    // keeps them after start-up (tools/test-gateway/scenarios/<name>/sys.get_config.json).
    static void useScenarioConfiguration(const std::string& scenario = "default") {
        std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/" + scenario + "/sys.get_config.json");
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::Value c = platform::Json::parse(json)["data"]["cfg"];
        ASSERT_TRUE(c.isObject()) << scenario << ": no configuration tables";
        GlobalData::s_mConfig = c;
        GlobalData::s_mConfig_simple = c["system_simple"];
        GlobalData::s_mConfig_avatar = c["avatar"];
        GlobalData::s_mConfig_equip = c["equip"];
        GlobalData::s_mConfig_skill = c["skill"];
        GlobalData::s_mConfig_vip = c["vip"];
        GlobalData::s_mConfig_client = c["client_config"];
        GlobalData::s_mConfig_msg = c["return_msg_config"];
        GlobalData::s_mConfig_battle_main = c["battle_main"];
        GlobalData::s_mConfig_combat_main = c["combat_main"];
        GlobalData::s_mConfig_battle_ploy = c["battle_ploy"];
        GlobalData::s_mConfig_combat_ploy = c["combat_ploy"];
        // The template tables are built from the configuration of their first use: an earlier
        // test's tables must not stand in for these.
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
    }
    // The text the program shows for `id` (from the embedded table).
    static std::string text(int id) {
        return com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(platform::Value(id));
    }
    // A dark backdrop and the screens' layer at half size below the design's top bar (110 units).
    void showScreen(const std::string& id, const platform::Value& data = platform::Value::null()) {
        if (!screens->parent()) {
            gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
            screens->setScaleX(0.5);
            screens->setScaleY(0.5);
            screens->setY(55);
            gpu.root().addChild(screens);
        }
        screens->showPanel(id, false, false, data);
    }
    // The screens' layer as the client lays it: in the game's root `game` (the one the screens
    // reach through GlobalData), at (0, LayoutUICenter::TOP) over the root's background at child
    // 0, the root drawn at half size over the dark backdrop. The home screen places its feature
    // buttons off that background and its corner buttons off the stage's foot, so only here do the
    // two stand as the player sees them. The root stands as the screens find it after start-up:
    // its own start-up (the loading screen, the art libraries) does not run when it joins the stage.
    void showScreenInTheGame(const std::string& id, const std::shared_ptr<engine::display::DisplayObjectContainer>& game,
                             const platform::Value& data = platform::Value::null()) {
        if (screens->parent() != game.get()) {
            game->removeEventListeners(engine::events::Event::ADDED_TO_STAGE);
            if (gpu.root().numChildren() == 0)
                gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
            screens->removeFromParent();
            screens->setScaleX(1);
            screens->setScaleY(1);
            screens->setY(com::pelvan::game::ui::stage::LayoutUICenter::TOP);
            game->addChild(screens);
            game->setScaleX(0.5);
            game->setScaleY(0.5);
            gpu.root().addChild(game);
        }
        screens->showPanel(id, false, false, data);
    }
    // showScreenInTheGame in the root GlobalData names, or else in one of the fixture's own, with
    // the root's backgrounds (pictures of the backgrounds' art library) at hand.
    void showScreenInTheGame(const std::string& id, const platform::Value& data = platform::Value::null()) {
        if (!GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        if (!art::SymbolRegistry::symbol(com::pelvan::game::Game::BG_HOME)) {
            const std::string library = "libs/1x/screen_bg.xml";
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
            mBackgroundsRegistered = true;
        }
        showScreenInTheGame(id, GlobalData::s_mGameClassObject, data);
    }
    bool mBackgroundsRegistered = false;
    // Frames of 1/60 s on the manual clock, enough for tab bars, lists and slides to settle.
    void settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) gpu.engine->advanceTime(1.0 / 60);
    }
    // Draws the stage and compares it with tests/data/<reference> (ZAV_WRITE_REFERENCE=1 writes it).
    void compareFrame(const std::string& reference, zavtest::PixelTolerance tolerance = {}) {
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, reference, tolerance);
    }
};

}  // namespace screentest
