#pragma once
// The kit's HTML text label: a native-text renderer preset for the game (untouchable, HTML on,
// embedded fonts, the game font GlobalConfig::FONT_0) in a fixed box. Size, colour and alignment
// given at construction stay the defaults of format and textformat.

#include <cstdint>
#include <string>
#include <string_view>

#include "com/pelvan/utils/ColorList.h"
#include "lattice/controls/text/TextFieldTextRenderer.h"

namespace com::pelvan::game::ui::element {

class ZAV_HtmlText : public lattice::controls::text::TextFieldTextRenderer {
public:
    ZAV_HtmlText(int w, int h, int size, std::int64_t color, bool bold = false, const std::string& align = "left");

    // Sets the text: "" for an empty text, else the colour markup turned into HTML and broken
    // after lineMax display units (Tools::formatLineX) at the construction size and alignment; a
    // null palette is GlobalTextStyle::COLOR_W_Y_Y_G.
    void format(std::string_view text, utils::ColorList colorList = nullptr, int lineMax = 21);
    // Replaces the text format: size (-1: the construction size), colour (-1: the construction
    // colour), boldness and alignment, in the game font.
    void textformat(int size = -1, std::int64_t color = -1, bool bold = false, const std::string& align = "left");

    int size() const noexcept { return _size; }
    std::uint32_t color() const noexcept { return _color; }
    const std::string& align() const noexcept { return _align; }

private:
    int _size;
    std::uint32_t _color;
    std::string _align;
};

}  // namespace com::pelvan::game::ui::element
