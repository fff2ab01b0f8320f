/*
 * Gives UI components their deferred redraw, sizing, focus indicator and first-time setup. A
 * setter stores its value and calls invalidate(), which records a flag and queues the control;
 * validate() later runs draw() once for all flags gathered. Nothing is queued or drawn until the
 * control has been added to a stage, where it finds its queue, initializes and gets its styles.
 * Sizes set from outside are kept apart from the actual size, and setSizeInternal() settles which
 * one counts. Disposal lets go of the queue, after which invalidation only records flags.
 */
#include "lattice/core/LatticeControl.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/text/BitmapFontTextRenderer.h"
#include "lattice/controls/text/StageTextTextEditor.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/ValidationQueue.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/ILayoutData.h"
#include "lattice/skins/IStyleProvider.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::core {

using engine::events::Event;
using engine::events::listen;
using lattice::events::LatticeEventType;

LatticeControl::TextRendererFactory LatticeControl::defaultTextRendererFactory = [] {
    return std::make_shared<lattice::controls::text::BitmapFontTextRenderer>();
};
LatticeControl::TextEditorFactory LatticeControl::defaultTextEditorFactory = [] {
    return std::make_shared<lattice::controls::text::StageTextTextEditor>();
};

namespace {

// Stands for "not set" in the explicit sizes. It is unequal to itself, so tests for it need
// std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Null when no engine has this stage.
engine::core::Engine* engineOfStage(const engine::display::Stage* stage) {
    for (engine::core::Engine* engine : engine::core::Engine::all()) {
        if (engine->stage().get() == stage) return engine;
    }
    return nullptr;
}

}  // namespace

// Only the first count entries of names are live; those after them are old strings kept for reuse.
// An empty flag stores no name and marks everything invalid.
void LatticeControl::FlagSet::add(std::string_view flag) {
    if (flag.empty() || flag == INVALIDATION_FLAG_ALL) {
        all = true;
        return;
    }
    if (contains(flag)) return;
    if (count < names.size()) {
        names[count].assign(flag);  // reuses the string's storage
    } else {
        names.emplace_back(flag);
    }
    ++count;
}

// Looks at the names only; a caller that cares about all has to test it as well, as isInvalid()
// does.
bool LatticeControl::FlagSet::contains(std::string_view flag) const noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == flag) return true;
    }
    return false;
}

LatticeControl::LatticeControl() : _explicitWidth(kNaN), _explicitHeight(kNaN), _maxWidth(kInfinity), _maxHeight(kInfinity) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &LatticeControl::addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &LatticeControl::removedFromStageHandler));
    addEventListener(Event::FLATTEN, listen(this, &LatticeControl::flattenHandler));
}

LatticeControl::~LatticeControl() {
    // Subscriptions, queue and layout data may outlive this control, so each must let go of it
    // here even if dispose() was never called.
    endSubscriptions();
    if (_validationQueue) _validationQueue->removeControl(this);
    if (mLayoutData) mLayoutData->removeEventListener(Event::CHANGE, listen(this, &LatticeControl::layoutDataChangeHandler));
}

// --- invalidation and validation

void LatticeControl::invalidate(std::string_view flag) {
    // Flags raised while draw() runs go to a second set, because validate() clears mFlags after
    // the draw and would lose them.
    if (_isValidating) {
        mDelayedFlags.add(flag);
    } else {
        mFlags.add(flag);
    }
    // Before initialization the flag is only recorded; addedToStageHandler() queues the control
    // later.
    if (!_validationQueue || !mIsInitialized) return;
    _validationQueue->addControl(this);  // nothing when queued already
}

// Records a flag as invalidate() does but does not queue the control, so outside a validation the
// flag waits until something else causes one.
void LatticeControl::setInvalidationFlag(std::string_view flag) {
    if (_isValidating) {
        mDelayedFlags.add(flag);
    } else {
        mFlags.add(flag);
    }
}

// An empty flag asks whether anything is invalid. With only "size" recorded, "size" and the empty
// flag give true and "state" gives false; once all is set, every flag gives true. Flags raised
// during the current draw count too.
bool LatticeControl::isInvalid(std::string_view flag) const noexcept {
    const bool delayed = _isValidating;
    if (flag.empty()) return mFlags.any() || (delayed && mDelayedFlags.any());
    if (mFlags.all || (delayed && mDelayedFlags.all)) return true;
    return mFlags.contains(flag) || (delayed && mDelayedFlags.contains(flag));
}

