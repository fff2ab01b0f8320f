// Labels: laying out and filling a quad batch with a 60-character two-line label in a bitmap font
// (the built-in mini font; "allocs" counts heap allocations per label after warm-up, expected 0),
// and one redraw of a 12-point system-font label of the same text through the native text field
// into a texture (headless GPU).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/HeadlessHost.h"
#include "platform/gpu/GlStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const std::string kLabel = "Battle power 123456 gold 7890\nGems 42 stamina 100 of 120 ok";  // 60 characters

struct Scene {
    platform::HeadlessHost host{64, 64};
    std::shared_ptr<platform::gpu::GpuStage> gpuStage = std::make_shared<platform::gpu::GlStage>(host);
    std::unique_ptr<engine::core::Engine> engine;

    Scene() {
        platform::utils::setTraceHandler([](std::string_view) {});
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr, gpuStage, "auto",
            "baseline");
        platform::utils::runDueTimers();
    }
    ~Scene() {
        engine->dispose();
        engine.reset();
        platform::utils::resetTimingForTests();
        platform::utils::setTraceHandler(nullptr);
    }
};

void BM_BitmapFontLabel(benchmark::State& state) {
    Scene scene;
    engine::text::BitmapFont font;
    engine::display::QuadBatch batch;
    auto run = [&] {
        batch.reset();
        font.arrangeChars(400, 40, kLabel, -1, "center", "center", true, true);
        font.fillQuadBatch(batch, 400, 40, kLabel, -1, 0xFFFFFF, "center", "center", true, true);
    };
    run();
    run();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        run();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(batch.numQuads());
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = batch.numQuads();
}
BENCHMARK(BM_BitmapFontLabel)->Unit(benchmark::kNanosecond);

void BM_SystemFontLabelRedraw(benchmark::State& state) {
    Scene scene;
    auto field = std::make_shared<engine::text::TextField>(400, 40, kLabel, "DejaVu Sans", 12, 0xFFFFFF);
    field->redraw();
    for (auto _ : state) {
        field->setWidth(400);  // marks the field
        field->redraw();
    }
    field->dispose();
}
BENCHMARK(BM_SystemFontLabelRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
