// An engine with a Sprite root for benchmarks: headless on the GL backend (real GPU work) or on the
// recording fake (no GPU work, its log lines off), or on the GL backend in a window of the display
// DISPLAY names (the window host the client runs in: the real clock, each frame shown). Traces are
// silenced while it lives; timers and timing are reset when it goes.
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
    enum class Backend { Gl, Recording, GlWindow };

    // Throws platform::HostError when a window is asked for and none opens.
    EngineScene(int width, int height, Backend backend);
    ~EngineScene();
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    engine::display::Sprite& root();
    // Waits until the GPU has done all the work sent so far (GL backend only).
    void finish();

    // The host drawn on; the headless one throws for a scene in a window.
    platform::Host& host() { return *mHost; }
    platform::HeadlessHost& headless();

private:
    std::unique_ptr<platform::Host> mHost;

public:
    std::shared_ptr<platform::gpu::GpuStage> gpuStage;
    std::unique_ptr<engine::core::Engine> engine;
};

}  // namespace bench
