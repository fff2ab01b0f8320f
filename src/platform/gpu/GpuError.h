#pragma once
// An error raised by the GPU layer: a refused profile, a call on a disposed context or object,
// an invalid name or argument. Carries the platform's numeric error id (0 when it has none).

#include <stdexcept>
#include <string>

namespace platform::gpu {

class GpuError : public std::runtime_error {
public:
    explicit GpuError(const std::string& message, int errorID = 0);

    int errorID() const noexcept { return errorID_; }

private:
    int errorID_;
};

}  // namespace platform::gpu
