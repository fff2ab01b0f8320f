/*
 * Wraps an engine text field in the game's label style and passes text and style changes on to it,
 * some of them also to an optional shadow copy behind it. Both fields come from makeField() and
 * both go in releaseFields(), which the stage-removal handler and dispose() share. A null front
 * pointer marks a spent label, and the forwarding methods test it first. A shadow starts from the
 * front text's state at the moment it is made, so styling done earlier decides its size and
 * alignment.
 */
#include "com/pelvan/game/ui/element/ZAV_TextField.h"

#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::global::GlobalConfig;
using engine::events::Event;
using engine::events::listen;

ZAV_TextField::ZAV_TextField(const std::string& text, int w, int h, bool autoDispose)
    : _width(w), _height(h), _autoDispose(autoDispose) {
    _text = makeField(text, 20, 0x171717);
    addChild(_text);
    // Only a self-disposing label listens for its removal; without the listener the fields stay
    // until dispose() runs.
    if (_autoDispose) addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_TextField::REMOVED_FROM_STAGE));
}

ZAV_TextField::~ZAV_TextField() = default;

ZAV_TextField::TextFieldPtr ZAV_TextField::makeField(const std::string& text, double fontSize,
                                                     std::uint32_t color) const {
    // Verdana at 12 is only what the field is built with; the font, size and colour are replaced
    // before it is returned.
    auto field = std::make_shared<engine::text::TextField>(static_cast<int>(_width), static_cast<int>(_height), text,
                                                           "Verdana", 12, 0, false);
    field->setTouchable(false);
    field->setAutoScale(true);
    field->setFontName(GlobalConfig::FONT_0);
    field->setFontSize(fontSize);
    field->setColor(color);
    field->setHAlign("left");
    field->setVAlign("center");
    return field;
}

void ZAV_TextField::style(const std::string& fontName, int fontSize, std::uint32_t color, const std::string& hAlign,
                          const std::string& vAlign) {
    if (!_text) return;
    _text->setFontName(fontName.empty() ? GlobalConfig::FONT_0 : fontName);
    _text->setFontSize(fontSize);
    _text->setColor(color);
    _text->setHAlign(hAlign);
    _text->setVAlign(vAlign);
}

std::string ZAV_TextField::text() const { return _text ? _text->text() : std::string(); }

void ZAV_TextField::setText(const std::string& value) {
    if (!_text) return;
    _text->setText(value);
    if (_shadowText) _shadowText->setText(value);
}

void ZAV_TextField::setFontSize(int value) {
    if (!_text) return;
    _text->setFontSize(value);
    if (_shadowText) _shadowText->setFontSize(value);
}

// The name goes through as given; only style() turns an empty name into the game font.
void ZAV_TextField::setFontName(const std::string& value) {
    if (!_text) return;
    _text->setFontName(value);
    if (_shadowText) _shadowText->setFontName(value);
}

void ZAV_TextField::setHAlign(const std::string& value) {
    if (!_text) return;
    _text->setHAlign(value);
    if (_shadowText) _shadowText->setHAlign(value);
}

void ZAV_TextField::setVAlign(const std::string& value) {
    if (!_text) return;
    _text->setVAlign(value);
    if (_shadowText) _shadowText->setVAlign(value);
}

void ZAV_TextField::setFontColor(std::uint32_t value) {
    if (_text) _text->setColor(value);
}

void ZAV_TextField::shadowFilter(std::uint32_t color) {
    if (!_text || _shadowText) return;
    // The shadow is in the game font whatever font the front text has.
    _shadowText = makeField(_text->text(), _text->fontSize(), color);
    _shadowText->setHAlign(_text->hAlign());
    _shadowText->setVAlign(_text->vAlign());
    _shadowText->setX(2);
    _shadowText->setY(2);
    // Index 0 is the bottom of the child list, so the shadow is drawn under the front text.
    addChildAt(_shadowText, 0);
}

ZAV_TextField::Rectangle ZAV_TextField::textBounds() { return _text ? _text->textBounds() : Rectangle(); }

void ZAV_TextField::setTouchable(bool value) {
    if (_text) _text->setTouchable(value);
}

// Clearing each pointer after its field is removed lets this run twice: a label that released
// itself on leaving the stage and is disposed later finds nothing left to do here.
void ZAV_TextField::releaseFields() {
    if (_text) {
        removeChild(_text, true);
        _text.reset();
    }
    if (_shadowText) {
        removeChild(_shadowText, true);
        _shadowText.reset();
    }
}

void ZAV_TextField::REMOVED_FROM_STAGE(Event*) {
    releaseFields();
    com::pelvan::utils::EngineTools::removeChildrenClear(this, true);
}

void ZAV_TextField::dispose() {
    releaseFields();
    Sprite::dispose();
}

}  // namespace com::pelvan::game::ui::element
