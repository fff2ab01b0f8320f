#pragma once
// Names of horizontal alignments.

#include <string_view>

namespace engine::utils {

class HAlign {
public:
    HAlign() = delete;  // class-level members only

    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view RIGHT = "right";

    // True for exactly one of the three names (case matters).
    static bool isValid(std::string_view hAlign) noexcept;
};

}  // namespace engine::utils
