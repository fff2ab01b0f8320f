#pragma once
// The vector drawing of a native sprite: a list of commands (line style, fills, rectangles with
// rounded corners), drawn below the sprite's children in the sprite's own coordinates.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::display {

class Graphics {
public:
    struct Command {
        enum class Kind : std::uint8_t { LineStyle, BeginFill, EndFill, RoundRect };
        Kind kind;
        double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;  // thickness/colour/alpha or x, y, w, h, ew, eh
        std::uint32_t color = 0;
        double alpha = 1;
        bool pixelHinting = false;
        double miterLimit = 3;
    };

    // Removes every command (and with them the line style and fill).
    void clear();
    // NaN thickness: no line from here on. The colour is 0xRRGGBB.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1, bool pixelHinting = false,
                   const std::string& scaleMode = "normal", const std::string& caps = {},
                   const std::string& joints = {}, double miterLimit = 3);
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    // A rectangle whose corners are quarter ellipses of ellipseWidth x ellipseHeight.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight);
    void drawRect(double x, double y, double width, double height) { drawRoundRect(x, y, width, height, 0, 0); }

    const std::vector<Command>& commands() const noexcept { return commands_; }
    bool empty() const noexcept { return commands_.empty(); }
    // Counts the changes.
    std::uint64_t revision() const noexcept { return revision_; }

private:
    std::vector<Command> commands_;
    std::uint64_t revision_ = 0;
};

}  // namespace platform::display
