/*
 * Holds the spellings of the depth comparisons and an exact, case-sensitive membership test over
 * them.
 */
#pragma once
// The depth test's comparison names (GpuContext::setDepthTest).

#include <string_view>

namespace platform::gpu {

struct GpuCompareMode {
    static constexpr std::string_view ALWAYS = "always";
    static constexpr std::string_view NEVER = "never";
    static constexpr std::string_view LESS = "less";
    static constexpr std::string_view LESS_EQUAL = "lessEqual";
    static constexpr std::string_view EQUAL = "equal";
    static constexpr std::string_view GREATER_EQUAL = "greaterEqual";
    static constexpr std::string_view GREATER = "greater";
    static constexpr std::string_view NOT_EQUAL = "notEqual";

    // A new mode has to join this chain as well, or RecordingGpuContext::setDepthTest refuses it
    // with error 2008. "LessEqual" yields false, because case counts.
    static bool isValid(std::string_view name) noexcept {
        return name == ALWAYS || name == NEVER || name == LESS || name == LESS_EQUAL || name == EQUAL ||
               name == GREATER_EQUAL || name == GREATER || name == NOT_EQUAL;
    }
};

}  // namespace platform::gpu
