#pragma once
// Entry points of the binary object codec for whole values: the device store's object values, deep
// copies and the remote-call packet all go through these.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Value.h"
#include "platform/net/BinaryObjectReader.h"
#include "platform/net/DecodeError.h"
#include "platform/net/EncodeError.h"

namespace platform::net {

// One value with fresh reference tables. Throws EncodeError for what the format cannot carry.
std::vector<std::uint8_t> encodeValue(const Value& value);

// Exactly one value filling the whole input; bytes left over are an error. Throws DecodeError.
Value decodeValue(std::span<const std::uint8_t> bytes, DecodeLimits limits = {});

// Empties every array and object reachable from `root`. Decoded graphs may hold cycles (a member
// that refers back to its container), which shared ownership never frees: a caller that is done
// with such a graph, or drops one half-read, releases it with this.
void releaseGraph(const Value& root);

// The byte array's readObject / writeObject: one value at the byte array's position, which moves
// past it. A failed read leaves the position where it was.
Value readObject(utils::ByteArray& bytes);
void writeObject(utils::ByteArray& bytes, const Value& value);

}  // namespace platform::net
