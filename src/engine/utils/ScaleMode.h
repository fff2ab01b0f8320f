#pragma once
// Names of the ways one rectangle is fitted into another (see RectangleUtil::fit).

#include <string_view>

namespace engine::utils {

class ScaleMode {
public:
    ScaleMode() = delete;  // class-level members only

    // The rectangle keeps its size.
    static constexpr std::string_view NONE = "none";
    // Scaled to fill the whole target, cropping what stands out.
    static constexpr std::string_view NO_BORDER = "noBorder";
    // Scaled to lie wholly within the target.
    static constexpr std::string_view SHOW_ALL = "showAll";

    // True for exactly one of the three names (case matters).
    static bool isValid(std::string_view scaleMode) noexcept;
};

}  // namespace engine::utils
