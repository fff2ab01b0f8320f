#pragma once
// A class that may not be instantiated (an abstract base or a holder of class-level members) was constructed.

#include "platform/errors/Error.h"

namespace engine::errors {

class AbstractClassError : public platform::errors::Error {
public:
    explicit AbstractClassError(const std::string& message = "Cannot instantiate abstract class", int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "AbstractClassError"; }
};

}  // namespace engine::errors
