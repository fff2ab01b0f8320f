#pragma once
// Bits of the mask passed to GpuContext::clear.

#include <cstdint>

namespace platform::gpu {

struct GpuClearMask {
    static constexpr std::uint32_t COLOR = 1;
    static constexpr std::uint32_t DEPTH = 2;
    static constexpr std::uint32_t STENCIL = 4;
    static constexpr std::uint32_t ALL = 0xFFFFFFFFu;
};

}  // namespace platform::gpu
