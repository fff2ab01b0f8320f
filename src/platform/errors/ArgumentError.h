#pragma once
// An argument has a value the operation does not accept.

#include "platform/errors/Error.h"

namespace platform::errors {

class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "ArgumentError"; }
};

}  // namespace platform::errors
