#pragma once
// An operation needs the GPU context and there is none (before it is created, or after it was lost).

#include "platform/errors/Error.h"

namespace engine::errors {

class MissingContextError : public platform::errors::Error {
public:
    explicit MissingContextError(const std::string& message = "Engine context is missing", int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "MissingContextError"; }
};

}  // namespace engine::errors
