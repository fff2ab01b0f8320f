/*
 * Turns a command line into one run of an engine and an exit code. The options, the play script
 * and the output paths are checked first, so a refused command opens no host. Then the host is
 * created, the client's start function makes the engine on it, and either a play runner or the
 * main loop drives the frames. Both run overloads end in the one taking a Program. That one relies
 * on the order of its locals: engine and player are destroyed before the play's random and date
 * sources, those before the host, and the timeout clock is restored after it.
 */
#include "engine/play/EngineRunner.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/play/PlayRunner.h"
#include "engine/play/PlayScript.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/ResizeEvent.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/HeadlessHost.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "platform/WindowHost.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/Random.h"
#include "platform/utils/SteadyClock.h"
#include "platform/utils/UtcTime.h"

namespace engine::play {

using core::Engine;

namespace {

// Off-screen there is no window for anyone to close, so a headless run without --frames still
// needs an end.
constexpr int kHeadlessDefaultFrames = 60;

// A printf format whose one argument is the program's name: a literal percent sign added here must
// be doubled. The defaults in the text are written out by hand and have to follow
// kHeadlessDefaultFrames and Options.
const char* kUsage =
    "usage: %s [--headless] [--frames N] [--screenshot FILE.png] [--size WxH] [--play FILE [--window]]\n"
    "  --headless            no window: render off-screen (EGL, Mesa's surfaceless platform)\n"
    "  --frames N            stop after N frames (headless default: 60; in a window: until closed)\n"
    "  --screenshot FILE.png write what the stage shows after the last frame\n"
    "  --size WxH            window or off-screen size in pixels (default 640x960)\n"
    "  --play FILE           headless: run the play script FILE (exit code 3 when a wait or an\n"
    "                        expectation fails; see docs/TESTING.md)\n"
    "  --window              with --play, instead of --headless: play in a window (on the\n"
    "                        script's clock and input alone, every frame shown)\n"
    "  --help                this text\n"
    "environment:\n"
    "  ZAV_SERVER_ADDRESS    the game server (https://..., or http:// to a loopback address);\n"
    "                        scripts/run starts the local test gateway and sets it\n";

struct Options {
    bool headless = false;
    // -1 means not given. parseInt accepts nothing below 1, so a given value cannot be mistaken
    // for it.
    int frames = -1;
    std::string screenshot;
    int width = 640;
    int height = 960;
    std::string play;
    bool playWindow = false;  // --window: a play in a window
};

// Only the pointer is kept, so the string handed to run must live as long as messages are printed.
// run sets it before parsing, because parseArgs already complains under this name.
const char* gProgram = "zav";

// "<program>: <message>" on standard error.
void complain(const char* format, ...) {
    // Callers end their format with a newline themselves; none is added here.
    std::fprintf(stderr, "%s: ", gProgram);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void printUsage(std::FILE* to) { std::fprintf(to, kUsage, gProgram); }

// Accepts a whole decimal number from 1 to 1000000 and leaves out untouched otherwise. Text after
// the digits fails the end check ("60fps" stops at 'f'), an empty string fails because nothing was
// consumed, and a number too big for long is clamped by strtol and so fails the upper limit.
bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < 1 || v > 1000000) return false;
    out = int(v);
    return true;
}

// Splits at the first 'x': "640x960" gives 640 and 960, while "640x960x2" leaves "960x2" for the
// height, which parseInt refuses. w may already be changed when the height fails, so the results
// count only on true.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    return parseInt(ws.c_str(), w) && parseInt(hs.c_str(), h) && w <= 16384 && h <= 16384;
}

