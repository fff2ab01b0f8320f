// Play scripts run by the engine's runner on a test stage: waits met and missed (exit code 3
// within the limit, naming the line), malformed scripts refused before the first frame, shots and
// text expectations, and what the server received since the script began.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScopedEnv.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/play/EngineRunner.h"
#include "engine/play/PlayProbe.h"
#include "engine/play/PlayRunner.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/textures/RenderTexture.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/net/Responder.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/Clock.h"
#include "support/ScratchDir.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using engine::core::Engine;
using engine::play::EngineRunner;
using engine::play::PlayProbe;
using engine::play::PlayRunner;
using platform::net::NetConnection;

// Shows "early" for about the first half second of the manual clock, then "late".
class ClockProbe : public PlayProbe {
public:
    std::string shownScreen(Engine&) const override {
        return platform::utils::currentClock().nowMs() >= 490 ? "late" : "early";
    }
};

struct Outcome {
    int code = -1;
    std::string out, err;
    bool started = false;
    double seconds = 0;
};

// Runs `script` on a stage of its own; `fill` may add to the stage once the engine has started.
// `where` is --headless or --window (a played window).
Outcome play(const zavtest::ScratchDir& dir, const std::string& script,
             std::function<void(Engine&, platform::Host&)> fill = nullptr, const std::string& where = "--headless") {
    const fs::path file = dir / "road.play";
    std::ofstream(file) << script;
    Outcome o;
    EngineRunner::Program program;
    program.start = [&o, fill](platform::Host& host) {
        o.started = true;
        const auto viewPort = EngineRunner::fittedViewPort(host.stageWidth(), host.stageHeight());
        auto engine = std::make_shared<Engine>(Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort);
        engine->stage()->setStageWidth(EngineRunner::STAGE_WIDTH);
        engine->stage()->setStageHeight(EngineRunner::STAGE_HEIGHT);
        engine->start();
        if (fill) fill(*engine, host);
        return engine;
    };
    std::vector<std::string> args = {"zav", where, "--size", "160x240", "--play", file.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto began = std::chrono::steady_clock::now();
    o.code = EngineRunner::run(int(argv.size()), argv.data(), "zav", std::move(program));
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

class PlayRunnerTest : public testing::Test {
protected:
    void TearDown() override {
        PlayProbe::install(nullptr);
        platform::net::NetSettings::resetForTests();
        NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
    }
    zavtest::ScratchDir dir{"play-runner"};
};

TEST_F(PlayRunnerTest, WaitsFrameByFrameAndPrintsALinePerAction) {
    PlayProbe::install(std::make_shared<ClockProbe>());
    const Outcome o = play(dir, "expect screen early\nwait screen late 5\nexpect screen late\nframes 3\n");
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    // 1/60 s frames: the 31st frame's clock reads 500 ms.
    EXPECT_EQ(o.out,
              "play: line 1, frame 0: expect screen early: ok\n"
              "play: line 2, frame 0: wait screen late 5: ok: met at frame 31\n"
              "play: line 3, frame 31: expect screen late: ok\n"
              "play: line 4, frame 31: frames 3: ok\n"
              "play: 4 passed, 0 failed (34 frames)\n");
}

TEST_F(PlayRunnerTest, AWaitThatCannotBeMetFailsWithCode3WithinItsLimitNamingTheLine) {
    PlayProbe::install(std::make_shared<ClockProbe>());
    const Outcome o = play(dir, "frames 2\n\nwait screen nowhere 0.4\nframes 1\n");
    EXPECT_EQ(o.code, 3);
    // The limit is 0.4 s of real time (stretched where the build's waits are); the rest is start
    // and stop.
    const double scale = PlayRunner::waitScale();
    EXPECT_LT(o.seconds, 5.0 * scale);
    std::ostringstream limit;
    limit << 0.4 * scale;
    EXPECT_NE(o.out.find("play: line 3, frame 2: wait screen nowhere 0.4: FAILED: not met within " + limit.str() + " s"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("now: screen \"late\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nplay: 1 passed, 1 failed, 1 not run ("), std::string::npos) << o.out;
    EXPECT_NE(o.err.find((dir / "road.play").string() + ":3: wait screen nowhere 0.4: not met"), std::string::npos)
        << o.err;
}

TEST_F(PlayRunnerTest, MalformedScriptsAreRefusedBeforeTheFirstFrame) {
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"frames 1\ntap 10\n", ":2: expected: tap X Y"},
        {"# start\n\nwait screen\n", ":3: expected: wait screen ID [SECONDS]"},
        {"frames 1\nshot " + (dir / "missing" / "a.png").string() + "\n", "cannot write the screenshot to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = play(dir, c.script);
        EXPECT_EQ(o.code, 1);
        EXPECT_FALSE(o.started);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    // Options a play does not take.
    std::vector<std::vector<std::string>> refused = {{"zav", "--play", "x.play"},
                                                     {"zav", "--headless", "--play", "x.play", "--frames", "2"},
                                                     {"zav", "--window", "--play", "x.play", "--frames", "2"}};
    for (auto& args : refused) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        EXPECT_EQ(EngineRunner::run(int(argv.size()), argv.data(), "zav", EngineRunner::Program{}), 1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("zav: --play "), std::string::npos);
    }
    // A window for a play only, and not beside --headless.
    for (std::vector<std::string> args : {std::vector<std::string>{"zav", "--window", "--frames", "2"},
                                          std::vector<std::string>{"zav", "--headless", "--window", "--play", "x.play"}}) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        EXPECT_EQ(EngineRunner::run(int(argv.size()), argv.data(), "zav", EngineRunner::Program{}), 1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("zav: --window goes with --play"), std::string::npos);
    }
}

// Points are stage units whatever the size the stage is fitted into (here a quarter), and the
// engine's touch processing sees a tap and a drag as a finger makes them, one step a frame.
TEST_F(PlayRunnerTest, TapsAndDragsReachTheStageAsTouchesInStageUnits) {
    std::vector<std::string> seen;
    std::shared_ptr<engine::display::Quad> pad;
    const Outcome o = play(dir, "tap 20 40\ndrag 100 200 400 500 3\n", [&](Engine& engine, platform::Host&) {
        pad = std::make_shared<engine::display::Quad>(640, 960, 0x336699);
        pad->addEventListener(engine::events::TouchEvent::TOUCH,
                              engine::events::listen([&](engine::events::TouchEvent* e) {
                                  const auto touch = e->getTouch(pad.get());
                                  if (!touch || touch->phase() == engine::events::TouchPhase::HOVER) return;
                                  seen.push_back(touch->phase() + " " + std::to_string(int(touch->globalX())) + "," +
                                                 std::to_string(int(touch->globalY())));
                              }));
        engine.stage()->addChild(pad);
    });
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_EQ(seen, (std::vector<std::string>{"began 20,40", "ended 20,40", "began 100,200", "moved 200,300",
                                              "moved 300,400", "moved 400,500", "ended 400,500"}));
    EXPECT_NE(o.out.find("play: line 2, frame 2: drag 100 200 400 500 3: ok\nplay: 2 passed, 0 failed (7 frames)"),
              std::string::npos)
        << o.out;
}

TEST_F(PlayRunnerTest, ShotsAndTextExpectations) {
    const std::string shot = (dir / "stage.png").string();
    const Outcome o = play(dir, "frames 2\nexpect text \"Hello there\"\nshot " + shot + "\nexpect text \"Hello\"\n",
                           [](Engine& engine, platform::Host&) {
                               auto label = std::make_shared<engine::text::TextField>(300, 60, "Hello there");
                               engine.stage()->addChild(label);
                               auto hidden = std::make_shared<engine::text::TextField>(300, 60, "Hello");
                               hidden->setVisible(false);
                               engine.stage()->addChild(hidden);
                           });
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.out.find("line 3, frame 2: shot " + shot + ": ok: wrote " + shot + " (160x240, fill "), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("line 4, frame 2: expect text \"Hello\": FAILED: no visible text field shows \"Hello\"; "
                         "visible texts: \"Hello there\""),
              std::string::npos)
        << o.out;
    const auto picture = platform::display::PngCodec::readFile(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 160);
    EXPECT_EQ(picture->height(), 240);
}

