/*
 * Turns a value within a range into the place and length of a draggable thumb, and turns touches
 * back into values. The property setters store their input and invalidate; draw then builds the
 * thumb if needed, styles it, sizes the control and lays out thumb and track. Both touch handlers
 * go through locationToValue and setValue, so a touch moves the thumb by way of the value and the
 * next draw. One touch id serves track and thumb, so paging and dragging exclude each other. The
 * start coordinates must be recorded before locationToValue runs, and a thumb must exist before
 * styling, sizing or layout.
 */
#include "lattice/controls/SimpleScrollBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/Button.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/utils/clamp.h"
#include "lattice/utils/roundToNearest.h"
#include "platform/utils/Timer.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using engine::events::listen;
using lattice::events::LatticeEventType;

namespace {

// Marks a number as not yet known; autoSizeIfNeeded tests the thumb's original size for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One point shared by all scroll bars to spare an allocation per touch. Its content must be used
// or copied before an event is dispatched, since a listener may lead to another handler that
// overwrites it.
DisplayObject::Point& helperPoint() {
    static DisplayObject::Point point;
    return point;
}

}  // namespace

std::shared_ptr<skins::IStyleProvider> SimpleScrollBar::styleProvider;

std::shared_ptr<Button> SimpleScrollBar::defaultThumbFactory() { return std::make_shared<Button>(); }

SimpleScrollBar::SimpleScrollBar()
    : thumbOriginalWidth(kNaN),
      thumbOriginalHeight(kNaN),
      _touchStartX(kNaN),
      _touchStartY(kNaN),
      _thumbStartX(kNaN),
      _thumbStartY(kNaN),
      _touchValue(kNaN) {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &SimpleScrollBar::removedFromStageHandler));
}

SimpleScrollBar::~SimpleScrollBar() {
    // The proxy is shared and may outlive this control, while its callback holds a bare this
    // pointer, so the callback has to go first.
    if (_thumbProperties && mThumbPropertiesCallback) _thumbProperties->removeOnChangeCallback(mThumbPropertiesCallback);
}

// ---- properties

void SimpleScrollBar::setDirection(std::string_view value) {
    if (_direction == value) return;
    _direction.assign(value);
    invalidate(INVALIDATION_FLAG_DATA);
    invalidate(INVALIDATION_FLAG_THUMB_FACTORY);
}

void SimpleScrollBar::setValue(double value) {
    // Clamping uses the bounds in force at this moment. setMinimum and setMaximum do not clamp a
    // stored value again, so set the bounds before the value.
    if (clampToRange) value = utils::clamp(value, _minimum, _maximum);
    if (_value == value) return;
    _value = value;
    invalidate(INVALIDATION_FLAG_DATA);
    // During a drag with liveDragging off the value still changes and redraws, but the event is
    // left to the end of the drag.
    if (liveDragging || !isDragging) dispatchEventWith(Event::CHANGE);
}

