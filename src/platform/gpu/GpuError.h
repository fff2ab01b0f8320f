#pragma once
// An error raised by the GPU layer: a refused profile, a call on a disposed context or object,
// an invalid name or argument. Of the same family as the engine's error kinds (message, id, name).

#include "platform/errors/Error.h"

namespace platform::gpu {

class GpuError : public platform::errors::Error {
public:
    explicit GpuError(const std::string& message = std::string(), int id = 0) : platform::errors::Error(message, id) {}
    const char* name() const noexcept override { return "GpuError"; }
};

}  // namespace platform::gpu
