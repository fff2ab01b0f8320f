// The GL backend under the engine against a minimal hand-written GL path, on the headless host.
//
// BM_EngineQuadBatch: 2,000 textured images under one sprite, drawn each frame by the engine (render
// state, quad batch, the batch's assembled program, translated to GLSL by the backend): vertex data
// rebuilt and uploaded, constants set, one draw call, then glFinish.
// BM_RawGl: the same 2,000 quads in one prebuilt buffer drawn by one hand-written program with one
// draw call, then glFinish.
// The ratio of the two frame times is the backend's (and engine's) overhead over plain GL.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GlFunctions.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/utils/TimerQueue.h"
#include "RawGlScene.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

double quadX(int i) { return (i * 37) % 1000; }
double quadY(int i) { return (i * 53) % 740; }

void finish(platform::Host& host) {
    static auto glFinish = reinterpret_cast<void (*)()>(host.getProcAddress("glFinish"));
    glFinish();
}

struct EngineScene {
    platform::HeadlessHost host{kWidth, kHeight};
    std::shared_ptr<platform::gpu::GlStage> gpuStage = std::make_shared<platform::gpu::GlStage>(host);
    std::unique_ptr<engine::core::Engine> engine;
    std::shared_ptr<engine::display::Stage> stage;
    std::unique_ptr<engine::core::RenderSupport> support;

    EngineScene() {
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr, gpuStage, "auto",
            "baseline");
        platform::utils::runDueTimers();  // the context arrives and configures the back buffer
        auto& context = *gpuStage->gpuContext();
        stage = engine->stage();
        stage->setColor(0x202020);
        support = std::make_unique<engine::core::RenderSupport>();

        auto base = context.createTexture(32, 32, "bgra", false);
        base->uploadFromBitmapData(platform::display::BitmapData(32, 32, true, 0xFFFF8800));
        auto tex = std::make_shared<engine::textures::SolidColorTexture>(32, 32, 0xFF8800, base);
        auto layer = std::make_shared<engine::display::Sprite>();
        stage->addChild(layer);
        for (int i = 0; i < kQuads; ++i) {
            auto image = std::make_shared<engine::display::Image>(tex);
            image->setX(quadX(i));
            image->setY(quadY(i));
            layer->addChild(image);
        }
    }

    ~EngineScene() {
        support->dispose();
        stage->dispose();
        engine->dispose();
        platform::utils::resetTimingForTests();
    }

    void frame() {
        support->nextFrame();
        support->setRenderTarget(nullptr);
        support->setOrthographicProjection(0, 0, kWidth, kHeight);
        engine::core::RenderSupport::clear(stage->color(), 1.0);
        stage->render(*support, 1.0);
        support->finishQuadBatch();
        finish(host);
    }
};

void BM_EngineQuadBatch(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < 3; ++i) scene.frame();  // warm-up: programs, buffers
    for (auto _ : state) scene.frame();
    state.counters["draws_per_frame"] = scene.support->drawCount();
}
BENCHMARK(BM_EngineQuadBatch)->Unit(benchmark::kMicrosecond);

void BM_RawGl(benchmark::State& state) {
    RawGlScene scene(kWidth, kHeight, kQuads, quadX, quadY);
    for (int i = 0; i < 3; ++i) scene.frame();
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_RawGl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
