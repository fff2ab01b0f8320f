// The whole frame loop of the engine at 640 x 960, headless on Mesa, against the hand-written GL path
// in the same run.
//
// BM_FrameLoop: 2,000 images of 32 x 32 points, each sliding under a tween of the default juggler;
// one turn of the main loop per frame (host events, timers, the engine's frame step: touches,
// enter-frame, juggler, render of the display tree into one quad batch, present), then glFinish.
// BM_RawGl: 2,000 static 32 x 32 textured quads in one prebuilt buffer, one plain program, one draw
// call, then glFinish.
// Both report frames per second and milliseconds per frame (wall time); their ratio is what the
// engine's frame costs over plain GL.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../tests/engine/support/DemoScene.h"
#include "RawGlScene.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Stage.h"
#include "platform/HeadlessHost.h"
#include "platform/MainLoop.h"
#include "platform/utils/Trace.h"
#include "platform/utils/TimerQueue.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kImages = 2000;
constexpr double kFrameMs = 1000.0 / 60.0;

double rawX(int i) { return (i * 37) % (kWidth - 32); }
double rawY(int i) { return (i * 53) % (kHeight - 32); }

void finish(platform::Host& host) {
    static auto glFinish = reinterpret_cast<void (*)()>(host.getProcAddress("glFinish"));
    glFinish();
}

template <class Frame>
void measure(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 3; ++i) frame();  // warm-up: programs, buffers
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = frames / seconds;
    state.counters["ms_per_frame"] = 1000.0 * seconds / frames;
}

void BM_FrameLoop(benchmark::State& state) {
    platform::utils::setTraceHandler([](std::string_view) {});
    platform::HeadlessHost host(kWidth, kHeight);
    zavtest::DemoScene::Options options;
    options.columns = 40;
    options.rows = 50;
    options.cell = 16;
    options.item = 32;
    options.quads = false;
    options.slideOnly = true;
    engine::core::Engine engine(zavtest::DemoScene::rootClass(options), &host);
    engine.stage()->setColor(zavtest::DemoScene::STAGE_COLOR);
    platform::utils::runDueTimers();  // the context arrives, the scene is built
    if (!engine.contextValid()) {
        state.SkipWithError("no GPU context");
        return;
    }
    engine.start();
    measure(state, [&] {
        host.waitNextFrame(kFrameMs);
        platform::MainLoop::step(&host);
        finish(host);
    });
    state.counters["draws_per_frame"] = engine.renderSupport().drawCount();
    engine.dispose();
    platform::utils::setTraceHandler(nullptr);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawGl(benchmark::State& state) {
    RawGlScene scene(kWidth, kHeight, kImages, rawX, rawY);
    measure(state, [&] { scene.frame(); });
}
BENCHMARK(BM_RawGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