TEST_F(PlayRunnerTest, ExpectSentCountsOnlyWhatTheServerReceivedSinceTheScriptBegan) {
    testing_net::TestGateway gateway;
    for (const char* m : {"user.before", "user.during"}) gateway.scenario(m, R"({"data": 1})");
    platform::net::NetSettings settings;
    settings.serverAddress = "http://127.0.0.1:" + std::to_string(gateway.port());
    platform::net::NetSettings::configure(settings);
    auto call = [](NetConnection& c, const char* method) {
        c.call("http_api", std::make_shared<platform::net::Responder>(nullptr),
               {platform::Value::newObject({{"method", method}})});
    };
    NetConnection before;
    before.connect(gateway.url());
    call(before, "user.before");
    for (int i = 0; i < 200 && NetConnection::activeCalls() > 0; ++i) {
        NetConnection::waitForActivity(50);
        NetConnection::poll();
    }
    ASSERT_EQ(NetConnection::activeCalls(), 0u);

    NetConnection during;
    const Outcome o = play(dir, "expect sent user.during\nexpect not-sent user.other\nexpect sent user.before\n",
                           [&](Engine&, platform::Host&) {
                               during.connect(gateway.url());
                               call(during, "user.during");
                           });
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.out.find("line 1, frame 0: expect sent user.during: ok"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("line 2, frame 0: expect not-sent user.other: ok"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("line 3, frame 0: expect sent user.before: FAILED: user.before was not received since "
                         "the script began; received: \"user.during\""),
              std::string::npos)
        << o.out;
}

TEST_F(PlayRunnerTest, ExpectSentWithoutAServerFailsNamingTheLine) {
    platform::net::NetSettings::configure(platform::net::NetSettings{});
    const Outcome o = play(dir, "frames 1\nexpect not-sent sys.get_config\n");
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.out.find("line 2, frame 1: expect not-sent sys.get_config: FAILED: no server address is set"),
              std::string::npos)
        << o.out;
}

