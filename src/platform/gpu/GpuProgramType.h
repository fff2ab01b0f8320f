#pragma once
// Which program a set of shader constants is meant for.

#include <string_view>

namespace platform::gpu {

struct GpuProgramType {
    static constexpr std::string_view VERTEX = "vertex";
    static constexpr std::string_view FRAGMENT = "fragment";

    static bool isValid(std::string_view name) noexcept { return name == VERTEX || name == FRAGMENT; }
};

}  // namespace platform::gpu