void LatticeControl::validate() {
    if (!_validationQueue || !mIsInitialized) return;
    if (_isValidating) {
        // Called from inside its own draw: validate again after this pass, never recursively.
        _validationQueue->addControl(this);
        return;
    }
    if (!isInvalid()) return;
    _isValidating = true;
    try {
        draw();
    } catch (...) {
        // mFlags is left untouched, so a later validate() tries the draw again; without this reset
        // the control would count as validating for good.
        _isValidating = false;
        throw;
    }
    // The flags just drawn are dropped and those raised meanwhile take their place: with "size"
    // drawn and "state" raised by draw(), mFlags ends as "state" alone, for the next pass.
    mFlags.clear();
    mFlags.all = mDelayedFlags.all;
    for (std::size_t i = 0; i < mDelayedFlags.count; ++i) mFlags.add(mDelayedFlags.names[i]);
    mDelayedFlags.clear();
    _isValidating = false;
    if (!mIsCreated) {
        // Set before the event, so a listener that validates again does not cause a second one.
        mIsCreated = true;
        dispatchEventWith(LatticeEventType::CREATION_COMPLETE);
    }
}

// --- size

double LatticeControl::width() { return _actualWidth * std::abs(scaleX()); }
double LatticeControl::height() { return _actualHeight * std::abs(scaleY()); }

void LatticeControl::setWidth(double value) {
    const bool valueIsNaN = std::isnan(value);
    if (_explicitWidth == value || (valueIsNaN && std::isnan(_explicitWidth))) return;
    _explicitWidth = value;
    // NaN hands the width back to measurement: it is 0, with no resize event, until
    // setSizeInternal() runs again.
    if (valueIsNaN) {
        _actualWidth = 0;
        mHitArea.width = 0;
        invalidate(INVALIDATION_FLAG_SIZE);
    } else {
        // _explicitWidth must be stored before this call, which reads the field in preference to
        // the argument.
        setSizeInternal(value, _actualHeight, true);
    }
}

void LatticeControl::setHeight(double value) {
    const bool valueIsNaN = std::isnan(value);
    if (_explicitHeight == value || (valueIsNaN && std::isnan(_explicitHeight))) return;
    _explicitHeight = value;
    if (valueIsNaN) {
        _actualHeight = 0;
        mHitArea.height = 0;
        invalidate(INVALIDATION_FLAG_SIZE);
    } else {
        setSizeInternal(_actualWidth, value, true);
    }
}

void LatticeControl::setSize(double width, double height) {
    // Each dimension reports its own change, so a resize listener can run between the two and
    // still see the old height.
    setWidth(width);
    setHeight(height);
}

