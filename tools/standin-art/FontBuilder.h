#pragma once
// Bitmap fonts for the stand-in art: glyphs of a system font (DejaVu) drawn with an outline into
// one page, with the description in the XML form of the bitmap-font format (info, common, pages,
// chars). The line height is the font's size (not the system font's taller line). Lengths in the
// description are pixels of the page, so a font drawn at scale 2 has twice the numbers of the same
// font at scale 1.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::display {
class BitmapData;
}

namespace standin {

struct BitmapFontFiles {
    std::shared_ptr<platform::display::BitmapData> page;
    std::string xml;
};

class FontBuilder {
public:
    // The characters every stand-in font carries: digits, signs and the Latin letters.
    static const std::string& characters();

    // face: the font's name, which also names its page file (face + ".png"); size: native size in
    // points; rgb: the fill colour.
    static BitmapFontFiles build(const std::string& face, int size, double scale, std::uint32_t rgb);
};

}  // namespace standin
