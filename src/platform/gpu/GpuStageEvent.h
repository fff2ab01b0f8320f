#pragma once
// An event a GpuStage sends to its listeners: "gpuContextCreate" when a context is ready (the first
// one and every one after a device loss), "error" when a request failed (errorID 3702: no context
// is available on this device).

#include <string>

namespace platform::gpu {

class GpuStageEvent {
public:
    static constexpr const char* CONTEXT_CREATE = "gpuContextCreate";
    static constexpr const char* ERROR = "error";
    static constexpr int NO_CONTEXT_AVAILABLE = 3702;

    explicit GpuStageEvent(std::string type, int errorID = 0, std::string text = {})
        : type_(std::move(type)), text_(std::move(text)), errorID_(errorID) {}

    const std::string& type() const noexcept { return type_; }
    int errorID() const noexcept { return errorID_; }
    const std::string& text() const noexcept { return text_; }

    // No further listener of this event is called.
    void stopImmediatePropagation() noexcept { stopped_ = true; }
    bool isImmediatePropagationStopped() const noexcept { return stopped_; }

private:
    std::string type_;
    std::string text_;
    int errorID_;
    bool stopped_ = false;
};

}  // namespace platform::gpu
