#pragma once
// A growable byte buffer with a read/write position, as the runtime's byte array behaves.
//
// - Reads start at `position` and move it on; a read that needs more bytes than are available
//   throws platform::errors::EOFError ("Error #2030: End of file was encountered.") and leaves the
//   position where it was.
// - Writes start at `position`, overwrite what is there and grow the buffer as needed; a position
//   beyond the end is filled up with zeros first.
// - Multi-byte numbers follow `endian`: "bigEndian" (the default) or "littleEndian".
// - Strings are UTF-8 in std::string, passed through byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::utils {

class ByteArray {
public:
    static constexpr std::string_view bigEndian = "bigEndian";
    static constexpr std::string_view littleEndian = "littleEndian";

    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : mData(std::move(bytes)) {}
    ByteArray(const void* bytes, std::size_t count);

    // Number of bytes. Setting it truncates or appends zeros; a position beyond the new length
    // moves back to the end.
    std::size_t length() const noexcept { return mData.size(); }
    void setLength(std::size_t value);

    std::size_t position() const noexcept { return mPosition; }
    // Any position is accepted, also one beyond the end.
    void setPosition(std::size_t value) noexcept { mPosition = value; }

    // Bytes from the position to the end (0 when the position is at or beyond the end).
    std::size_t bytesAvailable() const noexcept;

    std::string_view endian() const noexcept { return mLittleEndian ? littleEndian : bigEndian; }
    // Throws platform::errors::ArgumentError (id 2008) for any name but the two above.
    void setEndian(std::string_view value);

    // Empties the buffer, frees its memory and sets the position to 0.
    void clear() noexcept;

    // Direct access to the bytes (for decoders, uploads and dumps). Index must be < length.
    const std::uint8_t* data() const noexcept { return mData.data(); }
    std::uint8_t* data() noexcept { return mData.data(); }
    std::uint8_t operator[](std::size_t index) const noexcept { return mData[index]; }
    const std::vector<std::uint8_t>& bytes() const noexcept { return mData; }

    // Reading.
    bool readBoolean();                  // one byte, true when not 0
    std::int8_t readByte();
    std::uint8_t readUnsignedByte();
    std::int16_t readShort();
    std::uint16_t readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    double readFloat();                  // 32-bit IEEE float
    double readDouble();                 // 64-bit IEEE float
    std::string readUTFBytes(std::size_t count);
    // A 16-bit length in the current byte order, then that many UTF-8 bytes.
    std::string readUTF();
    // Reads `count` bytes (all available ones when count is 0) into `target`, starting at `offset`
    // there; `target` grows as needed and its position is left alone.
    void readBytes(ByteArray& target, std::size_t offset = 0, std::size_t count = 0);
    // Reads exactly `count` bytes into raw memory.
    void readBytes(void* target, std::size_t count);

    // Writing.
    void writeBoolean(bool value);
    void writeByte(std::int32_t value);          // the low 8 bits
    void writeShort(std::int32_t value);         // the low 16 bits
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);
    void writeFloat(double value);               // rounded to a 32-bit float
    void writeDouble(double value);
    void writeUTFBytes(std::string_view value);
    // A 16-bit length, then the bytes. Throws platform::errors::RangeError (id 2006) for more than
    // 65535 bytes, writing nothing.
    void writeUTF(std::string_view value);
    // Writes `count` bytes of `source` from `offset` (count 0: all from offset to its end).
    // Throws platform::errors::RangeError (id 2006) when the range lies outside `source`.
    void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t count = 0);
    void writeBytes(const void* source, std::size_t count);

    // Replaces the whole buffer by its zlib-compressed form; the position moves to the end.
    void compress();
    // Replaces the whole buffer by the inflated form of its zlib data; the position moves to 0.
    // Throws platform::errors::IOError (id 2058) on data that is not valid, leaving the buffer unchanged.
    void uncompress();

private:
    void need(std::size_t count) const;           // throws EOFError when fewer are available
    std::uint8_t* reserveWrite(std::size_t count);
    std::uint64_t readOrdered(std::size_t count);
    void writeOrdered(std::uint64_t value, std::size_t count);

    bool fits(std::size_t offset, std::size_t count) const noexcept;   // offset + count addressable

    std::vector<std::uint8_t> mData;
    std::size_t mPosition = 0;
    bool mLittleEndian = false;
};

}  // namespace platform::utils
