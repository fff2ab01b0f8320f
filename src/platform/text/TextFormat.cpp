/*
 * Builds formats and merges chosen members of one into another, storing values as given, with no
 * range check on size or alignment.
 */
#include "platform/text/TextFormat.h"

#include <utility>

namespace platform::text {

// Kerning and leading are not parameters, so they keep their in-class defaults, false and 0.
TextFormat::TextFormat(std::string font_, double size_, std::uint32_t color_, bool bold_, bool italic_,
                       bool underline_, std::string url_, std::string target_, std::string align_)
    : font(std::move(font_)),
      size(size_),
      color(color_),
      bold(bold_),
      italic(italic_),
      underline(underline_),
      url(std::move(url_)),
      target(std::move(target_)),
      align(std::move(align_)) {}

// Members whose bit is clear keep their value: PARAGRAPH (256 + 1024 = 1280) copies align and
// leading alone, and 0 changes nothing. A new member needs its own flag and line here, and a wider
// ALL.
void TextFormat::assign(const TextFormat& from, unsigned members) {
    if (members & FONT) font = from.font;
    if (members & SIZE) size = from.size;
    if (members & COLOR) color = from.color;
    if (members & BOLD) bold = from.bold;
    if (members & ITALIC) italic = from.italic;
    if (members & UNDERLINE) underline = from.underline;
    if (members & URL) url = from.url;
    if (members & TARGET) target = from.target;
    if (members & ALIGN) align = from.align;
    if (members & KERNING) kerning = from.kerning;
    if (members & LEADING) leading = from.leading;
}

}  // namespace platform::text
