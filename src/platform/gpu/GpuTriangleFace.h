/*
 * Supplies the culling names and their exact-match check.
 */
#pragma once
// Which triangle faces GpuContext::setCulling removes.

#include <string_view>

namespace platform::gpu {

struct GpuTriangleFace {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view FRONT = "front";
    static constexpr std::string_view BACK = "back";
    static constexpr std::string_view FRONT_AND_BACK = "frontAndBack";

    // "none" passes too, so switching culling off is an ordinary setCulling call and not an error.
    static bool isValid(std::string_view name) noexcept {
        return name == NONE || name == FRONT || name == BACK || name == FRONT_AND_BACK;
    }
};

}  // namespace platform::gpu
