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
    void uploadFromFloats(std::span<const float> data, int startVertex, int numVertices) override;
    void dispose() override;

    unsigned name() const { return name_; }
    int data32PerVertex() const { return data32PerVertex_; }
    int numVertices() const { return numVertices_; }
    const GlDevice* device() const { return device_.get(); }

private:
    // Checks an upload of numVertices from startVertex with `available` values (operation names it
    // in errors); returns the count of values to write.
    std::size_t checkUpload(const char* operation, std::size_t available, int startVertex, int numVertices) const;
    void write(const float* values, int startVertex, std::size_t count) const;

    std::shared_ptr<GlDevice> device_;
    std::vector<float> scratch_;
    unsigned name_ = 0;
    int numVertices_;
    int data32PerVertex_;
};

}  // namespace platform::gpu
