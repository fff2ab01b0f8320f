#include "platform/gpu/RecordingGpuVertexBuffer.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/narrowToFloats.h"

namespace platform::gpu {

RecordingGpuVertexBuffer::RecordingGpuVertexBuffer(std::shared_ptr<RecordingGpuLog> log,
                                                   std::weak_ptr<RecordingGpuContext> context, int id,
                                                   int numVertices, int data32PerVertex)
    : log_(std::move(log)),
      context_(std::move(context)),
      data_(std::size_t(numVertices) * std::size_t(data32PerVertex), 0.0f),
      id_(id),
      numVertices_(numVertices),
      data32PerVertex_(data32PerVertex) {}

void RecordingGpuVertexBuffer::uploadFromVector(std::span<const double> data, int startVertex, int numVertices) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("uploadFromVector: the GPU context is disposed", 3694);
    ctx->checkLive("uploadFromVector");
    if (disposed_) throw GpuError("uploadFromVector: the buffer is disposed", 3694);
    if (startVertex < 0 || numVertices < 0 || startVertex + numVertices > numVertices_)
        throw GpuError("uploadFromVector: vertex range out of bounds", 3668);
    const std::size_t n = std::size_t(numVertices) * std::size_t(data32PerVertex_);
    if (data.size() < n) throw GpuError("uploadFromVector: not enough data", 3668);
    float* dst = data_.data() + std::size_t(startVertex) * std::size_t(data32PerVertex_);
    narrowToFloats(data.data(), dst, n);
    ++uploads_;
    ++log_->counters().vertexUploads;
    if (log_->linesEnabled())
        log_->record("vb#" + std::to_string(id_) + ".uploadFromVector(" + std::to_string(startVertex) + ", " +
                     std::to_string(numVertices) + ")");
    else
        log_->countCall();
}

void RecordingGpuVertexBuffer::dispose() {
    if (disposed_) return;
    disposed_ = true;
    log_->record("vb#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
