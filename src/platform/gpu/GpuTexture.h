#pragma once
// A power-of-two GPU texture with mip levels; it also takes compressed texture data.

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "platform/gpu/TextureBase.h"

namespace platform::display { class BitmapData; }

namespace platform::gpu {

class GpuTexture : public TextureBase {
public:
    // Uploads the bitmap's top-left corner of the level's size as mip level miplevel.
    virtual void uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel = 0) = 0;
    // Uploads the bitmap into the top-left corner of level 0, which is width x height (the
    // texture's size), and clears the rest of the level to transparent: what uploading a copy of
    // the bitmap on a transparent canvas of that size gives. The default makes that copy; a backend
    // may convert the pixels in one pass instead.
    virtual void uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height);
    static constexpr const char* TEXTURE_READY = "textureReady";

    // Uploads compressed texture data starting at byteArrayOffset. With async the texture calls its
    // "textureReady" listener on a later turn of the main loop, once the upload is done.
    virtual void uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data, int byteArrayOffset,
                                                      bool async = false) = 0;

    // The "textureReady" listener (one at a time; an empty function removes it).
    void setTextureReadyListener(std::function<void()> listener) { readyListener_ = std::move(listener); }
    bool hasTextureReadyListener() const { return bool(readyListener_); }

protected:
    // Calls the listener (a copy, so that it may remove itself).
    void dispatchTextureReady() {
        if (auto listener = readyListener_) listener();
    }

private:
    std::function<void()> readyListener_;
};

}  // namespace platform::gpu
