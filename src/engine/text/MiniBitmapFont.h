#pragma once
// The built-in 8-pixel font (191 characters, white on transparent), so that text can be shown
// without a font file: the glyph picture as a new texture on every read of texture(), and its
// description as one parsed document. The data is written by tools/mini-font.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Xml.h"

namespace engine::textures { class Texture; }
namespace platform::display { class BitmapData; }

namespace engine::text {

class MiniBitmapFont {
public:
    static constexpr int BITMAP_WIDTH = 128;
    static constexpr int BITMAP_HEIGHT = 64;

    // The compressed glyph bitmap: big-endian 32-bit words of one zlib stream that inflates to
    // 128 x 64 pixels of unmultiplied ARGB, 4 bytes each, rows top first.
    static const std::vector<std::uint32_t>& BITMAP_DATA();
    static const platform::XmlNode& XML_DATA();

    // A new 128 x 64 texture of the glyphs (scale 1, "bgra", no mipmaps) on every call.
    static std::shared_ptr<textures::Texture> texture();
    static const platform::XmlNode& xml() { return XML_DATA(); }
    // The inflated pixels as a bitmap.
    static std::shared_ptr<platform::display::BitmapData> bitmap();

    MiniBitmapFont() = default;
};

}  // namespace engine::text
