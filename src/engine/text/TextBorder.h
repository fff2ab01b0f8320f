#pragma once

#include <cstdint>
#include <memory>

namespace engine::display {
class DisplayObjectContainer;
class Sprite;
}

namespace engine::text {

// The one-pixel frame drawn around a text box: four quads (top, right, bottom, left) in a sprite.
class TextBorder {
public:
    static std::shared_ptr<display::Sprite> make();
    // Turns the frame held in `border` on (made and added on top of `owner`) or off (removed and
    // disposed). True when a frame was made, which the caller then lays out.
    static bool set(display::DisplayObjectContainer& owner, std::shared_ptr<display::Sprite>& border, bool value);
    // Fits the four quads of a frame made by make() to a box of the given size and colour.
    static void layout(display::Sprite& border, double width, double height, std::uint32_t color);
};

}  // namespace engine::text
