#pragma once
// A number or index lies outside the range an operation accepts.

#include "platform/errors/Error.h"

namespace platform::errors {

class RangeError : public Error {
public:
    explicit RangeError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "RangeError"; }
};

}  // namespace platform::errors
