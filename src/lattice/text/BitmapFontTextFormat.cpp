/*
 * Every way of naming a font is turned into a shared font pointer and passed to the first
 * constructor, where a null pointer is refused. A finished format therefore starts out with a
 * font, though the public field can be changed afterwards.
 */
#include "lattice/text/BitmapFontTextFormat.h"

#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::text {

namespace {

// Runs inside the member initialiser list, so the error leaves the constructor before any format
// exists.
std::shared_ptr<engine::text::BitmapFont> required(std::shared_ptr<engine::text::BitmapFont> font) {
    if (!font) {
        throw platform::errors::ArgumentError(
            "BitmapFontTextFormat font must be a BitmapFont instance or a String representing the name of a "
            "registered bitmap font.");
    }
    return font;
}

}  // namespace

BitmapFontTextFormat::BitmapFontTextFormat(std::shared_ptr<engine::text::BitmapFont> font, double size,
                                           std::uint32_t color, std::string align)
    : font(required(std::move(font))), color(color), size(size), align(std::move(align)) {}

BitmapFontTextFormat::BitmapFontTextFormat(const std::string& fontName, double size, std::uint32_t color,
                                           std::string align)
    : BitmapFontTextFormat(engine::text::TextField::getBitmapFont(fontName), size, color, std::move(align)) {}

// The null test has to precede the lookup, because making a std::string from a null pointer is
// undefined. String literals pick this overload, as the std::string and Value ones would need a
// user-defined conversion.
BitmapFontTextFormat::BitmapFontTextFormat(const char* fontName, double size, std::uint32_t color, std::string align)
    : BitmapFontTextFormat(fontName ? engine::text::TextField::getBitmapFont(fontName) : nullptr, size, color,
                           std::move(align)) {}

// A value that is not a string becomes a null font and so ends in the same error as an unknown
// name.
BitmapFontTextFormat::BitmapFontTextFormat(const platform::Value& font, double size, std::uint32_t color,
                                           std::string align)
    : BitmapFontTextFormat(font.isString() ? engine::text::TextField::getBitmapFont(font.asString()) : nullptr, size,
                           color, std::move(align)) {}

std::string BitmapFontTextFormat::fontName() const { return font ? font->name() : std::string(); }

}  // namespace lattice::text
