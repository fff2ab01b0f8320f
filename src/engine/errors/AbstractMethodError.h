#pragma once
// An operation that a subclass must provide was called on the base.

#include "platform/errors/Error.h"

namespace engine::errors {

class AbstractMethodError : public platform::errors::Error {
public:
    explicit AbstractMethodError(const std::string& message = "Method needs to be implemented in subclass", int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "AbstractMethodError"; }
};

}  // namespace engine::errors
