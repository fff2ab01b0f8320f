/*
 * Does the shared bookkeeping of recorded textures: a live count in the log, an upload count and
 * the disposed flag. checkUpload() belongs before recordUpload(), which does no checking of its
 * own.
 */
#include "platform/gpu/RecordedTexture.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"

namespace platform::gpu {

RecordedTexture::RecordedTexture(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context,
                                 int id, int width, int height, std::string format, bool optimizeForRenderToTexture)
    : log_(std::move(log)),
      context_(std::move(context)),
      format_(std::move(format)),
      id_(id),
      width_(width),
      height_(height),
      optimizeForRenderToTexture_(optimizeForRenderToTexture) {
    ++log_->counters().liveTextures;
}

RecordedTexture::~RecordedTexture() {
    // recordDispose() has already taken a disposed texture off the count, so subtracting again
    // would make it too low.
    if (!disposed_) --log_->counters().liveTextures;
}

void RecordedTexture::checkUpload(const char* operation) const {
    // The locked pointer keeps the context alive while checkLive() runs on it.
    auto ctx = context_.lock();
    if (!ctx) throw GpuError(std::string(operation) + ": the GPU context is disposed", 3694);
    ctx->checkLive(operation);
    if (disposed_) throw GpuError(std::string(operation) + ": the texture is disposed", 3694);
}

void RecordedTexture::recordUpload(const std::string& call) {
    ++uploads_;
    log_->record("texture#" + std::to_string(id_) + "." + call);
}

void RecordedTexture::recordDispose() {
    // The early return keeps a repeated disposal from lowering liveTextures twice.
    if (disposed_) return;
    disposed_ = true;
    --log_->counters().liveTextures;
    log_->record("texture#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