// A screenshot path that cannot be written is reported before the first frame, not after the last.
// The check opens the file for appending (an existing file keeps its contents) and removes it again
// when it did not exist before.
bool checkWritable(const std::string& path) {
    // With an error code the file system calls report failure by their result instead of throwing;
    // a path that cannot be examined counts as not existing, and the open below decides.
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (existed && std::filesystem::is_directory(path, ec)) {
        complain("cannot write the screenshot to '%s': it is a directory\n", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        complain("cannot write the screenshot to '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fclose(f);
    // Leaves no empty file behind if the run ends before the picture is written.
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

// Returns -1 to go on, else the exit code.
int parseArgs(int argc, char** argv, Options& o) {
    // Options are taken from left to right and the first bad one ends the parsing; a repeated
    // option overwrites the earlier value. Rules that involve several options wait until the loop
    // is done, so their order on the command line does not matter.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and advances the loop's own i, so that
        // the value is not read again as an option. After null the message is already printed and
        // the caller just returns 1.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                complain("%s needs a value\n", name);
                printUsage(stderr);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return 1;
            if (!parseInt(v, o.frames)) {
                complain("--frames wants a whole number >= 1, not '%s'\n", v);
                return 1;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return 1;
            if (*v == '\0') {
                complain("--screenshot wants a file name (e.g. out.png), not an empty one\n");
                return 1;
            }
            o.screenshot = v;
        } else if (a == "--play") {
            const char* v = value("--play");
            if (!v) return 1;
            if (*v == '\0') {
                complain("--play wants the file of a play script, not an empty name\n");
                return 1;
            }
            o.play = v;
        } else if (a == "--window") {
            o.playWindow = true;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return 1;
            if (!parseSize(v, o.width, o.height)) {
                complain("--size wants WxH in pixels (e.g. 640x960), not '%s'\n", v);
                return 1;
            }
        } else {
            complain("unknown option '%s'\n", a.c_str());
            printUsage(stderr);
            return 1;
        }
    }
    // The stage is fitted into the size keeping its proportions: a size too flat or too narrow
    // leaves it no whole pixel to be drawn on.
    const platform::geom::Rectangle fitted = EngineRunner::fittedViewPort(o.width, o.height);
    // Truncated to whole pixels as the picture will be: 640x1 scales the stage by 1/960, giving a
    // width of 0.67 and so 0 pixels, and is refused.
    if (int(fitted.width) < 1 || int(fitted.height) < 1) {
        complain("--size %dx%d is too small: the %dx%d stage fitted into it would be %dx%d pixels, and each side "
                 "needs at least one\n",
                 o.width, o.height, EngineRunner::STAGE_WIDTH, EngineRunner::STAGE_HEIGHT, int(fitted.width),
                 int(fitted.height));
        return 1;
    }
    if (o.playWindow && (o.play.empty() || o.headless)) {
        complain("--window goes with --play, instead of --headless\n");
        return 1;
    }
    // A play returns from this block with frames still at -1, before the headless default below
    // could give it a frame limit; its script decides how long it lasts.
    if (!o.play.empty()) {
        if (!o.headless && !o.playWindow) {
            complain("--play runs headless or, with --window, in a window: add --headless or --window\n");
            return 1;
        }
        if (o.frames >= 0 || !o.screenshot.empty()) {
            complain("--play takes neither --frames nor --screenshot: the script has 'frames N' and 'shot FILE.png'\n");
            return 1;
        }
        return -1;
    }
    // Must come before the screenshot check that follows: a headless screenshot without --frames
    // is then taken after frame 60, and only a window is asked for a number.
    if (o.headless && o.frames < 0) o.frames = kHeadlessDefaultFrames;
    if (!o.screenshot.empty() && o.frames < 0) {
        complain("--screenshot needs --frames N in a window\n");
        return 1;
    }
    // Last of the checks because it touches the disk; a command refused for another reason creates
    // no file.
    if (!o.screenshot.empty() && !checkWritable(o.screenshot)) return 1;
    return -1;
}

}  // namespace

// The smaller of the two scales wins, and the spare room is split evenly. A 1280x960 window allows
// 2 across but 1 down, so the stage stays 640x960 and starts at x = 320.
platform::geom::Rectangle EngineRunner::fittedViewPort(int nativeWidth, int nativeHeight) {
    return utils::RectangleUtil::fit(platform::geom::Rectangle(0, 0, STAGE_WIDTH, STAGE_HEIGHT),
                                     platform::geom::Rectangle(0, 0, nativeWidth, nativeHeight), "showAll");
}

int EngineRunner::run(int argc, char** argv, const char* program, Engine::RootClass rootClass,
                      std::uint32_t stageColor) {
    Program client;
    // rootClass is captured by reference and moved from when called. That holds because the other
    // run calls start once and returns before this parameter goes out of scope.
    client.start = [&rootClass, stageColor](platform::Host& host) {
        host.setColor(stageColor);  // the engine's stage takes the native stage's colour
        const platform::geom::Rectangle viewPort = fittedViewPort(host.stageWidth(), host.stageHeight());
        auto engine = std::make_shared<Engine>(std::move(rootClass), &host, &viewPort);
        // The stage keeps its 640x960 units whatever the window's size; the view port alone does
        // the scaling, here and on each resize.
        engine->stage()->setStageWidth(STAGE_WIDTH);
        engine->stage()->setStageHeight(STAGE_HEIGHT);
        // The stage stays fitted to the window as it changes size.
        Engine* raw = engine.get();
        // The listener holds a plain pointer, since a shared one stored on the engine's own stage
        // would keep the engine alive in a cycle.
        engine->stage()->addEventListener(events::Event::RESIZE,
                                          events::listen([raw](events::ResizeEvent* e) {
                                              raw->setViewPort(fittedViewPort(e->width(), e->height()));
                                          }));
        engine->start();
        return engine;
    };
    return run(argc, argv, program, std::move(client));
}

std::shared_ptr<platform::display::BitmapData> EngineRunner::screenshot(Engine& engine, platform::Host& host,
                                                                        bool headless) {
    std::shared_ptr<platform::display::BitmapData> shot;
    // A play that leaves its frames undrawn draws this one.
    struct Drawn {
        platform::Host& host;
        // Declared after host, because its initializer reads through that member. The destructor
        // puts the old setting back on every way out, exceptions included.
        const bool skipped = host.screenDrawsSkipped();
        ~Drawn() { host.setScreenDrawsSkipped(skipped); }
    } drawn{host};
    host.setScreenDrawsSkipped(false);
    if (engine.contextValid()) {
        // Drawn afresh: a window's swap leaves the back buffer undefined. The host's overlay
        // (fatal messages, the debug console, native fields) goes over it as on the screen.
        shot = engine.stage()->drawToBitmapData(nullptr, false);
        const platform::Host::Origin at = host.backBufferPosition();
        host.composeOverlay(*shot, at.x, at.y);
    } else if (headless) {
        // No context to draw with (a fatal error): the back buffer keeps the last frame, under
        // the overlay.
        shot = host.readScreen();
    } else {
        throw std::runtime_error("no GPU context");
    }
    // Callers use the picture without checking it, so a host with no frame to read ends in an
    // exception rather than a null result.
    if (!shot) throw std::runtime_error("nothing to read");
    return shot;
}

int EngineRunner::run(int argc, char** argv, const char* program, Program client) {
    gProgram = program;
    Options o;
    // Zero counts as an end too: --help returns 0 without opening anything.
    if (const int code = parseArgs(argc, argv, o); code >= 0) return code;

    // A play script is read and checked whole before anything opens.
    std::optional<PlayScript> script;
    std::optional<double> playNow;
    if (!o.play.empty()) {
        try {
            script = PlayScript::load(o.play);
        } catch (const PlayScriptError& e) {
            complain("%s\n", e.what());
            return 1;
        }
        // Every shot in the script is tried now, so a bad path late in a long play is known before
        // its first frame.
        for (const PlayAction& a : script->actions)
            if (a.kind == PlayAction::Kind::Shot && !checkWritable(a.text)) {
                complain("%s:%d: the shot cannot be written\n", o.play.c_str(), a.line);
                return 1;
            }
        const char* now = std::getenv("ZAV_SERVER_NOW");
        // A variable that is set but empty counts as unset and gives the default time.
        playNow = platform::utils::parseUtcTime(now && *now ? now : PLAY_DEFAULT_NOW);
        if (!playNow) {
            complain("ZAV_SERVER_NOW wants milliseconds since 1970 or a UTC time such as %s, not '%s'\n",
                     PLAY_DEFAULT_NOW, now);
            return 1;
        }
    }

    // Remote calls time out in real time, also headless where frames run on a manual clock.
    struct TimeoutClock {
        // Member initializers run before the constructor's body, so this holds the clock in use
        // before the replacement, and the destructor can restore it on each return.
        std::shared_ptr<platform::utils::Clock> previous = platform::net::NetConnection::timeoutClock();
        TimeoutClock() { platform::net::NetConnection::setTimeoutClock(std::make_shared<platform::utils::SteadyClock>()); }
        ~TimeoutClock() { platform::net::NetConnection::setTimeoutClock(previous); }
    } timeoutClock;

    std::unique_ptr<platform::Host> host;
    try {
        if (o.headless)
            host = std::make_unique<platform::HeadlessHost>(o.width, o.height);
        else
            host = std::make_unique<platform::WindowHost>(o.width, o.height, "ZAV Varanta", script.has_value());
    } catch (const platform::HostError& e) {
        complain("%s\n", e.what());
        return 2;
    }
    // Set before start is called, so the client meets a host that already knows it.
    host->setDeclaredContentSize(STAGE_WIDTH, STAGE_HEIGHT);  // the size the screens are designed for

    // A play sees the same random numbers and dates in every run; the sources go back to the
    // runtime's own before the host does.
    struct PlaySources {
        // Stays false without a script, and the destructor then leaves the runtime's sources
        // alone.
        bool set = false;
        ~PlaySources() {
            if (!set) return;
            platform::utils::setRandomSourceForTests(nullptr);
            platform::utils::setDateSourceForTests(nullptr);
        }
    } playSources;
    std::unique_ptr<PlayRunner> player;
    if (script) {
        // Shared, so that copies of the function below draw from one sequence instead of each
        // restarting it from the seed.
        auto generator = std::make_shared<std::mt19937_64>(PLAY_RANDOM_SEED);
        platform::utils::setRandomSourceForTests(
            [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); });
        // The casts rest on the same o.headless that chose the host's type above. The pointer
        // leads into the host, which is why the date source must be removed before the host goes.
        platform::utils::ManualClock* clock = o.headless ? &static_cast<platform::HeadlessHost&>(*host).manualClock()
                                                         : static_cast<platform::WindowHost&>(*host).playClock();
        // The offset makes the date equal playNow at this moment. With playNow at 1000000 and the
        // clock at 250, start is 999750; when the clock reads 266, the date is 1000016, 16 ms
        // later.
        const double start = *playNow - clock->nowMs();
        platform::utils::setDateSourceForTests([clock, start] { return start + clock->nowMs(); });
        playSources.set = true;
        // Moves the script's contents out; from here on only the player has them.
        player = std::make_unique<PlayRunner>(std::move(*script), *host);
        player->setShownInWindow(!o.headless);
        player->begin();
    }

    std::shared_ptr<Engine> engine;
    // Shuts down in a fixed order: the engine is disposed and released, then stop runs, with the
    // host still there for both. When start threw or returned null there is no engine, and only
    // stop is called.
    const auto finish = [&]() {
        if (engine) engine->dispose();
        engine.reset();
        if (client.stop) client.stop();
    };
    int turns = 0;
    int playCode = 0;
    std::string screenshotError;
    int shotWidth = 0, shotHeight = 0;
    try {
        engine = client.start(*host);
        if (!engine) throw std::runtime_error("the program made no engine");
        if (player) {
            // The player runs the frames itself and its result is the exit code; the main loop,
            // the screenshot and the closing line are passed over.
            playCode = player->run(*engine);
            finish();
            return playCode;
        }
        // Fewer turns than o.frames means that the run was ended early, which the checks below
        // use.
        turns = platform::MainLoop::run(*host, o.frames);  // the engine fills the loop's frame slot

        // parseArgs lets no screenshot through without a frame count, so o.frames is at least 1
        // here and the comparison is meaningful.
        if (!o.screenshot.empty() && turns >= o.frames) {
            try {
                const auto shot = screenshot(*engine, *host, o.headless);
                platform::display::PngCodec::writeFile(*shot, o.screenshot);
                shotWidth = shot->width();
                shotHeight = shot->height();
            } catch (const std::exception& e) {
                // Kept as text and reported after finish, so a failed picture still gets the
                // normal shutdown and its own message.
                screenshotError = e.what();
            }
        }
    } catch (const StartFailure& e) {
        // StartFailure is itself a std::exception, so this handler has to stand before the general
        // one, or its exit code would be lost and become 1.
        complain("%s\n", e.what());
        finish();
        return e.exitCode();
    } catch (const std::exception& e) {
        complain("%s\n", e.what());
        finish();
        return 1;
    }
    finish();
    if (!screenshotError.empty()) {
        complain("screenshot failed: %s\n", screenshotError.c_str());
        return 1;
    }
    if (!o.screenshot.empty() && turns < o.frames) {
        complain("closed before frame %d; no screenshot written\n", o.frames);
        return 1;
    }
    // One line saying what the run did.
    if (o.screenshot.empty())
        std::printf("%s: %d frame%s drawn\n", gProgram, turns, turns == 1 ? "" : "s");
    else
        std::printf("%s: %d frame%s drawn; screenshot %s (%dx%d)\n", gProgram, turns, turns == 1 ? "" : "s",
                    o.screenshot.c_str(), shotWidth,
                    shotHeight);
    std::fflush(stdout);
    return 0;
}

}  // namespace engine::play
