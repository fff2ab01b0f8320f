// The ZAV Varanta client, the client library's entry point (the program `zav` is the launcher in
// launch.cpp): opens the host (a window, or off-screen with --headless) and runs the start-up of
// the application object MainQZAV on it, which creates the engine with the game's root on a stage
// fitted to the screen; then the main loop runs.
// Options and exit codes: engine/play/EngineRunner.h; a bad embedded document ends the start with
// a message naming it and exit code 2.
//
// ZAV_STARTUP_DUMP=FILE writes the start-up state (MainQZAV::startupStateJson) to FILE once the
// start-up has run.
#include <cstdlib>
#include <fstream>
#include <memory>

#include "com/pelvan/game/GameExploreProbe.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "engine/play/EngineRunner.h"
#include "engine/play/ExploreProbe.h"
#include "engine/play/PlayProbe.h"
#include "platform/Host.h"
#include "platform/NativeApplication.h"

// The client's entry point, which the launcher `zav` (launch.cpp) calls; the only symbol the
// client library exports.
extern "C" __attribute__((visibility("default"))) int zav_client_main(int argc, char** argv) {
    constexpr unsigned kStageColour = 0x1a1a2e;
    using com::pelvan::game::MainQZAV;
    std::unique_ptr<MainQZAV> app;

    engine::play::EngineRunner::Program client;
    client.start = [&app](platform::Host& host) {
        host.setColor(kStageColour);  // the engine's stage takes the native stage's colour
        // What a play script (--play) may read of the game.
        engine::play::PlayProbe::install(std::make_shared<com::pelvan::game::GamePlayProbe>());
        engine::play::ExploreProbe::install(std::make_shared<com::pelvan::game::GameExploreProbe>());
        // Leaving the application (a channel's quit) ends the main loop.
        platform::NativeApplication::setExitHandler([&host](int) { host.requestQuit(); });
        app = std::make_unique<MainQZAV>(host);
        try {
            app->start();
        } catch (const com::pelvan::game::manager::ConfigManager::DocumentError& e) {
            throw engine::play::EngineRunner::StartFailure(e.what(), 2);
        }
        auto engine = com::pelvan::game::global::GlobalData::s_mEngine;
        if (const char* dump = std::getenv("ZAV_STARTUP_DUMP"); dump && *dump) {
            std::ofstream(dump) << MainQZAV::startupStateJson() << "\n";
        }
        return engine;
    };
    client.stop = [&app] {
        app.reset();
        platform::NativeApplication::setExitHandler(nullptr);
        engine::play::PlayProbe::install(nullptr);
        engine::play::ExploreProbe::install(nullptr);
    };
    return engine::play::EngineRunner::run(argc, argv, "zav", std::move(client));
}

#ifdef ZAV_CLIENT_PROGRAM
// Linked into the program itself (the sanitizer builds).
int main(int argc, char** argv) { return zav_client_main(argc, argv); }
#endif
