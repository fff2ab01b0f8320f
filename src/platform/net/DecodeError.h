#pragma once
// Raised by every decoder of the binary object format and of the remote-call packet when the input
// is malformed or uses a kind the client does not read. Nothing else escapes a decoder.

#include <stdexcept>
#include <string>

namespace platform::net {

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::net
