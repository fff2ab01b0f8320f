#pragma once
// The names of the GPU profiles a context can be requested with, from the most constrained up.

#include <string_view>

namespace platform::gpu {

struct GpuProfile {
    static constexpr std::string_view BASELINE_CONSTRAINED = "baselineConstrained";
    static constexpr std::string_view BASELINE = "baseline";
    static constexpr std::string_view BASELINE_EXTENDED = "baselineExtended";

    static bool isValid(std::string_view name) noexcept {
        return name == BASELINE_CONSTRAINED || name == BASELINE || name == BASELINE_EXTENDED;
    }
};

}  // namespace platform::gpu
