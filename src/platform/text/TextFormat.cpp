#include "platform/text/TextFormat.h"

#include <utility>

namespace platform::text {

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

}  // namespace platform::text
