#pragma once
// Test fixture: an engine stand-in on a recording GPU stage with a live context, a stage of
// 400 x 300 points and a back buffer of the same size in pixels.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordingGpuStage.h"

namespace zavtest {

struct RecordingEngine {
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    std::shared_ptr<engine::display::Stage> stage = std::make_shared<engine::display::Stage>(400, 300);
    std::unique_ptr<engine::core::Engine> engine;

    RecordingEngine() {
        engine = std::make_unique<engine::core::Engine>(gpuStage, stage);
        gpuStage->requestGpuContext("auto", "baseline");
        gpuStage->deliverPending();
        engine->setBackBufferSize(400, 300);
        log().clear();
    }
    ~RecordingEngine() { engine->dispose(); }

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
