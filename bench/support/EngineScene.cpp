/*
 * Makes a host, then a GPU stage, then an engine that is given both, and takes the engine down
 * before the other two. The backend decides the host (window or headless) and the stage (GL or
 * recording). The trace handler and the timing are set through free functions, not per scene, so
 * scenes alive at the same time would share them.
 */
#include "support/EngineScene.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "platform/WindowHost.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace bench {

EngineScene::EngineScene(int width, int height, Backend backend) {
    if (backend == Backend::GlWindow) mHost = std::make_unique<platform::WindowHost>(width, height, "bench");
    else mHost = std::make_unique<platform::HeadlessHost>(width, height);
    platform::Host& host = *mHost;
    platform::utils::setTraceHandler([](std::string_view) {});
    const bool recording = backend == Backend::Recording;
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
    // The cast holds because the same flag chose the stage's type above.
    if (recording) static_cast<platform::gpu::RecordingGpuStage&>(*gpuStage).deliverPending();
    platform::utils::runDueTimers();
}

EngineScene::~EngineScene() {
    // The engine holds a raw pointer to the host, so it goes first, while traces from its teardown
    // still reach the silent handler.
    engine->dispose();
    engine.reset();
    platform::utils::resetTimingForTests();
    platform::utils::setTraceHandler(nullptr);
}

platform::HeadlessHost& EngineScene::headless() {
    auto* headless = dynamic_cast<platform::HeadlessHost*>(mHost.get());
    if (!headless) throw std::logic_error("the scene is in a window, not headless");
    return *headless;
}

engine::display::Sprite& EngineScene::root() { return static_cast<engine::display::Sprite&>(*engine->root()); }

void EngineScene::finish() {
    // Looked up once, through the host of the first scene that calls this, then kept for the
    // process.
    static auto glFinish = reinterpret_cast<void (*)()>(mHost->getProcAddress("glFinish"));
    glFinish();
}

}  // namespace bench
