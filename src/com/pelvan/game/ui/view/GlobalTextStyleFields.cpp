// The text fields and labels of GlobalTextStyle, with the screens: they build controls.
#include "com/pelvan/game/global/GlobalTextStyle.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::global {

// Makes the field through GlobalFunction::createTextField, which takes the box size first and then
// text, font, size and colour, unlike this method's own order. _align sets the horizontal side
// only: the text sits at the top whatever it says.
std::shared_ptr<engine::text::TextField> GlobalTextStyle::getTextField(const std::string& _str, int _size,
                                                                       std::uint32_t _color, const std::string& _align,
                                                                       int _width, int _height,
                                                                       const std::string& _font) {
    auto field = GlobalFunction::createTextField(_width, _height, _str, _font, _size, _color);
    field->setTouchable(false);
    field->setAutoScale(true);
    field->setHAlign(_align);
    field->setVAlign("top");
    return field;
}

// Takes the box size before the text, the reverse of getTextField, so the two argument lists are
// not interchangeable.
std::shared_ptr<ui::element::ZAV_TextField> GlobalTextStyle::getBitmapText(int _width, int _height,
                                                                           const std::string& _str, int _size,
                                                                           std::uint32_t _color,
                                                                           const std::string& _align,
                                                                           const std::string& _font) {
    auto label = std::make_shared<ui::element::ZAV_TextField>(_str, _width, _height);
    label->style(_font, _size, _color, _align);
    // The shadow comes before the setFontName call below, which also has to reach it. With an
    // empty _font that call is left out, and style() alone has been given the font.
    label->shadowFilter(0x171717);
    // The shadow takes the front text's font too.
    if (!_font.empty()) label->setFontName(_font);
    label->setTouchable(false);
    // The qualified call runs Sprite's own setTouchable without virtual dispatch, in addition to
    // the one chosen through ZAV_TextField above.
    label->engine::display::Sprite::setTouchable(false);
    return label;
}

}  // namespace com::pelvan::game::global
