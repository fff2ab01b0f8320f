#pragma once
// Runs a play script (PlayScript.h) on a started engine on the headless host (or in a played
// window: the same, every frame drawn and shown), frame by frame on the host's manual clock
// (1/60 s a frame, as a plain headless run), and asks the registered PlayProbe what the program
// shows.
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
// - The frames' pictures are not drawn (the host skips what goes into the back buffer): only a
//   `shot` draws the stage, afresh, as every frame is drawn. The game's clock, tweens, layout, input
//   and drawing into textures run every frame as before, so a shot shows what it would after
//   drawn frames (once the GPU context is lost there is nothing to draw with, and a shot shows
//   the back buffer as the last one drawn left it). ZAV_PLAY_DRAW_FRAMES=1 draws every frame,
//   and so does a run with ZAV_PLAY_MEASURE (its busy times count the drawing).
// - Each action prints one line with the frame it began at and its outcome; the last line counts
//   the actions passed. A shot's line gives its fill too: the pixels its drawing put into the back
//   buffer over the stage's pixels (RenderSupport::countFill), "wrote NAME (WxH, fill F)".
// - ZAV_PLAY_DRAW_HIDDEN=1 draws every object, also what nobody sees (HiddenDrawing), for
//   comparing figures; ZAV_PLAY_SMOOTH_ALL=1 samples every image as its smoothing says, also
//   where its texels fall on pixels one for one (HiddenDrawing::setMarkingTexelsOnPixels);
//   ZAV_PLAY_NO_PICTURE_COVERS=1 lets only wholly opaque uploads hide what is under them, not the
//   opaque pictures of an atlas page (HiddenDrawing::setCoveringByPictures); ZAV_PLAY_NO_JOINED_COVERS=1
//   leaves out only what one cover hides whole, draws whole what covers leave partly uncovered and
//   takes an image as a cover with all its pixels or not at all (HiddenDrawing::setJoiningCovers);
//   ZAV_PLAY_NO_PIXEL_REUSE=1 decodes every picture into fresh memory
//   (platform::display::PixelPool::setEnabled); ZAV_PLAY_NO_QUICK_PNG=1 reads every PNG file with
//   the general reader (platform::display::PngCodec::setQuickReader); ZAV_PLAY_NO_SINGLE_READ=1
//   reads a picture file again after a worker read it ahead, and ZAV_PLAY_NO_KEPT_PICTURES=1 decodes
//   and uploads a picture queued again under the name that holds its texture
//   (engine::assets::AssetManager's setReadingPicturesOnce, setKeepingLoadedPictures);
//   ZAV_PLAY_NO_KEPT_TEXT_TEXTURES=1 makes a new texture each time a label is drawn again and
//   ZAV_PLAY_NO_BOUNDS_WITHOUT_DRAWING=1 draws a label whenever its bounds are asked for
//   (engine::text::TextField's setKeepingTextures, setBoundingWithoutDrawing);
//   ZAV_PLAY_NO_CORES_IN_USE=1 counts the decoding workers from the machine's cores, not from the
//   cores the process may run on (platform::loader::DecodeAhead::setCountingCoresInUse);
//   ZAV_PLAY_NO_KEPT_BACK_BUFFER=1 makes new back buffer storage for every size the engine asks for,
//   also one the storage holds (platform::HeadlessHost::setKeepingStorage). The first
//   failure ends the run: its line is named, the rest is not run.
// - With ZAV_PLAY_MEASURE=FILE in the environment the run also appends figures to FILE, one record
//   a line of `key=value` words, for the measuring tools (bench/play_measure.cpp):
//     screen id=ID from=ID since=request|input frames=N busy_ms=X cpu_ms=C clock_ns=T
//            press_process_cpu_ms=P press_thread_cpu_ms=G fill=F
//       after the first frame that shows the screen ID: the frames and the game thread's busy time
//       (the main loop's steps and the network's polls, not the waits for replies) since the
//       program was asked for that screen (PlayProbe::lastScreenRequest), or else since the last
//       input before it (or the screen before, without one); the game thread's CPU time in the same
//       work (the whole of the frame the request came in: a frame's CPU time is not split); the
//       steady clock then; the CPU time from the last pointer going down (a tap's press, a
//       press's, a drag's; the process's start before any) to the end of that frame: the whole
//       process's (every thread, the waits for replies included), and the game thread's (all of its
//       work, also what the busy time leaves out); and that
//       frame's fill: the pixels drawn into the back buffer over the stage's pixels
//       (RenderSupport::countFill);
//     popup id=ID screen=ID
//       after the first frame in which a pop-up answers to ID (its router id, its name or its
//       class name, as `wait popup` takes them), with the screen under it;
//     memory screen=ID rss_kb=.. code_kb=.. fonts_kb=.. heap_kb=.. other_kb=.. malloc_kb=.. textures_kb=..
//            bitmaps_kb=.. fill=F
//       after each `wait idle` (platform/utils/MemoryReport.h; textures: the GPU storage in use;
//       bitmaps: the pixels of the platform bitmaps alive, such as the text pictures kept for a
//       restore of their textures); fill: the last frame's, as above.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/play/PlayScript.h"

