#pragma once
// Runs a program of the engine the way the client runs: opens the host (a window, or off-screen with
// --headless), creates the engine on a 640 x 960 stage fitted to the window (or the off-screen size)
// and kept fitted when the window changes size, starts it and runs the main loop. --screenshot writes
// what the stage shows after --frames frames. The client (zav) and the scene program share it.
//
// Exit codes: 0 done, 1 bad arguments, a failure while running or a failed screenshot, 2 no GPU
// context, 3 a failed wait or expectation of a play script. Messages go to standard error, prefixed with the program's name; a run that succeeds ends
// with one line on standard output (frames drawn, and the screenshot's path and size). The
// screenshot is the stage's area fitted into --size (64x32 gives 21x32); a size that leaves the
// fitted stage no whole pixel, an empty screenshot name and a screenshot path that cannot be written
// are refused before the first frame.
//
// --play FILE (with --headless, or --window for a played window: platform::WindowHost's `played`,
// every frame shown) runs a play script instead of a number of frames (PlayScript.h,
// PlayRunner.h): the script is read and checked before the host opens, so a malformed line is
// refused with its line number before the first frame; each shot's path is checked like a
// screenshot's. Exit code 3 when a wait or an expectation fails. During a play the runtime's
// random numbers come from a fixed seed and its date starts at ZAV_SERVER_NOW (milliseconds since
// 1970 or a UTC time such as 2026-03-01T12:00:00Z; default PLAY_DEFAULT_NOW) and moves with the
// manual clock, so a run shows the same frames every time.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace platform { class Host; }
namespace platform::display { class BitmapData; }

namespace engine::play {

using core::Engine;

class EngineRunner {
public:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 960;
    static constexpr const char* PLAY_DEFAULT_NOW = "2026-03-01T12:00:00Z";
    static constexpr unsigned PLAY_RANDOM_SEED = 20260301;

    EngineRunner() = delete;

    static int run(int argc, char** argv, const char* program, Engine::RootClass rootClass,
                   std::uint32_t stageColor);

    // A program that makes its own engine. `start` runs once the host exists and returns the
    // started engine; the runner then runs the loop, writes the screenshot and disposes the
    // engine, and calls `stop` (may be empty) while the host still exists. A StartFailure thrown
    // by `start` ends the run with its message and exit code; any other exception with code 1.
    struct Program {
        std::function<std::shared_ptr<Engine>(platform::Host& host)> start;
        std::function<void()> stop;
    };
    class StartFailure : public std::runtime_error {
    public:
        StartFailure(const std::string& message, int exitCode) : std::runtime_error(message), mExitCode(exitCode) {}
        int exitCode() const noexcept { return mExitCode; }

    private:
        int mExitCode;
    };
    static int run(int argc, char** argv, const char* program, Program client);

    // What the stage shows now, as --screenshot writes it: the stage drawn afresh with the host's
    // overlay over it; without a GPU context the back buffer's last frame under the overlay
    // (headless only); drawn also while the host skips its frames' drawing. Throws when there is
    // nothing to take.
    static std::shared_ptr<platform::display::BitmapData> screenshot(Engine& engine, platform::Host& host,
                                                                     bool headless);

    // The view port that shows the whole stage as large as the native stage allows, centred.
    static platform::geom::Rectangle fittedViewPort(int nativeWidth, int nativeHeight);
};

}  // namespace engine::play
