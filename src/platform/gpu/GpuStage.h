#pragma once
// One GPU surface of the native stage. A context is requested asynchronously: requestGpuContext may
// throw GpuError at once when the profile is refused; later the stage sends "gpuContextCreate" (and
// gpuContext() is then set) or "error". After a device loss the old context reports driverInfo
// "Disposed" and a later "gpuContextCreate" brings a new one.
//
// Listeners are std::function callbacks ordered by priority (higher first, equal priorities in the
// order they were added) and removed by the handle addEventListener returned. The stage does not own
// what its listeners capture; whoever adds a listener removes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ListenerList.h"
#include "platform/gpu/GpuStageEvent.h"

namespace platform::gpu {

class GpuContext;

class GpuStage {
public:
    using Listener = std::function<void(GpuStageEvent&)>;
    using ListenerHandle = std::uint64_t;

    GpuStage() = default;
    GpuStage(const GpuStage&) = delete;
    GpuStage& operator=(const GpuStage&) = delete;
    virtual ~GpuStage();

    // The live context, or null before the first "gpuContextCreate".
    virtual std::shared_ptr<GpuContext> gpuContext() const = 0;
    // Starts an asynchronous request. renderMode is "auto" or "software"; profile is one of the
    // GpuProfile names.
    virtual void requestGpuContext(std::string_view renderMode, std::string_view profile) = 0;

    // Position of the surface on the screen, in pixels.
    double x() const noexcept { return x_; }
    double y() const noexcept { return y_; }
    virtual void setX(double value) { x_ = value; }
    virtual void setY(double value) { y_ = value; }

    ListenerHandle addEventListener(std::string_view type, Listener listener, int priority = 0);
    // Removing a handle that is not (or no longer) registered does nothing.
    void removeEventListener(ListenerHandle handle);
    bool hasEventListener(std::string_view type) const;

    // Calls the listeners of the event's type in priority order until one stops the event.
    // Listeners added during the dispatch are not called for it; listeners removed during it are not
    // called any more.
    void dispatchEvent(GpuStageEvent& event);

private:
    ListenerList<GpuStageEvent&> listeners_;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace platform::gpu
