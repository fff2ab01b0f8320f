#pragma once
// Input/output errors of the platform layer, of the same family as the engine's error kinds so
// that callers catch them the same way (message, id, kind name).

#include "engine/errors/Error.h"

namespace platform {

// A read or write of a byte stream failed (bad compressed data, for instance).
class IOError : public engine::errors::Error {
public:
    explicit IOError(const std::string& message = std::string(), int id = 0)
        : engine::errors::Error(message, id) {}
    const char* name() const noexcept override { return "IOError"; }
};

// A read went past the end of the data.
class EOFError : public IOError {
public:
    explicit EOFError(const std::string& message = "Error #2030: End of file was encountered.",
                      int id = 2030)
        : IOError(message, id) {}
    const char* name() const noexcept override { return "EOFError"; }
};

}  // namespace platform
