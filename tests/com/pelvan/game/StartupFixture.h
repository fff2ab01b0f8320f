#pragma once
// Runs the client's start-up in the test process: a headless host of a chosen size, the device
// store in a temporary folder, the server address of the test (address C), and embedded
// documents that a test may replace one by one. Every static the start-up writes is reset after.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/InstalledScreens.h"
#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/manager/DebugManager.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "platform/HeadlessHost.h"
#include "platform/net/NetSettings.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

class StartupFixture : public ::testing::Test {
protected:
    using MainQZAV = com::pelvan::game::MainQZAV;

    void SetUp() override {
        resetStatics();
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir.path()));
        platform::net::NetSettings settings = platform::net::NetSettings::defaults();
        settings.serverAddress = "http://127.0.0.1:9";
        platform::net::NetSettings::configure(settings);
        com::pelvan::game::manager::ConfigManager::setDocumentSourceForTests(
            [this](const std::string& name, std::string& bytes) {
                if (auto it = documents.find(name); it != documents.end()) {
                    bytes = it->second;
                    return true;
                }
                return com::pelvan::game::manager::EmbeddedDocuments::find(name, bytes);
            });
    }

    void TearDown() override {
        stopApp();
        // The build flag a test chose stays over its own restarts only: a later test runs in the
        // build this binary was compiled as (a debug build's battle shows its test buttons).
        com::pelvan::global::MainConfig::resetForTests();
        com::pelvan::game::manager::ConfigManager::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
        platform::net::NetSettings::resetForTests();
        platform::utils::resetTimingForTests();
    }

    // Starts the application on a new headless host (the previous run is stopped first).
    MainQZAV& startApp(int width = 640, int height = 960, MainQZAV::Settings settings = {}) {
        stopApp();
        host = std::make_unique<platform::HeadlessHost>(width, height);
        app = std::make_unique<MainQZAV>(*host, settings);
        app->start();
        return *app;
    }

    // Ends a run like the end of a process: the store is closed and every static forgotten (the
    // build flag and the documents of the test stay).
    void stopApp() {
        if (app) {
            app.reset();
            // The top overlay and the tutorial of this run go with it.
            com::pelvan::game::module::guide::GuideMaster::resetForTests();
            com::pelvan::game::ui::stage::LayoutUICartoon::resetForTests();
            com::pelvan::game::ui::stage::LayoutUIAnimation::resetForTests();
            // So does the battle scene its start-up installed, with the heads-up display's
            // pictures made on this run's engine (the next run's battles draw a scene of their own).
            com::pelvan::game::ui::map::GameMapLayer::resetForTests();
            // And the hooks by which the run's screens, buttons, dialogs and rules reach that
            // overlay: a later test's dialog would otherwise stop its overlay's clocks, and its
            // buttons play their effects on this run's overlay.
            com::pelvan::display::ExVerticalCenteredPopUpContentManager::resetForTests();
            com::pelvan::game::module::guide::GuideOverlayHooks::resetForTests();
            com::pelvan::game::ui::element::WidgetHooks::resetForTests();
            com::pelvan::game::ui::stage::ScreenRouterHooks::resetForTests();
            com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
            com::pelvan::game::global::RuleHooks::resetForTests();
            // The application object lets go of the debug console before its host goes.
            EXPECT_FALSE(com::pelvan::game::manager::DebugManager::instance().registered());
        }
        if (host) com::pelvan::game::manager::DebugManager::resetForTests();
        host.reset();
        const bool debugBuild = com::pelvan::global::MainConfig::isDebugBuild();
        resetStatics();
        com::pelvan::global::MainConfig::setDebugBuildForTests(debugBuild);
        platform::store::EncryptedLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir.path()));
    }

    static void resetStatics() {
        art::SymbolRegistry::resetForTests();
        com::pelvan::net::RpcStaticCall::resetForTests();
        com::pelvan::global::MainConfig::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        com::pelvan::global::GlobalStaticConst::resetForTests();
        com::pelvan::game::global::GlobalData::resetForTests();
        // The screen and row classes the run's features registered at its start (a later test's
        // screens and lists make what it registers itself, or placeholders).
        resetInstalledScreens();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::game::global::GlobalLocalStore::resetForTests();
        com::pelvan::net::SendAndSelect::resetForTests();
        com::pelvan::sound::SoundManager::resetForTests();
    }

    testing_store::TestStoreDir storeDir;
    std::map<std::string, std::string> documents;   // replaced embedded documents
    std::unique_ptr<platform::HeadlessHost> host;
    std::unique_ptr<MainQZAV> app;
};

}  // namespace zavtest
