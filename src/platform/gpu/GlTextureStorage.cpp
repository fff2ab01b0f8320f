#include "platform/gpu/GlTextureStorage.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/display/BitmapData.h"
#include "platform/gpu/CompressedTextureReader.h"
#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {

// A premultiplied ARGB word as the word whose bytes in memory are R, G, B, A.
inline std::uint32_t toRgbaBytes(std::uint32_t p) {
    if constexpr (std::endian::native == std::endian::little)
        return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    else
        return (p << 8) | (p >> 24);
}
#if defined(__x86_64__) && defined(__GNUC__)
// Each word's bytes B, G, R, A (a little-endian 0xAARRGGBB) as R, G, B, A: red and blue change places.
#define ZAV_RED_BLUE_ORDER 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15

// Eight words at a time, for processors with 256-bit integer vectors; gives the words it did.
__attribute__((target("avx2"))) int convertRowWide(const std::uint32_t* row, int count, std::uint8_t* out) {
    const __m256i order = _mm256_setr_epi8(ZAV_RED_BLUE_ORDER, ZAV_RED_BLUE_ORDER);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::size_t(x) * 4), _mm256_shuffle_epi8(a, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::size_t(x) * 4 + 32), _mm256_shuffle_epi8(b, order));
    }
    for (; x + 8 <= count; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::size_t(x) * 4), _mm256_shuffle_epi8(a, order));
    }
    return x;
}

// Four words at a time with byte shuffles; gives the words it did.
__attribute__((target("ssse3"))) int convertRowShuffled(const std::uint32_t* row, int count, std::uint8_t* out) {
    const __m128i order = _mm_setr_epi8(ZAV_RED_BLUE_ORDER);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4), _mm_shuffle_epi8(a, order));
    }
    return x;
}
#undef ZAV_RED_BLUE_ORDER

enum class RowVectors { Wide, Shuffled, Plain };
RowVectors rowVectors() {
    static const RowVectors v = __builtin_cpu_supports("avx2")    ? RowVectors::Wide
                                : __builtin_cpu_supports("ssse3") ? RowVectors::Shuffled
                                                                  : RowVectors::Plain;
    return v;
}
#endif

// `count` premultiplied ARGB words to R, G, B, A bytes in memory: the words' red and blue bytes
// swapped (little-endian words). With byte shuffles where the processor has them (eight or four
// words an instruction), else four words at a time in plain code, which the compiler turns into
// vector instructions; the words left over one by one.
void convertRow(const std::uint32_t* row, int count, std::uint8_t* out) {
    int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (std::endian::native == std::endian::little) {
        const RowVectors vectors = rowVectors();
        if (vectors == RowVectors::Wide)
            x = convertRowWide(row, count, out);
        else if (vectors == RowVectors::Shuffled)
            x = convertRowShuffled(row, count, out);
    }
#endif
    for (; x + 4 <= count; x += 4) {
        const std::uint32_t words[4] = {toRgbaBytes(row[x]), toRgbaBytes(row[x + 1]), toRgbaBytes(row[x + 2]),
                                        toRgbaBytes(row[x + 3])};
        std::memcpy(out + std::size_t(x) * 4, words, sizeof words);
    }
    for (; x < count; ++x) {
        const std::uint32_t word = toRgbaBytes(row[x]);
        std::memcpy(out + std::size_t(x) * 4, &word, 4);
    }
}

// The buffer that bitmap uploads pass their rows through, made on the first upload and kept
// (GL runs on the game thread alone). It holds at least four rows of the largest texture side.
std::vector<std::uint8_t>& uploadBand() {
    static std::vector<std::uint8_t> band(256 * 1024);
    return band;
}

constexpr unsigned COMPRESSED_RGBA_S3TC_DXT1 = 0x83F1;
constexpr unsigned COMPRESSED_RGBA_S3TC_DXT5 = 0x83F3;

std::uint64_t g_liveBytes = 0;   // GL runs on the game thread alone

// The bytes of `levels` levels from width x height down: 4 a pixel, or 8 (DXT1) or 16 (DXT5) a
// block of 4 x 4 pixels.
std::uint64_t storageBytes(int width, int height, int levels, bool compressed, bool alpha) {
    std::uint64_t total = 0;
    for (int k = 0; k < levels; ++k) {
        const std::uint64_t w = std::uint64_t(std::max(1, width >> k)), h = std::uint64_t(std::max(1, height >> k));
        total += compressed ? ((w + 3) / 4) * ((h + 3) / 4) * (alpha ? 16 : 8) : w * h * 4;
    }
    return total;
}
}  // namespace

std::uint64_t GlTextureStorage::liveBytes() { return g_liveBytes; }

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
    if (compressedStorage_) {
        gl.TexStorage2D(GL_TEXTURE_2D, levels_, internal, width_, height_);
    }
    // An uncompressed texture's level 0 takes its storage when it is first written, drawn into or
    // sampled (ensureStorage); the others only once they are uploaded (most textures have no mip
    // levels, and a full chain would be a third more). A texture made and never used takes none.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (const unsigned err = gl.GetError(); err != GL_NO_ERROR) {
        device_->release(GlDevice::Kind::Texture, name_);
        name_ = 0;
        throw GpuError("createTexture: the driver refused a " + std::to_string(width) + "x" + std::to_string(height) +
                       " " + format_ + " texture (GL error " + std::to_string(err) + ")");
    }
    if (compressedStorage_) {
        bytes_ = storageBytes(width_, height_, levels_, true, format_ == "compressedAlpha");
        g_liveBytes += bytes_;
    }
}

