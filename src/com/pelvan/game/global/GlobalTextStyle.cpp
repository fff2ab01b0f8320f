// The game's text formats: the one part of the text styles the rules use themselves.
#include "com/pelvan/game/global/GlobalTextStyle.h"

#include "com/pelvan/global/GlobalConfig.h"

namespace com::pelvan::game::global {

platform::text::TextFormat GlobalTextStyle::style_format(double _size, std::uint32_t _color, const std::string& _align,
                                                         bool _b, const std::string& _font) {
    platform::text::TextFormat format(_font.empty() ? com::pelvan::global::GlobalConfig::FONT_0 : _font, _size,
                                      _color, _b);
    format.align = _align;
    return format;
}

}  // namespace com::pelvan::game::global