namespace platform { class Host; }

namespace engine::core { class Engine; }

namespace engine::play {

using core::Engine;
class PlayProbe;

class PlayRunner {
    using Clock = std::chrono::steady_clock;

public:
    static constexpr int EXIT_FAILED = 3;
    static constexpr double FRAME_MS = 1000.0 / 60.0;
    static constexpr int SETTLE_MS = 2000;

    // On the headless host, or on a played window (platform::WindowHost's `played`): both run on a
    // manual clock and take the script's input alone.
    PlayRunner(PlayScript script, platform::Host& host, std::FILE* out = stdout);
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // Before the program starts: where the server's log stands (only when the script reads it).
    void begin();
    // Runs the script; 0 when every action passed, EXIT_FAILED at the first failure.
    int run(Engine& engine);
    int framesRun() const noexcept { return mTurns; }
    // What stretches every wait's limit: ZAV_PLAY_WAIT_SCALE, a number of at least 1 (else 1). The
    // limits only end a play that hangs; a sanitizer build runs several times slower and sets it.
    static double waitScale();
    // Whether a play draws every frame's picture (see above).
    static bool drawsFrames();
    // A play in a window draws and shows every frame, as the window shows a player every frame.
    void setShownInWindow(bool value) noexcept { mShownInWindow = value; }

private:
    struct Outcome {
        bool ok = true;
        std::string note;
    };
    Outcome perform(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome wait(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome expect(const PlayAction& a, Engine& engine, PlayProbe& probe);
    Outcome shot(const PlayAction& a, Engine& engine);
    // The shot's layout beside it (engine/play/PlayShotLayout.h).
    bool writeLayout(const std::string& shotFile, Engine& engine, PlayProbe& probe) const;
    // The seeded explorer (PlayExplorer.cpp).
    Outcome explore(const PlayAction& a, Engine& engine, PlayProbe& probe);
    bool frame();
    void settleNetwork();
    // The measuring records (ZAV_PLAY_MEASURE): an input goes in now, a frame has ended, the
    // program is idle.
    void markInput();
    // A pointer goes down now (a tap's, a press's, a drag's).
    void markPress();
    void noteFrame();
    void notePopups(const std::string& shown);
    void noteIdle();
    std::size_t inFlight() const;
    std::string describe(Engine& engine, PlayProbe& probe) const;
    // The requests the server logged after the script began, their commands in order.
    bool sentSinceStart(std::vector<std::string>& commands, std::string& error) const;
    void toNative(Engine& engine, double x, double y, double& nx, double& ny) const;

    PlayScript mScript;
    platform::Host& mHost;
    bool mShownInWindow = false;
    std::FILE* mOut;
    int mTurns = 0;
    std::size_t mHeld = 0;           // transfers given up on, left to arrive in their own time
    double mLogBaseline = -1;        // the last log entry before the script began; -1 unknown
    std::string mLogError;
    std::vector<std::string> mReplay;  // the lines that bring a run to where it is now
    // Measuring (null: off).
    std::FILE* mMeasure = nullptr;
    Engine* mEngine = nullptr;
    PlayProbe* mProbe = nullptr;
    std::string mLastScreen;
    std::vector<std::string> mLastPopups;  // the pop-up ids open after the last frame
    double mLastFill = 0;             // the last frame's fill (RenderSupport::takeFill)
    Clock::duration mBusy{};         // the game thread's work so far
    Clock::duration mBusyAtInput{};  // ... when the last input went in (or the last screen showed)
    std::chrono::nanoseconds mCpu{};          // the game thread's CPU time in that work so far
    std::chrono::nanoseconds mCpuAtInput{};   // ... when the last input went in (or the last screen showed)
    int mTurnAtInput = 0;
    std::chrono::nanoseconds mProcessCpuAtPress{};  // the process's CPU time when the last pointer went down
    std::chrono::nanoseconds mThreadCpuAtPress{};   // the game thread's, all of it, then
    struct FrameMark {
        Clock::time_point start;
        Clock::duration busy;        // mBusy then
        std::chrono::nanoseconds cpu;  // mCpu then
    };
    std::vector<FrameMark> mFrames;   // the frames since the last screen showed
    Clock::time_point mShownAt{};     // when it showed
};

}  // namespace engine::play
