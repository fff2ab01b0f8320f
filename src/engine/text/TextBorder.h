#pragma once

#include <cstdint>
#include <memory>

namespace engine::display {
class Sprite;
}

namespace engine::text {

// The one-pixel frame drawn around a text box: four quads (top, right, bottom, left) in a sprite.
class TextBorder {
public:
    static std::shared_ptr<display::Sprite> make();
    // Fits the four quads of a frame made by make() to a box of the given size and colour.
    static void layout(display::Sprite& border, double width, double height, std::uint32_t color);
};

}  // namespace engine::text
