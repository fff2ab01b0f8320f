/*
 * Turns drags, throws, wheel turns and scroll bar moves into a scroll position, and shows a larger
 * view port through a smaller area. Setters store values and raise flags. draw() then builds the
 * bars, measures the view port until its size settles, derives the scroll range and places the
 * children. Input handlers change the position directly or start a tween through throwTo(), which
 * writes it through the property table. The dragging flags, the two position tweens and the bar
 * flags together decide when a scroll is over, and completeScroll() checks them. Requests by
 * position or page wait for draw(), because they need a fresh range.
 */
#include "lattice/controls/Scroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/events/Subscription.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/IScrollBar.h"
#include "lattice/controls/IScrollContainer.h"
#include "lattice/controls/SimpleScrollBar.h"
#include "lattice/controls/supportClasses/IViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/system/DeviceCapabilities.h"
#include "lattice/utils/roundDownToNearest.h"
#include "lattice/utils/roundToNearest.h"
#include "lattice/utils/roundUpToNearest.h"
#include "platform/NativeEvent.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Clock.h"

namespace lattice::controls {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using engine::events::listen;
using lattice::events::LatticeEventType;

namespace {

// NaN stands for "not set" throughout the class: an automatic size, a default step, an axis to
// leave alone. It compares unequal to itself, so test such values with std::isnan and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The runtime's pixel rounding: halves go up.
double roundPixel(double value) { return std::floor(value + 0.5); }

// The int conversion of the runtime: toward zero, NaN and infinities 0, wrapping outside 32 bits.
int toInt(double value) {
    // Casting NaN or an infinity to an integer is undefined in C++. Page arithmetic can produce
    // both when a page size is 0, so they are caught before the cast.
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    // The remainder brings the value within 32 bits, and a negative one is moved up by 2^32 before
    // the unsigned cast. 4294967297 gives 1, and -1 becomes 4294967295, which reads as -1 again
    // once it is an int.
    const double wrapped = std::fmod(truncated, 4294967296.0);
    auto bits = static_cast<std::int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped);
    return static_cast<int>(static_cast<std::uint32_t>(bits));
}

// Looks for the engine that owns the stage, since several engines can exist at once. When none
// matches, it answers the current engine, which may be null, so callers test the result.
engine::core::Engine* engineOfStage(const engine::display::Stage* stage) {
    for (engine::core::Engine* engine : engine::core::Engine::all()) {
        if (engine->stage().get() == stage) return engine;
    }
    return engine::core::Engine::current();
}

// A point shared by every scroller for touch and mouse locations.
engine::display::DisplayObject::Point& helperPoint() {
    // The point is overwritten by the next user, including another scroller that handles the same
    // event. Read the coordinates right after getLocation() and do not keep the reference across
    // calls that may dispatch.
    static engine::display::DisplayObject::Point point;
    return point;
}

}  // namespace

// ---- construction

std::shared_ptr<IScrollBar> Scroller::defaultHorizontalScrollBarFactory() {
    auto bar = std::make_shared<SimpleScrollBar>();
    bar->setDirection(SimpleScrollBar::DIRECTION_HORIZONTAL);
    return bar;
}

std::shared_ptr<IScrollBar> Scroller::defaultVerticalScrollBarFactory() {
    auto bar = std::make_shared<SimpleScrollBar>();
    bar->setDirection(SimpleScrollBar::DIRECTION_VERTICAL);
    return bar;
}

// The NaN members begin as "not set". The two values derived from the deceleration rate must match
// what setDecelerationRate() computes, so a change to either formula belongs in both places.
Scroller::Scroller()
    : originalBackgroundWidth(kNaN),
      originalBackgroundHeight(kNaN),
      _topViewPortOffset(kNaN),
      _rightViewPortOffset(kNaN),
      _bottomViewPortOffset(kNaN),
      _leftViewPortOffset(kNaN),
      explicitHorizontalScrollStep(kNaN),
      explicitVerticalScrollStep(kNaN),
      _verticalMouseWheelScrollStep(kNaN),
      explicitPageWidth(kNaN),
      explicitPageHeight(kNaN),
      _startTouchX(kNaN),
      _startTouchY(kNaN),
      _startHorizontalScrollPosition(kNaN),
      _startVerticalScrollPosition(kNaN),
      _currentTouchX(kNaN),
      _currentTouchY(kNaN),
      _previousTouchX(kNaN),
      _previousTouchY(kNaN),
      _targetHorizontalScrollPosition(kNaN),
      _targetVerticalScrollPosition(kNaN),
      pendingHorizontalScrollPosition(kNaN),
      pendingVerticalScrollPosition(kNaN),
      pendingScrollDuration(kNaN),
      _logDecelerationRate(std::log(DECELERATION_RATE_NORMAL)),
      _fixedThrowDuration(-0.1 / std::log(std::pow(DECELERATION_RATE_NORMAL, 1000.0 / 60.0))),
      _horizontalScrollBarFactory(&Scroller::defaultHorizontalScrollBarFactory),
      _verticalScrollBarFactory(&Scroller::defaultVerticalScrollBarFactory) {
    // One slot more than the maximum, because the frame handler pushes a new velocity before it
    // drops the oldest. The vectors therefore do not reallocate during a drag.
    _previousVelocityX.reserve(MAXIMUM_SAVED_VELOCITY_COUNT + 1);
    _previousVelocityY.reserve(MAXIMUM_SAVED_VELOCITY_COUNT + 1);
    // These two listeners live as long as the scroller. Through them the native stage listener
    // exists just while the scroller is on a stage, and leaving the stage ends a running touch,
    // throw or fade.
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &Scroller::scroller_addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Scroller::scroller_removedFromStageHandler));
}

Scroller::~Scroller() {
    stopListeningToNativeStage();
    // Tweens outlive the scroller in their juggler: they must not call it back.
    removeTween(_horizontalAutoScrollTween);
    removeTween(_verticalAutoScrollTween);
    removeTween(_horizontalScrollBarHideTween);
    removeTween(_verticalScrollBarHideTween);
    // A property proxy is shared and may outlive the scroller, while its callback captures a raw
    // this pointer. The callback has to go before the object does. The same holds for the view
    // port's resize listener below.
    if (_horizontalScrollBarProperties && mHorizontalPropertiesCallback)
        _horizontalScrollBarProperties->removeOnChangeCallback(mHorizontalPropertiesCallback);
    if (_verticalScrollBarProperties && mVerticalPropertiesCallback)
        _verticalScrollBarProperties->removeOnChangeCallback(mVerticalPropertiesCallback);
    if (mViewPortControl)
        mViewPortControl->removeEventListener(Event::RESIZE, listen(this, &Scroller::viewPort_resizeHandler));
}

// ---- properties

