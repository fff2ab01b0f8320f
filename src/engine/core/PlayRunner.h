#pragma once
// Runs a play script (PlayScript.h) on a started engine on the headless host, frame by frame on
// the host's manual clock (1/60 s a frame, as a plain headless run), and asks the registered
// PlayProbe what the program shows.
//
// - Pointer actions go in as the host's injected mouse input at the native pixels the stage point
//   is fitted to, so the engine's touch processing sees what a finger would do: `press` and
//   `release` run one frame each, `tap` is a press, a frame, a release and a frame, `drag` a press
//   and a frame, one move a frame along the way, then a release and a frame. `type` and `key` go
//   to the focused native field and run one frame (a key goes down and up).
// - Before each frame, remote calls and other transfers in flight are waited for (at most 2 s of
//   real time each) and their answers handed over, so a reply is seen in the same frame in every
//   run whatever the server's speed; a call that takes longer is left to arrive later.
// - A wait checks its condition before each frame and gives up when its real-time limit has
//   passed; an expectation checks once. `expect sent` and `expect not-sent` read the server's
//   GET /__log (the local test gateway's) and count only what came after the script began.
// - Each action prints one line with the frame it began at and its outcome; the last line counts
//   the actions passed. The first failure ends the run: its line is named, the rest is not run.

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/PlayScript.h"

namespace platform { class HeadlessHost; }

namespace engine::core {

class Engine;
class PlayProbe;

class PlayRunner {
public:
    static constexpr int EXIT_FAILED = 3;
    static constexpr double FRAME_MS = 1000.0 / 60.0;
    static constexpr int SETTLE_MS = 2000;

    PlayRunner(PlayScript script, platform::HeadlessHost& host, std::FILE* out = stdout);

    // Before the program starts: where the server's log stands (only when the script reads it).
    void begin();
    // Runs the script; 0 when every action passed, EXIT_FAILED at the first failure.
    int run(Engine& engine);
    int framesRun() const noexcept { return mTurns; }

private:
    struct Outcome {
        bool ok = true;
        std::string note;
    };
    Outcome perform(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome wait(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome expect(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome shot(const PlayAction& a, Engine& engine);
    bool frame();
    void settleNetwork();
    std::size_t inFlight() const;
    std::string describe(Engine& engine, PlayProbe& probe) const;
    // The requests the server logged after the script began, their commands in order.
    bool sentSinceStart(std::vector<std::string>& commands, std::string& error) const;
    void toNative(Engine& engine, double x, double y, double& nx, double& ny) const;

    PlayScript mScript;
    platform::HeadlessHost& mHost;
    std::FILE* mOut;
    int mTurns = 0;
    std::size_t mHeld = 0;           // transfers given up on, left to arrive in their own time
    double mLogBaseline = -1;        // the last log entry before the script began; -1 unknown
    std::string mLogError;
};

}  // namespace engine::core
