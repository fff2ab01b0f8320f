/*
 * Lets the user edit text in a native field laid over the control and keeps the two in step.
 * Setters store their value and invalidate; draw() then passes it on, places the field and carries
 * out waiting focus and selection requests. In the other direction, onStageTextEvent() takes typed
 * text and focus changes and dispatches them as the control's events. The field is made in
 * initialize(), or in draw() when there is none, and follows the control on and off the stage.
 */
#include "lattice/controls/text/StageTextTextEditor.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/text/StageTextField.h"
#include "platform/ClassRegistry.h"
#include "platform/Host.h"
#include "platform/Value.h"
#include "platform/events/Event.h"
#include "platform/text/IStageText.h"
#include "platform/text/StageText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace lattice::controls::text {

using engine::events::Event;
using engine::events::listen;
using lattice::events::LatticeEventType;

namespace {

// The engine that shows stage (the current one when none matches).
engine::core::Engine* engineOf(engine::display::Stage* stage) {
    for (engine::core::Engine* e : engine::core::Engine::all())
        if (e->stage().get() == stage) return e;
    // Callers test the result for null, since there may be no current engine either.
    return engine::core::Engine::current();
}

}  // namespace

StageTextTextEditor::StageTextTextEditor() {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &StageTextTextEditor::addedHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &StageTextTextEditor::removedHandler));
}

StageTextTextEditor::~StageTextTextEditor() {
    // stageText() hands out shared pointers, so dropping mStageText alone might leave the field
    // alive; dispose() ends it outright.
    if (mStageText) mStageText->dispose();
}

void StageTextTextEditor::dispose() {
    if (mStageText) {
        mStageText->dispose();
        mStageText.reset();
    }
    LatticeControl::dispose();
}

void StageTextTextEditor::setText(std::string_view value) {
    if (value == mText) return;
    mText = std::string(value);
    invalidate(INVALIDATION_FLAG_DATA);
    // Sent at once, before draw() has put the text into the field. The comparison at the top ends
    // the recursion when a listener sets the same text again.
    dispatchEventWith(Event::CHANGE);
}

