/*
 * Owns one GL array buffer whose size is fixed at construction and fills ranges of it on request.
 * Both upload methods first pass through checkUpload, which validates the range and yields the
 * number of floats, and then hand that count to write, which binds the buffer and copies. Doubles
 * take a detour through scratch_, a member so that later uploads can reuse its capacity. After
 * dispose the buffer name is 0, and checkUpload refuses uploads from then on.
 */
#include "platform/gpu/GlVertexBuffer.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/narrowToFloats.h"

namespace platform::gpu {

GlVertexBuffer::GlVertexBuffer(std::shared_ptr<GlDevice> device, int numVertices, int data32PerVertex, bool dynamic)
    : device_(std::move(device)), numVertices_(numVertices), data32PerVertex_(data32PerVertex) {
    const GlFunctions& gl = device_->gl();
    gl.GenBuffers(1, &name_);
    device_->track(GlDevice::Kind::Buffer, name_);
    gl.BindBuffer(GL_ARRAY_BUFFER, name_);
    // The null pointer reserves storage without filling it. The size is in bytes: 100 vertices of
    // 5 floats take 100 * 5 * 4 = 2000.
    gl.BufferData(GL_ARRAY_BUFFER, std::ptrdiff_t(numVertices) * data32PerVertex * 4, nullptr,
                  dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

GlVertexBuffer::~GlVertexBuffer() { dispose(); }

std::size_t GlVertexBuffer::checkUpload(const char* operation, std::size_t available, int startVertex,
                                       int numVertices) const {
    device_->checkAlive(operation);
    if (name_ == 0) throw GpuError(std::string(operation) + ": the buffer is disposed");
    if (startVertex < 0 || numVertices < 0 || startVertex + numVertices > numVertices_)
        throw GpuError(std::string(operation) + ": vertices " + std::to_string(startVertex) + " to " +
                       std::to_string(startVertex + numVertices) + " do not fit a buffer of " +
                       std::to_string(numVertices_));
    const std::size_t count = std::size_t(numVertices) * std::size_t(data32PerVertex_);
    // Surplus values are accepted and ignored: 10 vertices of 5 floats need 50 values, so 60 pass
    // and 49 throw.
    if (available < count) throw GpuError(std::string(operation) + ": too few values");
    return count;
}

void GlVertexBuffer::write(const float* values, int startVertex, std::size_t count) const {
    if (count == 0) return;
    const GlFunctions& gl = device_->gl();
    gl.BindBuffer(GL_ARRAY_BUFFER, name_);
    gl.BufferSubData(GL_ARRAY_BUFFER, std::ptrdiff_t(startVertex) * data32PerVertex_ * 4,
                     std::ptrdiff_t(count * 4), values);
}

void GlVertexBuffer::uploadFromVector(std::span<const double> data, int startVertex, int numVertices) {
    const std::size_t count = checkUpload("VertexBuffer.uploadFromVector", data.size(), startVertex, numVertices);
    if (count == 0) return;
    scratch_.resize(count);
    narrowToFloats(data.data(), scratch_.data(), count);
    write(scratch_.data(), startVertex, count);
}

void GlVertexBuffer::uploadFromFloats(std::span<const float> data, int startVertex, int numVertices) {
    const std::size_t count = checkUpload("VertexBuffer.uploadFromFloats", data.size(), startVertex, numVertices);
    write(data.data(), startVertex, count);
}

// The destructor calls this again after an explicit dispose, so both names are reset here.
// Replacing the whole GlVertexArray also drops its cached pointers and enabled bits, which
// describe the released object.
void GlVertexBuffer::dispose() {
    device_->release(GlDevice::Kind::VertexArray, vertexArray_.name);
    vertexArray_ = {};
    device_->release(GlDevice::Kind::Buffer, name_);
    name_ = 0;
}

}  // namespace platform::gpu
