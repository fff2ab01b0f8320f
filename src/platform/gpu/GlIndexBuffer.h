/*
 * Ties a GL buffer name to a shared hold on its device, so that the device is still there when the
 * buffer gives the name back. A name_ of 0 marks a disposed buffer, which refuses uploads.
 */
#pragma once
// An index buffer of the GL backend: numIndices 32-bit indices.

#include <memory>

#include "platform/gpu/GpuIndexBuffer.h"

namespace platform::gpu {

class GlDevice;

class GlIndexBuffer : public GpuIndexBuffer {
public:
    GlIndexBuffer(std::shared_ptr<GlDevice> device, int numIndices, bool dynamic);
    ~GlIndexBuffer() override;

    // data is read from its own start: startOffset 6 with count 3 writes data[0] to data[2] into
    // bytes 24 to 35.
    void uploadFromVector(std::span<const std::uint32_t> data, int startOffset, int count) override;
    void dispose() override;

    unsigned name() const { return name_; }
    int numIndices() const { return numIndices_; }
    const GlDevice* device() const { return device_.get(); }

private:
    std::shared_ptr<GlDevice> device_;
    unsigned name_ = 0;
    int numIndices_;
};

}  // namespace platform::gpu
