#include "com/pelvan/game/ui/element/ZAV_Button.h"

#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace com::pelvan::game::ui::element {

ZAV_Button::ZAV_Button(const std::string& text, const std::string& name, bool overShow, bool autoDispose)
    : ZAV_ButtonBase(text, name, overShow, autoDispose) {
    auto normal = std::make_shared<engine::display::Image>(_texture);
    const double w = _texture->width();
    const double h = _texture->height();
    normal->setWidth(w);
    normal->setHeight(h);
    _normal = normal;
    addChild(_normal);

    auto over = std::make_shared<engine::display::Image>(_texture);
    over->setBlendMode("add");
    over->setWidth(w);
    over->setHeight(h);
    over->setVisible(false);
    over->setTouchable(false);
    _over = over;
    addChild(_over);

    makeLabel(text, static_cast<int>(w), static_cast<int>(h), 0x171717);
    _text->setFontSize(20);

    _textBounds = std::make_shared<platform::geom::Rectangle>(x(), y(), w, h);
}

ZAV_Button::~ZAV_Button() = default;

}  // namespace com::pelvan::game::ui::element
