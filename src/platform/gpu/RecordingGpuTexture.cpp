/*
 * Checks uploads to a fake texture and logs them without looking at the pixels or bytes given.
 * Both checks come before recordUpload, so a refused upload throws and leaves no record of itself.
 */
#include "platform/gpu/RecordingGpuTexture.h"

#include "platform/utils/TimerQueue.h"

#include "platform/gpu/GpuError.h"

namespace platform::gpu {

void RecordingGpuTexture::uploadFromBitmapData(const platform::display::BitmapData&, int miplevel) {
    checkUpload("uploadFromBitmapData");
    // A level is refused once both sides have shifted down to 0: an 8x2 texture takes level 3 (1
    // and 0) but not level 4.
    if (miplevel < 0 || ((width() >> miplevel) == 0 && (height() >> miplevel) == 0))
        throw GpuError("uploadFromBitmapData: invalid mip level", 3681);
    recordUpload("uploadFromBitmapData(" + std::to_string(miplevel) + ")");
}

void RecordingGpuTexture::uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height) {
    if (width != this->width() || height != this->height()) {
        GpuTexture::uploadPaddedBitmapData(source, width, height);
        return;
    }
    uploadFromBitmapData(source, 0);
}

void RecordingGpuTexture::uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data,
                                                               int byteArrayOffset, bool async) {
    checkUpload("uploadCompressedTextureFromByteArray");
    // The sign test comes first because a negative offset would turn huge as size_t. An offset
    // equal to the size passes and records 0 bytes.
    if (byteArrayOffset < 0 || std::size_t(byteArrayOffset) > data.size())
        throw GpuError("uploadCompressedTextureFromByteArray: offset out of range", 3681);
    recordUpload("uploadCompressedTextureFromByteArray(" + std::to_string(data.size() - std::size_t(byteArrayOffset)) +
                 " bytes" + (async ? ", async" : "") + ")");
    if (async) {
        // The timer may fire after the texture is gone, so alive is tested before this is used.
        std::weak_ptr<bool> alive = alive_;
        platform::utils::setTimeout([this, alive] {
            if (!alive.expired()) dispatchTextureReady();
        }, 0);
    }
}

void RecordingGpuTexture::dispose() { recordDispose(); }

}  // namespace platform::gpu
