// The CPU cost of one frame of the display tree: 2,000 images under one sprite are walked, their
// matrices computed, batched through the render state and drawn into the recording GPU fake (which
// does no GPU work, so what is measured is the engine's side). Two cases: all images from one texture
// (one draw call) and images alternating between two textures (a state change at every image).
//
// The frame path should allocate nothing in steady state: global operator new is replaced by a
// counting one, and each case reports the allocations per frame after its warm-up frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/HeadlessHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"

#include "support/CountingNew.h"

namespace {

constexpr int kImages = 2000;

struct Scene {
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    platform::HeadlessHost host{1024, 768};  // the native stage; drawing goes to the recording context
    std::unique_ptr<engine::core::Engine> engine;
    std::shared_ptr<engine::display::Stage> stage;
    std::unique_ptr<engine::core::RenderSupport> support;

    explicit Scene(int textures) {
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr, gpuStage, "auto",
            "baseline");
        gpuStage->deliverPending();
        stage = engine->stage();
        stage->setColor(0x202020);
        gpuStage->log()->setLinesEnabled(false);
        support = std::make_unique<engine::core::RenderSupport>();

        auto& context = *gpuStage->recordingContext();
        std::shared_ptr<engine::textures::SolidColorTexture> tex[2];
        for (int t = 0; t < 2; ++t) {
            std::shared_ptr<platform::gpu::TextureBase> base = context.createTexture(64, 64, "bgra", false);
            tex[t] = std::make_shared<engine::textures::SolidColorTexture>(32, 32, 0xFF8800, base);
        }
        auto layer = std::make_shared<engine::display::Sprite>();
        stage->addChild(layer);
        for (int i = 0; i < kImages; ++i) {
            auto image = std::make_shared<engine::display::Image>(tex[i % textures]);
            image->setX((i * 37) % 1000);
            image->setY((i * 53) % 740);
            if (i % 3 == 0) image->setRotation(0.1 * (i % 7));
            if (i % 5 == 0) image->setScaleX(1.5);
            layer->addChild(image);
        }
    }

    ~Scene() {
        support->dispose();
        stage->dispose();
        engine->dispose();
    }

    void frame() {
        support->nextFrame();
        support->setRenderTarget(nullptr);
        support->setOrthographicProjection(0, 0, stage->stageWidth(), stage->stageHeight());
        engine::core::RenderSupport::clear(stage->color(), 1.0);
        stage->render(*support, 1.0);
        support->finishQuadBatch();
        engine::core::Engine::context()->present();
    }
    // The frames measured, after the warm-up: kept out of line so that a profiler can single them out
    // (valgrind --tool=callgrind --toggle-collect='*measuredFrame*').
    [[gnu::noinline]] void measuredFrame() { frame(); }
};

void runFrames(benchmark::State& state, int textures) {
    Scene scene(textures);
    for (int i = 0; i < 3; ++i) scene.frame();  // warm-up: pools, buffers and programs
    const long long before = bench::allocations();
    for (auto _ : state) scene.measuredFrame();
    const long long allocations = bench::allocations() - before;
    state.counters["ns_per_image"] = benchmark::Counter(
        kImages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["draws_per_frame"] = scene.support->drawCount();
}

void BM_FrameOneTexture(benchmark::State& state) { runFrames(state, 1); }
BENCHMARK(BM_FrameOneTexture)->Unit(benchmark::kMicrosecond);

void BM_FrameTwoTexturesAlternating(benchmark::State& state) { runFrames(state, 2); }
BENCHMARK(BM_FrameTwoTexturesAlternating)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
