#pragma once
// A read or write of a byte stream failed (bad compressed data, for instance).

#include "platform/errors/Error.h"

namespace platform::errors {

class IOError : public Error {
public:
    explicit IOError(const std::string& message = std::string(), int id = 0) : Error(message, id) {}
    const char* name() const noexcept override { return "IOError"; }
};

}  // namespace platform::errors
