#pragma once
// The usage hint a vertex or index buffer is created with.

#include <string_view>

namespace platform::gpu {

struct GpuBufferUsage {
    static constexpr std::string_view STATIC_DRAW = "staticDraw";
    static constexpr std::string_view DYNAMIC_DRAW = "dynamicDraw";

    static bool isValid(std::string_view name) noexcept { return name == STATIC_DRAW || name == DYNAMIC_DRAW; }
};

}  // namespace platform::gpu
