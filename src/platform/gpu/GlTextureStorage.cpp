#include "platform/gpu/GlTextureStorage.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gpu/CompressedTextureReader.h"
#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {
constexpr unsigned COMPRESSED_RGBA_S3TC_DXT1 = 0x83F1;
constexpr unsigned COMPRESSED_RGBA_S3TC_DXT5 = 0x83F3;
}  // namespace

GlTextureStorage::GlTextureStorage(std::shared_ptr<GlDevice> device, int width, int height, std::string format,
                                   int levels)
    : device_(std::move(device)), format_(std::move(format)), width_(width), height_(height), levels_(levels) {
    const GlFunctions& gl = device_->gl();
    unsigned internal = GL_RGBA8;
    if (format_ != "bgra" && device_->hasS3tc()) {
        internal = format_ == "compressed" ? COMPRESSED_RGBA_S3TC_DXT1 : COMPRESSED_RGBA_S3TC_DXT5;
        compressedStorage_ = true;
    }
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.GenTextures(1, &name_);
    device_->track(GlDevice::Kind::Texture, name_);
    gl.BindTexture(GL_TEXTURE_2D, name_);
    device_->noteTextureBinding();
    gl.TexStorage2D(GL_TEXTURE_2D, levels_, internal, width_, height_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (const unsigned err = gl.GetError(); err != GL_NO_ERROR) {
        device_->release(GlDevice::Kind::Texture, name_);
        name_ = 0;
        throw GpuError("createTexture: the driver refused a " + std::to_string(width) + "x" + std::to_string(height) +
                       " " + format_ + " texture (GL error " + std::to_string(err) + ")");
    }
}

GlTextureStorage::~GlTextureStorage() { dispose(); }

void GlTextureStorage::checkUsable(const char* operation) const {
    device_->checkAlive(operation);
    if (name_ == 0) throw GpuError(std::string(operation) + ": the texture is disposed");
}

void GlTextureStorage::levelUploaded(int level) {
    uploadedLevels_ |= 1u << level;
    int complete = 0;
    while (complete < levels_ && (uploadedLevels_ & (1u << complete))) ++complete;
    // Sampling reads only the levels that hold data, so a mip-mapped sampler on a texture with
    // level 0 alone still sees level 0.
    device_->gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(0, complete - 1));
}

void GlTextureStorage::uploadBitmap(const platform::display::BitmapData& source, int level, const char* operation) {
    checkUsable(operation);
    if (compressedStorage_) throw GpuError(std::string(operation) + ": a compressed texture takes no bitmap");
    if (level < 0 || level >= levels_)
        throw GpuError(std::string(operation) + ": mip level " + std::to_string(level) + " out of range");
    const int w = std::max(1, width_ >> level), h = std::max(1, height_ >> level);
    if (source.width() < w || source.height() < h)
        throw GpuError(std::string(operation) + ": the bitmap is smaller than the level (" + std::to_string(w) + "x" +
                       std::to_string(h) + ")");
    // Premultiplied ARGB words to RGBA bytes, top row first into row 0.
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = source.data() + std::size_t(y) * std::size_t(source.width());
        std::uint8_t* out = &rgba[std::size_t(y) * std::size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            out[x * 4] = std::uint8_t(p >> 16);
            out[x * 4 + 1] = std::uint8_t(p >> 8);
            out[x * 4 + 2] = std::uint8_t(p);
            out[x * 4 + 3] = std::uint8_t(p >> 24);
        }
    }
    const GlFunctions& gl = device_->gl();
    gl.BindTexture(GL_TEXTURE_2D, name_);
    device_->noteTextureBinding();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    levelUploaded(level);
}

void GlTextureStorage::uploadCompressed(std::span<const std::uint8_t> data, int offset, const char* operation) {
    checkUsable(operation);
    const CompressedTextureReader::File file = CompressedTextureReader::read(data, offset, device_->maxTextureSize());
    if (file.format != format_)
        throw GpuError(std::string(operation) + ": the data is " + file.format + ", the texture " + format_);
    if (file.width != width_ || file.height != height_)
        throw GpuError(std::string(operation) + ": the data is " + std::to_string(file.width) + "x" +
                       std::to_string(file.height) + ", the texture " + std::to_string(width_) + "x" +
                       std::to_string(height_));
    const GlFunctions& gl = device_->gl();
    gl.BindTexture(GL_TEXTURE_2D, name_);
    device_->noteTextureBinding();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int count = std::min<int>(int(file.levels.size()), levels_);
    for (int k = 0; k < count; ++k) {
        const auto& level = file.levels[std::size_t(k)];
        if (compressedStorage_) {
            gl.CompressedTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, level.width, level.height,
                                       format_ == "compressed" ? COMPRESSED_RGBA_S3TC_DXT1 : COMPRESSED_RGBA_S3TC_DXT5,
                                       int(level.data.size()), level.data.data());
        } else {
            const std::vector<std::uint8_t> rgba = CompressedTextureReader::toRgba(format_, level);
            gl.TexSubImage2D(GL_TEXTURE_2D, k, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        levelUploaded(k);
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

unsigned GlTextureStorage::framebuffer() {
    checkUsable("setRenderToTexture");
    if (compressedStorage_) throw GpuError("setRenderToTexture: a compressed texture cannot be drawn into");
    if (framebuffer_ == 0) {
        const GlFunctions& gl = device_->gl();
        gl.GenFramebuffers(1, &framebuffer_);
        device_->track(GlDevice::Kind::Framebuffer, framebuffer_);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw GpuError("setRenderToTexture: the texture cannot be drawn into");
        // Level 0 now holds what is drawn.
        gl.BindTexture(GL_TEXTURE_2D, name_);
        device_->noteTextureBinding();
        levelUploaded(0);
    }
    return framebuffer_;
}

void GlTextureStorage::dispose() {
    device_->release(GlDevice::Kind::Framebuffer, framebuffer_);
    device_->release(GlDevice::Kind::Texture, name_);
    framebuffer_ = 0;
    name_ = 0;
}

}  // namespace platform::gpu