void StageTextTextEditor::setDisplayAsPassword(bool value) {
    if (value == mDisplayAsPassword) return;
    mDisplayAsPassword = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setMaxChars(int value) {
    if (value == mMaxChars) return;
    mMaxChars = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setRestrict(std::string_view value) {
    if (value == mRestrict) return;
    mRestrict = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setIsEditable(bool value) {
    if (value == mIsEditable) return;
    mIsEditable = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setMultiline(bool value) {
    if (value == mMultiline) return;
    // Read when the field is created and when measuring; draw() hands no new value to a field that
    // exists already.
    mMultiline = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setFontFamily(std::string_view value) {
    if (value == mFontFamily) return;
    mFontFamily = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setFontSize(double value) {
    if (value == mFontSize) return;
    mFontSize = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setColor(std::uint32_t value) {
    if (value == mColor) return;
    mColor = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void StageTextTextEditor::setFocus(const platform::geom::Point*) {
    // Focus needs a field on a native stage. Without one the request is kept, and invalidating
    // lets draw() retry it in doPendingActions(). The position is not used.
    if (mStageText && mStageText->stage()) {
        mPendingFocus = false;
        mStageText->assignFocus();
        return;
    }
    mPendingFocus = true;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

void StageTextTextEditor::clearFocus() {
    // Dropped first, so that an earlier request can't take the focus later. The host's focus is
    // cleared only when this field holds it, so another object keeps its own.
    mPendingFocus = false;
    if (!mStageTextHasFocus || !mStageText) return;
    if (platform::Host* host = mStageText->stage()) host->setFocus(nullptr);
}

void StageTextTextEditor::selectRange(int beginIndex, int endIndex) {
    // While anything is invalid the field may still hold the old text, and the indices may be
    // meant for the new one, so the range waits for draw().
    if (mStageText && !isInvalid()) {
        mPendingSelectionBegin = mPendingSelectionEnd = -1;
        mStageText->selectRange(beginIndex, endIndex);
        return;
    }
    mPendingSelectionBegin = beginIndex;
    mPendingSelectionEnd = endIndex;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

platform::geom::Point StageTextTextEditor::measureText(platform::geom::Point* result) {
    platform::geom::Point size(_explicitWidth, _explicitHeight);
    if (std::isnan(size.x) || std::isnan(size.y)) {
        // Measured with a separate text field, so the size can be asked for before the native
        // field exists.
        platform::text::TextField field;
        platform::text::TextFormat format(mFontFamily, mFontSize, mColor);
        field.setDefaultTextFormat(format);
        field.setMultiline(mMultiline);
        field.setAutoSize("left");
        field.setText(mText);
        const double lineHeight = [&] {
            const auto m = field.getLineMetrics(0);
            return m.ascent + m.descent;
        }();
        // The gutter of 2 on each side; an empty text still has the height of a line.
        if (std::isnan(size.x)) size.x = std::clamp(field.textWidth() + 4, _minWidth, std::max(_minWidth, _maxWidth));
        if (std::isnan(size.y))
            size.y = std::clamp(std::max(field.textHeight(), lineHeight) + 4, _minHeight, std::max(_minHeight, _maxHeight));
    }
    if (result) *result = size;
    return size;
}

void StageTextTextEditor::initialize() { createStageText(); }

void StageTextTextEditor::createStageText() {
    if (mStageText) return;
    platform::Value options = platform::Value::newObject();
    options.set("multiline", mMultiline);
    std::shared_ptr<platform::Object> made;
    // A missing class, a null object and an object that isn't an IStageText all leave mStageText
    // null, which selects the StageTextField below.
    if (const auto factory = platform::ClassRegistry::find(platform::text::StageText::CLASS_NAME)) made = factory(options);
    mStageText = std::dynamic_pointer_cast<platform::text::IStageText>(made);
    if (!mStageText) mStageText = std::make_shared<lattice::text::StageTextField>(options);
    // The listeners hold a plain `this`, so the field must send no events once the editor is gone.
    for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp", "complete", "softKeyboardActivate",
                             "softKeyboardDeactivate"})
        mStageText->addEventListener(type, [this](platform::events::Event& e) { onStageTextEvent(e); });
}

void StageTextTextEditor::onStageTextEvent(platform::events::Event& e) {
    const std::string& type = e.type;
    if (type == "change") {
        // Set while draw() writes mText to the field, so that the write isn't taken for typing.
        if (mIgnoreStageTextChanges) return;
        const std::string typed = mStageText->text();
        if (typed == mText) return;
        // Stored before the event goes out, so listeners read the new text. Nothing is
        // invalidated, as the text came from the field itself.
        mText = typed;
        dispatchEventWith(Event::CHANGE);
    } else if (type == "keyDown") {
        if (e.keyCode == 13 && !mMultiline) dispatchEventWith(LatticeEventType::ENTER);
    } else if (type == "focusIn") {
        mStageTextHasFocus = true;
        dispatchEventWith(LatticeEventType::FOCUS_IN);
    } else if (type == "focusOut") {
        mStageTextHasFocus = false;
        dispatchEventWith(LatticeEventType::FOCUS_OUT);
    } else if (type == "softKeyboardActivate" || type == "softKeyboardDeactivate") {
        dispatchEventWith(type);
    }
}

void StageTextTextEditor::addedHandler(engine::events::Event*) {
    // On the first addition there may be no field yet; draw() attaches it then. Otherwise the size
    // flag makes draw() place the field again for the new stage.
    if (!mStageText) return;
    engine::core::Engine* engine = engineOf(stage());
    mStageText->setStage(engine ? engine->nativeStage() : nullptr);
    invalidate(INVALIDATION_FLAG_SIZE);
}

void StageTextTextEditor::removedHandler(engine::events::Event*) {
    // Off the stage the field is detached (losing the focus) and kept with its text.
    if (mStageText) mStageText->setStage(nullptr);
}

// The order matters: the size is settled before refreshViewPort() reads it, and a pending
// selection comes last, after the field has received the new text.
void StageTextTextEditor::draw() {
    if (!mStageText) createStageText();
    if (!mStageText->stage() && stage()) {
        engine::core::Engine* engine = engineOf(stage());
        mStageText->setStage(engine ? engine->nativeStage() : nullptr);
    }
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    if (stylesInvalid) {
        mStageText->setDisplayAsPassword(mDisplayAsPassword);
        mStageText->setMaxChars(mMaxChars);
        mStageText->setRestrict(mRestrict);
        mStageText->setEditable(mIsEditable && _isEnabled);
        mStageText->setFontFamily(mFontFamily);
        mStageText->setColor(mColor);
    }
    if (dataInvalid && mStageText->text() != mText) {
        mIgnoreStageTextChanges = true;
        mStageText->setText(mText);
        mIgnoreStageTextChanges = false;
    }
    // A change of the enabled state may come without the styles flag, so the editable setting is
    // passed on here as well.
    if (isInvalid(INVALIDATION_FLAG_STATE)) mStageText->setEditable(mIsEditable && _isEnabled);
    platform::geom::Point size;
    measureText(&size);
    setSizeInternal(size.x, size.y, false);
    refreshViewPort();
    doPendingActions();
}

// Converts the control's place from stage points to native pixels. With a stage of 320 by 480
// shown in a view port of 640 by 960 at (0, 20), both scales are 2; a control of 100 by 20 at (10,
// 30) gets the rectangle (20, 80, 200, 40), and a font size of 12 becomes 24.
void StageTextTextEditor::refreshViewPort() {
    if (!mStageText) return;
    engine::core::Engine* engine = engineOf(stage());
    double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    // Without an engine or with an empty stage the scales stay 1, which also avoids dividing by 0.
    if (engine && engine->stage() && engine->stage()->stageWidth() > 0 && engine->stage()->stageHeight() > 0) {
        const auto& vp = engine->viewPort();
        scaleX = vp.width / engine->stage()->stageWidth();
        scaleY = vp.height / engine->stage()->stageHeight();
        offsetX = vp.x;
        offsetY = vp.y;
    }
    const platform::geom::Point global = localToGlobal(platform::geom::Point(0, 0));
    const double w = std::max(0.0, _actualWidth * scaleX), h = std::max(0.0, _actualHeight * scaleY);
    mStageText->setFontSize(int(std::lround(mFontSize * scaleY)));
    // A position that isn't finite leaves the last view port in place.
    if (std::isfinite(global.x) && std::isfinite(global.y) && std::isfinite(w) && std::isfinite(h))
        mStageText->setViewPort(platform::geom::Rectangle(offsetX + global.x * scaleX, offsetY + global.y * scaleY, w, h));
}

void StageTextTextEditor::doPendingActions() {
    if (mPendingFocus && mStageText->stage()) {
        mPendingFocus = false;
        mStageText->assignFocus();
    }
    if (mPendingSelectionBegin >= 0) {
        const int begin = mPendingSelectionBegin, end = mPendingSelectionEnd;
        // Cleared before the call, so a new request made while it runs isn't wiped out.
        mPendingSelectionBegin = mPendingSelectionEnd = -1;
        mStageText->selectRange(begin, end);
    }
}

const engine::utils::PropertyTable& StageTextTextEditor::propertyTable() const {
    using E = StageTextTextEditor;
    // Built on the first call and shared by all editors, which is why the entries get the editor
    // as an argument. The numeric entries carry double, so multiline reads back as 1 or 0.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&LatticeControl::propertyTable())
            .add<E>("fontSize", [](E& e) { return e.fontSize(); }, [](E& e, double v) { e.setFontSize(v); })
            .add<E>("color", [](E& e) { return double(e.color()); }, [](E& e, double v) { e.setColor(std::uint32_t(v)); })
            .add<E>("maxChars", [](E& e) { return double(e.maxChars()); }, [](E& e, double v) { e.setMaxChars(int(v)); })
            .add<E>("multiline", [](E& e) { return e.multiline() ? 1.0 : 0.0; }, [](E& e, double v) { e.setMultiline(v != 0); })
            .addValue<E>("fontFamily", [](E& e, const platform::Value& v) { e.setFontFamily(v.isNullish() ? "" : v.toString()); })
            .addValue<E>("text", [](E& e, const platform::Value& v) { e.setText(v.isNullish() ? "" : v.toString()); })
            .addValue<E>("restrict", [](E& e, const platform::Value& v) { e.setRestrict(v.isNullish() ? "" : v.toString()); })
            .addValue<E>("displayAsPassword", [](E& e, const platform::Value& v) { e.setDisplayAsPassword(v.toBoolean()); })
            .addValue<E>("isEditable", [](E& e, const platform::Value& v) { e.setIsEditable(v.toBoolean()); });
    return table;
}

}  // namespace lattice::controls::text