using zavtest::ScopedEnv;

// A play's frames leave the back buffer undrawn unless asked to draw them, while drawing into a
// texture goes on every frame; each shot is the same picture either way.
TEST_F(PlayRunnerTest, OnlyTheShotsDrawTheStageAndTheyShowWhatDrawnFramesWould) {
    struct Case {
        const char* what;
        const char* drawFrames;   // ZAV_PLAY_DRAW_FRAMES
        bool measure;             // ZAV_PLAY_MEASURE set
        bool framesDrawn;
    };
    const Case cases[] = {
        {"by default", nullptr, false, false},
        {"asked to draw every frame", "1", false, true},
        {"measuring", nullptr, true, true},
    };
    std::vector<std::string> first;   // the first case's shots, as bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string measure = (dir / (std::string(c.what) + ".measure")).string();
        ScopedEnv draw("ZAV_PLAY_DRAW_FRAMES", c.drawFrames);
        ScopedEnv measuring("ZAV_PLAY_MEASURE", c.measure ? measure.c_str() : nullptr);
        const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
        int framesRed = 0, framesBeforeShot = 0;
        std::shared_ptr<engine::textures::RenderTexture> trail;
        const Outcome o = play(dir, "frames 4\nshot " + a + "\nframes 3\nshot " + b + "\n",
                               [&](Engine& engine, platform::Host& host) {
                                   // A red square moving right every frame, and a texture that
                                   // gets a green mark each frame where the square is.
                                   auto square = std::make_shared<engine::display::Quad>(80, 80, 0xFF0000);
                                   engine.stage()->addChild(square);
                                   auto mark = std::make_shared<engine::display::Quad>(20, 100, 0x00FF00);
                                   square->addEventListener(
                                       engine::events::Event::ENTER_FRAME,
                                       engine::events::listen([&engine, &trail, square, mark](engine::events::Event*) {
                                           if (!trail) {   // once the context exists
                                               trail = std::make_shared<engine::textures::RenderTexture>(640, 100);
                                               auto image = std::make_shared<engine::display::Image>(trail);
                                               image->setY(800);
                                               engine.stage()->addChild(image);
                                           }
                                           square->setX(square->x() + 40);
                                           mark->setX(square->x());
                                           trail->draw(mark.get());
                                       }));
                                   engine.addEventListener(
                                       Engine::FRAME_RENDERED, engine::events::listen([&, sq = square.get()](engine::events::Event*) {
                                           if (sq->x() > 160) return;   // the first shot drew the stage
                                           // The square's middle in the 160 x 240 back buffer.
                                           const auto pixels = host.readBackBuffer();
                                           const int x = int((sq->x() + 40) / 4), y = 10;
                                           if ((pixels->getPixel32(x, y) & 0xFFFFFF) == 0xFF0000) ++framesRed;
                                           ++framesBeforeShot;
                                       }));
                               });
        ASSERT_EQ(o.code, 0) << o.out << o.err;
        EXPECT_EQ(framesBeforeShot, 4);
        EXPECT_EQ(framesRed, c.framesDrawn ? framesBeforeShot : 0) << "of " << framesBeforeShot << " frames";
        std::vector<std::string> shots;
        for (const std::string& path : {a, b}) {
            std::ifstream in(path, std::ios::binary);
            shots.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
            ASSERT_FALSE(shots.back().empty()) << path;
        }
        // The second shot shows the square moved on and the marks of every frame.
        const auto later = platform::display::PngCodec::readFile(b);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->getPixel32(int((40 * 7 + 40) / 4), 10) & 0xFFFFFF, 0xFF0000u);
        for (int frame = 1; frame <= 7; ++frame)
            EXPECT_EQ(later->getPixel32(int((40 * frame + 10) / 4), 212) & 0xFFFFFF, 0x00FF00u) << "frame " << frame;
        if (first.empty()) first = shots;
        else EXPECT_TRUE(shots == first) << "the shots differ from those " << cases[0].what;
    }
}

