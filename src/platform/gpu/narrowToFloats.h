#pragma once
// Converts 64-bit values to the 32-bit floats a GPU buffer holds (round to nearest, like a cast),
// several at a time where the processor allows: vertex uploads run it over every vertex each frame.

#include <cstddef>

namespace platform::gpu {

void narrowToFloats(const double* source, float* target, std::size_t count) noexcept;

}  // namespace platform::gpu
