#pragma once
// Encoder of the binary object format (version 3). One writer writes one value sequence and keeps
// its reference tables: a repeated string, the same array, object or byte array met twice and a
// repeated class description are written as references, so shared members and cycles survive a
// round trip.
//
// Ints outside the format's 29-bit range are written as doubles. Values the format cannot carry
// (XML nodes, native objects, an empty member name, lengths past 2^28 - 1, nesting past the depth
// limit) raise EncodeError.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"
#include "platform/net/EncodeError.h"

namespace platform::net {

class BinaryObjectWriter {
public:
    explicit BinaryObjectWriter(unsigned maxDepth = 256);
    ~BinaryObjectWriter();
    BinaryObjectWriter(const BinaryObjectWriter&) = delete;
    BinaryObjectWriter& operator=(const BinaryObjectWriter&) = delete;

    void writeValue(const Value& value);

    // What was written so far (valid until the next write).
    std::span<const std::uint8_t> bytes() const noexcept { return {out_.data(), used()}; }
    // A copy of what was written so far; the output starts empty again.
    std::vector<std::uint8_t> take();

private:
    struct Tables;
    struct Spare;
    static Spare& spare() noexcept;

    void writeAny(const Value& value, unsigned depth);
    void writeString(std::string_view s);
    std::uint32_t writeKeptString(std::string_view s);   // non-empty; answers its table index
    std::uint32_t writeMemberName(const Key& name);   // as a new or kept string; answers its index
    void writeItem(const Value& value, unsigned depth);    // room for a marker and a number was made
    void writeOther(const Value& value, unsigned depth);
    void writeArray(const Value& value, unsigned depth);
    void writeObject(const Value& value, unsigned depth);
    void writeTraits(const ObjectData& object, std::size_t sealed, bool dynamic, unsigned depth);
    void writeDynamic(const MemberList& members, std::size_t from, unsigned depth);
    void writeBytes(const Value& value);
    void writeDouble(double d);
    void writeU29(std::uint32_t u) {
        if (u < 0x80 && cur_ != end_) [[likely]] {
            *cur_++ = std::uint8_t(u);
            return;
        }
        writeU29Long(u);
    }
    void writeU29Long(std::uint32_t u);
    void writeLength(std::size_t n);          // (n << 1) | 1, checked against the 28-bit limit
    bool writeReference(const void* identity);  // true when written as a reference

    // The output grows in place: `reserve` makes room for n more bytes, `put` and `append` write
    // them (room must have been made).
    void reserve(std::size_t n) {
        if (std::size_t(end_ - cur_) < n) [[unlikely]] grow(n);
    }
    void grow(std::size_t n);
    void put(std::uint8_t b) noexcept { *cur_++ = b; }
    void putByte(std::uint8_t b) {
        reserve(1);
        put(b);
    }
    void append(const void* data, std::size_t n);
    std::size_t used() const noexcept { return out_.empty() ? 0 : std::size_t(cur_ - out_.data()); }

    std::vector<std::uint8_t> out_;   // its size is the room made; the bytes before cur_ are written
    std::uint8_t* cur_ = nullptr;
    std::uint8_t* end_ = nullptr;
    unsigned maxDepth_;
    std::unique_ptr<Tables> tables_;
};

}  // namespace platform::net