// Measuring, each screen record carries the fill of the frame that showed it: the pixels drawn into
// the back buffer over the stage's (a quad of the whole stage, one of a quarter, and one half outside).
TEST_F(PlayRunnerTest, MeasuringRecordsTheFillOfTheFrameThatShowsAScreen) {
    PlayProbe::install(std::make_shared<ClockProbe>());
    const std::string measure = (dir / "fill.measure").string();
    ScopedEnv measuring("ZAV_PLAY_MEASURE", measure.c_str());
    const Outcome o = play(dir, "wait screen late 5\n", [](Engine& engine, platform::Host&) {
        // Translucent, so that it is drawn (an opaque one over the whole stage would be the clear).
        auto backdrop = std::make_shared<engine::display::Quad>(640, 960, 0x202020);
        backdrop->setAlpha(0.5);
        engine.stage()->addChild(backdrop);
        engine.stage()->addChild(std::make_shared<engine::display::Quad>(320, 480, 0xFF0000));
        auto halfOutside = std::make_shared<engine::display::Quad>(320, 960, 0x00FF00);
        halfOutside->setX(480);
        engine.stage()->addChild(halfOutside);
    });
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    std::ifstream in(measure);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto late = text.find("screen id=late from=early");
    ASSERT_NE(late, std::string::npos) << text;
    EXPECT_EQ(text.substr(late).find(" fill=1.500\n"), text.substr(late).find('\n') - 11) << text;
}

