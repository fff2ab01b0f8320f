/*
 * Rounds up by doubling from 1; the early return above 2^30 keeps that doubling from overflowing a
 * signed int.
 */
#include "engine/utils/getNextPowerOfTwo.h"

namespace engine::utils {

std::int32_t getNextPowerOfTwo(std::int32_t number) noexcept {
    if (number <= 1) return 1;
    constexpr std::int32_t kLargest = 0x40000000;
    if (number > kLargest) return kLargest;
    std::int32_t result = 1;
    while (result < number) result *= 2;
    return result;
}

}  // namespace engine::utils
