/*
 * Builds a button from the texture its base has chosen: the texture's size sets the pictures, the
 * label and the text bounds.
 */
#include "com/pelvan/game/ui/element/ZAV_Button.h"

#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace com::pelvan::game::ui::element {

ZAV_Button::ZAV_Button(const std::string& text, const std::string& name, bool overShow, bool autoDispose)
    : ZAV_ButtonBase(text, name, overShow, autoDispose) {
    const double w = _texture->width();
    const double h = _texture->height();
    // Both images share one texture but are separate objects, since a display object can have only
    // one parent.
    addPictures(std::make_shared<engine::display::Image>(_texture), std::make_shared<engine::display::Image>(_texture),
                w, h);

    makeLabel(text, static_cast<int>(w), static_cast<int>(h), 0x171717);
    // Comes after makeLabel, so that 20 is the size that stays.
    _text->setFontSize(20);

    _textBounds = std::make_shared<platform::geom::Rectangle>(x(), y(), w, h);
}

ZAV_Button::~ZAV_Button() = default;

}  // namespace com::pelvan::game::ui::element
