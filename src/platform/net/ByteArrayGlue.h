#pragma once
// The codec's two touch points with the platform's byte array: making one from decoded bytes and
// reading the bytes of one to encode them.

#include <cstdint>
#include <span>

#include "platform/Value.h"

namespace platform::net {

Value makeByteArrayValue(std::span<const std::uint8_t> bytes);
std::span<const std::uint8_t> byteArrayBytes(const utils::ByteArray& bytes);

}  // namespace platform::net
