#pragma once
// A vertex buffer of the GL backend: numVertices x data32PerVertex 32-bit floats.

#include <memory>
#include <vector>

#include "platform/gpu/GpuVertexBuffer.h"

namespace platform::gpu {

class GlDevice;

class GlVertexBuffer : public GpuVertexBuffer {
public:
    GlVertexBuffer(std::shared_ptr<GlDevice> device, int numVertices, int data32PerVertex, bool dynamic);
    ~GlVertexBuffer() override;

    void uploadFromVector(std::span<const double> data, int startVertex, int numVertices) override;
    void dispose() override;

    unsigned name() const { return name_; }
    int data32PerVertex() const { return data32PerVertex_; }
    int numVertices() const { return numVertices_; }
    const GlDevice* device() const { return device_.get(); }

private:
    std::shared_ptr<GlDevice> device_;
    std::vector<float> scratch_;
    unsigned name_ = 0;
    int numVertices_;
    int data32PerVertex_;
};

}  // namespace platform::gpu
