// The text renderer factory of GlobalTextStyle, with the screens: it builds a display helper.
#include "com/pelvan/game/global/GlobalTextStyle.h"

#include "com/pelvan/display/TextFieldHtmlRenderer.h"

namespace com::pelvan::game::global {

std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> GlobalTextStyle::getHtmlTextRenderer(
    int _size, std::uint32_t _color, bool _embedFonts) {
    auto renderer = std::make_shared<com::pelvan::display::TextFieldHtmlRenderer>();
    renderer->setTouchable(false);
    renderer->setEmbedFonts(_embedFonts);
    renderer->setTextFormat(std::make_shared<platform::text::TextFormat>(style_format(_size, _color, "left", false)));
    renderer->setIsHTML(true);
    return renderer;
}

}  // namespace com::pelvan::game::global