void Scroller::setViewPort(std::shared_ptr<supportClasses::IViewPort> value) {
    // Replaces the view port in a fixed order: check the new one, detach the old one, attach the
    // new one. Passing null just detaches.
    if (_viewPort == value) return;
    std::shared_ptr<core::LatticeControl> control;
    if (value) {
        // The cast comes before any change, so a view port of the wrong kind throws and leaves the
        // old one in place and listening.
        control = std::dynamic_pointer_cast<core::LatticeControl>(value);
        if (!control) throw platform::errors::ArgumentError("A view port must be a UI control.");
    }
    if (_viewPort) {
        mViewPortControl->removeEventListener(Event::RESIZE, listen(this, &Scroller::viewPort_resizeHandler));
        // The local pointer keeps the old control alive until it has been removed.
        // mViewPortControl is cleared first, so a resize reported during the removal finds no view
        // port to measure.
        auto old = std::static_pointer_cast<DisplayObject>(mViewPortControl->shared_from_this());
        mViewPortControl = nullptr;
        removeRawChildInternal(old);
    }
    _viewPort = std::move(value);
    // _viewPort and mViewPortControl are two views of one object and must change together. The raw
    // pointer gives the size and display operations, the shared one owns the object.
    mViewPortControl = control.get();
    if (control) {
        control->addEventListener(Event::RESIZE, listen(this, &Scroller::viewPort_resizeHandler));
        // Index 0 puts the content beneath the scroll bars. A background skin is moved to index 0
        // again in refreshBackgroundSkin(), which pushes the content up to 1.
        addRawChildAtInternal(control, 0);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

// There is no comparison here, so each assignment schedules a rebuild. createScrollBars() replaces
// both bars, not just the one whose factory changed.
void Scroller::setHorizontalScrollBarFactory(ScrollBarFactory value) {
    _horizontalScrollBarFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

void Scroller::setVerticalScrollBarFactory(ScrollBarFactory value) {
    _verticalScrollBarFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

// The separate flag tells "no custom name" from a custom name that is empty. Without it, assigning
// an empty name for the first time would look like no change and the default name would stay in
// use.
void Scroller::setCustomHorizontalScrollBarName(std::string_view value) {
    if (_hasCustomHorizontalScrollBarName && _customHorizontalScrollBarName == value) return;
    _customHorizontalScrollBarName.assign(value);
    _hasCustomHorizontalScrollBarName = true;
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

void Scroller::setCustomVerticalScrollBarName(std::string_view value) {
    if (_hasCustomVerticalScrollBarName && _customVerticalScrollBarName == value) return;
    _customVerticalScrollBarName.assign(value);
    _hasCustomVerticalScrollBarName = true;
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

// Shared by both bars. slot and callbackId refer to the members of one of them and are updated
// together, so a later call can unregister exactly the callback that this one registers.
void Scroller::setScrollBarProperties(std::shared_ptr<core::PropertyProxy>& slot, std::uint64_t& callbackId,
                                      std::shared_ptr<core::PropertyProxy> value) {
    // The same proxy again is no change. Null is not treated as a repeat: it installs a fresh,
    // empty proxy, so the slot is non-null after this call.
    if (value && value == slot) return;
    if (!value) value = std::make_shared<core::PropertyProxy>();
    // The old proxy must lose the callback before the slot is overwritten, or changes to a proxy
    // no longer in use would keep invalidating the scroller.
    if (slot && callbackId) slot->removeOnChangeCallback(callbackId);
    slot = std::move(value);
    callbackId = slot->addOnChangeCallback(
        [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Creates the proxy on first access. Nothing is invalidated then, as an empty proxy has no values
// to apply; a later write to it reaches childProperties_onChange() through the callback.
const std::shared_ptr<core::PropertyProxy>& Scroller::horizontalScrollBarProperties() {
    if (!_horizontalScrollBarProperties) {
        _horizontalScrollBarProperties = std::make_shared<core::PropertyProxy>();
        mHorizontalPropertiesCallback = _horizontalScrollBarProperties->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    }
    return _horizontalScrollBarProperties;
}

void Scroller::setHorizontalScrollBarProperties(std::shared_ptr<core::PropertyProxy> value) {
    setScrollBarProperties(_horizontalScrollBarProperties, mHorizontalPropertiesCallback, std::move(value));
}

void Scroller::setHorizontalScrollBarProperties(const platform::Value& value) {
    setHorizontalScrollBarProperties(value.isNull() || value.isUndefined() ? nullptr
                                                                           : core::PropertyProxy::fromObject(value));
}

const std::shared_ptr<core::PropertyProxy>& Scroller::verticalScrollBarProperties() {
    if (!_verticalScrollBarProperties) {
        _verticalScrollBarProperties = std::make_shared<core::PropertyProxy>();
        mVerticalPropertiesCallback = _verticalScrollBarProperties->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    }
    return _verticalScrollBarProperties;
}

void Scroller::setVerticalScrollBarProperties(std::shared_ptr<core::PropertyProxy> value) {
    setScrollBarProperties(_verticalScrollBarProperties, mVerticalPropertiesCallback, std::move(value));
}

void Scroller::setVerticalScrollBarProperties(const platform::Value& value) {
    setVerticalScrollBarProperties(value.isNull() || value.isUndefined() ? nullptr
                                                                         : core::PropertyProxy::fromObject(value));
}

void Scroller::setVerticalScrollBarPosition(std::string_view value) {
    if (_verticalScrollBarPosition == value) return;
    _verticalScrollBarPosition.assign(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// The value is not limited to the scroll range, because an elastic drag needs positions beyond the
// ends. Limiting is left to clampScrollPositions() and to the callers that compute targets.
void Scroller::setHorizontalScrollPosition(double value) {
    // Rounding comes before the comparison. With snapping on and a position of 10, a request for
    // 10.3 becomes 10 and causes no validation.
    if (_snapScrollPositionsToPixels) value = roundPixel(value);
    if (_horizontalScrollPosition == value) return;
    // NaN differs from whatever is stored, so it gets past the equality test and is stopped here,
    // before it could reach the field and spoil later range arithmetic.
    if (std::isnan(value)) throw platform::errors::ArgumentError("horizontalScrollPosition cannot be NaN.");
    _horizontalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setVerticalScrollPosition(double value) {
    if (_snapScrollPositionsToPixels) value = roundPixel(value);
    if (_verticalScrollPosition == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("verticalScrollPosition cannot be NaN.");
    _verticalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// NaN gives the choice back to the view port; refreshScrollSteps() resolves it at the next
// validation.
void Scroller::setHorizontalScrollStep(double value) {
    if (explicitHorizontalScrollStep == value) return;
    explicitHorizontalScrollStep = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setVerticalScrollStep(double value) {
    if (explicitVerticalScrollStep == value) return;
    explicitVerticalScrollStep = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// While this is NaN, the wheel handler uses the ordinary vertical step.
void Scroller::setVerticalMouseWheelScrollStep(double value) {
    if (_verticalMouseWheelScrollStep == value) return;
    _verticalMouseWheelScrollStep = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// A requested page counts at once, although the move starts in the next validation. A caller that
// asks for page 3 and reads the index right away gets 3.
int Scroller::horizontalPageIndex() const noexcept {
    return pendingHorizontalPageIndex >= 0 ? pendingHorizontalPageIndex : _horizontalPageIndex;
}

int Scroller::verticalPageIndex() const noexcept {
    return pendingVerticalPageIndex >= 0 ? pendingVerticalPageIndex : _verticalPageIndex;
}

void Scroller::setPageWidth(double value) {
    // Two NaN values are unequal for ==, so the second test is needed to see "automatic" set to
    // "automatic" as no change.
    if (explicitPageWidth == value || (std::isnan(value) && std::isnan(explicitPageWidth))) return;
    explicitPageWidth = value;
    // With NaN, 0 is a placeholder until refreshMinAndMaxScrollPositions() fills in the visible
    // width.
    actualPageWidth = std::isnan(value) ? 0 : value;
}

void Scroller::setPageHeight(double value) {
    if (explicitPageHeight == value || (std::isnan(value) && std::isnan(explicitPageHeight))) return;
    explicitPageHeight = value;
    actualPageHeight = std::isnan(value) ? 0 : value;
}

void Scroller::setHorizontalScrollPolicy(std::string_view value) {
    if (_horizontalScrollPolicy == value) return;
    _horizontalScrollPolicy.assign(value);
    // Two flags, because the policy acts in two places. It takes part in the decision whether a
    // fixed bar is shown, and with the policy off createScrollBars() makes no bar for the axis.
    invalidate(INVALIDATION_FLAG_SCROLL);
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

void Scroller::setVerticalScrollPolicy(std::string_view value) {
    if (_verticalScrollPolicy == value) return;
    _verticalScrollPolicy.assign(value);
    invalidate(INVALIDATION_FLAG_SCROLL);
    invalidate(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
}

void Scroller::setSnapToPages(bool value) {
    if (_snapToPages == value) return;
    _snapToPages = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setSnapScrollPositionsToPixels(bool value) {
    if (_snapScrollPositionsToPixels == value) return;
    _snapScrollPositionsToPixels = value;
    // Positions stored while snapping was off may have fractions. Sending them through their own
    // setters rounds them, so 10.6 becomes 11 and is laid out again. Turning snapping off keeps
    // the position as it is.
    if (value) {
        setHorizontalScrollPosition(_horizontalScrollPosition);
        setVerticalScrollPosition(_verticalScrollPosition);
    }
}

void Scroller::setClipContent(bool value) {
    if (_clipContent == value) return;
    _clipContent = value;
    invalidate(INVALIDATION_FLAG_CLIPPING);
}

void Scroller::setScrollBarDisplayMode(std::string_view value) {
    if (_scrollBarDisplayMode == value) return;
    _scrollBarDisplayMode.assign(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setInteractionMode(std::string_view value) {
    if (_interactionMode == value) return;
    _interactionMode.assign(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setBackgroundSkin(DisplayObjectPtr value) {
    if (_backgroundSkin == value) return;
    // The old skin is a child just while it is the one shown. When the disabled skin is on
    // display, the normal one has no place in the display list and is simply replaced. The new
    // skin is added by refreshBackgroundSkin().
    if (_backgroundSkin && _backgroundSkin == currentBackgroundSkin) {
        removeRawChildInternal(_backgroundSkin);
        currentBackgroundSkin = nullptr;
    }
    _backgroundSkin = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setBackgroundDisabledSkin(DisplayObjectPtr value) {
    if (_backgroundDisabledSkin == value) return;
    if (_backgroundDisabledSkin && _backgroundDisabledSkin == currentBackgroundSkin) {
        removeRawChildInternal(_backgroundDisabledSkin);
        currentBackgroundSkin = nullptr;
    }
    _backgroundDisabledSkin = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setAutoHideBackground(bool value) {
    if (_autoHideBackground == value) return;
    _autoHideBackground = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setPadding(double value) {
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void Scroller::setPaddingTop(double value) {
    if (_paddingTop == value) return;
    _paddingTop = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setPaddingRight(double value) {
    if (_paddingRight == value) return;
    _paddingRight = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setPaddingBottom(double value) {
    if (_paddingBottom == value) return;
    _paddingBottom = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Scroller::setPaddingLeft(double value) {
    if (_paddingLeft == value) return;
    _paddingLeft = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

// A name and a function are two ways to give the same easing, and the function wins while it is
// set. Assigning a name clears the function, otherwise the name would have no effect.
void Scroller::setHideScrollBarAnimationEase(std::string_view value) {
    _hideScrollBarAnimationEase.assign(value);
    _hideScrollBarAnimationEaseFunction = nullptr;
}

void Scroller::setHideScrollBarAnimationEase(engine::animation::Transitions::Function value) {
    _hideScrollBarAnimationEaseFunction = std::move(value);
}

// As with the hide easing, the name clears the function. A throw already under way keeps the
// easing it was created with.
void Scroller::setThrowEase(std::string_view value) {
    _throwEase.assign(value);
    _throwEaseFunction = nullptr;
}

void Scroller::setThrowEase(engine::animation::Transitions::Function value) { _throwEaseFunction = std::move(value); }

// Caches what the throw formulas need. For a rate of 0.998 per millisecond the logarithm is about
// -0.002. Over one sixtieth of a second the rate becomes about 0.967, whose logarithm is -0.0334,
// so the fixed throw lasts about 0.1 / 0.0334 = 3 seconds.
void Scroller::setDecelerationRate(double value) {
    if (_decelerationRate == value) return;
    _decelerationRate = value;
    _logDecelerationRate = std::log(value);
    _fixedThrowDuration = -0.1 / std::log(std::pow(value, 1000.0 / 60.0));
}

// Throws depend on this table: makePositionTween() names "horizontalScrollPosition" or
// "verticalScrollPosition", and the tween finds getter and setter here. Renaming an entry means
// renaming it there too. Names not listed are left to the parent table.
const engine::utils::PropertyTable& Scroller::propertyTable() const {
    using C = Scroller;
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&core::LatticeControl::propertyTable())
            .add<C>("horizontalScrollPosition", [](C& c) { return c.horizontalScrollPosition(); },
                    [](C& c, double v) { c.setHorizontalScrollPosition(v); })
            .add<C>("verticalScrollPosition", [](C& c) { return c.verticalScrollPosition(); },
                    [](C& c, double v) { c.setVerticalScrollPosition(v); })
            .add<C>("horizontalScrollStep", [](C& c) { return c.horizontalScrollStep(); },
                    [](C& c, double v) { c.setHorizontalScrollStep(v); })
            .add<C>("verticalScrollStep", [](C& c) { return c.verticalScrollStep(); },
                    [](C& c, double v) { c.setVerticalScrollStep(v); })
            .add<C>("padding", [](C& c) { return c.padding(); }, [](C& c, double v) { c.setPadding(v); })
            .add<C>("paddingTop", [](C& c) { return c.paddingTop(); }, [](C& c, double v) { c.setPaddingTop(v); })
            .add<C>("paddingRight", [](C& c) { return c.paddingRight(); },
                    [](C& c, double v) { c.setPaddingRight(v); })
            .add<C>("paddingBottom", [](C& c) { return c.paddingBottom(); },
                    [](C& c, double v) { c.setPaddingBottom(v); })
            .add<C>("paddingLeft", [](C& c) { return c.paddingLeft(); },
                    [](C& c, double v) { c.setPaddingLeft(v); })
            .add<C>("elasticity", [](C& c) { return c.elasticity(); }, [](C& c, double v) { c.setElasticity(v); })
            .add<C>("decelerationRate", [](C& c) { return c.decelerationRate(); },
                    [](C& c, double v) { c.setDecelerationRate(v); });
    return table;
}

// ---- the validation pass

void Scroller::draw() {
    // The flags are read once at the start, so the decisions below rest on one snapshot even when
    // a step invalidates something again. Size and scroll are not const because later steps can
    // turn them on.
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    const bool clippingInvalid = isInvalid(INVALIDATION_FLAG_CLIPPING);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool scrollBarInvalid = isInvalid(INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
    const bool pendingScrollInvalid = isInvalid(INVALIDATION_FLAG_PENDING_SCROLL);
    const bool pendingRevealInvalid = isInvalid(INVALIDATION_FLAG_PENDING_REVEAL_SCROLL_BARS);

    // The order matters: bars are created, then styled, then validated. Their width and height go
    // into the view port offsets below, so they must be final before the first measurement.
    if (scrollBarInvalid) createScrollBars();
    if (sizeInvalid || stylesInvalid || stateInvalid) refreshBackgroundSkin();
    if (scrollBarInvalid || stylesInvalid) {
        refreshScrollBarStyles();
        refreshInteractionModeEvents();
    }
    if (scrollBarInvalid || stateInvalid) refreshEnabled();
    if (mHorizontalScrollBarControl) mHorizontalScrollBarControl->validate();
    if (mVerticalScrollBarControl) mVerticalScrollBarControl->validate();

    // Remembered from the previous pass. A range that changed has to be announced and laid out
    // even if nobody moved the position.
    const double oldMaxHorizontal = _maxHorizontalScrollPosition;
    const double oldMaxVertical = _maxVerticalScrollPosition;
    int loopCount = 0;
    // Giving the view port its area can change its size, for example when a bar makes wrapped text
    // narrower and so taller. The resize handler then sets _hasViewPortBoundsChanged and the
    // measurement is repeated. The limit of ten rounds stops two sizes that keep causing each
    // other.
    do {
        _hasViewPortBoundsChanged = false;
        if (scrollInvalid || dataInvalid || sizeInvalid || stylesInvalid || scrollBarInvalid) {
            // The first measurement assumes that both fixed bars are present, which is the
            // smallest area the content may get. The second call then decides from the measured
            // size which bars are needed.
            calculateViewPortOffsets(true, false);
            refreshViewPortBoundsWithoutFixedScrollBars();
            calculateViewPortOffsets(false, false);
        }
        // autoSizeIfNeeded() stands on the left of the || so that it runs even when the size is
        // already invalid. The other way round, short-circuiting would skip it.
        sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
        // From here the actual size is known, so the offsets are worked out a third time against
        // it. An automatic size gave the second call NaN to compare with.
        calculateViewPortOffsets(false, true);
        if (scrollInvalid || dataInvalid || sizeInvalid || stylesInvalid || scrollBarInvalid) {
            refreshViewPortBoundsWithFixedScrollBars();
            refreshScrollValues();
        }
        ++loopCount;
    } while (loopCount < 10 && _hasViewPortBoundsChanged);

    // Records the settled size, so a late resize event with the same numbers is dropped by
    // viewPort_resizeHandler().
    if (mViewPortControl) {
        _lastViewPortWidth = mViewPortControl->width();
        _lastViewPortHeight = mViewPortControl->height();
    }
    // The event goes out after the ranges are final, so listeners read matching values. Setting
    // the flag makes the children, bars and clipping below follow a range change as well.
    if (scrollInvalid || _maxHorizontalScrollPosition != oldMaxHorizontal ||
        _maxVerticalScrollPosition != oldMaxVertical) {
        dispatchEventWith(Event::SCROLL);
        scrollInvalid = true;
    }
    showOrHideChildren();
    if (scrollInvalid || sizeInvalid || stylesInvalid || scrollBarInvalid) {
        layoutChildren();
        refreshScrollBarValues();
    }
    if (scrollInvalid || sizeInvalid || stylesInvalid || scrollBarInvalid || clippingInvalid) refreshClipRect();
    // Pending requests come last because throwToPage() multiplies by the page size and limits the
    // target to the range. Both have just been refreshed.
    if (pendingScrollInvalid) handlePendingScroll();
    if (pendingRevealInvalid) handlePendingRevealScrollBars();
}

// Fills in the dimensions left as NaN and keeps explicit ones. The offsets already include padding
// and fixed bars. Content of 300 with offsets of 10 on both sides gives 320; content of 100 gives
// 120, which a background skin 200 wide raises to 200.
bool Scroller::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    double newWidth = _explicitWidth;
    double newHeight = _explicitHeight;
    if (needsWidth) {
        newWidth = mViewPortControl->width() + _rightViewPortOffset + _leftViewPortOffset;
        if (!std::isnan(originalBackgroundWidth)) newWidth = std::max(newWidth, originalBackgroundWidth);
    }
    if (needsHeight) {
        newHeight = mViewPortControl->height() + _bottomViewPortOffset + _topViewPortOffset;
        if (!std::isnan(originalBackgroundHeight)) newHeight = std::max(newHeight, originalBackgroundHeight);
    }
    return setSizeInternal(newWidth, newHeight, false);
}

// A disabled scroller uses its disabled skin and falls back to the normal one if it has none. If
// both are missing, the skin shown before is removed and nothing replaces it.
void Scroller::refreshBackgroundSkin() {
    DisplayObjectPtr wanted = _backgroundSkin;
    if (!_isEnabled && _backgroundDisabledSkin) wanted = _backgroundDisabledSkin;
    if (wanted != currentBackgroundSkin) {
        if (currentBackgroundSkin) removeRawChildInternal(currentBackgroundSkin);
        currentBackgroundSkin = wanted;
        if (currentBackgroundSkin) addRawChildAtInternal(currentBackgroundSkin, 0);
    }
    if (currentBackgroundSkin) {
        // Repeated even for an unchanged skin, since setViewPort() also inserts at index 0 and
        // would otherwise leave the background covering the content.
        setRawChildIndexInternal(currentBackgroundSkin, 0);
        // Measured before layoutChildren() stretches the skin to the scroller. Measured later, the
        // stretched size would become the minimum of the automatic size and the scroller could not
        // shrink again.
        if (std::isnan(originalBackgroundWidth)) originalBackgroundWidth = currentBackgroundSkin->width();
        if (std::isnan(originalBackgroundHeight)) originalBackgroundHeight = currentBackgroundSkin->height();
    }
}

void Scroller::refreshEnabled() {
    if (mViewPortControl) mViewPortControl->setIsEnabled(_isEnabled);
    if (mHorizontalScrollBarControl) mHorizontalScrollBarControl->setIsEnabled(_isEnabled);
    if (mVerticalScrollBarControl) mVerticalScrollBarControl->setIsEnabled(_isEnabled);
}

// Adds or removes the touch listeners to fit the interaction mode. It must run again after the
// bars are rebuilt, because attachScrollBar() does not add the bars' touch listener.
void Scroller::refreshInteractionModeEvents() {
    if (_interactionMode == INTERACTION_MODE_TOUCH || _interactionMode == INTERACTION_MODE_TOUCH_AND_SCROLL_BARS) {
        addEventListener(TouchEvent::TOUCH, listen(this, &Scroller::scroller_touchHandler));
        if (!_touchBlocker) {
            // An invisible cover for the content. startScroll() puts it on top, so that touches
            // during a scroll do not press something inside. The size here is provisional;
            // layoutChildren() fits it to the visible area.
            _touchBlocker = std::make_shared<engine::display::Quad>(100, 100, 0xff00ff, true);
            _touchBlocker->setAlpha(0);
        }
    } else {
        removeEventListener(TouchEvent::TOUCH, listen(this, &Scroller::scroller_touchHandler));
        if (_touchBlocker) {
            // The member is emptied before the removal, so code reached from there sees no
            // blocker. It is a child just while a scroll is running; otherwise nothing else
            // disposes it, hence the second branch.
            auto blocker = std::move(_touchBlocker);
            _touchBlocker = nullptr;
            if (blocker->parent() == this) removeRawChildInternal(blocker, true);
            else blocker->dispose();
        }
    }
    // These listeners reveal a bar under the pointer and fade it out afterwards. They make sense
    // for floating bars that can be grabbed; fixed bars do not fade.
    const bool barTouches =
        (_interactionMode == INTERACTION_MODE_MOUSE || _interactionMode == INTERACTION_MODE_TOUCH_AND_SCROLL_BARS) &&
        _scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FLOAT;
    if (mHorizontalScrollBarControl) {
        auto handler = listen(this, &Scroller::horizontalScrollBar_touchHandler);
        if (barTouches) mHorizontalScrollBarControl->addEventListener(TouchEvent::TOUCH, handler);
        else mHorizontalScrollBarControl->removeEventListener(TouchEvent::TOUCH, handler);
    }
    if (mVerticalScrollBarControl) {
        auto handler = listen(this, &Scroller::verticalScrollBar_touchHandler);
        if (barTouches) mVerticalScrollBarControl->addEventListener(TouchEvent::TOUCH, handler);
        else mVerticalScrollBarControl->removeEventListener(TouchEvent::TOUCH, handler);
    }
}

// During the provisional measurement in fixed mode the change is ignored. During validation it
// asks draw() for another round, and outside of it a new pass is scheduled. Comparing with the
// last size keeps repeated events from looping.
void Scroller::viewPort_resizeHandler(Event*) {
    if (ignoreViewPortResizing || !mViewPortControl) return;
    const double width = mViewPortControl->width();
    const double height = mViewPortControl->height();
    if (width == _lastViewPortWidth && height == _lastViewPortHeight) return;
    _lastViewPortWidth = width;
    _lastViewPortHeight = height;
    if (_isValidating) _hasViewPortBoundsChanged = true;
    else invalidate(INVALIDATION_FLAG_SIZE);
}

void Scroller::childProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

// A point between the children still belongs to the scroller, so a drag can start on empty
// content. The bounds are half open: with a width of 200, x = 199.9 hits and x = 200 does not.
DisplayObject* Scroller::hitTest(const Point& localPoint, bool forTouch) {
    const double x = localPoint.x, y = localPoint.y;
    if (DisplayObject* result = core::LatticeControl::hitTest(localPoint, forTouch)) return result;
    if (forTouch && (!visible() || !touchable())) return nullptr;
    if (x >= 0 && x < _actualWidth && y >= 0 && y < _actualHeight) return this;
    return nullptr;
}

// ---- raw children

int Scroller::numRawChildrenInternal() {
    // On a scroll container the ordinary child operations work on the content. Bars, background
    // and touch blocker must be direct children, or they would scroll away with it. The helpers
    // below therefore use the raw form when the object has one.
    if (auto* container = dynamic_cast<IScrollContainer*>(this)) return container->numRawChildren();
    return numChildren();
}

Scroller::DisplayObjectPtr Scroller::addRawChildInternal(DisplayObjectPtr child) {
    if (auto* container = dynamic_cast<IScrollContainer*>(this)) return container->addRawChild(std::move(child));
    return addChild(std::move(child));
}

Scroller::DisplayObjectPtr Scroller::addRawChildAtInternal(DisplayObjectPtr child, int index) {
    if (auto* container = dynamic_cast<IScrollContainer*>(this))
        return container->addRawChildAt(std::move(child), index);
    return addChildAt(std::move(child), index);
}

Scroller::DisplayObjectPtr Scroller::removeRawChildInternal(const DisplayObjectPtr& child, bool dispose) {
    if (auto* container = dynamic_cast<IScrollContainer*>(this)) return container->removeRawChild(child, dispose);
    return removeChild(child, dispose);
}

Scroller::DisplayObjectPtr Scroller::removeRawChildAtInternal(int index, bool dispose) {
    if (auto* container = dynamic_cast<IScrollContainer*>(this)) return container->removeRawChildAt(index, dispose);
    return removeChildAt(index, dispose);
}

void Scroller::setRawChildIndexInternal(const DisplayObjectPtr& child, int index) {
    if (auto* container = dynamic_cast<IScrollContainer*>(this)) {
        container->setRawChildIndex(child, index);
        return;
    }
    setChildIndex(child, index);
}

// ---- view-port bounds, ranges, pages and clipping

void Scroller::calculateViewPortOffsets(bool forceScrollBars, bool useActualBounds) {
    // Starts again from the paddings, so the repeated calls in one pass do not add a bar's
    // thickness twice.
    _topViewPortOffset = _paddingTop;
    _rightViewPortOffset = _paddingRight;
    _bottomViewPortOffset = _paddingBottom;
    _leftViewPortOffset = _paddingLeft;
    if (_scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FIXED) {
        calculateViewPortOffsetsForFixedHorizontalScrollBar(forceScrollBars, useActualBounds);
        calculateViewPortOffsetsForFixedVerticalScrollBar(forceScrollBars, useActualBounds);
        // The vertical bar takes width and may make a horizontal one necessary. At 100 wide,
        // content of 95 fits, but with a vertical bar of 10 the total is 105. The check is
        // repeated just when no horizontal bar was found, so its height is not added a second
        // time.
        if (_hasVerticalScrollBar && !_hasHorizontalScrollBar)
            calculateViewPortOffsetsForFixedHorizontalScrollBar(forceScrollBars, useActualBounds);
    } else {
        // Floating bars take no space. Here the flags mean that the axis is being dragged or
        // thrown, which layoutChildren() uses to keep the two bars from crossing.
        _hasHorizontalScrollBar = _isDraggingHorizontally || _horizontalAutoScrollTween != nullptr;
        _hasVerticalScrollBar = _isDraggingVertically || _verticalAutoScrollTween != nullptr;
    }
}

void Scroller::calculateViewPortOffsetsForFixedHorizontalScrollBar(bool forceScrollBars, bool useActualBounds) {
    if (!mHorizontalScrollBarControl) {
        _hasHorizontalScrollBar = false;
        return;
    }
    // Before the automatic size is known, the explicit width may be NaN. Comparisons with NaN are
    // false, so then just the maximum width can call for a bar. The later call uses the actual
    // width.
    const double scrollerWidth = useActualBounds ? _actualWidth : _explicitWidth;
    const double totalWidth = mViewPortControl->width() + _leftViewPortOffset + _rightViewPortOffset;
    if (forceScrollBars || _horizontalScrollPolicy == SCROLL_POLICY_ON ||
        ((totalWidth > scrollerWidth || totalWidth > _maxWidth) && _horizontalScrollPolicy != SCROLL_POLICY_OFF)) {
        _hasHorizontalScrollBar = true;
        _bottomViewPortOffset += mHorizontalScrollBarControl->height();
    } else {
        _hasHorizontalScrollBar = false;
    }
}

void Scroller::calculateViewPortOffsetsForFixedVerticalScrollBar(bool forceScrollBars, bool useActualBounds) {
    if (!mVerticalScrollBarControl) {
        _hasVerticalScrollBar = false;
        return;
    }
    // Runs after the horizontal check, so the bottom offset already contains the height of a
    // horizontal bar. That bar can be what makes the content too tall: at a height of 100, content
    // of 95 and a bar of 10 give 105.
    const double scrollerHeight = useActualBounds ? _actualHeight : _explicitHeight;
    const double totalHeight = mViewPortControl->height() + _topViewPortOffset + _bottomViewPortOffset;
    if (forceScrollBars || _verticalScrollPolicy == SCROLL_POLICY_ON ||
        ((totalHeight > scrollerHeight || totalHeight > _maxHeight) && _verticalScrollPolicy != SCROLL_POLICY_OFF)) {
        _hasVerticalScrollBar = true;
        // On the left, the bar's width goes into the left offset and moves the content to the
        // right. The automatic width and the range use the sum of both offsets and come out the
        // same on either side.
        if (_verticalScrollBarPosition == VERTICAL_SCROLL_BAR_POSITION_LEFT)
            _leftViewPortOffset += mVerticalScrollBarControl->width();
        else
            _rightViewPortOffset += mVerticalScrollBarControl->width();
    } else {
        _hasVerticalScrollBar = false;
    }
}

// Passes on the limits known before the scroller has a size. An explicit size of NaN stays NaN
// after the subtraction and so remains "not set" for the view port. The minimums stop at 0 when
// the padding is larger than the minimum size.
void Scroller::refreshViewPortBoundsWithoutFixedScrollBars() {
    const double h = _leftViewPortOffset + _rightViewPortOffset;
    const double v = _topViewPortOffset + _bottomViewPortOffset;
    _viewPort->setVisibleWidth(_explicitWidth - h);
    _viewPort->setVisibleHeight(_explicitHeight - v);
    _viewPort->setMinVisibleWidth(std::max(0.0, _minWidth - h));
    _viewPort->setMaxVisibleWidth(_maxWidth - h);
    _viewPort->setMinVisibleHeight(std::max(0.0, _minHeight - v));
    _viewPort->setMaxVisibleHeight(_maxHeight - v);
    _viewPort->setHorizontalScrollPosition(_horizontalScrollPosition);
    _viewPort->setVerticalScrollPosition(_verticalScrollPosition);
    // In fixed mode this measurement assumes bars that may be dropped again, so the resize it
    // causes is no reason for another round. The old value is restored on an exception too; left
    // on, it would silence later resizes for good.
    const bool oldIgnore = ignoreViewPortResizing;
    if (_scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FIXED) ignoreViewPortResizing = true;
    try {
        mViewPortControl->validate();
    } catch (...) {
        ignoreViewPortResizing = oldIgnore;
        throw;
    }
    ignoreViewPortResizing = oldIgnore;
}

// The final area, with the offsets of the bars that stay. Resizing is not ignored here: a change
// of size at this point is what makes draw() go round again.
void Scroller::refreshViewPortBoundsWithFixedScrollBars() {
    _viewPort->setVisibleWidth(_actualWidth - (_leftViewPortOffset + _rightViewPortOffset));
    _viewPort->setVisibleHeight(_actualHeight - (_topViewPortOffset + _bottomViewPortOffset));
    mViewPortControl->validate();
}

// The steps build on each other: the range needs the offsets, clamping needs the range, and the
// page index needs the page count and the clamped position.
void Scroller::refreshScrollValues() {
    refreshScrollSteps();
    const double oldMaxHorizontal = _maxHorizontalScrollPosition;
    const double oldMaxVertical = _maxVerticalScrollPosition;
    refreshMinAndMaxScrollPositions();
    const bool changed = oldMaxHorizontal != _maxHorizontalScrollPosition || oldMaxVertical != _maxVerticalScrollPosition;
    // With a finger down the position is left alone, even beyond an end. Pulling it back here
    // would fight an elastic drag; the release handler brings it back later.
    if (changed && _touchPointID < 0) clampScrollPositions();
    refreshPageCount();
    refreshPageIndices();
    if (!changed) return;
    // A throw aimed beyond a range that has just shrunk is moved by the same amount. If the
    // maximum drops from 1000 to 800, a target of 1000 becomes 800. The rest of its time is taken
    // from the old tween before throwTo() discards it, so the throw ends when it would have.
    if (_horizontalAutoScrollTween && _targetHorizontalScrollPosition > _maxHorizontalScrollPosition &&
        oldMaxHorizontal > _maxHorizontalScrollPosition) {
        _targetHorizontalScrollPosition -= oldMaxHorizontal - _maxHorizontalScrollPosition;
        throwTo(_targetHorizontalScrollPosition, kNaN,
                _horizontalAutoScrollTween->totalTime() - _horizontalAutoScrollTween->currentTime());
    }
    if (_verticalAutoScrollTween && _targetVerticalScrollPosition > _maxVerticalScrollPosition &&
        oldMaxVertical > _maxVerticalScrollPosition) {
        _targetVerticalScrollPosition -= oldMaxVertical - _maxVerticalScrollPosition;
        throwTo(kNaN, _targetVerticalScrollPosition,
                _verticalAutoScrollTween->totalTime() - _verticalAutoScrollTween->currentTime());
    }
}

// An explicit step wins, then the view port's own, then 1 when there is no view port.
void Scroller::refreshScrollSteps() {
    if (!std::isnan(explicitHorizontalScrollStep)) actualHorizontalScrollStep = explicitHorizontalScrollStep;
    else actualHorizontalScrollStep = _viewPort ? _viewPort->horizontalScrollStep() : 1;
    if (!std::isnan(explicitVerticalScrollStep)) actualVerticalScrollStep = explicitVerticalScrollStep;
    else actualVerticalScrollStep = _viewPort ? _viewPort->verticalScrollStep() : 1;
}

void Scroller::refreshMinAndMaxScrollPositions() {
    const double visibleWidth = _actualWidth - (_leftViewPortOffset + _rightViewPortOffset);
    const double visibleHeight = _actualHeight - (_topViewPortOffset + _bottomViewPortOffset);
    // Without an explicit page size, a page is what can be seen at once, so it follows each change
    // of size.
    if (std::isnan(explicitPageWidth)) actualPageWidth = visibleWidth;
    if (std::isnan(explicitPageHeight)) actualPageHeight = visibleHeight;
    if (!_viewPort) {
        _minHorizontalScrollPosition = _maxHorizontalScrollPosition = 0;
        _minVerticalScrollPosition = _maxVerticalScrollPosition = 0;
        return;
    }
    // The range starts at the content's own left edge, which need not be 0. Content of 1000 in a
    // visible width of 300 gives 0 to 700, or -50 to 650 when it starts at -50. Content of 200
    // would give -100 and is raised to the minimum, so it cannot scroll.
    _minHorizontalScrollPosition = _viewPort->contentX();
    _maxHorizontalScrollPosition = _minHorizontalScrollPosition + mViewPortControl->width() - visibleWidth;
    if (_maxHorizontalScrollPosition < _minHorizontalScrollPosition)
        _maxHorizontalScrollPosition = _minHorizontalScrollPosition;
    _minVerticalScrollPosition = _viewPort->contentY();
    _maxVerticalScrollPosition = _minVerticalScrollPosition + mViewPortControl->height() - visibleHeight;
    if (_maxVerticalScrollPosition < _minVerticalScrollPosition) _maxVerticalScrollPosition = _minVerticalScrollPosition;
    // The position setters round, so the limits must be whole too. With a maximum of 700.4 the
    // position could reach just 700, and the test for the last page, which compares for equality,
    // would fail.
    if (_snapScrollPositionsToPixels) {
        _minHorizontalScrollPosition = roundPixel(_minHorizontalScrollPosition);
        _minVerticalScrollPosition = roundPixel(_minVerticalScrollPosition);
        _maxHorizontalScrollPosition = roundPixel(_maxHorizontalScrollPosition);
        _maxVerticalScrollPosition = roundPixel(_maxVerticalScrollPosition);
    }
}

void Scroller::clampScrollPositions() {
    // A position driven by a tween is left to the tween; refreshScrollValues() corrects its target
    // instead.
    if (!_horizontalAutoScrollTween) {
        // Snapping comes before the limits, since the last page may start off the grid. With pages
        // of 300, a position of 400 goes to 300; if the maximum is 250, it then ends at 250.
        if (_snapToPages) _horizontalScrollPosition = utils::roundToNearest(_horizontalScrollPosition, actualPageWidth);
        double target = _horizontalScrollPosition;
        if (target < _minHorizontalScrollPosition) target = _minHorizontalScrollPosition;
        else if (target > _maxHorizontalScrollPosition) target = _maxHorizontalScrollPosition;
        setHorizontalScrollPosition(target);
    }
    if (!_verticalAutoScrollTween) {
        if (_snapToPages) _verticalScrollPosition = utils::roundToNearest(_verticalScrollPosition, actualPageHeight);
        double target = _verticalScrollPosition;
        if (target < _minVerticalScrollPosition) target = _minVerticalScrollPosition;
        else if (target > _maxVerticalScrollPosition) target = _maxVerticalScrollPosition;
        setVerticalScrollPosition(target);
    }
}

// A partial page at the end counts as one. A range of 700 with pages of 300 is 2.33 pages, rounded
// up to 3, plus the first: 4 pages, at 0, 300, 600 and 700. A page size of 0 gives NaN or
// infinity, which toInt() turns into 0, so the count is 1.
void Scroller::refreshPageCount() {
    if (_snapToPages) {
        _horizontalPageCount =
            toInt(std::ceil((_maxHorizontalScrollPosition - _minHorizontalScrollPosition) / actualPageWidth)) + 1;
        _verticalPageCount =
            toInt(std::ceil((_maxVerticalScrollPosition - _minVerticalScrollPosition) / actualPageHeight)) + 1;
    } else {
        _horizontalPageCount = 1;
        _verticalPageCount = 1;
    }
}

void Scroller::refreshPageIndices() {
    // During a throw the index already names the page aimed at, set by throwToPage(). Deriving it
    // from the moving position would make it run through the pages in between.
    if (!_horizontalAutoScrollTween && pendingHorizontalPageIndex < 0) {
        if (_snapToPages) {
            // The last page is recognised by its position. With a maximum of 700 and pages of 300,
            // the division gives 2.33 and so index 2, although the position is that of page 3.
            if (_horizontalScrollPosition == _maxHorizontalScrollPosition) _horizontalPageIndex = _horizontalPageCount - 1;
            else
                _horizontalPageIndex = toInt(
                    std::floor((_horizontalScrollPosition - _minHorizontalScrollPosition) / actualPageWidth));
            // An elastic drag before the start gives a negative quotient, which counts as the
            // first page.
            if (_horizontalPageIndex < 0) _horizontalPageIndex = 0;
        } else {
            _horizontalPageIndex = 0;
        }
        if (_horizontalPageIndex > _horizontalPageCount - 1) _horizontalPageIndex = _horizontalPageCount - 1;
    }
    if (!_verticalAutoScrollTween && pendingVerticalPageIndex < 0) {
        if (_snapToPages) {
            if (_verticalScrollPosition == _maxVerticalScrollPosition) _verticalPageIndex = _verticalPageCount - 1;
            else
                _verticalPageIndex =
                    toInt(std::floor((_verticalScrollPosition - _minVerticalScrollPosition) / actualPageHeight));
            if (_verticalPageIndex < 0) _verticalPageIndex = 0;
        } else {
            _verticalPageIndex = 0;
        }
        if (_verticalPageIndex > _verticalPageCount - 1) _verticalPageIndex = _verticalPageCount - 1;
    }
}

void Scroller::showOrHideChildren() {
    const bool fixed = _scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FIXED;
    // Bars go to the top of the raw children, the vertical one last and the horizontal one right
    // below it. This also lifts them over the touch blocker, which startScroll() adds on top, so
    // they can still be grabbed during a scroll.
    const int n = numRawChildrenInternal();
    if (mVerticalScrollBarControl) {
        // Floating bars stay visible as objects and are hidden through their alpha, so that they
        // can fade.
        mVerticalScrollBarControl->setVisible(!fixed || _hasVerticalScrollBar);
        setRawChildIndexInternal(std::static_pointer_cast<DisplayObject>(mVerticalScrollBarControl->shared_from_this()),
                                 n - 1);
    }
    if (mHorizontalScrollBarControl) {
        mHorizontalScrollBarControl->setVisible(!fixed || _hasHorizontalScrollBar);
        setRawChildIndexInternal(
            std::static_pointer_cast<DisplayObject>(mHorizontalScrollBarControl->shared_from_this()),
            mVerticalScrollBarControl ? n - 2 : n - 1);
    }
    if (currentBackgroundSkin) {
        if (_autoHideBackground) {
            // The background is worth drawing when it could show: the content is smaller than the
            // scroller on one axis, or has been pulled past an end.
            currentBackgroundSkin->setVisible(
                mViewPortControl->width() < _actualWidth || mViewPortControl->height() < _actualHeight ||
                _horizontalScrollPosition < 0 || _horizontalScrollPosition > _maxHorizontalScrollPosition ||
                _verticalScrollPosition < 0 || _verticalScrollPosition > _maxVerticalScrollPosition);
        } else {
            currentBackgroundSkin->setVisible(true);
        }
    }
}

// Places the children from the offsets and the position worked out before. It needs a view port
// and must run after showOrHideChildren(), which decides whether the bars are visible.
void Scroller::layoutChildren() {
    if (currentBackgroundSkin) {
        currentBackgroundSkin->setWidth(_actualWidth);
        currentBackgroundSkin->setHeight(_actualHeight);
    }
    // A bar's thickness is used below, so it is brought up to date first.
    if (mHorizontalScrollBarControl) mHorizontalScrollBarControl->validate();
    if (mVerticalScrollBarControl) mVerticalScrollBarControl->validate();
    if (_touchBlocker) {
        _touchBlocker->setX(_leftViewPortOffset);
        _touchBlocker->setY(_topViewPortOffset);
        _touchBlocker->setWidth(_viewPort->visibleWidth());
        _touchBlocker->setHeight(_viewPort->visibleHeight());
    }
    // Scrolling moves the content the other way. With a left offset of 10 and a position of 150,
    // the view port stands at -140.
    mViewPortControl->setX(_leftViewPortOffset - _horizontalScrollPosition);
    mViewPortControl->setY(_topViewPortOffset - _verticalScrollPosition);
    const bool fixed = _scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FIXED;
    if (mHorizontalScrollBarControl) {
        mHorizontalScrollBarControl->setX(_leftViewPortOffset);
        // A fixed bar starts where the visible area ends, in the space that the bottom offset
        // keeps free. A floating one is moved back up by its own height and lies over the content.
        mHorizontalScrollBarControl->setY(_topViewPortOffset + _viewPort->visibleHeight());
        if (!fixed) {
            mHorizontalScrollBarControl->setY(mHorizontalScrollBarControl->y() - mHorizontalScrollBarControl->height());
            // While the other bar can be seen, because it is scrolling or still fading, this one
            // is shortened by its width. Otherwise the two would overlap in the corner.
            if (mVerticalScrollBarControl && (_hasVerticalScrollBar || _verticalScrollBarHideTween))
                mHorizontalScrollBarControl->setWidth(_viewPort->visibleWidth() - mVerticalScrollBarControl->width());
            else
                mHorizontalScrollBarControl->setWidth(_viewPort->visibleWidth());
        } else {
            mHorizontalScrollBarControl->setWidth(_viewPort->visibleWidth());
        }
    }
    if (mVerticalScrollBarControl) {
        const bool left = _verticalScrollBarPosition == VERTICAL_SCROLL_BAR_POSITION_LEFT;
        // A bar on the left sits at the left padding, floating or not.
        mVerticalScrollBarControl->setX(left ? _paddingLeft : _leftViewPortOffset + _viewPort->visibleWidth());
        mVerticalScrollBarControl->setY(_topViewPortOffset);
        if (!fixed) {
            if (!left)
                mVerticalScrollBarControl->setX(mVerticalScrollBarControl->x() - mVerticalScrollBarControl->width());
            // The same rule for the height: a horizontal bar that is scrolling or fading takes its
            // height off the vertical one.
            if (mHorizontalScrollBarControl && (_hasHorizontalScrollBar || _horizontalScrollBarHideTween))
                mVerticalScrollBarControl->setHeight(_viewPort->visibleHeight() - mHorizontalScrollBarControl->height());
            else
                mVerticalScrollBarControl->setHeight(_viewPort->visibleHeight());
        } else {
            mVerticalScrollBarControl->setHeight(_viewPort->visibleHeight());
        }
    }
}

void Scroller::refreshClipRect() {
    if (!mViewPortControl) return;
    // Elastic edges let a drag pull the content out of its area even if there is nothing to
    // scroll, so clipping stays on in the touch modes.
    const bool elastic = _hasElasticEdges && (_interactionMode == INTERACTION_MODE_TOUCH ||
                                              _interactionMode == INTERACTION_MODE_TOUCH_AND_SCROLL_BARS);
    const bool scrollable = _maxHorizontalScrollPosition != _minHorizontalScrollPosition ||
                            _maxVerticalScrollPosition != _minVerticalScrollPosition;
    if (_clipContent && (elastic || scrollable)) {
        platform::geom::Rectangle rect = mViewPortControl->clipRect() ? *mViewPortControl->clipRect()
                                                                      : platform::geom::Rectangle();
        // The rectangle is in the view port's own coordinates and has to move against its shift.
        // With the view port at -140 and a rectangle starting at 150, the visible part begins at
        // 10 in the scroller, which is the left offset.
        rect.x = _horizontalScrollPosition;
        rect.y = _verticalScrollPosition;
        rect.width = std::max(0.0, _actualWidth - _leftViewPortOffset - _rightViewPortOffset);
        rect.height = std::max(0.0, _actualHeight - _topViewPortOffset - _bottomViewPortOffset);
        mViewPortControl->setClipRect(&rect);
    } else {
        // Content that can neither scroll nor be pulled gets no clipping, even when clipping is
        // switched on.
        mViewPortControl->setClipRect(nullptr);
    }
}

// ---- touch

double Scroller::inchesToPixels() const {
    // Gives stage points per inch, the unit touch locations are in. At 320 dots per inch and a
    // scale factor of 2 the result is 160. A factor of 0 or less is replaced by 1 to avoid
    // dividing by it.
    const double scale = engine::core::Engine::contentScaleFactor();
    return system::DeviceCapabilities::dpi() / (scale > 0 ? scale : 1);
}

// Accepts a new finger as a possible drag. Nothing moves yet: the frame handler starts the drag
// once the finger has gone far enough, unless a throw was caught.
void Scroller::scroller_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        _touchPointID = -1;
        return;
    }
    // One finger scrolls at a time; further ones are ignored until this id is -1 again.
    if (_touchPointID >= 0) return;
    auto touch = event->getTouch(this, TouchPhase::BEGAN);
    if (!touch) return;
    if (_interactionMode == INTERACTION_MODE_TOUCH_AND_SCROLL_BARS &&
        ((mHorizontalScrollBarControl && event->interactsWith(mHorizontalScrollBarControl)) ||
         (mVerticalScrollBarControl && event->interactsWith(mVerticalScrollBarControl))))
        return;
    Point& point = helperPoint();
    touch->getLocation(this, &point);
    // Touches on the padding or on fixed bars lie outside the content area and do not start a
    // drag.
    if (point.x < _leftViewPortOffset || point.y < _topViewPortOffset ||
        point.x >= _actualWidth - _rightViewPortOffset || point.y >= _actualHeight - _bottomViewPortOffset)
        return;
    engine::display::Stage* stage = this->stage();
    if (!stage) return;
    auto exclusiveTouch = core::ExclusiveTouch::forStage(stage);
    // Another object, such as a scroller inside this one, may already have claimed the finger.
    if (exclusiveTouch->getClaim(touch->id())) return;

    // Touching moving content catches it. The axis goes straight into dragging, so the finger
    // holds the content without first covering the minimum distance. An axis whose policy is off
    // keeps its tween.
    if (_horizontalAutoScrollTween && _horizontalScrollPolicy != SCROLL_POLICY_OFF) {
        removeTween(_horizontalAutoScrollTween);
        if (_isScrolling) _isDraggingHorizontally = true;
    }
    if (_verticalAutoScrollTween && _verticalScrollPolicy != SCROLL_POLICY_OFF) {
        removeTween(_verticalAutoScrollTween);
        if (_isScrolling) _isDraggingVertically = true;
    }

    _touchPointID = touch->id();
    // Velocities of an earlier touch must not take part in the next throw.
    _velocityX = 0;
    _velocityY = 0;
    _previousVelocityX.clear();
    _previousVelocityY.clear();
    _previousTouchTime = platform::utils::getTimer();
    _previousTouchX = _startTouchX = _currentTouchX = point.x;
    _previousTouchY = _startTouchY = _currentTouchY = point.y;
    _startHorizontalScrollPosition = _horizontalScrollPosition;
    _startVerticalScrollPosition = _verticalScrollPosition;
    _isScrollingStopped = false;

    // The frame handler does the moving, while the stage is listened to instead of the scroller,
    // because the finger may leave the scroller before it is lifted. The stage is held weakly, so
    // an unfinished touch does not keep it alive.
    addEventListener(Event::ENTER_FRAME, listen(this, &Scroller::scroller_enterFrameHandler));
    mTouchStage = std::static_pointer_cast<engine::display::Stage>(stage->shared_from_this());
    mStageTouchListener =
        engine::events::Subscription::listen(mTouchStage.lock(), TouchEvent::TOUCH, listen(this, &Scroller::stage_touchHandler));

    // A caught throw claims the finger at once. Otherwise the scroller waits and watches whether
    // someone else claims it first.
    if (_isScrolling && (_isDraggingHorizontally || _isDraggingVertically)) {
        exclusiveTouch->claimTouch(_touchPointID, std::static_pointer_cast<DisplayObject>(shared_from_this()));
    } else {
        mClaimsListener = engine::events::Subscription::listen(exclusiveTouch, Event::CHANGE,
                                                               listen(this, &Scroller::exclusiveTouch_changeHandler));
        mListensToExclusiveTouch = true;
    }
}

void Scroller::stopListeningToTouch() {
    removeEventListener(Event::ENTER_FRAME, listen(this, &Scroller::scroller_enterFrameHandler));
    mStageTouchListener.cancel();
}

namespace {

// Ends the listener on the stage's touch claims, whether or not the scroller is still on a stage.
void stopListeningToClaims(engine::events::Subscription& claims, bool& listening) {
    claims.cancel();
    listening = false;
}

}  // namespace

void Scroller::stage_touchHandler(TouchEvent* event) {
    auto stage = mTouchStage.lock();
    if (!stage) return;
    auto touch = event->getTouch(stage.get(), {}, _touchPointID);
    if (!touch) return;
    // A move is just noted here. The frame handler applies it, so several moves within one frame
    // cause one change of position.
    if (touch->phase() == TouchPhase::MOVED) {
        Point& point = helperPoint();
        touch->getLocation(this, &point);
        _currentTouchX = point.x;
        _currentTouchY = point.y;
        return;
    }
    if (touch->phase() != TouchPhase::ENDED) return;
    // With no drag begun, the claim listener from the start of the touch is still active. When a
    // drag did begin, it was cancelled then or was not set up at all.
    if (!_isDraggingHorizontally && !_isDraggingVertically)
        stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
    // The touch is closed before END_INTERACTION goes out, so a listener that starts a scroll of
    // its own finds the scroller free.
    stopListeningToTouch();
    _touchPointID = -1;
    dispatchEventWith(LatticeEventType::END_INTERACTION);

    bool isFinishingHorizontally = false;
    bool isFinishingVertically = false;
    // Beyond an end, the way back comes first and the finger's speed does not matter. The two axes
    // are judged separately, so one can snap back while the other is thrown.
    if (_horizontalScrollPosition < _minHorizontalScrollPosition ||
        _horizontalScrollPosition > _maxHorizontalScrollPosition) {
        isFinishingHorizontally = true;
        finishScrollingHorizontally();
    }
    if (_verticalScrollPosition < _minVerticalScrollPosition || _verticalScrollPosition > _maxVerticalScrollPosition) {
        isFinishingVertically = true;
        finishScrollingVertically();
    }
    if (isFinishingHorizontally && isFinishingVertically) return;
    if (!isFinishingHorizontally && _isDraggingHorizontally) {
        // The dragging flag stays set during the throw. finishScrollingHorizontally() clears it
        // when the tween ends, which keeps completeScroll() from ending the scroll early.
        throwHorizontally(releaseVelocity(_velocityX, _previousVelocityX));
    } else {
        hideHorizontalScrollBar();
    }
    if (!isFinishingVertically && _isDraggingVertically) {
        throwVertically(releaseVelocity(_velocityY, _previousVelocityY));
    } else {
        hideVerticalScrollBar();
    }
}

// A weighted mean of the latest velocity and the saved ones smooths out an uneven last frame. The
// saved values run from oldest to newest and are matched with the weights by index, so there must
// be a weight for each. With nothing saved, the result is the current velocity. Clearing makes the
// values serve one release.
double Scroller::releaseVelocity(double current, std::vector<double>& saved) {
    double sum = current * CURRENT_VELOCITY_WEIGHT;
    double total = CURRENT_VELOCITY_WEIGHT;
    const std::size_t count = saved.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double weight = VELOCITY_WEIGHTS[i];
        sum += saved[i] * weight;
        total += weight;
    }
    saved.clear();
    return sum / total;
}

// The event data is the id of the finger whose claim changed. If it is this scroller's finger and
// the claim is not its own, it gives up the touch. A drag that has begun is not given up.
void Scroller::exclusiveTouch_changeHandler(Event*, const platform::Value& data) {
    if (_touchPointID < 0 || static_cast<int>(data.toNumber()) != _touchPointID || _isDraggingHorizontally ||
        _isDraggingVertically)
        return;
    engine::display::Stage* stage = this->stage();
    if (!stage) return;
    auto exclusiveTouch = core::ExclusiveTouch::forStage(stage);
    if (exclusiveTouch->getClaim(_touchPointID) == this) return;
    _touchPointID = -1;
    stopListeningToTouch();
    stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
    dispatchEventWith(LatticeEventType::END_INTERACTION);
}

// Runs once per frame while a finger is down: measures its speed, decides whether a drag begins,
// then moves the content. stopScrolling() switches it off until the next touch.
void Scroller::scroller_enterFrameHandler(Event*) {
    if (_isScrollingStopped) return;
    const std::int64_t now = platform::utils::getTimer();
    const std::int64_t timeOffset = now - _previousTouchTime;
    // Two frames within one millisecond would divide by zero, so they keep the last measurement.
    // Otherwise the velocity is in points per millisecond: 12 points in 16 ms give 0.75. The
    // previous value is saved before it is replaced, and the oldest goes when the list is full.
    if (timeOffset > 0) {
        _previousVelocityX.push_back(_velocityX);
        if (_previousVelocityX.size() > std::size_t(MAXIMUM_SAVED_VELOCITY_COUNT))
            _previousVelocityX.erase(_previousVelocityX.begin());
        _previousVelocityY.push_back(_velocityY);
        if (_previousVelocityY.size() > std::size_t(MAXIMUM_SAVED_VELOCITY_COUNT))
            _previousVelocityY.erase(_previousVelocityY.begin());
        _velocityX = (_currentTouchX - _previousTouchX) / double(timeOffset);
        _velocityY = (_currentTouchY - _previousTouchY) / double(timeOffset);
        _previousTouchTime = now;
        _previousTouchX = _currentTouchX;
        _previousTouchY = _currentTouchY;
    }
    // The minimum distance is in inches, so a drag takes the same movement of the finger on
    // screens of different density. At 160 points per inch, 20 points are 0.125 inch.
    const double pixelsPerInch = inchesToPixels();
    const double horizontalInches = std::abs(_currentTouchX - _startTouchX) / pixelsPerInch;
    const double verticalInches = std::abs(_currentTouchY - _startTouchY) / pixelsPerInch;
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    if ((_horizontalScrollPolicy == SCROLL_POLICY_ON ||
         (_horizontalScrollPolicy == SCROLL_POLICY_AUTO &&
          _minHorizontalScrollPosition != _maxHorizontalScrollPosition)) &&
        !_isDraggingHorizontally && horizontalInches >= _minimumDragDistance) {
        if (_horizontalScrollBar) revealHorizontalScrollBar();
        // The drag counts from where the finger is now. Kept at the first contact, the content
        // would jump by the minimum distance as the drag begins.
        _startTouchX = _currentTouchX;
        _startHorizontalScrollPosition = _horizontalScrollPosition;
        _isDraggingHorizontally = true;
        // Whichever axis starts first opens the interaction, claims the finger and starts the
        // scroll. The second axis joins without repeating these.
        if (!_isDraggingVertically) {
            dispatchEventWith(LatticeEventType::BEGIN_INTERACTION);
            if (engine::display::Stage* stage = this->stage()) {
                stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
                core::ExclusiveTouch::forStage(stage)->claimTouch(_touchPointID, self);
            }
            startScroll();
        }
    }
    if ((_verticalScrollPolicy == SCROLL_POLICY_ON ||
         (_verticalScrollPolicy == SCROLL_POLICY_AUTO && _minVerticalScrollPosition != _maxVerticalScrollPosition)) &&
        !_isDraggingVertically && verticalInches >= _minimumDragDistance) {
        if (_verticalScrollBar) revealVerticalScrollBar();
        _startTouchY = _currentTouchY;
        _startVerticalScrollPosition = _verticalScrollPosition;
        _isDraggingVertically = true;
        // If the horizontal drag began just above in the same frame, its flag is already set and
        // this part is skipped, so a diagonal drag is announced once.
        if (!_isDraggingHorizontally) {
            if (engine::display::Stage* stage = this->stage()) {
                stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
                core::ExclusiveTouch::forStage(stage)->claimTouch(_touchPointID, self);
            }
            dispatchEventWith(LatticeEventType::BEGIN_INTERACTION);
            startScroll();
        }
    }
    // A tween still running on the axis has priority, as two writers would make the position jump
    // between them.
    if (_isDraggingHorizontally && !_horizontalAutoScrollTween) updateHorizontalScrollFromTouchPosition(_currentTouchX);
    if (_isDraggingVertically && !_verticalAutoScrollTween) updateVerticalScrollFromTouchPosition(_currentTouchY);
}

// Moving the finger to the right lowers the position. Beyond an end, a share of the extra distance
// remains: with a minimum of 0, an elasticity of 0.33 and a computed position of -60, the result
// is -19.8. Without elastic edges the position stops at the limit.
void Scroller::updateHorizontalScrollFromTouchPosition(double touchX) {
    double position = _startHorizontalScrollPosition + (_startTouchX - touchX);
    if (position < _minHorizontalScrollPosition) {
        if (_hasElasticEdges) position -= (position - _minHorizontalScrollPosition) * (1 - _elasticity);
        else position = _minHorizontalScrollPosition;
    } else if (position > _maxHorizontalScrollPosition) {
        if (_hasElasticEdges) position -= (position - _maxHorizontalScrollPosition) * (1 - _elasticity);
        else position = _maxHorizontalScrollPosition;
    }
    setHorizontalScrollPosition(position);
}

void Scroller::updateVerticalScrollFromTouchPosition(double touchY) {
    // Uses the finger and scroll positions stored when the drag began, not the last frame's, so
    // rounding to whole pixels does not add up over a long drag.
    double position = _startVerticalScrollPosition + (_startTouchY - touchY);
    if (position < _minVerticalScrollPosition) {
        if (_hasElasticEdges) position -= (position - _minVerticalScrollPosition) * (1 - _elasticity);
        else position = _minVerticalScrollPosition;
    } else if (position > _maxVerticalScrollPosition) {
        if (_hasElasticEdges) position -= (position - _maxVerticalScrollPosition) * (1 - _elasticity);
        else position = _maxVerticalScrollPosition;
    }
    setVerticalScrollPosition(position);
}

// ---- throws

double Scroller::calculateThrowDistance(double pixelsPerMS) {
    // The minimum velocity comes off the signed velocity: a throw toward higher positions (the finger
    // moving left or up) goes 0.04 / |ln rate| further than one of the same speed the other way.
    return (pixelsPerMS - MINIMUM_VELOCITY) / _logDecelerationRate;
}

// The time in which a speed falling by the deceleration rate reaches the minimum velocity, in
// seconds. With 1 point per millisecond, a rate of 0.998 and a minimum of 0.02, that is ln(0.02) /
// ln(0.998), about 1954 ms or 1.95 s. Speeds at or below the minimum give zero or less.
double Scroller::calculateDynamicThrowDuration(double pixelsPerMS) {
    return (std::log(MINIMUM_VELOCITY / std::abs(pixelsPerMS)) / _logDecelerationRate) / 1000;
}

// Chooses where the content comes to rest after a release. With pages, speed picks the
// neighbouring or the nearest page; without, speed gives a distance and a duration.
void Scroller::throwHorizontally(double pixelsPerMS) {
    if (_snapToPages) {
        const double inchesPerSecond = 1000 * pixelsPerMS / inchesToPixels();
        const double p = _horizontalScrollPosition;
        const double w = actualPageWidth;
        double target;
        // A positive velocity means that the finger moves right and the position falls, so a fast
        // one goes to the page start below. A fast one the other way goes up, and a slow one goes
        // to whichever is nearer.
        if (inchesPerSecond > _minimumPageThrowVelocity) {
            target = utils::roundDownToNearest(p, w);
        } else if (inchesPerSecond < -_minimumPageThrowVelocity) {
            target = utils::roundUpToNearest(p, w);
        } else {
            // The last page may be narrower than the others and needs its own rounding. With pages
            // of 300 and a maximum of 700 it covers 600 to 700: a position of 660 is nearer to 700
            // and 640 nearer to 600. Rounding to multiples of 300 would send both to 600.
            const double lastPageWidth = std::fmod(_maxHorizontalScrollPosition, w);
            const double startOfLastPage = _maxHorizontalScrollPosition - lastPageWidth;
            if (lastPageWidth < w && p >= startOfLastPage)
                target = startOfLastPage + utils::roundToNearest(p - startOfLastPage, lastPageWidth);
            else
                target = utils::roundToNearest(p, w);
        }
        if (target < _minHorizontalScrollPosition) target = _minHorizontalScrollPosition;
        else if (target > _maxHorizontalScrollPosition) target = _maxHorizontalScrollPosition;
        // The maximum belongs to the last page even when it is off the grid. In the example 700 /
        // 300 would give page 2, while the page count makes it 3.
        const int pageIndex = target == _maxHorizontalScrollPosition
                                  ? _horizontalPageCount - 1
                                  : toInt((target - _minHorizontalScrollPosition) / w);
        // Page 3 times 300 is 900, which throwToPage() limits to 700 again. The -1 leaves the
        // vertical page as it is.
        throwToPage(pageIndex, -1, _pageThrowDuration);
        return;
    }
    // Too slow to throw: the scroll ends, or snaps back if it is out of range. This also keeps the
    // duration formula away from speeds it cannot handle.
    if (std::abs(pixelsPerMS) <= MINIMUM_VELOCITY) {
        finishScrollingHorizontally();
        return;
    }
    double duration = _useFixedThrowDuration ? _fixedThrowDuration : calculateDynamicThrowDuration(pixelsPerMS);
    const double distance = calculateThrowDistance(pixelsPerMS);
    double target = _horizontalScrollPosition + distance;
    // A throw past an end is cut short. From 600 with a distance of 500 and a maximum of 700, the
    // target is 1100 and 80 percent lies outside. With a throw elasticity of 0.05 the factor is
    // 0.2 + 0.04 = 0.24, so it travels 120 to 720 in 24 percent of the time.
    // finishScrollingHorizontally() then brings it back to 700.
    if (target > _maxHorizontalScrollPosition || target < _minHorizontalScrollPosition) {
        const double ratio = target > _maxHorizontalScrollPosition
                                 ? (target - _maxHorizontalScrollPosition) / std::abs(distance)
                                 : (_minHorizontalScrollPosition - target) / std::abs(distance);
        const double factor = 1 - ratio + ratio * _throwElasticity;
        duration *= factor;
        target = _horizontalScrollPosition + distance * factor;
    }
    throwTo(target, kNaN, duration);
}

// Works like throwHorizontally() on the other axis. Downward finger movement is the positive
// velocity and lowers the position.
void Scroller::throwVertically(double pixelsPerMS) {
    if (_snapToPages) {
        const double inchesPerSecond = 1000 * pixelsPerMS / inchesToPixels();
        const double p = _verticalScrollPosition;
        const double h = actualPageHeight;
        double target;
        if (inchesPerSecond > _minimumPageThrowVelocity) {
            target = utils::roundDownToNearest(p, h);
        } else if (inchesPerSecond < -_minimumPageThrowVelocity) {
            target = utils::roundUpToNearest(p, h);
        } else {
            // With pages of 400 and a maximum of 1000, the last page covers 800 to 1000. A
            // position of 910 is 110 into it, more than half, and goes to 1000.
            const double lastPageHeight = std::fmod(_maxVerticalScrollPosition, h);
            const double startOfLastPage = _maxVerticalScrollPosition - lastPageHeight;
            if (lastPageHeight < h && p >= startOfLastPage)
                target = startOfLastPage + utils::roundToNearest(p - startOfLastPage, lastPageHeight);
            else
                target = utils::roundToNearest(p, h);
        }
        if (target < _minVerticalScrollPosition) target = _minVerticalScrollPosition;
        else if (target > _maxVerticalScrollPosition) target = _maxVerticalScrollPosition;
        const int pageIndex = target == _maxVerticalScrollPosition ? _verticalPageCount - 1
                                                                   : toInt((target - _minVerticalScrollPosition) / h);
        throwToPage(-1, pageIndex, _pageThrowDuration);
        return;
    }
    if (std::abs(pixelsPerMS) <= MINIMUM_VELOCITY) {
        finishScrollingVertically();
        return;
    }
    double duration = _useFixedThrowDuration ? _fixedThrowDuration : calculateDynamicThrowDuration(pixelsPerMS);
    const double distance = calculateThrowDistance(pixelsPerMS);
    double target = _verticalScrollPosition + distance;
    if (target > _maxVerticalScrollPosition || target < _minVerticalScrollPosition) {
        const double ratio = target > _maxVerticalScrollPosition
                                 ? (target - _maxVerticalScrollPosition) / std::abs(distance)
                                 : (_minVerticalScrollPosition - target) / std::abs(distance);
        const double factor = 1 - ratio + ratio * _throwElasticity;
        duration *= factor;
        target = _verticalScrollPosition + distance * factor;
    }
    // NaN for the horizontal target leaves a throw on that axis running.
    throwTo(kNaN, target, duration);
}

// A negative index keeps the axis at its current position. Targets are multiples of the page size
// limited to the range, so an index past the end leads to the last position.
void Scroller::throwToPage(int targetHorizontalPageIndex, int targetVerticalPageIndex, double duration) {
    double targetH = targetHorizontalPageIndex >= 0 ? targetHorizontalPageIndex * actualPageWidth
                                                    : _horizontalScrollPosition;
    targetH = std::min(std::max(targetH, _minHorizontalScrollPosition), _maxHorizontalScrollPosition);
    if (targetH < _minHorizontalScrollPosition) targetH = _minHorizontalScrollPosition;
    double targetV = targetVerticalPageIndex >= 0 ? targetVerticalPageIndex * actualPageHeight : _verticalScrollPosition;
    targetV = std::min(std::max(targetV, _minVerticalScrollPosition), _maxVerticalScrollPosition);
    if (targetV < _minVerticalScrollPosition) targetV = _minVerticalScrollPosition;
    if (duration > 0) {
        // An axis that already stands at its target is finished by throwTo() instead of animated.
        // The tween on the other axis keeps completeScroll() from ending the scroll because of
        // that.
        throwTo(targetH, targetV, duration);
    } else {
        setHorizontalScrollPosition(targetH);
        setVerticalScrollPosition(targetV);
    }
    // Stored now and not on arrival, so the index answers the page being approached while the
    // tween runs.
    if (targetHorizontalPageIndex >= 0) _horizontalPageIndex = targetHorizontalPageIndex;
    if (targetVerticalPageIndex >= 0) _verticalPageIndex = targetVerticalPageIndex;
}

// Ends a drag or throw on this axis. Out of range, it starts a tween back to the nearer limit, and
// when that ends this method runs again, now in range, and completes the scroll.
void Scroller::finishScrollingHorizontally() {
    double target = kNaN;
    if (_horizontalScrollPosition < _minHorizontalScrollPosition) target = _minHorizontalScrollPosition;
    else if (_horizontalScrollPosition > _maxHorizontalScrollPosition) target = _maxHorizontalScrollPosition;
    _isDraggingHorizontally = false;
    if (std::isnan(target)) completeScroll();
    else throwTo(target, kNaN, _elasticSnapDuration);
}

void Scroller::finishScrollingVertically() {
    double target = kNaN;
    if (_verticalScrollPosition < _minVerticalScrollPosition) target = _minVerticalScrollPosition;
    else if (_verticalScrollPosition > _maxVerticalScrollPosition) target = _maxVerticalScrollPosition;
    _isDraggingVertically = false;
    if (std::isnan(target)) completeScroll();
    else throwTo(kNaN, target, _elasticSnapDuration);
}

void Scroller::startScroll() {
    // Drags, throws and bars call this freely; the flag makes sure that one scroll sends one
    // SCROLL_START and adds the blocker once.
    if (_isScrolling) return;
    _isScrolling = true;
    // Added last and therefore above the content. The next validation lifts the bars over it.
    if (_touchBlocker) addRawChildInternal(_touchBlocker);
    dispatchEventWith(LatticeEventType::SCROLL_START);
}

// Called whenever one source of movement ends. The scroll is over when no tween, drag or bar is
// still active on either axis, so the last one to finish passes this test.
void Scroller::completeScroll() {
    if (!_isScrolling || _verticalAutoScrollTween || _horizontalAutoScrollTween || _isDraggingHorizontally ||
        _isDraggingVertically || _horizontalScrollBarIsScrolling || _verticalScrollBarIsScrolling)
        return;
    _isScrolling = false;
    if (_touchBlocker && _touchBlocker->parent() == this) removeRawChildInternal(_touchBlocker, false);
    hideHorizontalScrollBar();
    hideVerticalScrollBar();
    // Positions changed by the last step may still wait for a validation. Doing it here lets
    // listeners of SCROLL_COMPLETE see the content in its final place.
    validate();
    dispatchEventWith(LatticeEventType::SCROLL_COMPLETE);
}

// ---- animation

std::shared_ptr<Tween> Scroller::makePositionTween(std::string_view property, double target, double duration) {
    // The tween addresses the scroller as an object with named properties. shared_from_this()
    // requires that a shared_ptr owns the scroller, so no throw can start in a constructor.
    platform::Value self(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    auto tween = _throwEaseFunction ? std::make_shared<Tween>(self, duration, _throwEaseFunction)
                                    : std::make_shared<Tween>(self, duration, _throwEase);
    tween->animate(property, target);
    return tween;
}

// Cancels a tween without its completion being called. The member is emptied first, so code that
// tests it sees no animation. Null is accepted, so callers need not check.
void Scroller::removeTween(std::shared_ptr<Tween>& tween) {
    if (!tween) return;
    auto old = std::move(tween);
    tween = nullptr;
    old->setOnComplete(nullptr);
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(old.get());
    // The current engine may have changed since the tween was added, so the other jugglers are
    // searched as well. A tween left in one would go on moving the position.
    for (engine::core::Engine* engine : engine::core::Engine::all()) {
        if (auto* juggler = engine->instanceJuggler(); juggler && juggler->contains(old.get())) juggler->remove(old.get());
    }
}

// The common start of throws, snaps and wheel steps. NaN leaves an axis untouched, a duration of 0
// jumps, and an axis already at its target is finished at once. An earlier tween on an addressed
// axis is dropped first, so two never drive it together.
void Scroller::throwTo(double targetHorizontalScrollPosition, double targetVerticalScrollPosition, double duration) {
    bool changedPosition = false;
    if (!std::isnan(targetHorizontalScrollPosition)) {
        removeTween(_horizontalAutoScrollTween);
        if (_horizontalScrollPosition != targetHorizontalScrollPosition) {
            changedPosition = true;
            revealHorizontalScrollBar();
            startScroll();
            if (duration == 0) {
                setHorizontalScrollPosition(targetHorizontalScrollPosition);
            } else {
                // Kept beside the tween because refreshScrollValues() needs it to shift the throw
                // when the range shrinks.
                _targetHorizontalScrollPosition = targetHorizontalScrollPosition;
                _horizontalAutoScrollTween =
                    makePositionTween("horizontalScrollPosition", targetHorizontalScrollPosition, duration);
                _horizontalAutoScrollTween->setOnComplete(
                    std::function<void()>(subscriptions().guard([this] { horizontalAutoScrollTween_onComplete(); })));
                if (auto* juggler = engine::core::Engine::juggler()) juggler->add(_horizontalAutoScrollTween);
            }
        } else {
            finishScrollingHorizontally();
        }
    }
    if (!std::isnan(targetVerticalScrollPosition)) {
        removeTween(_verticalAutoScrollTween);
        if (_verticalScrollPosition != targetVerticalScrollPosition) {
            changedPosition = true;
            revealVerticalScrollBar();
            startScroll();
            if (duration == 0) {
                setVerticalScrollPosition(targetVerticalScrollPosition);
            } else {
                _targetVerticalScrollPosition = targetVerticalScrollPosition;
                _verticalAutoScrollTween =
                    makePositionTween("verticalScrollPosition", targetVerticalScrollPosition, duration);
                _verticalAutoScrollTween->setOnComplete(
                    std::function<void()>(subscriptions().guard([this] { verticalAutoScrollTween_onComplete(); })));
                if (auto* juggler = engine::core::Engine::juggler()) juggler->add(_verticalAutoScrollTween);
            }
        } else {
            finishScrollingVertically();
        }
    }
    (void)changedPosition;
    // A jump leaves no tween whose end could complete the scroll, so it is done here. If the other
    // axis is still moving, completeScroll() returns without effect.
    if (duration == 0) completeScroll();
}

void Scroller::horizontalAutoScrollTween_onComplete() {
    // Cleared first, because completeScroll() takes a non-null tween for a running one and would
    // not end the scroll.
    _horizontalAutoScrollTween = nullptr;
    finishScrollingHorizontally();
}

void Scroller::verticalAutoScrollTween_onComplete() {
    _verticalAutoScrollTween = nullptr;
    finishScrollingVertically();
}

// Notes the request; draw() starts it once the size and range are valid. This allows a call before
// the first validation. NaN for one position leaves that axis alone.
void Scroller::scrollToPosition(double horizontalScrollPosition, double verticalScrollPosition,
                                double animationDuration) {
    if (std::isnan(animationDuration)) {
        if (_useFixedThrowDuration) {
            animationDuration = _fixedThrowDuration;
        } else {
            const double dx = horizontalScrollPosition - _horizontalScrollPosition;
            const double dy = verticalScrollPosition - _verticalScrollPosition;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // The duration of the throw whose distance is that distance: its velocity is
            // distance × ln(rate) + the minimum velocity. Up to 0.04 / |ln rate| (about 20 px) that is
            // zero or negative, and the animation ends at its first frame.
            animationDuration = std::isnan(distance)
                                    ? _fixedThrowDuration
                                    : calculateDynamicThrowDuration(distance * _logDecelerationRate + MINIMUM_VELOCITY);
        }
    }
    // The latest request wins, so a waiting page request is dropped in favour of the position.
    pendingHorizontalPageIndex = -1;
    pendingVerticalPageIndex = -1;
    // A request equal to the waiting one needs no new validation. Once handled, the stored
    // positions are NaN and the same call counts as new.
    if (pendingHorizontalScrollPosition == horizontalScrollPosition &&
        pendingVerticalScrollPosition == verticalScrollPosition && pendingScrollDuration == animationDuration)
        return;
    pendingHorizontalScrollPosition = horizontalScrollPosition;
    pendingVerticalScrollPosition = verticalScrollPosition;
    pendingScrollDuration = animationDuration;
    invalidate(INVALIDATION_FLAG_PENDING_SCROLL);
}

// Like scrollToPosition(), this stores the request for draw(). It replaces a waiting position
// request. A negative index leaves the axis on its page.
void Scroller::scrollToPageIndex(int horizontalPageIndex, int verticalPageIndex, double animationDuration) {
    if (std::isnan(animationDuration)) animationDuration = _pageThrowDuration;
    pendingHorizontalScrollPosition = kNaN;
    pendingVerticalScrollPosition = kNaN;
    // The page is compared with the waiting request if there is one, otherwise with the current
    // page. Asking for the page already shown does nothing, unless a different request is waiting.
    const bool horizontalPageHasChanged =
        (pendingHorizontalPageIndex >= 0 && pendingHorizontalPageIndex != horizontalPageIndex) ||
        (pendingHorizontalPageIndex < 0 && _horizontalPageIndex != horizontalPageIndex);
    const bool verticalPageHasChanged =
        (pendingVerticalPageIndex >= 0 && pendingVerticalPageIndex != verticalPageIndex) ||
        (pendingVerticalPageIndex < 0 && _verticalPageIndex != verticalPageIndex);
    const bool durationHasChanged = (pendingHorizontalPageIndex >= 0 || pendingVerticalPageIndex >= 0) &&
                                    pendingScrollDuration != animationDuration;
    if (!horizontalPageHasChanged && !verticalPageHasChanged && !durationHasChanged) return;
    pendingHorizontalPageIndex = horizontalPageIndex;
    pendingVerticalPageIndex = verticalPageIndex;
    pendingScrollDuration = animationDuration;
    invalidate(INVALIDATION_FLAG_PENDING_SCROLL);
}

// The stored values are copied and reset before the move starts. throwTo() dispatches events and
// may validate, and a request made from there would be lost if the reset came afterwards.
void Scroller::handlePendingScroll() {
    if (!std::isnan(pendingHorizontalScrollPosition) || !std::isnan(pendingVerticalScrollPosition)) {
        const double h = pendingHorizontalScrollPosition;
        const double v = pendingVerticalScrollPosition;
        pendingHorizontalScrollPosition = kNaN;
        pendingVerticalScrollPosition = kNaN;
        throwTo(h, v, pendingScrollDuration);
    }
    if (pendingHorizontalPageIndex >= 0 || pendingVerticalPageIndex >= 0) {
        const int h = pendingHorizontalPageIndex;
        const int v = pendingVerticalPageIndex;
        pendingHorizontalPageIndex = -1;
        pendingVerticalPageIndex = -1;
        throwToPage(h, v, pendingScrollDuration);
    }
}

// Halts throws where they are and forgets the speed. If a finger is still down, the frame handler
// ignores it until the next touch begins, so the content does not follow it again.
void Scroller::stopScrolling() {
    removeTween(_horizontalAutoScrollTween);
    removeTween(_verticalAutoScrollTween);
    _isScrollingStopped = true;
    _velocityX = 0;
    _velocityY = 0;
    _previousVelocityX.clear();
    _previousVelocityY.clear();
    hideHorizontalScrollBar();
    hideVerticalScrollBar();
    if (_touchPointID < 0) {
        // No finger will end this scroll: complete it now, so the content takes touches again.
        _isDraggingHorizontally = false;
        _isDraggingVertically = false;
        completeScroll();
    }
}

// ---- scroll bars

void Scroller::revealScrollBars() {
    isScrollBarRevealPending = true;
    invalidate(INVALIDATION_FLAG_PENDING_REVEAL_SCROLL_BARS);
}

void Scroller::handlePendingRevealScrollBars() {
    // Fixed bars are visible when needed and have nothing to flash.
    if (!isScrollBarRevealPending || _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FLOAT) return;
    revealHorizontalScrollBar();
    revealVerticalScrollBar();
    // The delay is the time the bars stay fully visible before they fade.
    hideHorizontalScrollBar(_revealScrollBarsDuration);
    hideVerticalScrollBar(_revealScrollBarsDuration);
}

void Scroller::revealHorizontalScrollBar() {
    if (!mHorizontalScrollBarControl || _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FLOAT) return;
    // A fade still running would lower the alpha again right after it is set to 1.
    removeTween(_horizontalScrollBarHideTween);
    mHorizontalScrollBarControl->setAlpha(1);
}

void Scroller::revealVerticalScrollBar() {
    if (!mVerticalScrollBarControl || _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FLOAT) return;
    removeTween(_verticalScrollBarHideTween);
    mVerticalScrollBarControl->setAlpha(1);
}

// Fades one bar to 0 after the delay, with the easing function if there is one, otherwise the
// named easing. The caller stores the tween and adds it to the juggler.
std::shared_ptr<Tween> Scroller::makeHideTween(DisplayObject& bar, double delay) {
    platform::Value target(std::static_pointer_cast<DisplayObject>(bar.shared_from_this()));
    auto tween = _hideScrollBarAnimationEaseFunction
                     ? std::make_shared<Tween>(target, _hideScrollBarAnimationDuration,
                                               _hideScrollBarAnimationEaseFunction)
                     : std::make_shared<Tween>(target, _hideScrollBarAnimationDuration, _hideScrollBarAnimationEase);
    tween->fadeTo(0);
    tween->setDelay(delay);
    return tween;
}

void Scroller::hideHorizontalScrollBar(double delay) {
    // A fade already running or waiting is kept, so repeated calls do not push the end further
    // away. The tests below skip a bar already hidden and avoid a tween when there is neither
    // duration nor delay.
    if (!mHorizontalScrollBarControl || _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FLOAT ||
        _horizontalScrollBarHideTween)
        return;
    if (mHorizontalScrollBarControl->alpha() == 0) return;
    if (_hideScrollBarAnimationDuration == 0 && delay == 0) {
        mHorizontalScrollBarControl->setAlpha(0);
        return;
    }
    _horizontalScrollBarHideTween = makeHideTween(*mHorizontalScrollBarControl, delay);
    _horizontalScrollBarHideTween->setOnComplete(
        std::function<void()>(subscriptions().guard([this] { horizontalScrollBarHideTween_onComplete(); })));
    if (auto* juggler = engine::core::Engine::juggler()) juggler->add(_horizontalScrollBarHideTween);
}

void Scroller::hideVerticalScrollBar(double delay) {
    if (!mVerticalScrollBarControl || _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FLOAT ||
        _verticalScrollBarHideTween)
        return;
    if (mVerticalScrollBarControl->alpha() == 0) return;
    if (_hideScrollBarAnimationDuration == 0 && delay == 0) {
        mVerticalScrollBarControl->setAlpha(0);
        return;
    }
    _verticalScrollBarHideTween = makeHideTween(*mVerticalScrollBarControl, delay);
    _verticalScrollBarHideTween->setOnComplete(
        std::function<void()>(subscriptions().guard([this] { verticalScrollBarHideTween_onComplete(); })));
    if (auto* juggler = engine::core::Engine::juggler()) juggler->add(_verticalScrollBarHideTween);
}

// The empty member tells hideHorizontalScrollBar() that a new fade may start, and layoutChildren()
// that the bar has gone.
void Scroller::horizontalScrollBarHideTween_onComplete() { _horizontalScrollBarHideTween = nullptr; }
void Scroller::verticalScrollBarHideTween_onComplete() { _verticalScrollBarHideTween = nullptr; }

// bar and control refer to the same object and are cleared together, before the removal disposes
// it. The local pointer keeps it alive until then. The touch listener is taken off as well,
// although refreshInteractionModeEvents() added it.
void Scroller::detachScrollBar(std::shared_ptr<IScrollBar>& bar, core::LatticeControl*& control, bool horizontal) {
    if (!bar) return;
    if (horizontal) {
        control->removeEventListener(LatticeEventType::BEGIN_INTERACTION,
                                     listen(this, &Scroller::horizontalScrollBar_beginInteractionHandler));
        control->removeEventListener(LatticeEventType::END_INTERACTION,
                                     listen(this, &Scroller::horizontalScrollBar_endInteractionHandler));
        control->removeEventListener(Event::CHANGE, listen(this, &Scroller::horizontalScrollBar_changeHandler));
        control->removeEventListener(TouchEvent::TOUCH, listen(this, &Scroller::horizontalScrollBar_touchHandler));
        removeTween(_horizontalScrollBarHideTween);
    } else {
        control->removeEventListener(LatticeEventType::BEGIN_INTERACTION,
                                     listen(this, &Scroller::verticalScrollBar_beginInteractionHandler));
        control->removeEventListener(LatticeEventType::END_INTERACTION,
                                     listen(this, &Scroller::verticalScrollBar_endInteractionHandler));
        control->removeEventListener(Event::CHANGE, listen(this, &Scroller::verticalScrollBar_changeHandler));
        control->removeEventListener(TouchEvent::TOUCH, listen(this, &Scroller::verticalScrollBar_touchHandler));
        removeTween(_verticalScrollBarHideTween);
    }
    auto display = std::static_pointer_cast<DisplayObject>(control->shared_from_this());
    control = nullptr;
    bar = nullptr;
    removeRawChildInternal(display, true);
}

// The caller makes sure that the factory is not empty. A product that is no UI control gives null
// and leaves control unset, so the bar and its control are either both there or both missing.
std::shared_ptr<IScrollBar> Scroller::attachScrollBar(const ScrollBarFactory& factory, const std::string& name,
                                                      core::LatticeControl*& control, bool horizontal) {
    std::shared_ptr<IScrollBar> bar = factory();
    auto display = std::dynamic_pointer_cast<core::LatticeControl>(bar);
    if (!display) return nullptr;
    display->styleNameList().add(name);
    if (horizontal) {
        display->addEventListener(Event::CHANGE, listen(this, &Scroller::horizontalScrollBar_changeHandler));
        display->addEventListener(LatticeEventType::BEGIN_INTERACTION,
                                  listen(this, &Scroller::horizontalScrollBar_beginInteractionHandler));
        display->addEventListener(LatticeEventType::END_INTERACTION,
                                  listen(this, &Scroller::horizontalScrollBar_endInteractionHandler));
    } else {
        display->addEventListener(Event::CHANGE, listen(this, &Scroller::verticalScrollBar_changeHandler));
        display->addEventListener(LatticeEventType::BEGIN_INTERACTION,
                                  listen(this, &Scroller::verticalScrollBar_beginInteractionHandler));
        display->addEventListener(LatticeEventType::END_INTERACTION,
                                  listen(this, &Scroller::verticalScrollBar_endInteractionHandler));
    }
    control = display.get();
    addRawChildInternal(display);
    return bar;
}

// Starts from nothing, so a changed factory, name or policy needs no special case. An axis with
// its policy off, or a display mode without bars, ends with a null bar, which the rest of the
// class tests for.
void Scroller::createScrollBars() {
    detachScrollBar(_horizontalScrollBar, mHorizontalScrollBarControl, true);
    detachScrollBar(_verticalScrollBar, mVerticalScrollBarControl, false);
    if (_scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_NONE && _horizontalScrollPolicy != SCROLL_POLICY_OFF &&
        _horizontalScrollBarFactory) {
        _horizontalScrollBar = attachScrollBar(
            _horizontalScrollBarFactory,
            _hasCustomHorizontalScrollBarName ? _customHorizontalScrollBarName : horizontalScrollBarName,
            mHorizontalScrollBarControl, true);
    }
    if (_scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_NONE && _verticalScrollPolicy != SCROLL_POLICY_OFF &&
        _verticalScrollBarFactory) {
        _verticalScrollBar = attachScrollBar(
            _verticalScrollBarFactory,
            _hasCustomVerticalScrollBarName ? _customVerticalScrollBarName : verticalScrollBarName,
            mVerticalScrollBarControl, false);
    }
}

void Scroller::applyScrollBarStyles(core::LatticeControl* bar, const std::shared_ptr<core::PropertyProxy>& proxy,
                                    std::shared_ptr<Tween>& hideTween) {
    if (!bar) return;
    // The properties go in first, so that alpha and touchability, which the scroller controls, win
    // over values given there.
    if (proxy) proxy->applyTo(platform::Value(std::static_pointer_cast<DisplayObject>(bar->shared_from_this())));
    // A floating bar begins hidden and is revealed by movement. A fade from before would go on
    // changing the alpha set on the next line.
    removeTween(hideTween);
    bar->setAlpha(_scrollBarDisplayMode == SCROLL_BAR_DISPLAY_MODE_FLOAT ? 0 : 1);
    bar->setTouchable(_interactionMode == INTERACTION_MODE_MOUSE ||
                      _interactionMode == INTERACTION_MODE_TOUCH_AND_SCROLL_BARS);
}

void Scroller::refreshScrollBarStyles() {
    applyScrollBarStyles(mHorizontalScrollBarControl, _horizontalScrollBarProperties, _horizontalScrollBarHideTween);
    applyScrollBarStyles(mVerticalScrollBarControl, _verticalScrollBarProperties, _verticalScrollBarHideTween);
}

void Scroller::refreshScrollBarValues() {
    if (_horizontalScrollBar) {
        _horizontalScrollBar->setMinimum(_minHorizontalScrollPosition);
        _horizontalScrollBar->setMaximum(_maxHorizontalScrollPosition);
        // If the bar answers with a change event, its handler passes back the same position, which
        // the setter ignores. That ends the circle between the two.
        _horizontalScrollBar->setValue(_horizontalScrollPosition);
        // The page is scaled to the content: a range of 700, pages of 300 and content of 1000 give
        // 210, which is the visible share, 30 percent, of the range.
        _horizontalScrollBar->setPage((_maxHorizontalScrollPosition - _minHorizontalScrollPosition) *
                                      actualPageWidth / mViewPortControl->width());
        _horizontalScrollBar->setStep(actualHorizontalScrollStep);
    }
    if (_verticalScrollBar) {
        _verticalScrollBar->setMinimum(_minVerticalScrollPosition);
        _verticalScrollBar->setMaximum(_maxVerticalScrollPosition);
        _verticalScrollBar->setValue(_verticalScrollPosition);
        _verticalScrollBar->setPage((_maxVerticalScrollPosition - _minVerticalScrollPosition) * actualPageHeight /
                                    mViewPortControl->height());
        _verticalScrollBar->setStep(actualVerticalScrollStep);
    }
}

// The bar moves the content directly, without a tween, so the content stays under the thumb.
void Scroller::horizontalScrollBar_changeHandler(Event*) {
    if (_horizontalScrollBar) setHorizontalScrollPosition(_horizontalScrollBar->value());
}

void Scroller::verticalScrollBar_changeHandler(Event*) {
    if (_verticalScrollBar) setVerticalScrollPosition(_verticalScrollBar->value());
}

void Scroller::horizontalScrollBar_beginInteractionHandler(Event*) {
    // Set before the events. While it is true, completeScroll() waits, so a scroll does not end
    // while the bar is held still.
    _horizontalScrollBarIsScrolling = true;
    dispatchEventWith(LatticeEventType::BEGIN_INTERACTION);
    startScroll();
}

void Scroller::horizontalScrollBar_endInteractionHandler(Event*) {
    // Cleared first, because completeScroll() would otherwise still take the bar for active.
    _horizontalScrollBarIsScrolling = false;
    dispatchEventWith(LatticeEventType::END_INTERACTION);
    completeScroll();
}

void Scroller::verticalScrollBar_beginInteractionHandler(Event*) {
    _verticalScrollBarIsScrolling = true;
    dispatchEventWith(LatticeEventType::BEGIN_INTERACTION);
    startScroll();
}

void Scroller::verticalScrollBar_endInteractionHandler(Event*) {
    _verticalScrollBarIsScrolling = false;
    dispatchEventWith(LatticeEventType::END_INTERACTION);
    completeScroll();
}

// Shows a floating bar while the pointer is over it. A pressed bar is followed by its touch id,
// and until that touch ends the bar is not hidden, even if the pointer slides off it.
void Scroller::horizontalScrollBar_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        _horizontalScrollBarTouchPointID = -1;
        return;
    }
    DisplayObject* bar = mHorizontalScrollBarControl;
    if (!bar) return;
    if (_horizontalScrollBarTouchPointID >= 0) {
        auto touch = event->getTouch(bar, TouchPhase::ENDED, _horizontalScrollBarTouchPointID);
        if (!touch) return;
        _horizontalScrollBarTouchPointID = -1;
        Point& point = helperPoint();
        touch->getLocation(bar, &point);
        // Released outside the bar, it fades; released on it, it stays for the pointer still
        // hovering there.
        if (!bar->hitTest(point, true)) hideHorizontalScrollBar();
        return;
    }
    if (auto touch = event->getTouch(bar, TouchPhase::BEGAN)) {
        _horizontalScrollBarTouchPointID = touch->id();
        return;
    }
    if (event->getTouch(bar, TouchPhase::HOVER)) {
        revealHorizontalScrollBar();
        return;
    }
    // Neither pressed nor hovered: the pointer has left the bar.
    hideHorizontalScrollBar();
}

void Scroller::verticalScrollBar_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        _verticalScrollBarTouchPointID = -1;
        return;
    }
    DisplayObject* bar = mVerticalScrollBarControl;
    if (!bar) return;
    // A press has its own id per bar, so the two bars can be held and released independently.
    if (_verticalScrollBarTouchPointID >= 0) {
        auto touch = event->getTouch(bar, TouchPhase::ENDED, _verticalScrollBarTouchPointID);
        if (!touch) return;
        _verticalScrollBarTouchPointID = -1;
        Point& point = helperPoint();
        touch->getLocation(bar, &point);
        if (!bar->hitTest(point, true)) hideVerticalScrollBar();
        return;
    }
    if (auto touch = event->getTouch(bar, TouchPhase::BEGAN)) {
        _verticalScrollBarTouchPointID = touch->id();
        return;
    }
    if (event->getTouch(bar, TouchPhase::HOVER)) {
        revealVerticalScrollBar();
        return;
    }
    hideVerticalScrollBar();
}

// ---- native stage and stage membership

void Scroller::listenToNativeStage() {
    // Removing an earlier listener first means that there is at most one, and a wheel turn is not
    // counted twice.
    stopListeningToNativeStage();
    engine::core::Engine* engine = engineOfStage(stage());
    if (!engine || !engine->nativeStage()) return;
    mNativeStageEngine = engine;
    mNativeStage = engine->nativeStage();
    // The listener captures this directly. The weak pointer tells it whether the scroller still
    // exists before that pointer is used.
    std::weak_ptr<char> alive = mAlive;
    mNativeStageListener = mNativeStage->addEventListener([this, alive](platform::NativeEvent& event) {
        if (alive.expired()) return;
        if (event.type == platform::NativeEvent::Type::MouseWheel) nativeStage_mouseWheelHandler(event);
        else if (event.type == platform::NativeEvent::Type::OrientationChange)
            nativeStage_orientationChangeHandler(event);
    });
}

void Scroller::stopListeningToNativeStage() {
    if (mNativeStageListener) {
        // The native stage is reached only while the engine that led to it lives.
        const auto& engines = engine::core::Engine::all();
        // The search compares addresses and does not look inside the engine, so a stale pointer
        // does no harm. The engine is asked for its stage just after it has been found in the
        // list.
        if (std::find(engines.begin(), engines.end(), mNativeStageEngine) != engines.end() &&
            mNativeStageEngine->nativeStage() == mNativeStage)
            mNativeStage->removeEventListener(mNativeStageListener);
    }
    mNativeStageListener = 0;
    mNativeStage = nullptr;
    mNativeStageEngine = nullptr;
}

// Scrolls vertically if the pointer is over this scroller's content. The event comes from the
// native window and not through the display list, so the method finds out itself what lies under
// the pointer.
void Scroller::nativeStage_mouseWheelHandler(platform::NativeEvent& event) {
    if (!_isEnabled) {
        _touchPointID = -1;
        return;
    }
    if (_maxVerticalScrollPosition == 0 || _verticalScrollPolicy == SCROLL_POLICY_OFF) return;
    engine::core::Engine* engine = mNativeStageEngine;
    engine::display::Stage* stage = this->stage();
    if (!engine || !stage) return;
    // Native stage pixels to stage points, as the engine maps touches: the native stage's own
    // contents scale factor is 1 on every host, so the engine's content scale factor (pixels per
    // point) is the whole of it.
    const double contentScale = engine->instanceContentScaleFactor();
    const double scale = 1.0 / (contentScale > 0 ? contentScale : 1);
    const auto& viewPort = engine->viewPort();
    // Removes the viewport's offset and then scales. A native x of 420 with a viewport at 20 and a
    // scale factor of 2 gives 200 on the stage.
    Point point((event.stageX - viewPort.x) * scale, (event.stageY - viewPort.y) * scale);
    DisplayObject* hit = stage->hitTest(point, true);
    // The topmost object under the pointer must be the scroller or inside it. A window lying over
    // it therefore keeps it from scrolling.
    if (!hit || !(hit == this || contains(hit))) return;
    Point local = globalToLocal(point);
    if (local.x < _leftViewPortOffset || local.y < _topViewPortOffset ||
        local.x >= _actualWidth - _rightViewPortOffset || local.y >= _actualHeight - _bottomViewPortOffset)
        return;
    revealVerticalScrollBar();
    const double step = std::isnan(_verticalMouseWheelScrollStep) ? actualVerticalScrollStep
                                                                   : _verticalMouseWheelScrollStep;
    // A positive delta moves toward the start: from 100 with a delta of 1 and a step of 20 the
    // target is 80. It is limited to the range, so the wheel does not stretch elastic edges.
    double target = _verticalScrollPosition - event.wheelDelta * step;
    if (target < _minVerticalScrollPosition) target = _minVerticalScrollPosition;
    else if (target > _maxVerticalScrollPosition) target = _maxVerticalScrollPosition;
    throwTo(kNaN, target, _mouseWheelScrollDuration);
}

// Rotating the screen changes where a resting finger lies. The drag starts anew from the last
// known point and the current position, so the movement already applied is not applied again.
void Scroller::nativeStage_orientationChangeHandler(platform::NativeEvent&) {
    if (_touchPointID < 0) return;
    _startTouchX = _previousTouchX = _currentTouchX;
    _startTouchY = _previousTouchY = _currentTouchY;
    _startHorizontalScrollPosition = _horizontalScrollPosition;
    _startVerticalScrollPosition = _verticalScrollPosition;
}

void Scroller::scroller_addedToStageHandler(Event*) { listenToNativeStage(); }

// Brings the scroller to rest, because the events that would end a touch, throw or fade no longer
// reach it. Listeners go first, then the touch state, then the tweens.
void Scroller::scroller_removedFromStageHandler(Event*) {
    stopListeningToNativeStage();
    // A fade does not go on off the stage: the floating bars end it hidden, as it would have.
    if (_horizontalScrollBarHideTween) {
        removeTween(_horizontalScrollBarHideTween);
        if (mHorizontalScrollBarControl) mHorizontalScrollBarControl->setAlpha(0);
    }
    if (_verticalScrollBarHideTween) {
        removeTween(_verticalScrollBarHideTween);
        if (mVerticalScrollBarControl) mVerticalScrollBarControl->setAlpha(0);
    }
    stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
    _touchPointID = -1;
    _horizontalScrollBarTouchPointID = -1;
    _verticalScrollBarTouchPointID = -1;
    _velocityX = 0;
    _velocityY = 0;
    _previousVelocityX.clear();
    _previousVelocityY.clear();
    _horizontalScrollBarIsScrolling = false;
    _verticalScrollBarIsScrolling = false;
    stopListeningToTouch();
    mTouchStage.reset();
    removeTween(_verticalAutoScrollTween);
    removeTween(_horizontalAutoScrollTween);
    const double oldHorizontal = _horizontalScrollPosition;
    const double oldVertical = _verticalScrollPosition;
    // No tween will bring back content pulled past an end, so it is placed at the limit at once.
    // From -40 with a minimum of 0 it goes to 0, and listeners are told if something moved.
    _horizontalScrollPosition =
        std::min(std::max(_horizontalScrollPosition, _minHorizontalScrollPosition), _maxHorizontalScrollPosition);
    _verticalScrollPosition =
        std::min(std::max(_verticalScrollPosition, _minVerticalScrollPosition), _maxVerticalScrollPosition);
    if (oldHorizontal != _horizontalScrollPosition || oldVertical != _verticalScrollPosition)
        dispatchEventWith(Event::SCROLL);
    // A scroll cut short by leaving the stage ends here, so the content takes taps once it is back.
    _isDraggingHorizontally = false;
    _isDraggingVertically = false;
    if (_touchBlocker && _touchBlocker->parent() == this) removeRawChildInternal(_touchBlocker, false);
    // The flags are reset by hand instead of through completeScroll(), which would start new fades
    // and validate off the stage. Listeners still get the one SCROLL_COMPLETE that belongs to
    // their SCROLL_START.
    if (_isScrolling) {
        _isScrolling = false;
        dispatchEventWith(LatticeEventType::SCROLL_COMPLETE);
    }
}

// Ends listeners and animations before the base class takes the control apart, so that none of
// them reaches a disposed child.
void Scroller::dispose() {
    stopListeningToNativeStage();
    // A scroller disposed during a drag hears the stage's touches and claims no more.
    stopListeningToTouch();
    stopListeningToClaims(mClaimsListener, mListensToExclusiveTouch);
    removeTween(_horizontalAutoScrollTween);
    removeTween(_verticalAutoScrollTween);
    removeTween(_horizontalScrollBarHideTween);
    removeTween(_verticalScrollBarHideTween);
    // Between scrolls the blocker is no child and has to be disposed here. As a child it is left
    // to the base class.
    if (_touchBlocker && _touchBlocker->parent() != this) _touchBlocker->dispose();
    core::LatticeControl::dispose();
}

}  // namespace lattice::controls
