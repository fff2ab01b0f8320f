#pragma once
// The render modes a context can be requested with.

#include <string_view>

namespace platform::gpu {

struct GpuRenderMode {
    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view SOFTWARE = "software";
};

}  // namespace platform::gpu
