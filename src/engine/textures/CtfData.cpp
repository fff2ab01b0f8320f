/*
 * Checks the signature, picks the header layout from byte 6, then reads format code, side
 * exponents and level count in file order through the buffer's own position, so the reads cannot
 * be reordered.
 */
#include "engine/textures/CtfData.h"

#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/utils/ByteArray.h"

namespace engine::textures {

namespace {
// The largest side exponent: 2^30 is the largest power of two a 32-bit signed integer holds.
constexpr int kMaxExponent = 30;
}  // namespace

bool CtfData::isCtfData(const platform::utils::ByteArray& data) noexcept {
    return data.length() >= 3 && data[0] == 'C' && data[1] == 'T' && data[2] == 'F';
}

CtfData::CtfData(std::shared_ptr<platform::utils::ByteArray> data) {
    if (!data || !isCtfData(*data)) throw platform::errors::ArgumentError("Invalid CTF data");
    platform::utils::ByteArray& bytes = *data;
    // In the short layout byte 6 is the format code itself; 255 is no valid code, so the two
    // layouts cannot be confused.
    const bool extended = bytes.length() > 6 && bytes[6] == 255;
    bytes.setPosition(extended ? 12 : 6);

    const std::uint8_t code = bytes.readUnsignedByte();
    if (code <= 1) mFormat = "bgra";
    else if (code <= 3) mFormat = "compressed";
    else if (code <= 5) mFormat = "compressedAlpha";
    else throw platform::errors::Error("Invalid CTF format");

    const int widthExponent = bytes.readUnsignedByte();
    const int heightExponent = bytes.readUnsignedByte();
    mNumTextures = bytes.readUnsignedByte();
    // Exponents above 30 have no 32-bit size.
    if (widthExponent > kMaxExponent || heightExponent > kMaxExponent)
        throw platform::errors::ArgumentError("Invalid CTF data");
    mWidth = 1 << widthExponent;
    mHeight = 1 << heightExponent;
    mData = std::move(data);

    // An odd byte means one level; an even one holds the count above its lowest bit: 7 gives 1, 6
    // gives 3. Zero keeps the count read above.
    const std::uint8_t countByte = bytes[5];
    if (extended && countByte != 0) mNumTextures = (countByte & 1) ? 1 : (countByte >> 1) & 0x7F;
}

}  // namespace engine::textures
