#include "platform/gpu/GlIndexBuffer.h"

#include <GLES3/gl3.h>

#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

GlIndexBuffer::GlIndexBuffer(std::shared_ptr<GlDevice> device, int numIndices, bool dynamic)
    : device_(std::move(device)), numIndices_(numIndices) {
    const GlFunctions& gl = device_->gl();
    gl.GenBuffers(1, &name_);
    device_->track(GlDevice::Kind::Buffer, name_);
    // Filled through the copy target: the element binding belongs to whatever vertex array is bound
    // (a buffer's own, or none once it is gone), and a draw binds its indices itself.
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name_);
    gl.BufferData(GL_COPY_WRITE_BUFFER, std::ptrdiff_t(numIndices) * 4, nullptr,
                  dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

GlIndexBuffer::~GlIndexBuffer() { dispose(); }

void GlIndexBuffer::uploadFromVector(std::span<const std::uint32_t> data, int startOffset, int count) {
    device_->checkAlive("IndexBuffer.uploadFromVector");
    if (name_ == 0) throw GpuError("IndexBuffer.uploadFromVector: the buffer is disposed");
    if (startOffset < 0 || count < 0 || startOffset + count > numIndices_ || data.size() < std::size_t(count))
        throw GpuError("IndexBuffer.uploadFromVector: indices " + std::to_string(startOffset) + " to " +
                       std::to_string(startOffset + count) + " do not fit a buffer of " + std::to_string(numIndices_));
    if (count == 0) return;
    const GlFunctions& gl = device_->gl();
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, name_);
    gl.BufferSubData(GL_COPY_WRITE_BUFFER, std::ptrdiff_t(startOffset) * 4, std::ptrdiff_t(count) * 4, data.data());
}

void GlIndexBuffer::dispose() {
    device_->release(GlDevice::Kind::Buffer, name_);
    name_ = 0;
}

}  // namespace platform::gpu
