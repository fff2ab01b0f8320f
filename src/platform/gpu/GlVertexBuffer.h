#pragma once
// A vertex buffer of the GL backend: numVertices x data32PerVertex 32-bit floats.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/GpuVertexBuffer.h"

namespace platform::gpu {

class GlDevice;

// A vertex array object and the attribute pointers a context set in it.
struct GlVertexArray {
    struct Attribute {
        unsigned buffer = 0;
        int offset = -1;
        int components = 0;
        int stride = 0;
    };
    unsigned name = 0;
    std::array<Attribute, 8> applied{};
    std::uint32_t enabled = 0;
};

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
    // The vertex array the context draws this buffer's attributes with, when a draw takes all of
    // them from this buffer: its pointers are set once for the buffer, not again for each draw (a
    // driver may take a vertex array that keeps changing for one whose layout changes, and compile
    // the vertex programs that read it again). Released with the buffer.
    GlVertexArray& vertexArray() { return vertexArray_; }

private:
    // Checks an upload of numVertices from startVertex with `available` values (operation names it
    // in errors); returns the count of values to write.
    std::size_t checkUpload(const char* operation, std::size_t available, int startVertex, int numVertices) const;
    void write(const float* values, int startVertex, std::size_t count) const;

    std::shared_ptr<GlDevice> device_;
    std::vector<float> scratch_;
    GlVertexArray vertexArray_;
    unsigned name_ = 0;
    int numVertices_;
    int data32PerVertex_;
};

}  // namespace platform::gpu
