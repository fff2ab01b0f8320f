#pragma once

#include <cstdint>

namespace engine::utils {

// The number itself when it is a positive power of two; 1 for 0 and negative numbers; otherwise
// the smallest power of two above it. Numbers above 2^30 that are not powers of two give 2^30,
// the largest power of two a 32-bit signed integer holds.
std::int32_t getNextPowerOfTwo(std::int32_t number) noexcept;

}  // namespace engine::utils
