#pragma once
// Texture filtering names.

#include <string_view>

namespace engine::textures {

class TextureSmoothing {
public:
    TextureSmoothing() = delete;  // class-level members only

    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view BILINEAR = "bilinear";
    static constexpr std::string_view TRILINEAR = "trilinear";

    static bool isValid(std::string_view smoothing) noexcept {
        return smoothing == NONE || smoothing == BILINEAR || smoothing == TRILINEAR;
    }
};

}  // namespace engine::textures
