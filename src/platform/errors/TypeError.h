#pragma once
// A value is not of the type an operation needs (a failed conversion of a value or of an event).

#include "platform/errors/Error.h"

namespace platform::errors {

class TypeError : public Error {
public:
    explicit TypeError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "TypeError"; }
};

}  // namespace platform::errors
