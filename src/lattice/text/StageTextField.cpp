/*
 * Wraps a native text field and a text format that are created together and released together by
 * dispose, which is why most members test only the field before using either. Font, colour and
 * alignment setters change the kept format and then push it to the field, while the other field
 * settings go straight through. Events of the field are sent on from this object, and "complete"
 * follows from the stage and the view port together.
 */
#include "lattice/text/StageTextField.h"

#include "platform/Host.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/RangeError.h"
#include "platform/text/TextField.h"

namespace lattice::text {

using platform::text::TextFormat;

StageTextField::StageTextField(const platform::Value& initOptions) { initialize(initOptions); }

StageTextField::~StageTextField() {
    // Dropped first, so that an event raised while the field is being removed is not forwarded to
    // an object already in destruction.
    _alive.reset();
    // The display list shares ownership of the field and would otherwise keep it on show after
    // this object is gone.
    if (_textField) _textField->removeFromParent();
}

void StageTextField::initialize(const platform::Value& initOptions) {
    _textField = std::make_shared<platform::text::TextField>();
    _textField->setType("input");
    // Null, a value that is not an object, or an object without the member gives a single-line
    // field.
    const bool multiline = initOptions.isObject() && initOptions.has("multiline") && initOptions["multiline"].toBoolean();
    _textField->setMultiline(multiline);
    _textField->setWordWrap(multiline);
    // The listeners hold a raw this, and the field can outlive it through textField(). The token
    // is captured weakly because a strong copy in the listener would keep it from ever expiring.
    const std::weak_ptr<bool> alive = _alive;
    for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp"})
        _textField->addEventListener(type, [this, alive](platform::events::Event& e) {
            if (!alive.expired()) textField_eventHandler(e);
        });
    _textFormat = std::make_unique<TextFormat>("", 11, 0, false, false, false);
    _textField->setDefaultTextFormat(*_textFormat);
}

// Sends a copy, since the original is still being delivered by the field. A listener here that
// prevents the default acts only on the copy, so the result is carried back for the field to
// honour.
void StageTextField::textField_eventHandler(platform::events::Event& event) {
    platform::events::Event again = event;
    dispatchEvent(again);
    if (again.isDefaultPrevented()) event.preventDefault();
}

// Both calls are needed: the default format covers text entered later, the range -1 to -1 covers
// all the text already there.
void StageTextField::applyFormat() {
    _textField->setDefaultTextFormat(*_textFormat);
    _textField->setTextFormat(*_textFormat, -1, -1);
}

std::uint32_t StageTextField::color() const { return _textFormat ? _textFormat->color : 0; }

void StageTextField::setColor(std::uint32_t value) {
    // The field test also protects the format, which is null exactly when the field is. An
    // unchanged colour skips the reformatting.
    if (!_textField || value == _textFormat->color) return;
    _textFormat->color = value;
    applyFormat();
}

bool StageTextField::displayAsPassword() const { return _textField && _textField->displayAsPassword(); }

void StageTextField::setDisplayAsPassword(bool value) {
    if (_textField) _textField->setDisplayAsPassword(value);
}

// Read from the field's type, with no flag of its own to keep in step.
bool StageTextField::editable() const { return _textField && _textField->type() == "input"; }

void StageTextField::setEditable(bool value) {
    if (_textField) _textField->setType(value ? "input" : "dynamic");
}

std::string StageTextField::fontFamily() const { return _textFormat ? _textFormat->font : std::string(); }

void StageTextField::setFontFamily(const std::string& value) {
    if (!_textField || value == _textFormat->font) return;
    _textFormat->font = value;
    applyFormat();
}

std::string StageTextField::fontPosture() const { return _textFormat && _textFormat->italic ? "italic" : "normal"; }

// Only "italic" turns the flag on; any other string turns it off, so "oblique" reads back as
// "normal".
void StageTextField::setFontPosture(const std::string& value) {
    if (!_textField || value == fontPosture()) return;
    _textFormat->italic = value == "italic";
    applyFormat();
}

int StageTextField::fontSize() const { return _textFormat ? int(_textFormat->size) : 0; }

void StageTextField::setFontSize(int value) {
    if (!_textField || double(value) == _textFormat->size) return;
    _textFormat->size = value;
    applyFormat();
}

std::string StageTextField::fontWeight() const { return _textFormat && _textFormat->bold ? "bold" : "normal"; }

// Kept as a flag too: only "bold" sets it, and "600" reads back as "normal".
void StageTextField::setFontWeight(const std::string& value) {
    if (!_textField || value == fontWeight()) return;
    _textFormat->bold = value == "bold";
    applyFormat();
}

int StageTextField::maxChars() const { return _textField ? _textField->maxChars() : 0; }

void StageTextField::setMaxChars(int value) {
    if (_textField) _textField->setMaxChars(value);
}

bool StageTextField::multiline() const { return _textField && _textField->multiline(); }

std::string StageTextField::restrict() const { return _textField ? _textField->restrict() : std::string(); }

void StageTextField::setRestrict(const std::string& value) {
    if (_textField) _textField->setRestrict(value);
}

int StageTextField::selectionActiveIndex() const { return _textField ? _textField->selectionBeginIndex() : 0; }

int StageTextField::selectionAnchorIndex() const { return _textField ? _textField->selectionEndIndex() : 0; }

platform::Host* StageTextField::stage() const { return _textField ? _textField->stage() : nullptr; }

void StageTextField::setStage(platform::Host* value) {
    // Setting the present stage again does nothing, so it dispatches no second "complete".
    if (!_textField || value == _textField->stage()) return;
    // Leaves the old stage before joining the new one; with a null value this is the whole job.
    if (_textField->stage()) _textField->removeFromParent();
    if (value) {
        value->stageRoot().addChild(_textField);
        dispatchCompleteIfPossible();
    }
}

std::string StageTextField::text() const { return _textField ? _textField->text() : std::string(); }

void StageTextField::setText(const std::string& value) {
    if (_textField) _textField->setText(value);
}

void StageTextField::setTextAlign(const std::string& value) {
    if (!_textField || value == _textAlign) return;
    _textAlign = value;
    // The field knows only sides, so "start" becomes "left" and "end" becomes "right", while other
    // names pass unchanged. _textAlign keeps the name as given, so the getter answers "start" and
    // not "left".
    _textFormat->align = value == "start" ? "left" : value == "end" ? "right" : value;
    applyFormat();
}

void StageTextField::setViewPort(const platform::geom::Rectangle& value) {
    if (!_textField) return;
    // The negated tests refuse NaN as well as negative sizes. They come before any assignment, so
    // a refused rectangle leaves the old view port in force. A size of 0 is accepted but brings no
    // "complete".
    if (!(value.width >= 0) || !(value.height >= 0))
        throw platform::errors::RangeError("The Rectangle value is not valid.");
    _viewPort = value;
    _textField->setX(value.x);
    _textField->setY(value.y);
    _textField->setWidth(value.width);
    _textField->setHeight(value.height);
    dispatchCompleteIfPossible();
}

bool StageTextField::visible() const { return _textField && _textField->visible; }

void StageTextField::setVisible(bool value) {
    if (_textField) _textField->visible = value;
}

void StageTextField::assignFocus() {
    // A field that is on no display list cannot take the focus, so the request is dropped and not
    // remembered.
    if (!_textField || !_textField->parent()) return;
    if (platform::Host* host = _textField->stage()) host->setFocus(_textField);
}

void StageTextField::selectRange(int anchorIndex, int activeIndex) {
    if (_textField) _textField->setSelection(anchorIndex, activeIndex);
}

void StageTextField::drawViewPortToBitmapData(platform::display::BitmapData* bitmap) {
    if (!_textField) return;
    if (!bitmap) throw platform::errors::Error("The bitmap is null.");
    // Compared exactly, without rounding, against the view port last set here.
    if (double(bitmap->width()) != _viewPort.width || double(bitmap->height()) != _viewPort.height)
        throw platform::errors::ArgumentError(
            "The bitmap's width or height is different from view port's width or height.");
    _textField->drawInto(*bitmap, nullptr);
}

void StageTextField::dispose() {
    if (!_textField) return;
    setStage(nullptr);
    // setStage returns early for a field that is on no stage, so this also detaches one whose
    // parent is off stage.
    _textField->removeFromParent();
    // From here on the null field makes the other members, and a second dispose, return at once.
    _textField.reset();
    _textFormat.reset();
}

// Called after a stage is set and after a view port is set, so the two may come in either order;
// the call that completes the pair dispatches. Each later valid view port dispatches again while
// on stage.
void StageTextField::dispatchCompleteIfPossible() {
    if (_textField && _textField->stage() && _viewPort.width > 0 && _viewPort.height > 0) dispatchEventWith("complete");
}

}  // namespace lattice::text
