#pragma once
// Runs a program of the engine the way the client runs: opens the host (a window, or off-screen with
// --headless), creates the engine on a 640 x 960 stage fitted to the window (or the off-screen size)
// and kept fitted when the window changes size, starts it and runs the main loop. --screenshot writes
// what the stage shows after --frames frames. The client (zav) and the scene program share it.
//
// Exit codes: 0 done, 1 bad arguments, a failure while running or a failed screenshot, 2 no GPU
// context. Messages go to standard error, prefixed with the program's name; a run that succeeds ends
// with one line on standard output (frames drawn, and the screenshot's path and size). The
// screenshot is the stage's area fitted into --size (64x32 gives 21x32); a size that leaves the
// fitted stage no whole pixel, an empty screenshot name and a screenshot path that cannot be written
// are refused before the first frame.

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine::core {

class EngineRunner {
public:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 960;

    EngineRunner() = delete;

    static int run(int argc, char** argv, const char* program, Engine::RootClass rootClass,
                   std::uint32_t stageColor);

    // The view port that shows the whole stage as large as the native stage allows, centred.
    static platform::geom::Rectangle fittedViewPort(int nativeWidth, int nativeHeight);
};

}  // namespace engine::core
