#pragma once
// A vertex buffer of a GpuContext: numVertices vertices of data32PerVertex values each, held as
// 32-bit floats on the GPU.

#include <span>

namespace platform::gpu {

class GpuVertexBuffer {
public:
    virtual ~GpuVertexBuffer() = default;
    // Writes numVertices vertices from the start of data into the buffer at startVertex. data holds
    // at least numVertices * data32PerVertex values. Raises GpuError when the range does not fit.
    virtual void uploadFromVector(std::span<const double> data, int startVertex, int numVertices) = 0;
    // The same from values already in the buffer's own form (32-bit floats): they are written as
    // they are, with no conversion pass. Same checks and errors as uploadFromVector.
    virtual void uploadFromFloats(std::span<const float> data, int startVertex, int numVertices) = 0;
    virtual void dispose() = 0;
};

}  // namespace platform::gpu
