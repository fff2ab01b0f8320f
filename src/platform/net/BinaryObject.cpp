#include "platform/net/BinaryObject.h"

#include "platform/net/BinaryObjectWriter.h"

namespace platform::net {

std::vector<std::uint8_t> encodeValue(const Value& value) {
    BinaryObjectWriter writer;
    writer.writeValue(value);
    return writer.take();
}

Value decodeValue(std::span<const std::uint8_t> bytes, DecodeLimits limits) {
    BinaryObjectReader reader(bytes, limits);
    Value value = reader.readValue();
    if (!reader.atEnd())
        throw DecodeError("binary object: " + std::to_string(bytes.size() - reader.position()) +
                          " bytes left after the value");
    return value;
}

}  // namespace platform::net
