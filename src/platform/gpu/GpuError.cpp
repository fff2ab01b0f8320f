/*
 * Constructs the GPU layer's error from a message and a numeric id.
 */
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

GpuError::GpuError(const std::string& message, int errorID)
    : std::runtime_error(message), errorID_(errorID) {}

}  // namespace platform::gpu
