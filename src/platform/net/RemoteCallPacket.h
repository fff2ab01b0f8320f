#pragma once
// The body of one remote call over HTTP and of its answer: a version, headers and messages, each
// value in the packet's version-0 encoding, which switches to the binary object format for every
// value that is not a plain list (the client writes every argument that way).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/net/BinaryObjectReader.h"
#include "platform/net/DecodeError.h"
#include "platform/net/EncodeError.h"

namespace platform::net {

struct RemoteCallPacket {
    struct Header {
        std::string name;
        bool mustUnderstand = false;
        Value value;
    };
    struct Message {
        std::string target;     // method name, or "/N/onResult" / "/N/onStatus" in an answer
        std::string response;   // "/N" in a call, "null" or empty in an answer
        Value value;            // a call's arguments as an array; an answer's result or fault
    };

    std::uint16_t version = 3;
    std::vector<Header> headers;
    std::vector<Message> messages;

    // Throws EncodeError (a name past 65535 bytes, or a value the binary object format refuses).
    std::vector<std::uint8_t> encode() const;
    // Throws DecodeError for anything malformed, including bytes left after the last message.
    static RemoteCallPacket decode(std::span<const std::uint8_t> body, DecodeLimits limits = {});

    // The one call the client makes: `method` with its arguments, answered under "/<callIndex>".
    static RemoteCallPacket call(const std::string& method, unsigned callIndex, std::vector<Value> arguments);
};

}  // namespace platform::net
