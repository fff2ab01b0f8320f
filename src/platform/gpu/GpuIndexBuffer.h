#pragma once
// An index buffer of a GpuContext: triangle corner indices into the bound vertex buffers.

#include <cstdint>
#include <span>

namespace platform::gpu {

class GpuIndexBuffer {
public:
    virtual ~GpuIndexBuffer() = default;
    // Writes count indices from the start of data into the buffer at startOffset. Raises GpuError
    // when the range does not fit.
    virtual void uploadFromVector(std::span<const std::uint32_t> data, int startOffset, int count) = 0;
    virtual void dispose() = 0;
};

}  // namespace platform::gpu