// The limits act when setSizeInternal() next runs, not at once, and only on a dimension without an
// explicit size.
void LatticeControl::setMinWidth(double value) {
    if (_minWidth == value) return;
    _minWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LatticeControl::setMinHeight(double value) {
    if (_minHeight == value) return;
    _minHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LatticeControl::setMaxWidth(double value) {
    if (_maxWidth == value) return;
    _maxWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LatticeControl::setMaxHeight(double value) {
    if (_maxHeight == value) return;
    _maxHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

namespace {

// The value within [minimum, maximum]; the minimum wins when they cross; NaN stays NaN.
double limit(double value, double minimum, double maximum) {
    if (std::isnan(value)) return value;
    // The order decides crossed limits: 100 with minimum 80 and maximum 60 becomes 60, then 80.
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    return value;
}

}  // namespace

// Stores the final size and tells whether it changed. An explicit size beats both the argument and
// the limits: with an explicit width of 200 and a maximum of 150, a call with 120 gives 200. Pass
// false for canInvalidate to change the size without asking for another validation.
bool LatticeControl::setSizeInternal(double width, double height, bool canInvalidate) {
    width = std::isnan(_explicitWidth) ? limit(width, _minWidth, _maxWidth) : _explicitWidth;
    height = std::isnan(_explicitHeight) ? limit(height, _minHeight, _maxHeight) : _explicitHeight;
    // Both checks come before the first assignment, so a throw leaves the old size whole.
    if (std::isnan(width)) throw platform::errors::ArgumentError("A component's width cannot be NaN.");
    if (std::isnan(height)) throw platform::errors::ArgumentError("A component's height cannot be NaN.");
    const bool changed = _actualWidth != width || _actualHeight != height;
    _actualWidth = width;
    _actualHeight = height;
    mHitArea.width = width;
    mHitArea.height = height;
    if (changed) {
        // Invalidated before the event, so a listener that calls validate() gets a draw at the new
        // size.
        if (canInvalidate) invalidate(INVALIDATION_FLAG_SIZE);
        dispatchEventWith(LatticeEventType::RESIZE);
    }
    return changed;
}

// --- state, style, layout

void LatticeControl::setIsEnabled(bool value) {
    if (_isEnabled == value) return;
    _isEnabled = value;
    invalidate(INVALIDATION_FLAG_STATE);
}

void LatticeControl::setStyleProvider(std::shared_ptr<skins::IStyleProvider> value) {
    if (mIsInitialized) {
        throw platform::errors::IllegalOperationError(
            "The styleProvider property cannot be changed after a component is initialized.");
    }
    mStyleProvider = std::move(value);
    // Remembers that a choice was made: an explicit null then stays null instead of being replaced
    // by the default provider at initialization.
    mStyleProviderSet = true;
}

void LatticeControl::setIncludeInLayout(bool value) {
    if (mIncludeInLayout == value) return;
    mIncludeInLayout = value;
    dispatchEventWith(LatticeEventType::LAYOUT_DATA_CHANGE);
}

void LatticeControl::setLayoutData(std::shared_ptr<layout::ILayoutData> value) {
    if (mLayoutData == value) return;
    // The old data may be shared with others and live on, so it must stop reporting here before
    // the pointer is overwritten.
    if (mLayoutData) mLayoutData->removeEventListener(Event::CHANGE, listen(this, &LatticeControl::layoutDataChangeHandler));
    mLayoutData = std::move(value);
    if (mLayoutData) mLayoutData->addEventListener(Event::CHANGE, listen(this, &LatticeControl::layoutDataChangeHandler));
    dispatchEventWith(LatticeEventType::LAYOUT_DATA_CHANGE);
}

// Passes a change inside the layout data on as the control's own event, so that listeners need to
// follow only the control.
void LatticeControl::layoutDataChangeHandler(Event*) { dispatchEventWith(LatticeEventType::LAYOUT_DATA_CHANGE); }

// --- focus

void LatticeControl::setFocusManager(IFocusManager* value) {
    // Checked before anything else, so even a null manager throws on a component that has not
    // opted in.
    if (!dynamic_cast<IFocusDisplayObject*>(this)) {
        throw platform::errors::IllegalOperationError(
            "Cannot pass a focus manager to a component that does not implement lattice.core.IFocusDisplayObject");
    }
    if (_focusManager == value) return;
    _focusManager = value;
    if (_focusManager) {
        addEventListener(LatticeEventType::FOCUS_IN, listen(this, &LatticeControl::focusInHandler));
        addEventListener(LatticeEventType::FOCUS_OUT, listen(this, &LatticeControl::focusOutHandler));
    } else {
        removeEventListener(LatticeEventType::FOCUS_IN, listen(this, &LatticeControl::focusInHandler));
        removeEventListener(LatticeEventType::FOCUS_OUT, listen(this, &LatticeControl::focusOutHandler));
    }
}

void LatticeControl::showFocus() {
    // Has no effect without focus or without a skin; the indicator itself appears or goes when
    // refreshFocusIndicator() runs.
    if (!_hasFocus || !_focusIndicatorSkin) return;
    _showFocus = true;
    invalidate(INVALIDATION_FLAG_FOCUS);
}

void LatticeControl::hideFocus() {
    if (!_hasFocus || !_focusIndicatorSkin) return;
    _showFocus = false;
    invalidate(INVALIDATION_FLAG_FOCUS);
}

void LatticeControl::focusInHandler(Event*) {
    _hasFocus = true;
    invalidate(INVALIDATION_FLAG_FOCUS);
}

void LatticeControl::focusOutHandler(Event*) {
    _hasFocus = false;
    // Cleared with the focus, so the next time focus arrives the indicator stays hidden until
    // showFocus() is called.
    _showFocus = false;
    invalidate(INVALIDATION_FLAG_FOCUS);
}

void LatticeControl::refreshFocusIndicator() {
    if (!_focusIndicatorSkin) return;
    if (_hasFocus && _showFocus) {
        if (_focusIndicatorSkin->parent() != this) {
            addChild(_focusIndicatorSkin);
        } else {
            // Moves the indicator back above children added since: with four children it goes to
            // index 3.
            setChildIndex(_focusIndicatorSkin, numChildren() - 1);
        }
    } else if (_focusIndicatorSkin->parent() == this) {
        removeChild(_focusIndicatorSkin);
    }
}

// --- display object

LatticeControl::Rectangle LatticeControl::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    // Built from the actual size alone; children reaching outside it do not widen the bounds.
    Rectangle result;
    if (targetSpace == this) {
        result.setTo(0, 0, _actualWidth, _actualHeight);
    } else {
        const Matrix matrix = getTransformationMatrix(targetSpace);
        // All four corners are needed because a rotation can make any of them the outermost: a 100
        // by 50 control turned by 90 degrees has bounds 50 wide and 100 high. The reversed
        // infinities let the first corner set every limit.
        double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
        const double xs[2] = {0, _actualWidth};
        const double ys[2] = {0, _actualHeight};
        for (double x : xs) {
            for (double y : ys) {
                const Point p = matrix.transformPoint(Point(x, y));
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
        result.setTo(minX, minY, maxX - minX, maxY - minY);
    }
    if (resultRect) *resultRect = result;
    return result;
}

engine::display::DisplayObject* LatticeControl::hitTest(const Point& localPoint, bool forTouch) {
    // The quick test answers with this control or null, never a child, so children receive no
    // touches of their own while it is on.
    if (!mIsQuickHitAreaEnabled) return Sprite::hitTest(localPoint, forTouch);
    // Only where the ordinary test would consider this control at all.
    if (forTouch && (!visible() || !touchable())) return nullptr;
    const double x = localPoint.x, y = localPoint.y;
    // The far edges are outside: with x 0 and width 100, 0 hits and 100 misses, and an area of
    // zero width or height is never hit.
    if (x >= mHitArea.x && y >= mHitArea.y && x < mHitArea.x + mHitArea.width && y < mHitArea.y + mHitArea.height) {
        return this;
    }
    return nullptr;
}

engine::events::Subscriptions& LatticeControl::subscriptions() {
    if (!mSubscriptions) mSubscriptions = std::make_unique<engine::events::Subscriptions>();
    return *mSubscriptions;
}

void LatticeControl::endSubscriptions() noexcept {
    if (mSubscriptions) mSubscriptions->clear();
}

void LatticeControl::dispose() {
    endSubscriptions();
    if (_validationQueue) {
        _validationQueue->removeControl(this);
        // From here on invalidate() and validate() do not reach the queue or draw, unless the
        // control is added to a stage again.
        _validationQueue = nullptr;
    }
    if (mLayoutData) {
        mLayoutData->removeEventListener(Event::CHANGE, listen(this, &LatticeControl::layoutDataChangeHandler));
    }
    disposeFlattenedContents();
    Sprite::dispose();
}

const engine::utils::PropertyTable& LatticeControl::propertyTable() const {
    using C = LatticeControl;
    // Built once and shared by all controls. Values are written through the setters, so each write
    // invalidates or dispatches as usual. Booleans travel as numbers: 0 and NaN mean false,
    // anything else, such as 0.5, true.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&DisplayObject::propertyTable())
            .add<C>("minWidth", [](C& c) { return c.minWidth(); }, [](C& c, double v) { c.setMinWidth(v); })
            .add<C>("minHeight", [](C& c) { return c.minHeight(); }, [](C& c, double v) { c.setMinHeight(v); })
            .add<C>("maxWidth", [](C& c) { return c.maxWidth(); }, [](C& c, double v) { c.setMaxWidth(v); })
            .add<C>("maxHeight", [](C& c) { return c.maxHeight(); }, [](C& c, double v) { c.setMaxHeight(v); })
            .add<C>("isEnabled", [](C& c) { return c.isEnabled() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setIsEnabled(v != 0 && !std::isnan(v)); })
            .add<C>("includeInLayout", [](C& c) { return c.includeInLayout() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setIncludeInLayout(v != 0 && !std::isnan(v)); });
    return table;
}

// --- stage

void LatticeControl::addedToStageHandler(Event*) {
    engine::display::Stage* stage = this->stage();
    // An earlier listener may have taken the control off the stage again.
    if (!stage) return;
    // Looked up at each adding, because the new stage may belong to another engine.
    _validationQueue = ValidationQueue::forEngine(engineOfStage(stage));
    if (!mIsInitialized) {
        if (!mStyleProviderSet) mStyleProvider = defaultStyleProvider();
        // mIsInitialized is still false here, so initialize() may set the style provider, and
        // invalidations are recorded without queueing.
        initialize();
        // Marks everything invalid, so the first draw() treats each part as changed.
        invalidate();
        mIsInitialized = true;
        dispatchEventWith(LatticeEventType::INITIALIZE);
        // Styles come after the event, so changes made by its listeners, such as style names, are
        // in place when the provider runs.
        if (mStyleProvider) mStyleProvider->applyStyles(this);
    }
    // Queues what was recorded while there was no queue, including everything from the
    // initialization above.
    if (_validationQueue && isInvalid()) _validationQueue->addControl(this);
}

// The queue stays set off the stage, so an initialized control can still be invalidated and
// validated there.
void LatticeControl::removedFromStageHandler(Event*) {}

// Pending changes are drawn at once, rather than at the queue's next turn, so that they are part
// of what is flattened.
void LatticeControl::flattenHandler(Event*) { validate(); }

}  // namespace lattice::core
