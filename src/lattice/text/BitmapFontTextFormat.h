#pragma once
// How the bitmap-font text renderer draws its text: the font, size (NaN: the font's own size),
// colour, alignment, letter spacing and kerning. The font is given as a font or as the name of a
// registered font (looked up in lower case, so any letter case finds it); anything else, a name no
// font is registered under included, raises ArgumentError "BitmapFontTextFormat font must be a
// BitmapFont instance or a String representing the name of a registered bitmap font.".

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::text { class BitmapFont; }

namespace lattice::text {

class BitmapFontTextFormat {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    BitmapFontTextFormat(std::shared_ptr<engine::text::BitmapFont> font, double size = NaN,
                         std::uint32_t color = 0xFFFFFF, std::string align = "left");
    BitmapFontTextFormat(const std::string& fontName, double size = NaN, std::uint32_t color = 0xFFFFFF,
                         std::string align = "left");
    BitmapFontTextFormat(const char* fontName, double size = NaN, std::uint32_t color = 0xFFFFFF,
                         std::string align = "left");
    // A string names a registered font; any other value is refused.
    BitmapFontTextFormat(const platform::Value& font, double size = NaN, std::uint32_t color = 0xFFFFFF,
                         std::string align = "left");

    // The font's name; empty when the font has none.
    std::string fontName() const;

    std::shared_ptr<engine::text::BitmapFont> font;
    std::uint32_t color = 0;
    double size = NaN;
    double letterSpacing = 0;
    std::string align = "left";
    bool isKerningEnabled = true;
};

}  // namespace lattice::text