void GlTextureStorage::ensureStorage(const char* operation) {
    if (compressedStorage_ || name_ == 0 || (allocatedLevels_ & 1u)) return;
    checkUsable(operation);
    const GlFunctions& gl = device_->gl();
    gl.BindTexture(GL_TEXTURE_2D, name_);
    device_->noteTextureBinding();
    allocateLevel(0, width_, height_, operation);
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

void GlTextureStorage::allocateLevel(int level, int w, int h, const char* operation) {
    if (allocatedLevels_ & (1u << level)) return;
    writeLevel(level, w, h, nullptr, operation);
}

void GlTextureStorage::writeLevel(int level, int w, int h, const void* rgba, const char* operation) {
    const GlFunctions& gl = device_->gl();
    if (allocatedLevels_ & (1u << level)) {
        gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (const unsigned err = gl.GetError(); err != GL_NO_ERROR)
        throw GpuError(std::string(operation) + ": the driver refused mip level " + std::to_string(level) +
                       " (GL error " + std::to_string(err) + ")");
    allocatedLevels_ |= 1u << level;
    const std::uint64_t more = std::uint64_t(w) * std::uint64_t(h) * 4;
    bytes_ += more;
    g_liveBytes += more;
}

void GlTextureStorage::uploadBitmap(const platform::display::BitmapData& source, int level, const char* operation,
                                     bool pad) {
    checkUsable(operation);
    if (compressedStorage_) throw GpuError(std::string(operation) + ": a compressed texture takes no bitmap");
    if (level < 0 || level >= levels_)
        throw GpuError(std::string(operation) + ": mip level " + std::to_string(level) + " out of range");
    const int w = std::max(1, width_ >> level), h = std::max(1, height_ >> level);
    if (!pad && (source.width() < w || source.height() < h))
        throw GpuError(std::string(operation) + ": the bitmap is smaller than the level (" + std::to_string(w) + "x" +
                       std::to_string(h) + ")");
    const GlFunctions& gl = device_->gl();
    gl.BindTexture(GL_TEXTURE_2D, name_);
    device_->noteTextureBinding();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Premultiplied ARGB words to RGBA bytes, top row first into row 0; past the bitmap (padding)
    // transparent zeros. The rows go through one small buffer kept for every upload: a level that
    // fits it goes up whole in one call, a larger one (a background padded to 1024 x 1024) band by
    // band, with its padding written from zeros, so that no upload fills a fresh buffer of the
    // whole level (most of whose cost was faulting in its pages).
    const int cw = std::min(w, source.width()), ch = std::min(h, source.height());
    const std::size_t rowBytes = std::size_t(w) * 4, usedBytes = std::size_t(cw) * 4;
    std::vector<std::uint8_t>& band = uploadBand();
    if (rowBytes * std::size_t(h) <= band.size()) {
        for (int y = 0; y < ch; ++y) {
            std::uint8_t* out = &band[std::size_t(y) * rowBytes];
            convertRow(source.data() + std::size_t(y) * std::size_t(source.width()), cw, out);
            if (usedBytes < rowBytes) std::memset(out + usedBytes, 0, rowBytes - usedBytes);
        }
        if (ch < h) std::memset(&band[std::size_t(ch) * rowBytes], 0, std::size_t(h - ch) * rowBytes);
        writeLevel(level, w, h, band.data(), operation);
        levelUploaded(level);
        return;
    }
    allocateLevel(level, w, h, operation);
    // A rectangle of the level, `rows` rows of `width` pixels from the band at a time, each band
    // filled by fill(first row, rows) first (nothing: the band's zeros).
    auto upload = [&](int x, int y, int width, int height, auto fill) {
        const int rows = std::max(1, int(band.size() / (std::size_t(width) * 4)));
        for (int at = y; at < y + height; at += rows) {
            const int n = std::min(rows, y + height - at);
            fill(at, n);
            gl.TexSubImage2D(GL_TEXTURE_2D, level, x, at, width, n, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        }
    };
    if (cw < w || ch < h) {
        std::memset(band.data(), 0, band.size());
        const auto zeros = [](int, int) {};
        if (cw < w) upload(cw, 0, w - cw, ch, zeros);
        if (ch < h) upload(0, ch, w, h - ch, zeros);
    }
    upload(0, 0, cw, ch, [&](int first, int n) {
        for (int k = 0; k < n; ++k)
            convertRow(source.data() + std::size_t(first + k) * std::size_t(source.width()), cw,
                       &band[std::size_t(k) * usedBytes]);
    });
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
            writeLevel(k, level.width, level.height, rgba.data(), operation);
        }
        levelUploaded(k);
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

unsigned GlTextureStorage::framebuffer() {
    checkUsable("setRenderToTexture");
    if (compressedStorage_) throw GpuError("setRenderToTexture: a compressed texture cannot be drawn into");
    ensureStorage("setRenderToTexture");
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
    if (name_ != 0) g_liveBytes -= bytes_;
    device_->release(GlDevice::Kind::Framebuffer, framebuffer_);
    device_->release(GlDevice::Kind::Texture, name_);
    framebuffer_ = 0;
    name_ = 0;
}

}  // namespace platform::gpu