// A quad whose drawing takes 4 ms more of the game thread: spent working (its CPU time) or asleep.
class SlowQuad : public engine::display::Quad {
public:
    explicit SlowQuad(bool working) : Quad(10, 10, 0xFFFFFF), mWorking(working) {}
    void render(engine::core::RenderSupport& support, double parentAlpha) override {
        if (mWorking) {
            const auto cpu = [] {
                timespec t{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
            };
            for (const double until = cpu() + kMs; cpu() < until;) {
            }
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kMs));
        }
        Quad::render(support, parentAlpha);
    }
    static constexpr double kMs = 4;

private:
    bool mWorking;
};

// A field of the record `name=value` in the line, or -1.
double field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 2);
}

// The screen record gives the game thread's CPU time beside its busy time over the same frames: all of
// a frame's work that is spent working, none of what it sleeps.
TEST_F(PlayRunnerTest, MeasuringRecordsTheGameThreadsCpuTimeBesideItsBusyTime) {
    for (const bool working : {true, false}) {
        PlayProbe::install(std::make_shared<ClockProbe>());
        const std::string measure = (dir / (working ? "working.measure" : "sleeping.measure")).string();
        ScopedEnv measuring("ZAV_PLAY_MEASURE", measure.c_str());
        const Outcome o = play(dir, "wait screen late 5\n", [working](Engine& engine, platform::Host&) {
            engine.stage()->addChild(std::make_shared<SlowQuad>(working));
        });
        ASSERT_EQ(o.code, 0) << o.out << o.err;
        std::ifstream in(measure);
        std::string line;
        for (std::string l; std::getline(in, l);)
            if (l.rfind("screen id=late from=early", 0) == 0) line = l;
        ASSERT_FALSE(line.empty()) << measure;
        const double frames = field(line, "frames"), busy = field(line, "busy_ms"), cpu = field(line, "cpu_ms");
        ASSERT_GT(frames, 10) << line;
        ASSERT_GE(cpu, 0) << line;
        EXPECT_GE(busy, frames * SlowQuad::kMs) << line;
        EXPECT_LE(cpu, busy + 1) << line;
        if (working) EXPECT_GE(cpu, frames * SlowQuad::kMs) << line;
        else EXPECT_LE(cpu, busy - frames * SlowQuad::kMs * 0.9) << line;
    }
}

// Shows "pressed" from the frame a touch on the stage ends, "waiting" before.
class PressProbe : public PlayProbe {
public:
    std::string shownScreen(Engine&) const override { return ended ? "pressed" : "waiting"; }
    bool ended = false;
};

