#pragma once
// Small builders of the HTML the game's text fields show: bold text, font tags, paragraphs,
// highlighted full-width bracket spans and the colour markup (see Tools::formatLineX) with a chosen
// face and size. Static only. Outside text is escaped with Tools::escapeText before it goes in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/utils/ColorList.h"

namespace com::pelvan::utils {

class HtmlTextFormat {
public:
    HtmlTextFormat() = delete;

    // The guide palette 0x333333, 0x808080, 0xF06000, 0xFF0000. The colour markup recognises this
    // very array (not an equal copy) and then writes the parenthesis spans at 0.7 times the size.
    static inline const std::vector<std::uint32_t> COLOR_GUIDE2{0x333333, 0x808080, 0xF06000, 0xFF0000};
    // The light guide palette (tips without a bubble): 0xF0F0F0, 0xA0A0A0, 0xF06000, 0xFF0000.
    static inline const std::vector<std::uint32_t> COLOR_GUIDE{0xF0F0F0, 0xA0A0A0, 0xF06000, 0xFF0000};

    // "<b>", the text, "</b>".
    static std::string bold(std::string_view _str);
    // The text in an uppercase font tag of the face (empty: the game font), size and colour.
    static std::string font(std::string_view _str, std::uint32_t _color = 0x606060, int _size = 20,
                            std::string_view _font = {});
    // "<br>".
    static std::string br();
    // The text in a paragraph of the alignment.
    static std::string paragraph(std::string_view _str, std::string_view _align);
    // A paragraph (centred when `_align` is empty) of the font tag of the text, bold from size 15.
    static std::string format(std::string_view _str, std::string_view _align = {}, std::uint32_t _color = 0x606060,
                              int _size = 14, std::string_view _font = {});
    // The full-width brackets U+3010 and U+3011 and the text between them shown bold in the colour.
    static std::string marker(std::string_view _str, std::uint32_t _color = 0xD04000);
    // The colour markup of the text with the palette (null: no pair, base colour 0), in one font
    // tag of the size and face; `_lineMax` from 1 to 999 breaks lines first (Tools::formatLineX).
    static std::string multiColorText(std::string_view _str, ColorList _colorList = nullptr,
                                      int _size = 14, int _lineMax = -1, std::string_view _font = {});
    // The markers of every pair whose palette entry is an unsigned whole number (zero included)
    // replaced by colour tags without face. A null palette fails with TypeError.
    static std::string changeColor(std::string_view _str, ColorList _colorList);
};

}  // namespace com::pelvan::utils
