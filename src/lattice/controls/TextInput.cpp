/*
 * Joins a text editor, a prompt, a background skin and an optional icon into one text field.
 * Setters store a value and raise an invalidation flag; draw later reads the flags, rebuilds or
 * refreshes the matching children, works out the size, lays the children out and last carries out
 * focus and selection requests that had to wait. Text typed in the editor comes back through its
 * change event into setText, and _ignoreTextChanges shuts that path while the control itself
 * writes to the editor. Focus may start from a call, a touch or the focus manager, and
 * _textEditorHasFocus records what the editor last reported.
 */
#include "lattice/controls/TextInput.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/core/IFocusManager.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/ITextEditor.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/text/StyledText.h"
#include "platform/ui/Mouse.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using lattice::events::LatticeEventType;
using platform::Value;
using platform::ui::Mouse;

// Shared by the whole class and null until it is assigned.
std::shared_ptr<skins::IStyleProvider> TextInput::styleProvider;

namespace {

// Marks a width or height that is not set or not yet measured; test it with std::isnan, since NaN
// never equals itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Scratch point shared by measuring and touch handling in all instances, so read its values before
// the next call that fills it.
platform::geom::Point HELPER_POINT;

// A null pointer becomes a null Value, so clearing a skin or icon can be stored in a selector like
// any other choice.
Value refOf(const std::shared_ptr<DisplayObject>& object) {
    return object ? Value(std::static_pointer_cast<platform::Object>(object)) : Value(nullptr);
}

// The reverse of refOf: a Value that holds no reference gives a null pointer.
std::shared_ptr<DisplayObject> objectOf(const Value& value) {
    return value.isRef() ? value.refAs<DisplayObject>() : nullptr;
}


}  // namespace

// The skin sizes start as NaN so that refreshBackgroundSkin knows it still has to measure them.
TextInput::TextInput() : _originalSkinWidth(kNaN), _originalSkinHeight(kNaN) {
    setIsQuickHitAreaEnabled(true);
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &TextInput::textInput_removedFromStageHandler));
    addEventListener(TouchEvent::TOUCH, listen(this, &TextInput::textInput_touchHandler));
}

// Proxies are handed out as shared pointers and can outlive the control. Dropping mAlive first
// makes the weak pointer in their callbacks expire, so a later property change does not reach a
// destroyed object.
TextInput::~TextInput() {
    mAlive.reset();
    if (_promptProperties) _promptProperties = nullptr;
    if (_textEditorProperties) _textEditorProperties = nullptr;
}

// The editor is held through its ITextEditor interface; this cross-cast reaches its display side
// and gives null while there is no editor.
engine::display::DisplayObject* TextInput::editorObject() const { return dynamic_cast<DisplayObject*>(mTextEditor.get()); }
engine::display::DisplayObject* TextInput::promptObject() const {
    return dynamic_cast<DisplayObject*>(mPromptTextRenderer.get());
}

// --- public properties --------------------------------------------------------------------------

void TextInput::setVisible(bool value) {
    // A hidden field must not keep the focus or gain it later, so both a waiting request and the
    // editor's present focus are dropped before the base class hides the control.
    if (!value) {
        _isWaitingToSetFocus = false;
        if (_textEditorHasFocus && mTextEditor) mTextEditor->clearFocus();
    }
    LatticeControl::setVisible(value);
}

void TextInput::setIsEnabled(bool value) {
    // The base call goes first because the state chosen below depends on _isEnabled.
    LatticeControl::setIsEnabled(value);
    if (!_isEnabled) setCurrentState(STATE_DISABLED);
    else setCurrentState(_hasFocus ? STATE_FOCUSED : STATE_ENABLED);
}

// With a focus manager the control's own flag counts; without one the editor's last report is the
// only source.
bool TextInput::hasFocus() const noexcept { return _focusManager ? _hasFocus : _textEditorHasFocus; }

// Accepts only names listed in _stateNames and throws ArgumentError for others. The present state
// returns early, so repeated calls cost no validation.
void TextInput::setCurrentState(std::string_view value) {
    if (value == _currentState) return;
    bool known = false;
    for (const auto& name : _stateNames) known = known || name == value;
    if (!known) throw platform::errors::ArgumentError("Invalid state: " + std::string(value) + ".");
    _currentState = std::string(value);
    invalidate(INVALIDATION_FLAG_STATE);
}

