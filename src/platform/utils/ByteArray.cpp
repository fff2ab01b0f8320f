/*
 * Holds bytes in one vector with a single position shared by reads and writes. Number reads go
 * through readOrdered, which checks the available bytes before it moves the position; the write
 * methods reach the vector through reserveWrite, which grows it and moves the position on. Floats
 * travel as their bit patterns over the same integer path. compress and uncompress build their
 * result in a separate vector and swap it in at the end, so a failure leaves the old bytes in
 * place.
 */
#include "platform/utils/ByteArray.h"

#include <zlib.h>

#include <cstring>
#include <new>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/EOFError.h"

namespace platform::utils {

namespace {

const char* const kOutOfBounds = "Error #2006: The supplied index is out of bounds.";

}  // namespace

ByteArray::ByteArray(const void* bytes, std::size_t count)
    : mData(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count) {}

void ByteArray::setLength(std::size_t value) {
    mData.resize(value, 0);
    // The position is pulled back even when the buffer grows but stays short of it: length 4,
    // position 10 and a new length of 6 give position 6.
    if (mPosition > value) mPosition = value;
}

std::size_t ByteArray::bytesAvailable() const noexcept {
    return mPosition < mData.size() ? mData.size() - mPosition : 0;
}

void ByteArray::setEndian(std::string_view value) {
    if (value == bigEndian) {
        mLittleEndian = false;
    } else if (value == littleEndian) {
        mLittleEndian = true;
    } else {
        throw platform::errors::ArgumentError(
            "Error #2008: Parameter endian must be one of the accepted values.", 2008);
    }
}

void ByteArray::clear() noexcept {
    // Swapping with an empty temporary gives the memory back; mData.clear() would keep the
    // capacity. The byte order is kept.
    std::vector<std::uint8_t>().swap(mData);
    mPosition = 0;
}

void ByteArray::need(std::size_t count) const {
    if (bytesAvailable() < count) throw errors::EOFError();
}

// Whether offset + count stays within what a buffer can address (the sum must not wrap).
bool ByteArray::fits(std::size_t offset, std::size_t count) const noexcept {
    // The subtraction cannot wrap once the first test has passed, whereas adding the two values
    // could wrap and look small.
    return offset <= mData.max_size() && count <= mData.max_size() - offset;
}

// Makes room for count bytes at the position and returns where to write them. With 4 bytes held
// and position 10, a 2-byte write resizes to 12, zeroing bytes 4 to 9, and leaves the position at
// 12. The caller must fill the bytes before anything else resizes the buffer, since growth can
// move the storage.
std::uint8_t* ByteArray::reserveWrite(std::size_t count) {
    if (!fits(mPosition, count)) throw platform::errors::RangeError(kOutOfBounds, 2006);
    const std::size_t end = mPosition + count;
    if (end > mData.size()) mData.resize(end, 0);
    std::uint8_t* out = mData.data() + mPosition;
    mPosition = end;
    return out;
}

// Builds an unsigned value from count bytes, at most 8 for it to fit. Bytes 01 02 give 0x0102
// (258) in big-endian order and 0x0201 (513) in little-endian order.
std::uint64_t ByteArray::readOrdered(std::size_t count) {
    need(count);
    const std::uint8_t* p = mData.data() + mPosition;
    std::uint64_t v = 0;
    if (mLittleEndian) {
        for (std::size_t i = count; i-- > 0;) v = (v << 8) | p[i];
    } else {
        for (std::size_t i = 0; i < count; ++i) v = (v << 8) | p[i];
    }
    mPosition += count;
    return v;
}

void ByteArray::writeOrdered(std::uint64_t value, std::size_t count) {
    std::uint8_t* p = reserveWrite(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(value >> (8 * i));
        // The loop takes the lowest byte first, so it goes to the front for little-endian and to
        // the back otherwise: 0x0102 is stored as 02 01 or 01 02.
        p[mLittleEndian ? i : count - 1 - i] = byte;
    }
}

bool ByteArray::readBoolean() { return readOrdered(1) != 0; }
std::int8_t ByteArray::readByte() { return static_cast<std::int8_t>(readOrdered(1)); }
std::uint8_t ByteArray::readUnsignedByte() { return static_cast<std::uint8_t>(readOrdered(1)); }
// The narrowing cast restores the sign: bytes FF FF are read as 65535 and become -1.
std::int16_t ByteArray::readShort() { return static_cast<std::int16_t>(readOrdered(2)); }
std::uint16_t ByteArray::readUnsignedShort() { return static_cast<std::uint16_t>(readOrdered(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(readOrdered(4)); }
std::uint32_t ByteArray::readUnsignedInt() { return static_cast<std::uint32_t>(readOrdered(4)); }

double ByteArray::readFloat() {
    const auto bits = static_cast<std::uint32_t>(readOrdered(4));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double ByteArray::readDouble() {
    const std::uint64_t bits = readOrdered(8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string ByteArray::readUTFBytes(std::size_t count) {
    need(count);
    std::string s(reinterpret_cast<const char*>(mData.data() + mPosition), count);
    mPosition += count;
    return s;
}

std::string ByteArray::readUTF() {
    const std::size_t start = mPosition;
    const std::size_t count = readUnsignedShort();
    if (bytesAvailable() < count) {
        // The length prefix has already been consumed, so the position goes back to before it and
        // a later retry reads the whole string again.
        mPosition = start;
        throw errors::EOFError();
    }
    return readUTFBytes(count);
}

void ByteArray::readBytes(ByteArray& target, std::size_t offset, std::size_t count) {
    // A count of 0 is replaced before the checks; with nothing left to read it stays 0 and need
    // passes.
    if (count == 0) count = bytesAvailable();
    need(count);
    if (!fits(offset, count)) throw platform::errors::RangeError(kOutOfBounds, 2006);
    if (&target == this) {
        // Reading into oneself: take a copy first, as the target may grow and move.
        const std::vector<std::uint8_t> chunk(mData.begin() + static_cast<std::ptrdiff_t>(mPosition),
                                              mData.begin() + static_cast<std::ptrdiff_t>(mPosition + count));
        mPosition += count;
        if (offset + count > mData.size()) mData.resize(offset + count, 0);
        if (count) std::memcpy(mData.data() + offset, chunk.data(), count);
        return;
    }
    if (offset + count > target.mData.size()) target.mData.resize(offset + count, 0);
    if (count) std::memcpy(target.mData.data() + offset, mData.data() + mPosition, count);
    mPosition += count;
}

void ByteArray::readBytes(void* target, std::size_t count) {
    need(count);
    if (count) std::memcpy(target, mData.data() + mPosition, count);
    mPosition += count;
}

void ByteArray::writeBoolean(bool value) { writeOrdered(value ? 1 : 0, 1); }
// Going through an unsigned 32-bit value keeps the low bits of a negative number: -1 is stored as
// FF.
void ByteArray::writeByte(std::int32_t value) { writeOrdered(static_cast<std::uint32_t>(value), 1); }
void ByteArray::writeShort(std::int32_t value) { writeOrdered(static_cast<std::uint32_t>(value), 2); }
void ByteArray::writeInt(std::int32_t value) { writeOrdered(static_cast<std::uint32_t>(value), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t value) { writeOrdered(value, 4); }

void ByteArray::writeFloat(double value) {
    const auto f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    writeOrdered(bits, 4);
}

void ByteArray::writeDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeOrdered(bits, 8);
}

void ByteArray::writeUTFBytes(std::string_view value) { writeBytes(value.data(), value.size()); }

void ByteArray::writeUTF(std::string_view value) {
    if (value.size() > 0xFFFF) throw platform::errors::RangeError(kOutOfBounds, 2006);
    writeOrdered(value.size(), 2);
    writeUTFBytes(value);
}

void ByteArray::writeBytes(const ByteArray& source, std::size_t offset, std::size_t count) {
    const std::size_t size = source.mData.size();
    if (offset > size) throw platform::errors::RangeError(kOutOfBounds, 2006);
    if (count == 0) count = size - offset;
    if (count > size - offset) throw platform::errors::RangeError(kOutOfBounds, 2006);
    if (&source == this) {
        // The copy is needed because reserveWrite may move the storage, and because the two ranges
        // may overlap, which memcpy does not allow.
        const std::vector<std::uint8_t> chunk(mData.begin() + static_cast<std::ptrdiff_t>(offset),
                                              mData.begin() + static_cast<std::ptrdiff_t>(offset + count));
        writeBytes(chunk.data(), count);
        return;
    }
    writeBytes(source.mData.data() + offset, count);
}

void ByteArray::writeBytes(const void* source, std::size_t count) {
    // Returning early also keeps a position beyond the end from padding the buffer with zeros when
    // there is nothing to write.
    if (count == 0) return;
    std::uint8_t* p = reserveWrite(count);
    std::memcpy(p, source, count);
}

void ByteArray::compress() {
    uLongf outSize = compressBound(static_cast<uLong>(mData.size()));
    std::vector<std::uint8_t> out(outSize);
    // outSize goes in as the capacity of out and comes back as the compressed size, to which out
    // is then cut.
    const int rc = ::compress2(out.data(), &outSize, mData.data(), static_cast<uLong>(mData.size()),
                               Z_DEFAULT_COMPRESSION);
    // With an output of compressBound's size only a lack of memory can make it fail.
    if (rc != Z_OK) throw std::bad_alloc();
    out.resize(outSize);
    mData.swap(out);
    mPosition = mData.size();
}

void ByteArray::uncompress() {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        throw errors::IOError("Error #2058: There was an error decompressing the data.", 2058);
    }
    std::vector<std::uint8_t> out;
    // A first guess at the inflated size; the added 64 keeps it above 0 for an empty buffer, so
    // that doubling it has an effect.
    out.resize(mData.size() * 4 + 64);
    zs.next_in = mData.data();
    zs.avail_in = static_cast<uInt>(mData.size());
    int rc = Z_OK;
    while (true) {
        if (zs.total_out == out.size()) out.resize(out.size() * 2);
        // Output continues at total_out, and the pointer is set again each round because a resize
        // can move the storage.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        // Z_BUF_ERROR with input left means only that the output was full.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_out == 0)) break;
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // input ended before the stream did
            break;
        }
    }
    const std::size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        throw errors::IOError("Error #2058: There was an error decompressing the data.", 2058);
    }
    out.resize(produced);
    mData.swap(out);
    mPosition = 0;
}

}  // namespace platform::utils
