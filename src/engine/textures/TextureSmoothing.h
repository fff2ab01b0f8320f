#pragma once
// Texture filtering names.

#include <string>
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
    // One string per valid name, shared by everything that holds that smoothing, so that drawing can
    // tell two of them equal by address; null for a name that is not valid.
    static const std::string* sharedName(std::string_view smoothing) noexcept;
};

}  // namespace engine::textures
