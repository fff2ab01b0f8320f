/*
 * Keeps copies of the uploaded shader byte code and logs only the sizes. An upload checks context,
 * program and input in that order, then replaces both halves together. The bytes are not parsed,
 * so any non-empty input is accepted.
 */
#include "platform/gpu/RecordingGpuProgram.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"

namespace platform::gpu {

RecordingGpuProgram::RecordingGpuProgram(std::shared_ptr<RecordingGpuLog> log,
                                         std::weak_ptr<RecordingGpuContext> context, int id)
    : log_(std::move(log)), context_(std::move(context)), id_(id) {}

void RecordingGpuProgram::upload(std::span<const std::uint8_t> vertexProgram,
                                 std::span<const std::uint8_t> fragmentProgram) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("upload: the GPU context is disposed", 3694);
    ctx->checkLive("upload");
    if (disposed_) throw GpuError("upload: the program is disposed", 3694);
    if (vertexProgram.empty() || fragmentProgram.empty())
        throw GpuError("upload: the shader byte code is empty", 3500);
    // Copies the bytes, because a span does not own them and the caller may free them after the
    // call. A second upload replaces the first, and since the checks come before this point, a
    // refused upload keeps the earlier code.
    vertex_.assign(vertexProgram.begin(), vertexProgram.end());
    fragment_.assign(fragmentProgram.begin(), fragmentProgram.end());
    ++uploads_;
    ++log_->counters().programUploads;
    log_->record("program#" + std::to_string(id_) + ".upload(" + std::to_string(vertexProgram.size()) + " bytes, " +
                 std::to_string(fragmentProgram.size()) + " bytes)");
}

void RecordingGpuProgram::dispose() {
    // Makes disposal repeatable: only the first call logs. The stored byte code stays readable
    // afterwards, but upload() refuses from then on.
    if (disposed_) return;
    disposed_ = true;
    log_->record("program#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
