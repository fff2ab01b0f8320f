#include "platform/gpu/RecordingRectangleTexture.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"

namespace platform::gpu {

RecordingRectangleTexture::RecordingRectangleTexture(std::shared_ptr<RecordingGpuLog> log,
                                                     std::weak_ptr<RecordingGpuContext> context, int id, int width,
                                                     int height, std::string format, bool optimizeForRenderToTexture)
    : log_(std::move(log)),
      context_(std::move(context)),
      format_(std::move(format)),
      id_(id),
      width_(width),
      height_(height),
      optimizeForRenderToTexture_(optimizeForRenderToTexture) {}

void RecordingRectangleTexture::uploadFromBitmapData(const platform::display::BitmapData&) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("uploadFromBitmapData: the GPU context is disposed", 3694);
    ctx->checkLive("uploadFromBitmapData");
    if (disposed_) throw GpuError("uploadFromBitmapData: the texture is disposed", 3694);
    ++uploads_;
    log_->record("texture#" + std::to_string(id_) + ".uploadFromBitmapData()");
}

void RecordingRectangleTexture::dispose() {
    if (disposed_) return;
    disposed_ = true;
    log_->record("texture#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
