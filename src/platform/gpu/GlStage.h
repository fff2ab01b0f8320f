#pragma once
// The GpuStage of the OpenGL ES 3 backend on a Host. A request answers on a later turn of the main
// loop with "gpuContextCreate" (or "error" 3702 when the host's GL is unusable). After a loss
// (loseContextForTests) or a dispose with recreate, the old context reads "Disposed" and a new one
// follows, again on a later turn. The host must outlive the stage and every context it made.

#include <memory>
#include <string>

#include "platform/gpu/GpuStage.h"

namespace platform {
class Host;
}

namespace platform::gpu {

class GlContext;

class GlStage : public GpuStage {
public:
    explicit GlStage(Host& host);
    ~GlStage() override;

    std::shared_ptr<GpuContext> gpuContext() const override;
    void requestGpuContext(std::string_view renderMode, std::string_view profile) override;
    // The position places the back buffer on the host's window (to the nearest pixel); an
    // off-screen back buffer is not moved by it.
    void setX(double value) override;
    void setY(double value) override;

    // Test hook: the device loses the context now (every handle becomes invalid, driverInfo reads
    // "Disposed"); the next context is created and announced on a later turn.
    void loseContextForTests();

private:
    void scheduleCreate();

    Host& host_;
    std::shared_ptr<GlContext> context_;
    std::string profile_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool pending_ = false;
};

}  // namespace platform::gpu