// The screen record gives the CPU time from the tap's press to the frame that shows the screen: the
// game thread's (the frames before the press left out) and the whole process's, which counts another
// thread's work the game thread waits for.
TEST_F(PlayRunnerTest, MeasuringRecordsTheCpuFromThePressForTheThreadAndTheWholeProcess) {
    auto probe = std::make_shared<PressProbe>();
    PlayProbe::install(probe);
    const std::string measure = (dir / "press.measure").string();
    ScopedEnv measuring("ZAV_PLAY_MEASURE", measure.c_str());
    constexpr double kHelperMs = 30;   // the helper thread's work on the press
    std::shared_ptr<engine::display::Quad> pad;
    const Outcome o = play(dir, "frames 40\ntap 20 40\nframes 2\n", [&](Engine& engine, platform::Host&) {
        engine.stage()->addChild(std::make_shared<SlowQuad>(true));
        pad = std::make_shared<engine::display::Quad>(640, 960, 0x336699);
        pad->addEventListener(engine::events::TouchEvent::TOUCH,
                              engine::events::listen([&](engine::events::TouchEvent* e) {
                                  const auto touch = e->getTouch(pad.get());
                                  if (!touch) return;
                                  if (touch->phase() == engine::events::TouchPhase::ENDED) probe->ended = true;
                                  if (touch->phase() != engine::events::TouchPhase::BEGAN) return;
                                  std::thread([] {
                                      const auto cpu = [] {
                                          timespec t{};
                                          clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                                          return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
                                      };
                                      for (const double until = cpu() + kHelperMs; cpu() < until;) {
                                      }
                                  }).join();
                              }));
        engine.stage()->addChildAt(pad, 0);
    });
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    std::ifstream in(measure);
    std::string line;
    for (std::string l; std::getline(in, l);)
        if (l.rfind("screen id=pressed from=waiting", 0) == 0) line = l;
    ASSERT_FALSE(line.empty()) << measure;
    const double process = field(line, "press_process_cpu_ms"), thread = field(line, "press_thread_cpu_ms");
    // The press's frame and the release's, each with the slow quad's 4 ms; not the 40 frames before.
    EXPECT_GE(thread, 2 * SlowQuad::kMs) << line;
    EXPECT_LT(thread, 20 * SlowQuad::kMs) << line;
    EXPECT_GE(process, thread + kHelperMs * 0.95) << line;
}

// A play in a window (under a virtual display) runs on the script's clock and input as headless does:
// the same lines, every frame drawn, and the same shots, byte for byte.
TEST_F(PlayRunnerTest, APlayInAWindowShowsWhatItShowsHeadless) {
    constexpr const char* kChild = "ZAV_PLAY_WINDOW_TEST_CHILD";
    if (!zavtest::inVirtualDisplay(kChild)) return zavtest::runInVirtualDisplay(kChild);
    std::vector<std::string> outputs, shots;
    for (const std::string where : {"--headless", "--window"}) {
        SCOPED_TRACE(where);
        PlayProbe::install(std::make_shared<ClockProbe>());
        const std::string shot = (dir / "shot.png").string();
        std::shared_ptr<engine::display::Quad> pad, square;
        int framesSkipped = 0;
        const Outcome o = play(dir, "wait screen late 5\ntap 300 500\nframes 3\nshot " + shot + "\n",
                               [&](Engine& engine, platform::Host& host) {
                                   pad = std::make_shared<engine::display::Quad>(640, 960, 0x336699);
                                   square = std::make_shared<engine::display::Quad>(80, 80, 0xFF0000);
                                   // The square goes where the touch ended.
                                   pad->addEventListener(
                                       engine::events::TouchEvent::TOUCH,
                                       engine::events::listen([&](engine::events::TouchEvent* e) {
                                           const auto touch = e->getTouch(pad.get());
                                           if (!touch || touch->phase() != engine::events::TouchPhase::ENDED) return;
                                           square->setX(touch->globalX());
                                           square->setY(touch->globalY());
                                       }));
                                   engine.stage()->addChild(pad);
                                   engine.stage()->addChild(square);
                                   engine.addEventListener(Engine::FRAME_RENDERED,
                                                           engine::events::listen([&](engine::events::Event*) {
                                                               if (host.screenDrawsSkipped()) ++framesSkipped;
                                                           }));
                               },
                               where);
        ASSERT_EQ(o.code, 0) << o.out << o.err;
        // A window shows every frame; headless, a play draws only its shots.
        if (where == "--window") EXPECT_EQ(framesSkipped, 0);
        else EXPECT_GT(framesSkipped, 30);
        outputs.push_back(o.out);
        std::ifstream in(shot, std::ios::binary);
        shots.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_FALSE(shots.back().empty());
        const auto picture = platform::display::PngCodec::readFile(shot);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getPixel32((300 + 40) / 4, (500 + 40) / 4) & 0xFFFFFF, 0xFF0000u) << "the square moved";
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_TRUE(shots[1] == shots[0]) << "the window's shot differs from the headless one";
}

}  // namespace
