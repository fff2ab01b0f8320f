// The ZAV Varanta client: opens the host (a window, or off-screen with --headless), creates the
// engine on a 640 x 960 stage fitted to the window (or the off-screen size) and runs the main loop.
// The engine's root stays empty until the start-up code exists: the stage shows its background.
//
// Exit codes: 0 done, 1 bad arguments or a failed screenshot, 2 no GPU context.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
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

namespace {

constexpr unsigned kStageColour = 0x1a1a2e;
constexpr int kStageWidth = 640;
constexpr int kStageHeight = 960;
constexpr int kHeadlessDefaultFrames = 60;

const char* kUsage =
    "usage: zav [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n"
    "  --headless            no window: render off-screen (EGL, Mesa's surfaceless platform)\n"
    "  --frames N            stop after N frames (headless default: 60; in a window: until closed)\n"
    "  --screenshot FILE.png write what the stage shows after the last frame\n"
    "  --size WxH            window or off-screen size in pixels (default 640x960)\n"
    "  --help                this text\n";

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    int width = 640;
    int height = 960;
};

bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < 1 || v > 1000000) return false;
    out = int(v);
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    return parseInt(ws.c_str(), w) && parseInt(hs.c_str(), h) && w <= 16384 && h <= 16384;
}

// Returns -1 to go on, else the exit code.
int parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zav: %s needs a value\n%s", name, kUsage);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return 1;
            if (!parseInt(v, o.frames)) {
                std::fprintf(stderr, "zav: --frames wants a whole number >= 1, not '%s'\n", v);
                return 1;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return 1;
            o.screenshot = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return 1;
            if (!parseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "zav: --size wants WxH in pixels (e.g. 640x960), not '%s'\n", v);
                return 1;
            }
        } else {
            std::fprintf(stderr, "zav: unknown option '%s'\n%s", a.c_str(), kUsage);
            return 1;
        }
    }
    if (o.headless && o.frames < 0) o.frames = kHeadlessDefaultFrames;
    if (!o.screenshot.empty() && o.frames < 0) {
        std::fprintf(stderr, "zav: --screenshot needs --frames N in a window\n");
        return 1;
    }
    return -1;
}

// The view port that shows the whole stage as large as the native stage allows, centred.
platform::geom::Rectangle fittedViewPort(int nativeWidth, int nativeHeight) {
    return engine::utils::RectangleUtil::fit(platform::geom::Rectangle(0, 0, kStageWidth, kStageHeight),
                                            platform::geom::Rectangle(0, 0, nativeWidth, nativeHeight), "showAll");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const int code = parseArgs(argc, argv, o); code >= 0) return code;

    std::unique_ptr<platform::Host> host;
    try {
        if (o.headless)
            host = std::make_unique<platform::HeadlessHost>(o.width, o.height);
        else
            host = std::make_unique<platform::WindowHost>(o.width, o.height, "ZAV Varanta");
    } catch (const platform::HostError& e) {
        std::fprintf(stderr, "zav: %s\n", e.what());
        return 2;
    }

    std::unique_ptr<engine::core::Engine> engine;
    int turns = 0;
    std::string screenshotError;
    try {
        const platform::geom::Rectangle viewPort = fittedViewPort(host->stageWidth(), host->stageHeight());
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), host.get(), &viewPort);
        engine->stage()->setStageWidth(kStageWidth);
        engine->stage()->setStageHeight(kStageHeight);
        engine->stage()->setColor(kStageColour);
        // The stage stays fitted to the window as it changes size.
        engine->stage()->addEventListener(
            engine::events::Event::RESIZE, engine::events::listen([&engine](engine::events::ResizeEvent* e) {
                engine->setViewPort(fittedViewPort(e->width(), e->height()));
            }));
        engine->start();
        turns = platform::MainLoop::run(*host, o.frames);  // the engine fills the loop's frame slot

        if (!o.screenshot.empty() && turns >= o.frames) {
            try {
                if (!engine->contextValid()) throw std::runtime_error("no GPU context");
                // Drawn afresh: a window's swap leaves the back buffer undefined.
                platform::display::PngCodec::writeFile(*engine->stage()->drawToBitmapData(nullptr, false),
                                                       o.screenshot);
            } catch (const std::exception& e) {
                screenshotError = e.what();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zav: %s\n", e.what());
        if (engine) engine->dispose();
        return 1;
    }
    engine->dispose();
    engine.reset();
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "zav: screenshot failed: %s\n", screenshotError.c_str());
        return 1;
    }
    if (!o.screenshot.empty() && turns < o.frames) {
        std::fprintf(stderr, "zav: closed before frame %d; no screenshot written\n", o.frames);
        return 1;
    }
    return 0;
}