// Null counts as empty text. CHANGE goes out at once, before the editor is updated in draw, and
// both typing and program calls pass through here. The early return keeps an unchanged text from
// being announced again.
void TextInput::setText(const std::string* value) {
    const std::string text = value ? *value : std::string();
    if (text == _text) return;
    _text = text;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(Event::CHANGE);
}

void TextInput::setPrompt(const std::string* value) {
    // No prompt and an empty prompt are stored as different values: going from null to "" passes
    // this test and invalidates, though draw hides the renderer in both cases.
    if (value ? (_hasPrompt && *value == _prompt) : !_hasPrompt) return;
    _hasPrompt = value != nullptr;
    _prompt = value ? *value : std::string();
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setTypicalText(std::string_view value) {
    if (value == _typicalText) return;
    _typicalText = std::string(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextInput::setMaxChars(int value) {
    if (value == _maxChars) return;
    _maxChars = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setRestrict(std::string_view value) {
    if (value == _restrict) return;
    _restrict = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setDisplayAsPassword(bool value) {
    if (value == _displayAsPassword) return;
    _displayAsPassword = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setIsEditable(bool value) {
    if (value == _isEditable) return;
    _isEditable = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setTextEditorFactory(TextEditorFactory value) {
    // Two std::function values cannot be compared, so each call invalidates and the editor is
    // rebuilt at the next validation.
    _textEditorFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TEXT_EDITOR);
}

void TextInput::setPromptFactory(TextRendererFactory value) {
    _promptFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_PROMPT_FACTORY);
}

TextInput::ProxyPtr TextInput::makeProxy() {
    auto proxy = std::make_shared<core::PropertyProxy>();
    // The callback holds a weak pointer beside the raw this, and tests it before touching the
    // control.
    const std::weak_ptr<bool> alive = mAlive;
    proxy->addOnChangeCallback([this, alive](core::PropertyProxy* p, const std::string& name) {
        if (!alive.expired()) childProperties_onChange(p, name);
    });
    return proxy;
}

void TextInput::storeProxy(ProxyPtr& slot, const Value& value) {
    auto proxy = value.isRef() ? value.refAs<core::PropertyProxy>() : nullptr;
    // Assigning the proxy already in the slot must stop here, or it would gain a second callback.
    if (proxy && proxy == slot) return;
    // Anything that is not a proxy is turned into one, so the slot is filled afterwards in either
    // case.
    if (!proxy) proxy = core::PropertyProxy::fromObject(value);
    // The old proxy's callback goes with it: a proxy made here is only held by this slot, and one
    // handed in keeps a callback that checks the control is alive.
    slot = proxy;
    const std::weak_ptr<bool> alive = mAlive;
    proxy->addOnChangeCallback([this, alive](core::PropertyProxy* p, const std::string& name) {
        // A proxy that has been replaced may still be held and changed elsewhere; comparing it
        // with both slots keeps such changes from invalidating the control.
        if (!alive.expired() && (p == _promptProperties.get() || p == _textEditorProperties.get()))
            childProperties_onChange(p, name);
    });
    invalidate(INVALIDATION_FLAG_STYLES);
}

TextInput::ProxyPtr TextInput::promptProperties() {
    // Made on first read, so that a caller can set properties on it straight away; each change
    // then invalidates the styles.
    if (!_promptProperties) _promptProperties = makeProxy();
    return _promptProperties;
}

void TextInput::setPromptProperties(const Value& value) { storeProxy(_promptProperties, value); }

TextInput::ProxyPtr TextInput::textEditorProperties() {
    if (!_textEditorProperties) _textEditorProperties = makeProxy();
    return _textEditorProperties;
}

void TextInput::setTextEditorProperties(const Value& value) { storeProxy(_textEditorProperties, value); }

void TextInput::childProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

TextInput::DisplayObjectPtr TextInput::backgroundSkin() const { return objectOf(_skinSelector.defaultValue); }

void TextInput::setBackgroundSkin(DisplayObjectPtr value) {
    // Compares object identity, so assigning the same skin again does nothing, while a change made
    // inside that skin is not noticed here.
    if (objectOf(_skinSelector.defaultValue) == value) return;
    _skinSelector.defaultValue = refOf(value);
    invalidate(INVALIDATION_FLAG_SKIN);
}

TextInput::DisplayObjectPtr TextInput::skinFor(std::string_view state) const {
    return objectOf(_skinSelector.getValueForState(state));
}

void TextInput::setSkinFor(std::string_view state, DisplayObjectPtr value) {
    // The comparison uses whatever the selector returns for this state, and only a different
    // object is stored.
    if (skinFor(state) == value) return;
    _skinSelector.setValueForState(refOf(value), state);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void TextInput::setStateToSkinFunction(StateToDisplayObjectFunction value) {
    // When set, this function replaces the selector altogether in refreshBackgroundSkin; an empty
    // one brings the selector back.
    _stateToSkinFunction = std::move(value);
    invalidate(INVALIDATION_FLAG_SKIN);
}

TextInput::DisplayObjectPtr TextInput::defaultIcon() const { return objectOf(_iconSelector.defaultValue); }

void TextInput::setDefaultIcon(DisplayObjectPtr value) {
    if (objectOf(_iconSelector.defaultValue) == value) return;
    _iconSelector.defaultValue = refOf(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

TextInput::DisplayObjectPtr TextInput::iconFor(std::string_view state) const {
    return objectOf(_iconSelector.getValueForState(state));
}

void TextInput::setIconFor(std::string_view state, DisplayObjectPtr value) {
    if (iconFor(state) == value) return;
    _iconSelector.setValueForState(refOf(value), state);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setStateToIconFunction(StateToDisplayObjectFunction value) {
    // Takes precedence over the icon selector in refreshIcon for as long as it is set.
    _stateToIconFunction = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Generates setters that differ only in name and field. An equal value is ignored, but NaN is
// unequal to itself and so invalidates on every call.
#define TEXT_INPUT_NUMBER_SETTER(Name, field)      \
    void TextInput::Name(double value) {           \
        if (value == field) return;                \
        field = value;                             \
        invalidate(INVALIDATION_FLAG_STYLES);      \
    }
TEXT_INPUT_NUMBER_SETTER(setGap, _gap)
TEXT_INPUT_NUMBER_SETTER(setPaddingTop, _paddingTop)
TEXT_INPUT_NUMBER_SETTER(setPaddingRight, _paddingRight)
TEXT_INPUT_NUMBER_SETTER(setPaddingBottom, _paddingBottom)
TEXT_INPUT_NUMBER_SETTER(setPaddingLeft, _paddingLeft)
#undef TEXT_INPUT_NUMBER_SETTER

void TextInput::setPadding(double value) {
    // Goes through the four side setters, so only sides that really change invalidate.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void TextInput::setVerticalAlign(std::string_view value) {
    if (value == _verticalAlign) return;
    _verticalAlign = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// --- focus and selection ------------------------------------------------------------------------

void TextInput::showFocus() {
    // Selecting the whole text is meant for the control the focus manager points at; without a
    // manager, or with the focus elsewhere, nothing happens.
    if (!_focusManager || _focusManager->focus() != this) return;
    selectRange(0, platform::text::StyledText::unitsOf(_text));
    LatticeControl::showFocus();
}

void TextInput::setFocus() {
    if (_textEditorHasFocus || !visible()) return;
    // An existing editor takes the focus at once, with null because there is no touch position to
    // place the caret by.
    if (mTextEditor) {
        _isWaitingToSetFocus = false;
        mTextEditor->setFocus(nullptr);
        return;
    }
    // Before the first validation there is no editor, so the wish is kept and doPendingActions
    // fulfils it at the end of draw.
    _isWaitingToSetFocus = true;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

void TextInput::clearFocus() {
    // Cancels a request that is still waiting too; otherwise the next draw would give the focus
    // back.
    _isWaitingToSetFocus = false;
    if (mTextEditor && _textEditorHasFocus) mTextEditor->clearFocus();
}

void TextInput::selectRange(int startIndex, int endIndex) {
    // A negative end means a caret without a range: selectRange(3, -1) becomes 3 to 3. As this
    // comes before the checks, a lone start beyond the text is caught by the end check: with five
    // units of text, selectRange(6, -1) throws RangeError.
    if (endIndex < 0) endIndex = startIndex;
    if (startIndex < 0)
        throw platform::errors::RangeError("Expected start index >= 0. Received " + std::to_string(startIndex) + ".");
    const int length = platform::text::StyledText::unitsOf(_text);
    if (endIndex > length)
        throw platform::errors::RangeError("Expected end index <= " + std::to_string(length) + ". Received " +
                                           std::to_string(endIndex) + ".");
    // While the control is invalid the editor may still hold an older text, so the range has to
    // wait. During validation it goes straight through, because doPendingActions calls this method
    // from inside draw and the range would otherwise only be stored again.
    if (mTextEditor && (_isValidating || !isInvalid())) {
        _pendingSelectionStartIndex = -1;
        _pendingSelectionEndIndex = -1;
        mTextEditor->selectRange(startIndex, endIndex);
        return;
    }
    // A start of 0 or more is what marks a pending selection; a later request overwrites an
    // earlier one.
    _pendingSelectionStartIndex = startIndex;
    _pendingSelectionEndIndex = endIndex;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

void TextInput::focusInHandler(Event* event) {
    if (!_focusManager) return;
    LatticeControl::focusInHandler(event);
    setFocus();
}

void TextInput::focusOutHandler(Event* event) {
    if (!_focusManager) return;
    LatticeControl::focusOutHandler(event);
    // The editor must give up its focus along with the control. Its focus-out event then reaches
    // textEditor_focusOutHandler, which leaves the manager alone if the focus has already moved
    // on.
    if (mTextEditor) mTextEditor->clearFocus();
}

// --- validation ---------------------------------------------------------------------------------

void TextInput::draw() {
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool skinInvalid = isInvalid(INVALIDATION_FLAG_SKIN);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool textEditorInvalid = isInvalid(INVALIDATION_FLAG_TEXT_EDITOR);
    const bool promptFactoryInvalid = isInvalid(INVALIDATION_FLAG_PROMPT_FACTORY);
    const bool focusInvalid = isInvalid(INVALIDATION_FLAG_FOCUS);

    // Both children are made before anything else, since the steps below use them without a null
    // check and refreshIcon looks up the editor's index.
    if (textEditorInvalid) createTextEditor();
    if (promptFactoryInvalid) createPrompt();
    if (textEditorInvalid || stylesInvalid) refreshTextEditorProperties();
    if (promptFactoryInvalid || stylesInvalid) refreshPromptProperties();
    if (textEditorInvalid || dataInvalid) {
        // The earlier flag value is restored rather than set to false, so a nested use does not
        // reopen the change path too soon.
        const bool old = _ignoreTextChanges;
        _ignoreTextChanges = true;
        mTextEditor->setText(_text);
        _ignoreTextChanges = old;
    }
    if (promptFactoryInvalid || dataInvalid || stylesInvalid) {
        // The prompt shows only while the field is empty, which is why a data change alone also
        // has to come here.
        if (auto* p = promptObject()) p->setVisible(_hasPrompt && !_prompt.empty() && _text.empty());
    }
    if (promptFactoryInvalid || stateInvalid) {
        if (auto* p = dynamic_cast<core::ILatticeControl*>(mPromptTextRenderer.get())) p->setIsEnabled(_isEnabled);
    }
    if (textEditorInvalid || stateInvalid) {
        if (auto* e = dynamic_cast<core::ILatticeControl*>(mTextEditor.get())) e->setIsEnabled(_isEnabled);
        // A disabled field ignores hover, so the text cursor it may have set is given back here.
        if (!_isEnabled) restoreCursor();
    }
    if (stateInvalid || skinInvalid) refreshBackgroundSkin();
    if (stateInvalid || stylesInvalid) refreshIcon();

    // The call stands on the left of || so that it always runs; the other way round, a size flag
    // already set would skip the measuring.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    // Runs on each draw and needs the actual size settled by the line above.
    layoutChildren();
    if (sizeInvalid || focusInvalid) refreshFocusIndicator();
    // Comes last, when the editor has its text, properties, size and position, so focus and
    // selection act on finished content.
    doPendingActions();
}

void TextInput::createTextEditor() {
    if (mTextEditor) {
        auto* old = editorObject();
        // Listeners come off before the old editor is removed and disposed, so events it sends
        // while going away do not change this control's state.
        old->removeEventListener(Event::CHANGE, listen(this, &TextInput::textEditor_changeHandler));
        old->removeEventListener(LatticeEventType::ENTER, listen(this, &TextInput::textEditor_enterHandler));
        old->removeEventListener(LatticeEventType::FOCUS_IN, listen(this, &TextInput::textEditor_focusInHandler));
        old->removeEventListener(LatticeEventType::FOCUS_OUT, listen(this, &TextInput::textEditor_focusOutHandler));
        removeChild(std::dynamic_pointer_cast<DisplayObject>(mTextEditor), true);
        mTextEditor.reset();
    }
    const TextEditorFactory& factory = _textEditorFactory ? _textEditorFactory : defaultTextEditorFactory;
    mTextEditor = factory();
    // The factory must return an object that is both an ITextEditor and a DisplayObject, because
    // the result of this cast is used as it is.
    auto* editor = editorObject();
    editor->addEventListener(Event::CHANGE, listen(this, &TextInput::textEditor_changeHandler));
    editor->addEventListener(LatticeEventType::ENTER, listen(this, &TextInput::textEditor_enterHandler));
    editor->addEventListener(LatticeEventType::FOCUS_IN, listen(this, &TextInput::textEditor_focusInHandler));
    editor->addEventListener(LatticeEventType::FOCUS_OUT, listen(this, &TextInput::textEditor_focusOutHandler));
    addChild(std::dynamic_pointer_cast<DisplayObject>(mTextEditor));
}

void TextInput::createPrompt() {
    if (mPromptTextRenderer) {
        removeChild(std::dynamic_pointer_cast<DisplayObject>(mPromptTextRenderer), true);
        mPromptTextRenderer.reset();
    }
    // An empty _promptFactory falls back to the default one. The new renderer starts blank, and
    // draw follows with refreshPromptProperties for that reason.
    const TextRendererFactory& factory = _promptFactory ? _promptFactory : defaultTextRendererFactory;
    mPromptTextRenderer = factory();
    addChild(std::dynamic_pointer_cast<DisplayObject>(mPromptTextRenderer));
}

void TextInput::refreshTextEditorProperties() {
    mTextEditor->setDisplayAsPassword(_displayAsPassword);
    mTextEditor->setMaxChars(_maxChars);
    mTextEditor->setRestrict(_restrict);
    mTextEditor->setIsEditable(_isEditable);
    // Applied last, so a property set by name wins over the same setting made through the control.
    if (_textEditorProperties) core::setPropertiesByName(*editorObject(), *_textEditorProperties);
}

void TextInput::refreshPromptProperties() {
    mPromptTextRenderer->setText(_prompt);
    if (_promptProperties) core::setPropertiesByName(*promptObject(), *_promptProperties);
}

void TextInput::refreshBackgroundSkin() {
    // Kept for comparison: the old skin is passed to the function or selector, which may return
    // the same object, and then the child list stays untouched.
    const DisplayObjectPtr old = currentBackground_;
    if (_stateToSkinFunction) currentBackground_ = _stateToSkinFunction(*this, _currentState, old);
    else currentBackground_ = objectOf(_skinSelector.updateValue(this, _currentState, refOf(currentBackground_)));
    if (currentBackground_ != old) {
        // Removed without disposal, because the skin of one state is needed again when that state
        // returns.
        if (old) removeChild(old, false);
        // Index 0 puts the skin behind the icon, the prompt and the editor.
        if (currentBackground_) addChildAt(currentBackground_, 0);
    }
    // Measured once, before layoutChildren stretches the skin to the control's size; a later
    // reading would return the stretched size and distort automatic sizing. Skins for other states
    // therefore do not alter the measured minimum.
    if (currentBackground_ && (std::isnan(_originalSkinWidth) || std::isnan(_originalSkinHeight))) {
        if (auto* v = dynamic_cast<core::IValidating*>(currentBackground_.get())) v->validate();
        _originalSkinWidth = currentBackground_->width();
        _originalSkinHeight = currentBackground_->height();
    }
}

void TextInput::refreshIcon() {
    const DisplayObjectPtr old = currentIcon_;
    if (_stateToIconFunction) currentIcon_ = _stateToIconFunction(*this, _currentState, old);
    else currentIcon_ = objectOf(_iconSelector.updateValue(this, _currentState, refOf(currentIcon_)));
    // Done on every refresh, not only for a new icon, since the enabled state can change while the
    // icon stays the same.
    if (auto* c = dynamic_cast<core::ILatticeControl*>(currentIcon_.get())) c->setIsEnabled(_isEnabled);
    if (currentIcon_ != old) {
        if (old) removeChild(old, false);
        // Places the icon directly beneath the editor. The index is looked up after the old icon
        // has gone, because that removal shifts the children above it.
        if (currentIcon_) addChildAt(currentIcon_, getChildIndex(editorObject()));
    }
}

bool TextInput::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    // With both sizes set by the caller there is nothing to measure, and false tells draw that the
    // size did not change here.
    if (!needsWidth && !needsHeight) return false;
    auto* editor = editorObject();
    double contentWidth = 0, contentHeight = 0;
    double oldEditorWidth = 0, oldEditorHeight = 0;
    const bool typical = !_typicalText.empty();
    if (typical) {
        oldEditorWidth = editor->width();
        oldEditorHeight = editor->height();
        // The typical text passes through the real editor; without this flag its change events
        // would overwrite _text with the sample.
        const bool old = _ignoreTextChanges;
        _ignoreTextChanges = true;
        // Clearing the size lets the editor report what the text needs rather than the size of the
        // last layout.
        mTextEditor->setSize(kNaN, kNaN);
        mTextEditor->setText(_typicalText);
        mTextEditor->measureText(&HELPER_POINT);
        // The real text goes back before the flag is restored, so neither swap is seen as typing.
        mTextEditor->setText(_text);
        _ignoreTextChanges = old;
        contentWidth = HELPER_POINT.x;
        contentHeight = HELPER_POINT.y;
    }
    if (_hasPrompt && !_prompt.empty()) {
        mPromptTextRenderer->setSize(kNaN, kNaN);
        mPromptTextRenderer->measureText(&HELPER_POINT);
        // The field must hold whichever is larger, the typical text or the prompt.
        contentWidth = std::max(contentWidth, HELPER_POINT.x);
        contentHeight = std::max(contentHeight, HELPER_POINT.y);
    }
    // The runtime's maximum: NaN when either side is.
    auto larger = [](double a, double b) { return std::isnan(a) || std::isnan(b) ? kNaN : std::max(a, b); };
    double newWidth = _explicitWidth;
    // The content plus padding can only enlarge the skin's own size. With a skin 100 wide, content
    // of 120 and side paddings of 10 the width is 140; with content of 60 it would need 80 and
    // stays at 100.
    if (needsWidth) newWidth = larger(_originalSkinWidth, contentWidth + _paddingLeft + _paddingRight);
    double newHeight = _explicitHeight;
    if (needsHeight) newHeight = larger(_originalSkinHeight, contentHeight + _paddingTop + _paddingBottom);
    // Measuring cleared the editor's size. It is put back for justify; for the other alignments
    // the height stays free, and layoutChildren reads the editor's own height to place it.
    if (typical && _verticalAlign == VERTICAL_ALIGN_JUSTIFY) {
        editor->setWidth(oldEditorWidth);
        editor->setHeight(oldEditorHeight);
    }
    return setSizeInternal(newWidth, newHeight, false);
}

void TextInput::layoutChildren() {
    if (currentBackground_) {
        currentBackground_->setVisible(true);
        currentBackground_->setTouchable(true);
        currentBackground_->setWidth(_actualWidth);
        currentBackground_->setHeight(_actualHeight);
    }
    // The icon's width is read just below, so it has to be up to date first.
    if (auto* v = dynamic_cast<core::IValidating*>(currentIcon_.get())) v->validate();
    auto* editor = editorObject();
    auto* prompt = promptObject();
    if (currentIcon_) {
        currentIcon_->setX(_paddingLeft);
        // With a left padding of 10, an icon 20 wide and a gap of 5 the editor starts at 35. In a
        // control 200 wide with a right padding of 10 it then gets 200 - 10 - 35 = 155.
        editor->setX(currentIcon_->x() + currentIcon_->width() + _gap);
        prompt->setX(currentIcon_->x() + currentIcon_->width() + _gap);
    } else {
        editor->setX(_paddingLeft);
        prompt->setX(_paddingLeft);
    }
    editor->setWidth(_actualWidth - _paddingRight - editor->x());
    prompt->setWidth(_actualWidth - _paddingRight - prompt->x());
    // Validated after the width is set and before the heights are read, since the height of a text
    // can depend on its width.
    if (auto* v = dynamic_cast<core::IValidating*>(mTextEditor.get())) v->validate();
    if (auto* v = dynamic_cast<core::IValidating*>(mPromptTextRenderer.get())) v->validate();

    if (_verticalAlign == VERTICAL_ALIGN_JUSTIFY) {
        const double h = _actualHeight - _paddingTop - _paddingBottom;
        editor->setY(_paddingTop);
        editor->setHeight(h);
        // The prompt gets the same box as the editor, so that its text lies where typed text will
        // appear.
        prompt->setY(_paddingTop);
        prompt->setHeight(h);
        if (currentIcon_) currentIcon_->setY(_paddingTop);
    } else if (_verticalAlign == VERTICAL_ALIGN_TOP) {
        editor->setY(_paddingTop);
        prompt->setY(_paddingTop);
        if (currentIcon_) currentIcon_->setY(_paddingTop);
    } else if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) {
        editor->setY(_actualHeight - _paddingBottom - editor->height());
        prompt->setY(_actualHeight - _paddingBottom - prompt->height());
        if (currentIcon_) currentIcon_->setY(_actualHeight - _paddingBottom - currentIcon_->height());
    } else {
        // Reached for any alignment other than the three above. With a height of 60 and paddings
        // of 10 above and 20 below, room is 30, so an editor 20 high sits at 10 + 5 = 15.
        const double room = _actualHeight - _paddingTop - _paddingBottom;
        editor->setY(_paddingTop + (room - editor->height()) / 2);
        prompt->setY(_paddingTop + (room - prompt->height()) / 2);
        if (currentIcon_) currentIcon_->setY(_paddingTop + (room - currentIcon_->height()) / 2);
    }
}

void TextInput::doPendingActions() {
    if (_isWaitingToSetFocus) {
        // Cleared before the call, because focusing the editor can send events that lead back into
        // this control.
        _isWaitingToSetFocus = false;
        if (!_textEditorHasFocus) mTextEditor->setFocus(nullptr);
    }
    if (_pendingSelectionStartIndex >= 0) {
        int start = _pendingSelectionStartIndex;
        int end = _pendingSelectionEndIndex;
        // Emptied before the call below, so one request is carried out once.
        _pendingSelectionStartIndex = -1;
        _pendingSelectionEndIndex = -1;
        // The end is lowered to the text as it is now; the start goes to the editor as it was
        // asked for (the editor keeps a selection within its text).
        const int length = platform::text::StyledText::unitsOf(_text);
        // The text may have become shorter since the request: a range of 0 to 10 on a text that
        // now has 4 units becomes 0 to 4, where selectRange would otherwise throw.
        if (end >= 0 && end > length) end = length;
        selectRange(start, end);
    }
}

// --- touches, cursor and the editor's events ------------------------------------------------------

void TextInput::restoreCursor() {
    // Does nothing unless a cursor was saved, so callers need not know whether the pointer was
    // ever over the field.
    if (!_hasOldMouseCursor || !Mouse::supportsNativeCursor()) return;
    Mouse::setCursor(_oldMouseCursor);
    _hasOldMouseCursor = false;
    _oldMouseCursor.clear();
}

void TextInput::textInput_touchHandler(TouchEvent* event) {
    // Forgetting the touch here keeps one that began before the field was disabled or made
    // read-only from focusing it when it ends.
    if (!_isEnabled || !_isEditable) {
        _touchPointID = -1;
        return;
    }
    // Once a touch is being followed, only the end of that same touch matters; other touches and
    // phases are ignored until then.
    if (_touchPointID >= 0) {
        auto touch = event->getTouch(this, TouchPhase::ENDED, _touchPointID);
        if (!touch) return;
        _touchPointID = -1;
        // The editor decides whether it takes the focus when the touch begins or when it ends;
        // this branch and the one below serve one case each.
        if (mTextEditor && mTextEditor->setTouchFocusOnEndedPhase()) setFocusOnTextEditorWithTouch(*touch);
        return;
    }
    if (auto touch = event->getTouch(this, TouchPhase::BEGAN)) {
        _touchPointID = touch->id();
        if (mTextEditor && !mTextEditor->setTouchFocusOnEndedPhase()) setFocusOnTextEditorWithTouch(*touch);
        return;
    }
    if (event->getTouch(this, TouchPhase::HOVER)) {
        // The cursor is saved on the first hover only; saving again on the next one would store
        // "ibeam" as the cursor to go back to.
        if (Mouse::supportsNativeCursor() && !_hasOldMouseCursor) {
            _oldMouseCursor = Mouse::cursor();
            _hasOldMouseCursor = true;
            Mouse::setCursor("ibeam");
        }
        return;
    }
    // No ended, begun or hovering touch was found on the control, so the pointer is taken to have
    // left it.
    restoreCursor();
}

void TextInput::setFocusOnTextEditorWithTouch(engine::events::Touch& touch) {
    if (!isFocusEnabled()) return;
    auto* s = stage();
    if (!s) return;
    touch.getLocation(s, &HELPER_POINT);
    // A touch can end outside the field where it began, so the object now under it is looked up
    // and its parents are followed to see whether this control is among them.
    DisplayObject* hit = s->hitTest(HELPER_POINT, true);
    bool inside = false;
    for (DisplayObject* o = hit; o; o = o->parent())
        if (o == this) inside = true;
    if (!_textEditorHasFocus && inside) {
        globalToLocal(HELPER_POINT, &HELPER_POINT);
        HELPER_POINT.x -= _paddingLeft;
        HELPER_POINT.y -= _paddingTop;
        // The editor is about to take the focus with a position; a request still waiting would
        // focus it again without one.
        _isWaitingToSetFocus = false;
        mTextEditor->setFocus(&HELPER_POINT);
    }
}

void TextInput::textInput_removedFromStageHandler(Event*) {
    // Reset directly, without relying on a focus-out event from the editor. A touch in progress is
    // dropped as well, as its end may not arrive once the control is off the stage.
    _textEditorHasFocus = false;
    _isWaitingToSetFocus = false;
    _touchPointID = -1;
    restoreCursor();
}

void TextInput::textEditor_changeHandler(Event*) {
    // Changes written by draw or by measuring are not input and must not travel back into _text.
    if (_ignoreTextChanges) return;
    setText(mTextEditor->text());
}

void TextInput::textEditor_enterHandler(Event*) { dispatchEventWith(LatticeEventType::ENTER); }

void TextInput::textEditor_focusInHandler(Event*) {
    // The editor has the focus already, so the end of the touch being followed has nothing left to
    // do.
    _touchPointID = -1;
    if (!visible()) {
        mTextEditor->clearFocus();
        return;
    }
    // Set before the manager is told: if the manager's focus event comes back through
    // focusInHandler, setFocus sees this flag and returns instead of focusing the editor again.
    _textEditorHasFocus = true;
    setCurrentState(STATE_FOCUSED);
    // With a manager that may focus this control, the manager takes over the announcement;
    // otherwise the control sends FOCUS_IN itself.
    if (_focusManager && _isFocusEnabled) _focusManager->setFocus(this);
    else dispatchEventWith(LatticeEventType::FOCUS_IN);
}

void TextInput::textEditor_focusOutHandler(Event*) {
    _textEditorHasFocus = false;
    setCurrentState(_isEnabled ? STATE_ENABLED : STATE_DISABLED);
    if (_focusManager) {
        // Only clears the manager's focus if it still points here; when another control has just
        // taken it, a null would take it away again.
        if (_focusManager->focus() == this) _focusManager->setFocus(nullptr);
        return;
    }
    dispatchEventWith(LatticeEventType::FOCUS_OUT);
}

}  // namespace lattice::controls
