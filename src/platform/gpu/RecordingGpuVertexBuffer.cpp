/*
 * Keeps vertex data in a plain float array and logs what is done to it. Both upload methods take
 * the same three steps: checkUpload validates and yields the destination, the values are copied,
 * and recordUpload counts and logs. Since checkUpload throws before a value is written, a refused
 * upload changes neither the contents nor the counters.
 */
#include "platform/gpu/RecordingGpuVertexBuffer.h"

#include <algorithm>
#include <string>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/narrowToFloats.h"

namespace platform::gpu {

// The contents start as zeros. The context is held weakly, so a buffer does not keep it alive; log
// must not be null, because uploads and dispose() dereference it.
RecordingGpuVertexBuffer::RecordingGpuVertexBuffer(std::shared_ptr<RecordingGpuLog> log,
                                                   std::weak_ptr<RecordingGpuContext> context, int id,
                                                   int numVertices, int data32PerVertex)
    : log_(std::move(log)),
      context_(std::move(context)),
      data_(std::size_t(numVertices) * std::size_t(data32PerVertex), 0.0f),
      id_(id),
      numVertices_(numVertices),
      data32PerVertex_(data32PerVertex) {}

float* RecordingGpuVertexBuffer::checkUpload(const char* operation, std::size_t available, int startVertex,
                                             int numVertices) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError(std::string(operation) + ": the GPU context is disposed", 3694);
    ctx->checkLive(operation);
    if (disposed_) throw GpuError(std::string(operation) + ": the buffer is disposed", 3694);
    // The range counts vertices, and an empty one passes, even at the very end of the buffer.
    if (startVertex < 0 || numVertices < 0 || startVertex + numVertices > numVertices_)
        throw GpuError(std::string(operation) + ": vertex range out of bounds", 3668);
    // Sizes are in floats. With 5 per vertex, startVertex 2 and numVertices 3, the source must
    // hold 15 values and writing begins at element 10. startVertex shifts the destination only;
    // the source is read from its first value.
    const std::size_t n = std::size_t(numVertices) * std::size_t(data32PerVertex_);
    if (available < n) throw GpuError(std::string(operation) + ": not enough data", 3668);
    return data_.data() + std::size_t(startVertex) * std::size_t(data32PerVertex_);
}

void RecordingGpuVertexBuffer::recordUpload(const char* operation, int startVertex, int numVertices) {
    ++uploads_;
    ++log_->counters().vertexUploads;
    // The line's text is built only when lines are kept; otherwise the call is just counted.
    if (log_->linesEnabled())
        log_->record("vb#" + std::to_string(id_) + "." + operation + "(" + std::to_string(startVertex) + ", " +
                     std::to_string(numVertices) + ")");
    else
        log_->countCall();
}

void RecordingGpuVertexBuffer::uploadFromVector(std::span<const double> data, int startVertex, int numVertices) {
    float* dst = checkUpload("uploadFromVector", data.size(), startVertex, numVertices);
    narrowToFloats(data.data(), dst, std::size_t(numVertices) * std::size_t(data32PerVertex_));
    recordUpload("uploadFromVector", startVertex, numVertices);
}

void RecordingGpuVertexBuffer::uploadFromFloats(std::span<const float> data, int startVertex, int numVertices) {
    float* dst = checkUpload("uploadFromFloats", data.size(), startVertex, numVertices);
    std::copy_n(data.data(), std::size_t(numVertices) * std::size_t(data32PerVertex_), dst);
    recordUpload("uploadFromFloats", startVertex, numVertices);
}

void RecordingGpuVertexBuffer::dispose() {
    // A repeated dispose() is not logged again. The contents stay readable through data()
    // afterwards, while checkUpload refuses further uploads.
    if (disposed_) return;
    disposed_ = true;
    log_->record("vb#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
