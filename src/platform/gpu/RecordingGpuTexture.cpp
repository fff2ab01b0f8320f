#include "platform/gpu/RecordingGpuTexture.h"

#include "platform/utils/TimerQueue.h"

#include "platform/gpu/GpuError.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"

namespace platform::gpu {

RecordingGpuTexture::RecordingGpuTexture(std::shared_ptr<RecordingGpuLog> log,
                                         std::weak_ptr<RecordingGpuContext> context, int id, int width, int height,
                                         std::string format, bool optimizeForRenderToTexture)
    : log_(std::move(log)),
      context_(std::move(context)),
      format_(std::move(format)),
      id_(id),
      width_(width),
      height_(height),
      optimizeForRenderToTexture_(optimizeForRenderToTexture) {}

void RecordingGpuTexture::uploadFromBitmapData(const platform::display::BitmapData&, int miplevel) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("uploadFromBitmapData: the GPU context is disposed", 3694);
    ctx->checkLive("uploadFromBitmapData");
    if (disposed_) throw GpuError("uploadFromBitmapData: the texture is disposed", 3694);
    if (miplevel < 0 || ((width_ >> miplevel) == 0 && (height_ >> miplevel) == 0))
        throw GpuError("uploadFromBitmapData: invalid mip level", 3681);
    ++uploads_;
    log_->record("texture#" + std::to_string(id_) + ".uploadFromBitmapData(" + std::to_string(miplevel) + ")");
}

void RecordingGpuTexture::uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data,
                                                               int byteArrayOffset, bool async) {
    auto ctx = context_.lock();
    if (!ctx) throw GpuError("uploadCompressedTextureFromByteArray: the GPU context is disposed", 3694);
    ctx->checkLive("uploadCompressedTextureFromByteArray");
    if (disposed_) throw GpuError("uploadCompressedTextureFromByteArray: the texture is disposed", 3694);
    if (byteArrayOffset < 0 || std::size_t(byteArrayOffset) > data.size())
        throw GpuError("uploadCompressedTextureFromByteArray: offset out of range", 3681);
    ++uploads_;
    log_->record("texture#" + std::to_string(id_) + ".uploadCompressedTextureFromByteArray(" +
                 std::to_string(data.size() - std::size_t(byteArrayOffset)) + " bytes" + (async ? ", async" : "") +
                 ")");
    if (async) {
        std::weak_ptr<bool> alive = alive_;
        platform::utils::setTimeout([this, alive] {
            if (!alive.expired()) dispatchTextureReady();
        }, 0);
    }
}

void RecordingGpuTexture::dispose() {
    if (disposed_) return;
    disposed_ = true;
    log_->record("texture#" + std::to_string(id_) + ".dispose()");
}

}  // namespace platform::gpu
