#pragma once
// Raised by the binary object encoder for a value it cannot write (an XML node, a native object,
// an empty member name, a length past the format's 28-bit limit, nesting past the depth limit).

#include <stdexcept>
#include <string>

namespace platform::net {

class EncodeError : public std::runtime_error {
public:
    explicit EncodeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::net
