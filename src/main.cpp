// The ZAV Varanta client: opens the host (a window, or off-screen with --headless), then runs the
// main loop. Until the engine is assembled, each frame clears the stage to its background colour.
//
// Exit codes: 0 done, 1 bad arguments or a failed screenshot, 2 no GPU context.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "platform/HeadlessHost.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "platform/WindowHost.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace {

constexpr unsigned kStageColour = 0x1a1a2e;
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

// Clears the back buffer to the stage colour through the host's GL entry points.
void clearStage(platform::Host& host) {
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    using BindFramebuffer = void (*)(unsigned, unsigned);
    using Viewport = void (*)(int, int, int, int);
    static auto clearColor = reinterpret_cast<ClearColor>(host.getProcAddress("glClearColor"));
    static auto clear = reinterpret_cast<Clear>(host.getProcAddress("glClear"));
    static auto bindFramebuffer = reinterpret_cast<BindFramebuffer>(host.getProcAddress("glBindFramebuffer"));
    static auto viewport = reinterpret_cast<Viewport>(host.getProcAddress("glViewport"));
    if (!clearColor || !clear || !bindFramebuffer || !viewport) return;
    constexpr unsigned kFramebuffer = 0x8D40, kColorBufferBit = 0x4000;
    host.makeCurrent();
    bindFramebuffer(kFramebuffer, host.defaultFramebuffer());
    viewport(0, 0, host.backBufferWidth(), host.backBufferHeight());
    clearColor(((kStageColour >> 16) & 0xFF) / 255.0f, ((kStageColour >> 8) & 0xFF) / 255.0f,
               (kStageColour & 0xFF) / 255.0f, 1.0f);
    clear(kColorBufferBit);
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

    int frame = 0;
    std::string screenshotError;
    platform::MainLoop::setFrameHandler([&] {
        ++frame;
        clearStage(*host);
        // The screenshot is taken before present: a swap leaves the back buffer undefined.
        const bool last = o.frames > 0 && frame == o.frames;
        if (last && !o.screenshot.empty()) {
            try {
                platform::display::PngCodec::writeFile(*host->readBackBuffer(), o.screenshot);
            } catch (const std::exception& e) {
                screenshotError = e.what();
            }
        }
        host->present();
    });

    try {
        platform::MainLoop::run(*host, o.frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zav: %s\n", e.what());
        platform::MainLoop::setFrameHandler(nullptr);
        return 1;
    }
    platform::MainLoop::setFrameHandler(nullptr);
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "zav: screenshot failed: %s\n", screenshotError.c_str());
        return 1;
    }
    if (!o.screenshot.empty() && frame < o.frames) {
        std::fprintf(stderr, "zav: closed before frame %d; no screenshot written\n", o.frames);
        return 1;
    }
    return 0;
}
