// Texture creation and texture-coordinate mapping.
//
// BM_FromBitmapData/gl/mips:N: Texture::fromBitmapData of a 1024 x 1024 bitmap on the headless GL
// backend (mip levels drawn on the CPU and every level uploaded), then glFinish; the texture is
// disposed outside the timing.
// BM_FromBitmapData/recording/mips:N: the same on the recording fake, whose uploads cost next to
// nothing: the CPU part alone (with mips: drawing the levels). Upload = gl minus recording.
// BM_FromBitmapData/gl/padded: a 640 x 960 bitmap (a screen's background) made a texture, which
// pads it to 1024 x 1024 with transparent black (a repeating texture, which has a power-of-two
// size, as every texture has in the constrained profile), then glFinish.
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

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

constexpr int kSide = 1024;

using bench::EngineScene;

std::shared_ptr<platform::display::BitmapData> pattern(int width = kSide, int height = kSide) {
    auto bitmap = std::make_shared<platform::display::BitmapData>(width, height, true, 0xFF336699);
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 5) bitmap->setPixel32(x, y, 0x80FFFFFF);
    return bitmap;
}

void fromBitmapData(benchmark::State& state, bool recording, bool padded = false) {
    EngineScene scene(64, 64, recording ? EngineScene::Backend::Recording : EngineScene::Backend::Gl);
    const auto bitmap = padded ? pattern(640, 960) : pattern();
    const bool mips = !padded && state.range(0) != 0;
    for (auto _ : state) {
        // Repeating: a texture of a power-of-two size, as in the constrained profile.
        auto texture = engine::textures::Texture::fromBitmapData(bitmap, mips, false, 1, "bgra", padded);
        if (!recording) scene.finish();
        state.PauseTiming();
        texture->dispose();
        texture.reset();
        state.ResumeTiming();
    }
    state.SetLabel(padded ? "640 x 960 in 1024 x 1024" : mips ? "with mip maps" : "level 0 only");
}

void BM_FromBitmapDataGl(benchmark::State& state) { fromBitmapData(state, false); }
void BM_FromBitmapDataRecording(benchmark::State& state) { fromBitmapData(state, true); }
void BM_FromBitmapDataPadded(benchmark::State& state) { fromBitmapData(state, false, true); }
BENCHMARK(BM_FromBitmapDataGl)->Name("BM_FromBitmapData/gl")->ArgName("mips")->Arg(0)->Arg(1)->Unit(
    benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FromBitmapDataRecording)->Name("BM_FromBitmapData/recording")->ArgName("mips")->Arg(0)->Arg(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_FromBitmapDataPadded)->Name("BM_FromBitmapData/gl/padded")->Unit(benchmark::kMillisecond)->UseRealTime();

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
        const long long before = bench::allocations();
        inner.adjustVertexData(quad, 0, 4);
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(quad.rawData().data());
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdjustVertexDataNested)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
