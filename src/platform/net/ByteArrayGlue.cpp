/*
 * Joins the binary object codec to byte arrays: decoding starts at the array's position and moves
 * it past the value read, encoding appends nothing until the whole value is written.
 */
#include "platform/net/ByteArrayGlue.h"

#include <memory>

#include "platform/net/BinaryObject.h"
#include "platform/net/BinaryObjectWriter.h"
#include "platform/utils/ByteArray.h"

namespace platform::net {

Value makeByteArrayValue(std::span<const std::uint8_t> bytes) {
    return Value(std::make_shared<utils::ByteArray>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

std::span<const std::uint8_t> byteArrayBytes(const utils::ByteArray& bytes) {
    return {bytes.data(), bytes.length()};
}

Value readObject(utils::ByteArray& bytes) {
    const std::size_t start = bytes.position();
    if (start > bytes.length()) throw DecodeError("binary object: position past the end of the byte array");
    // The reader counts from the slice's start: 5 bytes read from position 10 leave the array at
    // 15. A throw while decoding leaves the position alone.
    BinaryObjectReader reader(std::span<const std::uint8_t>(bytes.data() + start, bytes.length() - start));
    Value value = reader.readValue();
    bytes.setPosition(start + reader.position());
    return value;
}

void writeObject(utils::ByteArray& bytes, const Value& value) {
    BinaryObjectWriter writer;
    writer.writeValue(value);
    bytes.writeBytes(writer.bytes().data(), writer.bytes().size());
}

}  // namespace platform::net
