#include "platform/text/StageText.h"

#include <cmath>

#include "platform/Host.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/RangeError.h"
#include "platform/text/TextField.h"

namespace platform::text {

namespace {

bool multilineOf(const Value& options) {
    if (!options.isObject()) return false;
    return options["multiline"].toBoolean();
}

}  // namespace

StageText::StageText(const Value& initOptions) : StageText(multilineOf(initOptions)) {}

StageText::StageText(bool multiline) : field_(std::make_shared<TextField>()), multiline_(multiline) {
    field_->setType("input");
    field_->setMultiline(multiline);
    field_->setWordWrap(multiline);
    TextFormat format("sans-serif", 12, 0);
    field_->setDefaultTextFormat(format);
    const std::weak_ptr<bool> alive = alive_;
    for (const char* type : {events::Event::CHANGE, events::Event::FOCUS_IN, events::Event::FOCUS_OUT,
                             events::Event::KEY_DOWN, events::Event::KEY_UP}) {
        field_->addEventListener(type, [this, alive](events::Event& e) {
            if (alive.expired()) return;
            events::Event again = e;
            dispatchEvent(again);
            if (again.isDefaultPrevented()) e.preventDefault();
            if (alive.expired()) return;
            // The desktop's keyboard is always there: the soft keyboard comes and goes with the focus.
            if (e.type == events::Event::FOCUS_IN) dispatchEventWith(events::Event::SOFT_KEYBOARD_ACTIVATE);
            else if (e.type == events::Event::FOCUS_OUT) dispatchEventWith(events::Event::SOFT_KEYBOARD_DEACTIVATE);
        });
    }
}

StageText::~StageText() {
    alive_.reset();
    if (field_) field_->removeFromParent();
}

void StageText::applyFormat() {
    const TextFormat format = field_->defaultTextFormat();
    field_->setTextFormat(format);
}

std::uint32_t StageText::color() const { return field_ ? field_->defaultTextFormat().color : 0; }

void StageText::setColor(std::uint32_t value) {
    if (!field_) return;
    TextFormat f = field_->defaultTextFormat();
    f.color = value & 0xFFFFFF;
    field_->setDefaultTextFormat(f);
    applyFormat();
}

bool StageText::displayAsPassword() const { return field_ && field_->displayAsPassword(); }

void StageText::setDisplayAsPassword(bool value) {
    if (field_) field_->setDisplayAsPassword(value);
}

bool StageText::editable() const { return field_ && field_->type() == "input"; }

void StageText::setEditable(bool value) {
    if (field_) field_->setType(value ? "input" : "dynamic");
}

std::string StageText::fontFamily() const { return field_ ? field_->defaultTextFormat().font : std::string(); }

void StageText::setFontFamily(const std::string& value) {
    if (!field_) return;
    TextFormat f = field_->defaultTextFormat();
    f.font = value;
    field_->setDefaultTextFormat(f);
    applyFormat();
}

std::string StageText::fontPosture() const {
    return field_ && field_->defaultTextFormat().italic ? "italic" : "normal";
}

void StageText::setFontPosture(const std::string& value) {
    if (!field_) return;
    TextFormat f = field_->defaultTextFormat();
    f.italic = value == "italic";
    field_->setDefaultTextFormat(f);
    applyFormat();
}

int StageText::fontSize() const { return field_ ? int(field_->defaultTextFormat().size) : 0; }

void StageText::setFontSize(int value) {
    if (!field_) return;
    TextFormat f = field_->defaultTextFormat();
    f.size = value;
    field_->setDefaultTextFormat(f);
    applyFormat();
}

std::string StageText::fontWeight() const { return field_ && field_->defaultTextFormat().bold ? "bold" : "normal"; }

void StageText::setFontWeight(const std::string& value) {
    if (!field_) return;
    TextFormat f = field_->defaultTextFormat();
    f.bold = value == "bold";
    field_->setDefaultTextFormat(f);
    applyFormat();
}

int StageText::maxChars() const { return field_ ? field_->maxChars() : 0; }

void StageText::setMaxChars(int value) {
    if (field_) field_->setMaxChars(value);
}

std::string StageText::restrict() const { return field_ ? field_->restrict() : std::string(); }

void StageText::setRestrict(const std::string& value) {
    if (field_) field_->setRestrict(value);
}

// The caret's end of the selection, and the other one.
int StageText::selectionActiveIndex() const { return field_ ? field_->caretIndex() : 0; }

int StageText::selectionAnchorIndex() const { return field_ ? field_->anchorIndex() : 0; }

void StageText::setStage(Host* value) {
    if (!field_ || value == stage_) return;
    stage_ = value;
    // Leaving the stage takes the focus away ("focusOut") and stops the text input.
    field_->removeFromParent();
    if (value) {
        value->stageRoot().addChild(field_);
        completeIfPossible();
    }
}

std::string StageText::text() const { return field_ ? field_->text() : std::string(); }

void StageText::setText(const std::string& value) {
    if (field_) field_->setText(value);
}

void StageText::setTextAlign(const std::string& value) {
    if (!field_ || value == textAlign_) return;
    textAlign_ = value;
    TextFormat f = field_->defaultTextFormat();
    f.align = value == "start" ? "left" : value == "end" ? "right" : value;
    field_->setDefaultTextFormat(f);
    applyFormat();
}

void StageText::setViewPort(const geom::Rectangle& value) {
    if (!field_) return;
    if (!(value.width >= 0) || !(value.height >= 0)) throw errors::RangeError("The Rectangle value is not valid.");
    viewPort_ = value;
    field_->setX(value.x);
    field_->setY(value.y);
    field_->setWidth(value.width);
    field_->setHeight(value.height);
    completeIfPossible();
}

bool StageText::visible() const { return field_ && field_->visible; }

void StageText::setVisible(bool value) {
    if (!field_ || field_->visible == value) return;
    field_->visible = value;
    // A hidden field takes no input.
    if (!value && stage_ && stage_->focus() == field_) stage_->setFocus(nullptr);
}

void StageText::assignFocus() {
    if (field_ && stage_ && field_->parent()) stage_->setFocus(field_);
}

void StageText::selectRange(int anchorIndex, int activeIndex) {
    if (field_) field_->setSelection(anchorIndex, activeIndex);
}

void StageText::drawViewPortToBitmapData(display::BitmapData* bitmap) {
    if (!field_) return;
    if (!bitmap) throw errors::Error("The bitmap is null.");
    if (bitmap->width() != int(viewPort_.width) || bitmap->height() != int(viewPort_.height))
        throw errors::ArgumentError("The bitmap's width or height is different from view port's width or height.");
    field_->drawInto(*bitmap, nullptr);
}

void StageText::dispose() {
    if (!field_) return;
    setStage(nullptr);
    field_->removeFromParent();
    field_.reset();
}

void StageText::completeIfPossible() {
    if (field_ && stage_ && field_->parent() && viewPort_.width > 0 && viewPort_.height > 0)
        dispatchEventWith(events::Event::COMPLETE);
}

}  // namespace platform::text
