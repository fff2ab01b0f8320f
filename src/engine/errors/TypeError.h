#pragma once
// A value is not of the type an operation needs (a failed conversion of a value or of an event).

#include "engine/errors/Error.h"

namespace engine::errors {

class TypeError : public Error {
public:
    explicit TypeError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "TypeError"; }
};

}  // namespace engine::errors
