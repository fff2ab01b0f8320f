// A headless engine with a Sprite root for benchmarks: on the GL backend (real GPU work) or on the
// recording fake (no GPU work, its log lines off). Traces are silenced while it lives; timers and
// timing are reset when it goes.
#pragma once

#include <memory>

#include "platform/HeadlessHost.h"

namespace engine::core {
class Engine;
}
namespace engine::display {
class Sprite;
}
namespace platform::gpu {
class GpuStage;
}

namespace bench {

class EngineScene {
public:
    enum class Backend { Gl, Recording };

    EngineScene(int width, int height, Backend backend);
    ~EngineScene();
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    engine::display::Sprite& root();
    // Waits until the GPU has done all the work sent so far (GL backend only).
    void finish();

    platform::HeadlessHost host;
    std::shared_ptr<platform::gpu::GpuStage> gpuStage;
    std::unique_ptr<engine::core::Engine> engine;
};

}  // namespace bench
