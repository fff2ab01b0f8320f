// The ZAV Varanta client: opens the host (a window, or off-screen with --headless), creates the
// engine on a 640 x 960 stage fitted to the window (or the off-screen size) and runs the main loop.
// The engine's root stays empty until the start-up code exists: the stage shows its background.
// Options and exit codes: engine/core/EngineRunner.h.
#include "engine/core/EngineRunner.h"
#include "engine/display/Sprite.h"

int main(int argc, char** argv) {
    constexpr unsigned kStageColour = 0x1a1a2e;
    return engine::core::EngineRunner::run(argc, argv, "zav",
                                           engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"),
                                           kStageColour);
}
