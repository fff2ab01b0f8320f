#pragma once
// An operation that is not allowed in the object's current state, or not supported at all.

#include "platform/errors/Error.h"

namespace platform::errors {

class IllegalOperationError : public Error {
public:
    explicit IllegalOperationError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "IllegalOperationError"; }
};

}  // namespace platform::errors