void SimpleScrollBar::setMinimum(double value) {
    if (_minimum == value) return;
    _minimum = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void SimpleScrollBar::setMaximum(double value) {
    if (_maximum == value) return;
    _maximum = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void SimpleScrollBar::setPage(double value) {
    if (_page == value) return;
    _page = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void SimpleScrollBar::setPadding(double value) {
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void SimpleScrollBar::setPaddingTop(double value) {
    if (_paddingTop == value) return;
    _paddingTop = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setPaddingRight(double value) {
    if (_paddingRight == value) return;
    _paddingRight = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setPaddingBottom(double value) {
    if (_paddingBottom == value) return;
    _paddingBottom = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setPaddingLeft(double value) {
    if (_paddingLeft == value) return;
    _paddingLeft = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setRepeatDelay(double value) {
    if (_repeatDelay == value) return;
    // A running timer keeps its old delay; the new one is read by the next startRepeatTimer.
    _repeatDelay = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setThumbFactory(ThumbFactory value) {
    // std::function values cannot be compared with each other, so there is no early return for an
    // equal factory.
    _thumbFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_THUMB_FACTORY);
}

void SimpleScrollBar::setCustomThumbName(std::string_view value) {
    // The flag, not the text, tells whether a custom name was given, so an empty custom name still
    // replaces the default one in createThumb.
    if (_hasCustomThumbName && _customThumbName == value) return;
    _customThumbName.assign(value);
    _hasCustomThumbName = true;
    invalidate(INVALIDATION_FLAG_THUMB_FACTORY);
}

const std::shared_ptr<core::PropertyProxy>& SimpleScrollBar::thumbProperties() {
    if (!_thumbProperties) {
        _thumbProperties = std::make_shared<core::PropertyProxy>();
        mThumbPropertiesCallback = _thumbProperties->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { thumbProperties_onChange(proxy, name); });
    }
    return _thumbProperties;
}

void SimpleScrollBar::setThumbProperties(std::shared_ptr<core::PropertyProxy> value) {
    if (value && value == _thumbProperties) return;
    if (!value) value = std::make_shared<core::PropertyProxy>();
    // The old proxy may still be held elsewhere. Without this its later changes would go on
    // invalidating this control.
    if (_thumbProperties && mThumbPropertiesCallback) _thumbProperties->removeOnChangeCallback(mThumbPropertiesCallback);
    _thumbProperties = std::move(value);
    mThumbPropertiesCallback = _thumbProperties->addOnChangeCallback(
        [this](core::PropertyProxy* proxy, const std::string& name) { thumbProperties_onChange(proxy, name); });
    invalidate(INVALIDATION_FLAG_STYLES);
}

void SimpleScrollBar::setThumbProperties(const platform::Value& value) {
    setThumbProperties(value.isNull() || value.isUndefined() ? nullptr : core::PropertyProxy::fromObject(value));
}

void SimpleScrollBar::thumbProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

const engine::utils::PropertyTable& SimpleScrollBar::propertyTable() const {
    using C = SimpleScrollBar;
    // Built once on first use and shared by all instances, which is why each accessor takes the
    // control as an argument. Writes go through the setters, so invalidation and clamping work as
    // in a direct call.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&core::LatticeControl::propertyTable())
            .add<C>("value", [](C& c) { return c.value(); }, [](C& c, double v) { c.setValue(v); })
            .add<C>("minimum", [](C& c) { return c.minimum(); }, [](C& c, double v) { c.setMinimum(v); })
            .add<C>("maximum", [](C& c) { return c.maximum(); }, [](C& c, double v) { c.setMaximum(v); })
            .add<C>("step", [](C& c) { return c.step(); }, [](C& c, double v) { c.setStep(v); })
            .add<C>("page", [](C& c) { return c.page(); }, [](C& c, double v) { c.setPage(v); })
            .add<C>("padding", [](C& c) { return c.padding(); }, [](C& c, double v) { c.setPadding(v); })
            .add<C>("paddingTop", [](C& c) { return c.paddingTop(); }, [](C& c, double v) { c.setPaddingTop(v); })
            .add<C>("paddingRight", [](C& c) { return c.paddingRight(); },
                    [](C& c, double v) { c.setPaddingRight(v); })
            .add<C>("paddingBottom", [](C& c) { return c.paddingBottom(); },
                    [](C& c, double v) { c.setPaddingBottom(v); })
            .add<C>("paddingLeft", [](C& c) { return c.paddingLeft(); },
                    [](C& c, double v) { c.setPaddingLeft(v); })
            .add<C>("repeatDelay", [](C& c) { return c.repeatDelay(); },
                    [](C& c, double v) { c.setRepeatDelay(v); });
    return table;
}

// ---- children and validation

void SimpleScrollBar::initialize() {
    // The guard keeps a second call from adding another track and listener.
    if (track) return;
    // The size given here is only a start, as layout stretches the track over the whole control.
    // The track is added before draw adds the thumb, so the thumb lies above it and gets the
    // touches that land on it.
    track = std::make_shared<engine::display::Quad>(10, 10, 0xff00ff, true);
    track->setAlpha(0);
    track->addEventListener(TouchEvent::TOUCH, listen(this, &SimpleScrollBar::track_touchHandler));
    addChild(track);
}

void SimpleScrollBar::createThumb() {
    if (thumb) {
        thumb->removeEventListener(TouchEvent::TOUCH, listen(this, &SimpleScrollBar::thumb_touchHandler));
        // The member is emptied before the old thumb leaves its parent, so code that runs during
        // the removal does not find a thumb that is on its way out.
        auto old = std::move(thumb);
        thumb = nullptr;
        old->removeFromParent(true);
    }
    thumb = _thumbFactory ? _thumbFactory() : defaultThumbFactory();
    thumb->styleNameList().add(_hasCustomThumbName ? _customThumbName : thumbName);
    thumb->setIsFocusEnabled(false);
    // A drag may stray off the thumb sideways, since locationToValue follows only the bar's own
    // axis; the thumb should go on looking pressed meanwhile.
    thumb->keepDownStateOnRollOut = true;
    thumb->addEventListener(TouchEvent::TOUCH, listen(this, &SimpleScrollBar::thumb_touchHandler));
    addChild(thumb);
}

void SimpleScrollBar::refreshThumbStyles() {
    if (_thumbProperties) _thumbProperties->applyTo(platform::Value(std::static_pointer_cast<DisplayObject>(thumb)));
}

void SimpleScrollBar::draw() {
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool thumbFactoryInvalid = isInvalid(INVALIDATION_FLAG_THUMB_FACTORY);
    // This must come first, because each later step uses the thumb. A new thumb carries none of
    // the thumb properties yet, so the styles are applied again even when they did not change.
    if (thumbFactoryInvalid) createThumb();
    if (thumbFactoryInvalid || stylesInvalid) refreshThumbStyles();
    // Without a positive range there is nothing to scroll, so the thumb is disabled even if the
    // control is enabled.
    if (dataInvalid || thumbFactoryInvalid || stateInvalid) thumb->setIsEnabled(_isEnabled && _maximum > _minimum);
    autoSizeIfNeeded();
    layout();
}

bool SimpleScrollBar::autoSizeIfNeeded() {
    // The thumb's own size is measured once, before layout gives it a length; read later, width
    // and height would return the stretched size. This happens even when both explicit sizes are
    // set, because layout needs the numbers too.
    if (std::isnan(thumbOriginalWidth) || std::isnan(thumbOriginalHeight)) {
        thumb->validate();
        thumbOriginalWidth = thumb->width();
        thumbOriginalHeight = thumb->height();
    }
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    const double range = _maximum - _minimum;
    const double adjustedPage = _page == 0 ? range / 10 : _page;
    const bool vertical = _direction == DIRECTION_VERTICAL;
    double newWidth = _explicitWidth;
    double newHeight = _explicitHeight;
    auto along = [&](double thumbSize) {
        if (range > 0) return 0.0;
        // With range and page both 0 the quotient below would be 0 / 0.
        if (adjustedPage == 0) return thumbSize;
        return std::max(thumbSize, thumbSize * range / adjustedPage);
    };
    if (needsWidth) {
        newWidth = vertical ? thumbOriginalWidth : along(thumbOriginalWidth);
        newWidth += _paddingLeft + _paddingRight;
    }
    if (needsHeight) {
        newHeight = vertical ? along(thumbOriginalHeight) : thumbOriginalHeight;
        newHeight += _paddingTop + _paddingBottom;
    }
    return setSizeInternal(newWidth, newHeight, false);
}

void SimpleScrollBar::layout() {
    track->setWidth(_actualWidth);
    track->setHeight(_actualHeight);
    const double range = _maximum - _minimum;
    // The divisions by range below rely on this test: a range of 0 or less hides the thumb and
    // ends the layout.
    thumb->setVisible(range > 0);
    if (!thumb->visible()) return;
    thumb->validate();
    // A page of 0, or one larger than the range, counts as the whole range, which makes the thumb
    // fill the track.
    const double adjustedPage = (_page == 0 || range < _page) ? range : _page;
    double overshoot = 0;
    if (_value < _minimum) overshoot = _minimum - _value;
    if (_value > _maximum) overshoot = _value - _maximum;
    if (_direction == DIRECTION_VERTICAL) {
        thumb->setWidth(thumbOriginalWidth);
        const double minimumLength = thumb->minHeight() > 0 ? thumb->minHeight() : thumbOriginalHeight;
        const double trackLength = _actualHeight - _paddingTop - _paddingBottom;
        // With a track of 200, a range of 100 and a page of 25 the length is 50. If the value then
        // overshoots by 10, shrink is min(50, 150) = 50 and the thumb loses 50 * (10 / 25) = 20,
        // leaving 30. The minimum length is applied last, so no overshoot can make the thumb
        // vanish.
        double length = trackLength * adjustedPage / range;
        const double shrink = std::min(length, trackLength - length);
        length -= shrink * (overshoot / (range * length / trackLength));
        if (length < minimumLength) length = minimumLength;
        thumb->setHeight(length);
        thumb->setX(_paddingLeft + (_actualWidth - _paddingLeft - _paddingRight - thumb->width()) / 2);
        // The height is read back from the thumb instead of reusing length, so the travel fits the
        // size it really took. A travel of 150 and a value of 40 in 0 to 100 give position 60; a
        // value outside the range pins the thumb to the nearer end.
        const double travel = trackLength - thumb->height();
        double position = travel * (_value - _minimum) / range;
        if (position > travel) position = travel;
        else if (position < 0) position = 0;
        thumb->setY(_paddingTop + position);
    } else {
        // The same steps along the other axis; across the bar the thumb keeps its original height
        // and is centred between the paddings.
        const double minimumLength = thumb->minWidth() > 0 ? thumb->minWidth() : thumbOriginalWidth;
        const double trackLength = _actualWidth - _paddingLeft - _paddingRight;
        double length = trackLength * adjustedPage / range;
        const double shrink = std::min(length, trackLength - length);
        length -= shrink * (overshoot / (range * length / trackLength));
        if (length < minimumLength) length = minimumLength;
        thumb->setWidth(length);
        thumb->setHeight(thumbOriginalHeight);
        const double travel = trackLength - thumb->width();
        double position = travel * (_value - _minimum) / range;
        if (position > travel) position = travel;
        else if (position < 0) position = 0;
        thumb->setX(_paddingLeft + position);
        thumb->setY(_paddingTop + (_actualHeight - _paddingTop - _paddingBottom - thumb->height()) / 2);
    }
    thumb->validate();
}

// Maps a touch to the value the thumb would show if it had moved as far as the touch did. With no
// padding, a travel of 150, the thumb at 60 and a touch going from 70 to 85, the position is 75,
// the ratio 0.5 and the value the middle of the range. Positions past either end are held at that
// end, and a track without travel gives the minimum.
double SimpleScrollBar::locationToValue(const Point& location) {
    double ratio = 0;
    if (_direction == DIRECTION_VERTICAL) {
        const double travel = _actualHeight - thumb->height() - _paddingTop - _paddingBottom;
        if (travel > 0) {
            const double position = _thumbStartY + (location.y - _touchStartY) - _paddingTop;
            ratio = std::min(std::max(0.0, position), travel) / travel;
        }
    } else {
        const double travel = _actualWidth - thumb->width() - _paddingLeft - _paddingRight;
        if (travel > 0) {
            const double position = _thumbStartX + (location.x - _touchStartX) - _paddingLeft;
            ratio = std::min(std::max(0.0, position), travel) / travel;
        }
    }
    return _minimum + ratio * (_maximum - _minimum);
}

// The bounds are returned unrounded, so a maximum that is not a multiple of the step can still be
// reached. A step of 0 turns rounding off.
double SimpleScrollBar::roundToStep(double value) const {
    if (_step != 0 && value != _maximum && value != _minimum) return utils::roundToNearest(value, _step);
    return value;
}

// Moves one page toward _touchValue without passing it. From 50 with a page of 20, no step and a
// press at 5, successive calls give 30, 10 and 5, and further calls do nothing.
void SimpleScrollBar::adjustPage() {
    double newValue;
    if (_value > _touchValue) newValue = std::max(_touchValue, _value - _page);
    else if (_value < _touchValue) newValue = std::min(_touchValue, _value + _page);
    else return;
    setValue(roundToStep(newValue));
}

void SimpleScrollBar::startRepeatTimer(std::function<void()> action) {
    currentRepeatAction = std::move(action);
    // Written as a negation so that NaN is refused along with 0 and negative delays; the action is
    // then never repeated.
    if (!(_repeatDelay > 0)) return;
    // An existing timer is reused, so its listener is added only once. The reset starts the tick
    // count again, which repeatTimer_timerHandler depends on for its initial wait.
    if (_repeatTimer) {
        _repeatTimer->reset();
        _repeatTimer->setDelay(_repeatDelay * 1000);
        _repeatTimer->start();
        return;
    }
    // The delay is held in seconds and the timer takes milliseconds: 0.05 becomes 50.
    _repeatTimer = std::make_unique<platform::utils::Timer>(_repeatDelay * 1000);
    std::weak_ptr<char> alive = mAlive;
    _repeatTimer->addEventListener(platform::utils::Timer::TIMER, [this, alive] {
        if (!alive.expired()) repeatTimer_timerHandler();
    });
    _repeatTimer->start();
}

void SimpleScrollBar::repeatTimer_timerHandler() {
    // The first four ticks are skipped to tell a short press from a held one. With a delay of 0.05
    // seconds the first repeat comes after about 250 milliseconds and the next ones every 50.
    if (_repeatTimer && _repeatTimer->currentCount() > 4 && currentRepeatAction) currentRepeatAction();
}

// ---- touch

void SimpleScrollBar::track_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        _touchPointID = -1;
        return;
    }
    // While a touch is tracked, only the end of that same touch matters; other fingers are
    // ignored.
    if (_touchPointID >= 0) {
        auto touch = event->getTouch(track.get(), TouchPhase::ENDED, _touchPointID);
        if (!touch) return;
        _touchPointID = -1;
        if (_repeatTimer) _repeatTimer->stop();
        return;
    }
    auto touch = event->getTouch(track.get(), TouchPhase::BEGAN);
    if (!touch) return;
    _touchPointID = touch->id();
    Point& point = helperPoint();
    touch->getLocation(this, &point);
    // Equal touch and thumb starts cancel out in locationToValue, which then measures the press
    // itself from the padding edge. They must be set before the call below.
    _touchStartX = _thumbStartX = point.x;
    _touchStartY = _thumbStartY = point.y;
    _touchValue = locationToValue(point);
    adjustPage();
    startRepeatTimer([this] { adjustPage(); });
}

void SimpleScrollBar::thumb_touchHandler(TouchEvent* event) {
    if (!_isEnabled) return;
    // The id is shared with the track, so a touch that is paging keeps a drag from starting.
    if (_touchPointID < 0) {
        auto touch = event->getTouch(thumb.get(), TouchPhase::BEGAN);
        if (!touch) return;
        Point& point = helperPoint();
        touch->getLocation(this, &point);
        _touchPointID = touch->id();
        // The thumb's place is kept along with the touch's, so the drag is relative and the thumb
        // does not jump to the finger.
        _thumbStartX = thumb->x();
        _thumbStartY = thumb->y();
        _touchStartX = point.x;
        _touchStartY = point.y;
        // Set before the event, so a listener that asks dragging() already gets true.
        isDragging = true;
        dispatchEventWith(LatticeEventType::BEGIN_INTERACTION);
        return;
    }
    auto touch = event->getTouch(thumb.get(), {}, _touchPointID);
    if (!touch) return;
    if (touch->phase() == TouchPhase::MOVED) {
        Point& point = helperPoint();
        touch->getLocation(this, &point);
        setValue(roundToStep(locationToValue(point)));
    } else if (touch->phase() == TouchPhase::ENDED) {
        _touchPointID = -1;
        isDragging = false;
        // setValue kept silent during this drag, so the value reached is announced now, before the
        // end of the interaction and even if it did not move.
        if (!liveDragging) dispatchEventWith(Event::CHANGE);
        dispatchEventWith(LatticeEventType::END_INTERACTION);
    }
}

void SimpleScrollBar::removedFromStageHandler(Event*) {
    // The end of this touch may never arrive once off the stage, and a leftover id would block
    // every later press.
    _touchPointID = -1;
    if (_repeatTimer) _repeatTimer->stop();
    if (isDragging) {
        // A drag cut short by leaving the stage ends as a release would: the value it reached is
        // announced and the owner hears the interaction end.
        isDragging = false;
        if (!liveDragging) dispatchEventWith(Event::CHANGE);
        dispatchEventWith(LatticeEventType::END_INTERACTION);
    }
}

void SimpleScrollBar::dispose() {
    if (_repeatTimer) _repeatTimer->stop();
    _repeatTimer.reset();
    core::LatticeControl::dispose();
}

}  // namespace lattice::controls
