#pragma once
// The GL texture behind a GlTexture or GlRectangleTexture: its storage, the levels uploaded so far
// and, once it is drawn into, its framebuffer.
//
// Orientation: row 0 of every texture is the top of the picture. Bitmaps upload top row first
// into row 0, and drawing into a texture flips clip-space y (see GlContext) so that holds there too.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::display { class BitmapData; }

namespace platform::gpu {

class GlDevice;

class GlTextureStorage {
public:
    // format: "bgra", "compressed" or "compressedAlpha"; levels: the mip levels the storage has.
    GlTextureStorage(std::shared_ptr<GlDevice> device, int width, int height, std::string format, int levels);
    ~GlTextureStorage();
    GlTextureStorage(const GlTextureStorage&) = delete;
    GlTextureStorage& operator=(const GlTextureStorage&) = delete;

    // Uploads the top-left level-sized corner of the bitmap (premultiplied, as it is) as level.
    // With `pad` a bitmap smaller than the level fills its top-left corner and the rest is cleared
    // to transparent; without, it is refused.
    void uploadBitmap(const platform::display::BitmapData& source, int level, const char* operation, bool pad = false);
    // Uploads every level of a compressed texture file; its format must be this texture's.
    void uploadCompressed(std::span<const std::uint8_t> data, int offset, const char* operation);

    // Gives level 0 its storage (transparent black) when nothing has been written to it yet: before
    // the texture is sampled or drawn into.
    void ensureStorage(const char* operation);
    // The framebuffer that draws into level 0 (made on first use).
    unsigned framebuffer();
    void dispose();

    unsigned name() const { return name_; }
    // The bytes of GPU storage that this texture's levels take.
    std::uint64_t bytes() const { return bytes_; }
    // The bytes of GPU storage that the textures not disposed yet take, all together (the driver's
    // own padding aside).
    static std::uint64_t liveBytes();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& format() const { return format_; }
    const GlDevice* device() const { return device_.get(); }
    bool compressedStorage() const { return compressedStorage_; }

private:
    void checkUsable(const char* operation) const;
    void levelUploaded(int level);
    // Writes RGBA bytes of a whole level (bound), giving the level its storage on its first write.
    void writeLevel(int level, int w, int h, const void* rgba, const char* operation);
    // Gives the level (bound) its storage, when it has none, without writing it.
    void allocateLevel(int level, int w, int h, const char* operation);

    std::shared_ptr<GlDevice> device_;
    std::string format_;
    unsigned name_ = 0;
    unsigned framebuffer_ = 0;
    int width_;
    int height_;
    int levels_;
    std::uint32_t uploadedLevels_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint32_t allocatedLevels_ = 0;   // levels with storage (all of a compressed texture's)
    bool compressedStorage_ = false;
};

}  // namespace platform::gpu
