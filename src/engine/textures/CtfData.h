#pragma once
// The header of a compressed texture file (CTF): pixel format, size and number of stored levels. The
// GPU upload reads the levels after the header itself. Two header layouts, told apart by byte 6
// (255: extended).

#include <cstdint>
#include <memory>
#include <string>

namespace platform::utils { class ByteArray; }

namespace engine::textures {

class CtfData {
public:
    // Reads the header. ArgumentError "Invalid CTF data" without the signature "CTF" or with a size
    // exponent above 30; Error "Invalid CTF format" for a format code above 5; the byte buffer's
    // EOFError when it ends inside the header. Leaves the buffer's position behind the level count.
    explicit CtfData(std::shared_ptr<platform::utils::ByteArray> data);

    // At least 3 bytes, the first three "CTF".
    static bool isCtfData(const platform::utils::ByteArray& data) noexcept;

    const std::string& format() const noexcept { return mFormat; }
    int width() const noexcept { return mWidth; }
    int height() const noexcept { return mHeight; }
    int numTextures() const noexcept { return mNumTextures; }
    // The whole file (the buffer given, not a copy).
    const std::shared_ptr<platform::utils::ByteArray>& data() const noexcept { return mData; }

private:
    std::string mFormat;
    int mWidth = 0;
    int mHeight = 0;
    int mNumTextures = 0;
    std::shared_ptr<platform::utils::ByteArray> mData;
};

}  // namespace engine::textures
