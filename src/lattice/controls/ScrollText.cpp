/*
 * Stores text and styling values for a scrolling native text field and passes them on in batches.
 * A setter keeps a changed value in this control and marks either the data or the styles flag, so
 * several assignments before a validation cost one hand-over. draw() then copies the marked group
 * into the view port and lets the base scroller measure, range and lay it out. The view port is
 * also held under its own type, because the base class knows it as a plain view port without text
 * properties. Its triggered event is sent out again from this control.
 */
#include "lattice/controls/ScrollText.h"

#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/supportClasses/TextFieldViewPort.h"
#include "lattice/utils/storeIfChanged.h"

namespace lattice::controls {

using engine::events::Event;
using engine::events::listen;

std::shared_ptr<skins::IStyleProvider> ScrollText::styleProvider;

ScrollText::ScrollText() {
    _textViewPort = std::make_shared<supportClasses::TextFieldViewPort>();
    _textViewPort->addEventListener(Event::TRIGGERED, listen(this, &ScrollText::textViewPort_triggeredHandler));
    setViewPort(_textViewPort);
}

// The view port is shared and textViewPort() hands it out, so it can outlive this control. Without
// the removal, its next triggered event would call a destroyed object.
ScrollText::~ScrollText() {
    _textViewPort->removeEventListener(Event::TRIGGERED, listen(this, &ScrollText::textViewPort_triggeredHandler));
}

using lattice::utils::storeIfChanged;

// storeIfChanged tells whether the value differed, so assigning the same text again starts no
// validation. The setters below follow the same pattern, most of them with the styles flag.
void ScrollText::setText(const std::string& value) {
    if (storeIfChanged(_text, value)) invalidate(INVALIDATION_FLAG_DATA);
}
void ScrollText::setIsHTML(bool value) {
    if (storeIfChanged(_isHTML, value)) invalidate(INVALIDATION_FLAG_DATA);
}
void ScrollText::setTextFormat(std::shared_ptr<platform::text::TextFormat> value) {
    if (storeIfChanged(_textFormat, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setDisabledTextFormat(std::shared_ptr<platform::text::TextFormat> value) {
    if (storeIfChanged(_disabledTextFormat, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setStyleSheet(std::shared_ptr<platform::text::StyleSheet> value) {
    if (storeIfChanged(_styleSheet, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setEmbedFonts(bool value) {
    if (storeIfChanged(_embedFonts, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setAntiAliasType(const std::string& value) {
    if (storeIfChanged(_antiAliasType, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setBackground(bool value) {
    if (storeIfChanged(_background, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setBackgroundColor(std::uint32_t value) {
    if (storeIfChanged(_backgroundColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setBorder(bool value) {
    if (storeIfChanged(_border, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setBorderColor(std::uint32_t value) {
    if (storeIfChanged(_borderColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setCondenseWhite(bool value) {
    if (storeIfChanged(_condenseWhite, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setDisplayAsPassword(bool value) {
    if (storeIfChanged(_displayAsPassword, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setGridFitType(const std::string& value) {
    if (storeIfChanged(_gridFitType, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setSharpness(double value) {
    if (storeIfChanged(_sharpness, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setThickness(double value) {
    if (storeIfChanged(_thickness, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
// Writes the text's own field and does not call the base setter. The scroller computes its view
// port offsets from the base fields, so a text padding of 10 leaves the touch area reaching to the
// control's edges.
void ScrollText::setPaddingTop(double value) {
    if (storeIfChanged(_textPaddingTop, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setPaddingRight(double value) {
    if (storeIfChanged(_textPaddingRight, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setPaddingBottom(double value) {
    if (storeIfChanged(_textPaddingBottom, value)) invalidate(INVALIDATION_FLAG_STYLES);
}
void ScrollText::setPaddingLeft(double value) {
    if (storeIfChanged(_textPaddingLeft, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void ScrollText::setVisible(bool value) {
    if (storeIfChanged(_visible, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

// An unchanged value returns before the base setter. A changed one goes both to the base, which
// applies it to the display object, and into the stored field.
void ScrollText::setAlpha(double value) {
    if (!storeIfChanged(_alpha, value)) return;
    // The control's own opacity fades the skin, the bars and (through the view port's parent
    // alpha) the text, each once.
    Scroller::setAlpha(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// The copying has to come before Scroller::draw(), which validates the view port. Done afterwards,
// the new values would miss this pass's measurement and scroll range.
void ScrollText::draw() {
    supportClasses::TextFieldViewPort& viewPort = *_textViewPort;
    if (isInvalid(INVALIDATION_FLAG_DATA)) {
        viewPort.setText(_text);
        viewPort.setIsHTML(_isHTML);
    }
    if (isInvalid(INVALIDATION_FLAG_STYLES)) {
        viewPort.setAntiAliasType(_antiAliasType);
        viewPort.setBackground(_background);
        viewPort.setBackgroundColor(_backgroundColor);
        viewPort.setBorder(_border);
        viewPort.setBorderColor(_borderColor);
        viewPort.setCondenseWhite(_condenseWhite);
        viewPort.setDisplayAsPassword(_displayAsPassword);
        viewPort.setGridFitType(_gridFitType);
        viewPort.setSharpness(_sharpness);
        viewPort.setThickness(_thickness);
        viewPort.setTextFormat(_textFormat);
        viewPort.setDisabledTextFormat(_disabledTextFormat);
        viewPort.setStyleSheet(_styleSheet);
        viewPort.setEmbedFonts(_embedFonts);
        viewPort.setPaddingTop(_textPaddingTop);
        viewPort.setPaddingRight(_textPaddingRight);
        viewPort.setPaddingBottom(_textPaddingBottom);
        viewPort.setPaddingLeft(_textPaddingLeft);
        viewPort.setVisible(_visible);
        // With a control alpha of 0.5, handing 0.5 to the view port as well would show the text at
        // 0.25.
        viewPort.setAlpha(1);
    }
    Scroller::draw();
}

// Passes the event data on unchanged. Being virtual, it lets a derived class react to the link
// before or instead of the dispatch.
void ScrollText::textViewPort_triggeredHandler(Event*, const platform::Value& data) {
    dispatchEventWith(Event::TRIGGERED, false, data);
}

}  // namespace lattice::controls
