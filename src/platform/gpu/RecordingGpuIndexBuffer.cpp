/*
 * Stores index data in a plain vector and reports uploads and disposal to the shared log. An
 * upload passes its checks before it changes any data or counter, so a refused one leaves the
 * buffer as it was. The buffer outlives its context without harm, since it holds the context
 * weakly and the log strongly.
 */
#include "platform/gpu/RecordingGpuIndexBuffer.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"

namespace platform::gpu {

RecordingGpuIndexBuffer::RecordingGpuIndexBuffer(std::shared_ptr<RecordingGpuLog> log,
                                                 std::weak_ptr<RecordingGpuContext> context, int id, int numIndices)
    : log_(std::move(log)), context_(std::move(context)), data_(std::size_t(numIndices), 0u), id_(id) {}

void RecordingGpuIndexBuffer::uploadFromVector(std::span<const std::uint32_t> data, int startOffset, int count) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("uploadFromVector: the GPU context is disposed", 3694);
    // Locking the pointer proves only that the context object still exists; a lost context can
    // still be held by somebody, so its state is asked for separately.
    ctx->checkLive("uploadFromVector");
    if (disposed_) throw GpuError("uploadFromVector: the buffer is disposed", 3694);
    if (startOffset < 0 || count < 0 || std::size_t(startOffset + count) > data_.size() ||
        data.size() < std::size_t(count))
        throw GpuError("uploadFromVector: index range out of bounds", 3668);
    // startOffset applies to the destination only. With startOffset 3 and count 3, data[0..2]
    // lands in elements 3..5, which needs a buffer of at least 6 indices.
    for (int i = 0; i < count; ++i) data_[std::size_t(startOffset + i)] = data[std::size_t(i)];
    ++uploads_;
    ++log_->counters().indexUploads;
    // The text is built only when it will be kept, which spares the string allocations; the other
    // branch still has to count the call, as record() would have done.
    if (log_->linesEnabled())
        log_->record("ib#" + std::to_string(id_) + ".uploadFromVector(" + std::to_string(startOffset) + ", " +
                     std::to_string(count) + ")");
    else
        log_->countCall();
}

// A repeated call does nothing and logs nothing, so the log shows one dispose line per buffer. The
// context is not consulted, so disposal also works after it is gone.
void RecordingGpuIndexBuffer::dispose() {
    if (disposed_) return;
    disposed_ = true;
    log_->record("ib#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
