/*
 * Builds a bar, an icon and a text, sizes the bar once from the widths of the other two, and lets
 * update place them along the bar. The setters only pass values on to one part. All three pointers
 * are dropped when the tag leaves the stage, which turns later calls into no-ops.
 */
#include "com/pelvan/game/ui/element/ZAV_IconText.h"

#include <cmath>
#include <limits>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale3Image.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using global::GlobalFunction;

ZAV_IconText::ZAV_IconText(const std::string& text, std::uint32_t color, double fontSize)
    : _fontSize(std::numeric_limits<double>::quiet_NaN()) {
    _gap = 10;
    addEventListener(Event::REMOVED_FROM_STAGE, engine::events::listen(this, &ZAV_IconText::onREMOVED_FROM_STAGE));
    _infoStr = text;
    _fontSize = fontSize;

    _text = std::make_shared<ZAV_HtmlText>(500, 30, int(std::trunc(fontSize)), color, false, "left");
    _text->setText(text);
    // The renderer's bounds are still its explicit box here, whatever the text measures.
    _text->setWidth(_text->bounds().width + 5);

    _icon = GlobalFunction::createImage("UI_tag_warn_0_0000");
    // With a text box of 505, an icon 40 wide and the gap of 10, the bar becomes 555 wide.
    const int barWidth = int(std::trunc(_gap + _icon->width() + _text->width()));
    _bg = GlobalFunction::createScale3Image("UI_bg_time_bar_0000", 40, 20, barWidth);
    _bg->setAlpha(0.5);

    // The bar is added first so that it is drawn behind the icon and the text.
    addChild(_bg);
    addChild(_icon);
    addChild(_text);
    update();
}

ZAV_IconText::~ZAV_IconText() = default;

void ZAV_IconText::update() {
    if (!_bg) return;
    // Half the gap goes before the icon, which leaves the other half after the text. In a bar of
    // 555 at x 0, an icon 40 wide sits at 5 and a text box of 505 runs from 45 to 550.
    if (_icon) _icon->setX(_bg->x() + _gap * 0.5);
    if (_icon && _text) _text->setX(_icon->x() + _icon->width());
}

void ZAV_IconText::setBgWidth(double w) {
    if (_bg) _bg->setWidth(w);
}

void ZAV_IconText::setText(const std::string& value) {
    if (_text) _text->setText(value);
}

void ZAV_IconText::setFontColor(std::uint32_t value) {
    // This replaces the whole format, so a size set earlier through setFontSize goes back to the
    // construction size.
    if (_text) _text->textformat(-1, value, false, "left");
}

void ZAV_IconText::setFontSize(int value) {
    if (_text) _text->textformat(value, -1, false, "left");
}

void ZAV_IconText::setBgVisible(bool value) {
    if (_bg) _bg->setVisible(value);
}

void ZAV_IconText::onREMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, engine::events::listen(this, &ZAV_IconText::onREMOVED_FROM_STAGE));
    if (_text) _text->removeFromParent(true);
    if (_icon) _icon->removeFromParent(true);
    if (_bg) _bg->removeFromParent(true);
    _text.reset();
    _icon.reset();
    _bg.reset();
}

}  // namespace com::pelvan::game::ui::element
