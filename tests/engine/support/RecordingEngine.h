#pragma once
// Test fixture: an engine on a recording GPU stage with a live context, a stage of 400 x 300 points
// and a back buffer of the same size in pixels (on a native stage large enough for bigger ones).

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/support/FakeHost.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordingGpuStage.h"

namespace zavtest {

struct RecordingEngine {
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    FakeHost host{2048, 2048};
    std::unique_ptr<engine::core::Engine> engine;
    std::shared_ptr<engine::display::Stage> stage;

    // With handleLostContext the engine takes a new context after a device loss.
    explicit RecordingEngine(bool handleLostContext = false, const char* profile = "baseline") {
        engine::core::Engine::setHandleLostContext(handleLostContext);
        const platform::geom::Rectangle viewPort(0, 0, 400, 300);
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort, gpuStage,
            "auto", profile);
        gpuStage->deliverPending();
        stage = engine->stage();
        log().clear();
    }
    ~RecordingEngine() {
        engine->dispose();
        engine::core::Engine::setHandleLostContext(false);
    }

    // Sizes the back buffer through the view port (the stage keeps its size in points).
    void setBackBufferSize(int width, int height) {
        engine->setViewPort(platform::geom::Rectangle(0, 0, width, height));
        engine->updateViewPort();
    }

    platform::gpu::RecordingGpuContext& context() { return *gpuStage->recordingContext(); }
    platform::gpu::RecordingGpuLog& log() { return *gpuStage->log(); }

    // A GPU texture object of the current context: textures made with the same base batch together.
    std::shared_ptr<platform::gpu::TextureBase> newBase() {
        auto base = context().createTexture(64, 64, "bgra", false);
        log().clear();
        return base;
    }
    std::shared_ptr<engine::textures::SolidColorTexture> texture(
        const std::shared_ptr<platform::gpu::TextureBase>& base, double w = 10, double h = 10,
        engine::textures::SolidColorTexture::Options options = {}) {
        return std::make_shared<engine::textures::SolidColorTexture>(w, h, 0xFF0000, base, std::move(options));
    }
};

}  // namespace zavtest
