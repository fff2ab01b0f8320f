#pragma once
// A name that does not exist on the object: reading or creating a property a class does not have.

#include "platform/errors/Error.h"

namespace platform::errors {

class ReferenceError : public Error {
public:
    explicit ReferenceError(const std::string& message = std::string(), int id = 0)
        : Error(message, id) {}
    const char* name() const noexcept override { return "ReferenceError"; }
};

}  // namespace platform::errors
