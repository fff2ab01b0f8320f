// Two costs of the UI kit's base, on the recording GPU fake (no GPU work):
// - the validation queue: 10,000 controls on the stage, each invalidated once per frame, with a
//   trivial draw; the time of one queue pass per control and the heap allocations per frame
//   (invalidation and pass; none expected in steady state);
// - nine-slice images: 500 of them, cut from one atlas, drawn in one frame; the CPU time per image
//   and the draw calls and allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/textures/SolidColorTexture.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/ValidationQueue.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

constexpr int kControls = 10000;
constexpr int kImages = 500;

class TrivialControl : public lattice::core::LatticeControl {
public:
    long long draws = 0;

protected:
    void draw() override { ++draws; }
};

void BM_ValidationQueuePass(benchmark::State& state) {
    bench::EngineScene scene(640, 960, bench::EngineScene::Backend::Recording);
    std::vector<std::shared_ptr<TrivialControl>> controls;
    controls.reserve(kControls);
    for (int i = 0; i < kControls; ++i) {
        controls.push_back(std::make_shared<TrivialControl>());
        scene.root().addChild(controls.back());
    }
    const auto queue = lattice::core::ValidationQueue::forEngine(scene.engine.get());
    auto frame = [&] {
        for (auto& control : controls) control->invalidate(lattice::core::LatticeControl::INVALIDATION_FLAG_DATA);
        const auto start = std::chrono::steady_clock::now();
        queue->advanceTime(0);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm-up: the first pass creates, the next ones grow nothing
    const long long before = bench::allocations();
    for (auto _ : state) state.SetIterationTime(frame());
    const long long allocations = bench::allocations() - before;
    state.counters["ns_per_control"] = benchmark::Counter(
        kControls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (controls.front()->draws < state.iterations()) state.SkipWithError("a control was not drawn every frame");
}
BENCHMARK(BM_ValidationQueuePass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NineSliceImagesFrame(benchmark::State& state) {
    bench::EngineScene scene(640, 960, bench::EngineScene::Backend::Recording);
    auto& gpuStage = static_cast<platform::gpu::RecordingGpuStage&>(*scene.gpuStage);
    const std::shared_ptr<platform::gpu::TextureBase> atlas =
        gpuStage.recordingContext()->createTexture(256, 256, "bgra", false);
    const lattice::textures::Scale9Textures skins[] = {
        {std::make_shared<engine::textures::SolidColorTexture>(30, 30, 0x3366CC, atlas), {10, 10, 10, 10}},
        {std::make_shared<engine::textures::SolidColorTexture>(20, 40, 0xCC6633, atlas), {5, 5, 10, 30}},
    };
    for (int i = 0; i < kImages; ++i) {
        auto image = std::make_shared<lattice::display::Scale9Image>(skins[i % 2]);
        image->setX(i % 20 * 32);
        image->setY(i / 20 * 38);
        image->setWidth(30 + i % 7);
        image->setHeight(36);
        scene.root().addChild(image);
    }
    auto& counters = gpuStage.log()->counters();
    for (int i = 0; i < 3; ++i) scene.engine->render();  // warm-up: buffers and programs
    const long long before = bench::allocations();
    const auto drawsBefore = counters.drawCalls;
    for (auto _ : state) scene.engine->render();
    const long long allocations = bench::allocations() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_image"] =
        benchmark::Counter(kImages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(counters.drawCalls - drawsBefore) / frames);
}
BENCHMARK(BM_NineSliceImagesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
