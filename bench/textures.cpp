// Texture creation and texture-coordinate mapping.
//
// BM_FromBitmapData/gl/mips:N: Texture::fromBitmapData of a 1024 x 1024 bitmap on the headless GL
// backend (mip levels drawn on the CPU and every level uploaded), then glFinish; the texture is
// disposed outside the timing.
// BM_FromBitmapData/recording/mips:N: the same on the recording fake, whose uploads cost next to
// nothing: the CPU part alone (with mips: drawing the levels). Upload = gl minus recording.
// BM_AdjustVertexDataNested: SubTexture::adjustVertexData of one quad through three nested
// sub-textures; "allocs" counts heap allocations per call (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/VertexData.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Every allocation is counted; the replaced operators pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSide = 1024;

struct Scene {
    platform::HeadlessHost host{64, 64};
    std::shared_ptr<platform::gpu::GpuStage> gpuStage;
    std::unique_ptr<engine::core::Engine> engine;

    explicit Scene(bool recording) {
        platform::utils::setTraceHandler([](std::string_view) {});
        if (recording) {
            auto stage = std::make_shared<platform::gpu::RecordingGpuStage>();
            stage->log()->setLinesEnabled(false);
            gpuStage = stage;
        } else {
            gpuStage = std::make_shared<platform::gpu::GlStage>(host);
        }
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr, gpuStage, "auto",
            "baseline");
        if (recording) static_cast<platform::gpu::RecordingGpuStage&>(*gpuStage).deliverPending();
        platform::utils::runDueTimers();
    }
    ~Scene() {
        engine->dispose();
        engine.reset();
        platform::utils::resetTimingForTests();
        platform::utils::setTraceHandler(nullptr);
    }
    void finish() {
        static auto glFinish = reinterpret_cast<void (*)()>(host.getProcAddress("glFinish"));
        glFinish();
    }
};

std::shared_ptr<platform::display::BitmapData> pattern() {
    auto bitmap = std::make_shared<platform::display::BitmapData>(kSide, kSide, true, 0xFF336699);
    for (int y = 0; y < kSide; y += 7)
        for (int x = 0; x < kSide; x += 5) bitmap->setPixel32(x, y, 0x80FFFFFF);
    return bitmap;
}

void fromBitmapData(benchmark::State& state, bool recording) {
    Scene scene(recording);
    const auto bitmap = pattern();
    const bool mips = state.range(0) != 0;
    for (auto _ : state) {
        auto texture = engine::textures::Texture::fromBitmapData(bitmap, mips);
        if (!recording) scene.finish();
        state.PauseTiming();
        texture->dispose();
        texture.reset();
        state.ResumeTiming();
    }
    state.SetLabel(mips ? "with mip maps" : "level 0 only");
}

void BM_FromBitmapDataGl(benchmark::State& state) { fromBitmapData(state, false); }
void BM_FromBitmapDataRecording(benchmark::State& state) { fromBitmapData(state, true); }
BENCHMARK(BM_FromBitmapDataGl)->Name("BM_FromBitmapData/gl")->ArgName("mips")->Arg(0)->Arg(1)->Unit(
    benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FromBitmapDataRecording)->Name("BM_FromBitmapData/recording")->ArgName("mips")->Arg(0)->Arg(1)->Unit(
    benchmark::kMillisecond);

// A texture of 1024 x 512 points that needs no GPU object for the mapping.
struct Flat : engine::textures::Texture {
    double width() const override { return 1024; }
    double height() const override { return 512; }
};

void BM_AdjustVertexDataNested(benchmark::State& state) {
    using engine::textures::SubTexture;
    const platform::geom::Rectangle outerRegion(100, 50, 400, 300);
    const platform::geom::Rectangle middleRegion(20, 10, 200, 150);
    const platform::geom::Rectangle innerRegion(5, 5, 100, 60);
    auto outer = std::make_shared<SubTexture>(std::make_shared<Flat>(), &outerRegion);
    auto middle = std::make_shared<SubTexture>(outer, &middleRegion, false, nullptr, true);
    SubTexture inner(middle, &innerRegion);
    engine::utils::VertexData quad(4);
    const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    long long allocations = 0;
    for (auto _ : state) {
        for (int v = 0; v < 4; ++v) quad.setTexCoords(v, corners[v][0], corners[v][1]);
        const long long before = gAllocations.load(std::memory_order_relaxed);
        inner.adjustVertexData(quad, 0, 4);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(quad.rawData().data());
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdjustVertexDataNested)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
