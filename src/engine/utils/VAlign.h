#pragma once
// Names of vertical alignments.

#include <string_view>

namespace engine::utils {

class VAlign {
public:
    VAlign() = delete;  // class-level members only

    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view BOTTOM = "bottom";

    // True for exactly one of the three names (case matters).
    static bool isValid(std::string_view vAlign) noexcept;
};

}  // namespace engine::utils
