#pragma once
// A GpuTexture of the recording fake: remembers its size, format and uploads, holds no pixels.

#include <memory>
#include <string>

#include "platform/gpu/GpuTexture.h"

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordingGpuTexture : public GpuTexture {
public:
    RecordingGpuTexture(std::shared_ptr<RecordingGpuLog> log, std::weak_ptr<RecordingGpuContext> context, int id,
                        int width, int height, std::string format, bool optimizeForRenderToTexture);

    void uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel = 0) override;
    // With async, "textureReady" follows through setTimeout (a later turn of the main loop).
    void uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data, int byteArrayOffset,
                                              bool async = false) override;
    void dispose() override;

    int id() const noexcept { return id_; }
    bool disposed() const noexcept { return disposed_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    const std::string& format() const noexcept { return format_; }
    bool optimizeForRenderToTexture() const noexcept { return optimizeForRenderToTexture_; }
    int uploadCount() const noexcept { return uploads_; }

private:
    std::shared_ptr<RecordingGpuLog> log_;
    std::weak_ptr<RecordingGpuContext> context_;
    std::string format_;
    int id_;
    int width_;
    int height_;
    int uploads_ = 0;
    bool optimizeForRenderToTexture_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the texture
};

}  // namespace platform::gpu
