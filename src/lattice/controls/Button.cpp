/*
 * Draws and drives a push button: it picks a skin, an icon and label styles for the current state,
 * measures and places them, and turns touches and the Space key into state changes and TRIGGERED
 * events. Setters store a value and set an invalidation flag; draw() later reads the flags and
 * runs the refresh, measure, scale and layout steps in a fixed order. Touch, key and enabled
 * changes go through setCurrentState(), which is what makes draw() choose new visuals. One field,
 * mTouchPointID, says whether a finger or a held Space owns the press, with -1 for neither.
 * Measuring and hit testing share one scratch point, so its contents last only until the next use.
 */
#include "lattice/controls/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/TypeError.h"
#include "platform/utils/Clock.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::KeyboardEvent;
using engine::events::listen;
using engine::events::Touch;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using lattice::events::LatticeEventType;
using platform::Value;

namespace {

// NaN stands for "not set" in the sizes below: an explicit size that was not given, or a skin size
// not yet measured. Such values must be tested with std::isnan, since comparing with == is false.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// As a gap, infinity asks for the icon and label to be pushed to opposite padding edges. It cannot
// enter a sum, so measuring puts _minGap in its place and placement has separate branches for it.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr std::uint32_t KEY_ESCAPE = 27;
constexpr std::uint32_t KEY_SPACE = 32;

// The shared scratch point of measurement and touch hit tests.
platform::geom::Point HELPER_POINT;

bool sameNumber(double a, double b) { return a == b; }   // NaN never equals: assigning NaN is a change

// The baseline variants count as side positions because there, too, the icon takes width away from
// the label; they differ only in how the icon is placed vertically.
bool isSidePosition(std::string_view position) {
    return position == Button::ICON_POSITION_LEFT || position == Button::ICON_POSITION_LEFT_BASELINE ||
           position == Button::ICON_POSITION_RIGHT || position == Button::ICON_POSITION_RIGHT_BASELINE;
}

// Null is fine here, as dynamic_cast of a null pointer gives null; refreshMaxLabelWidth() relies
// on that when there is no icon.
void validateIfValidating(DisplayObject* object) {
    if (auto* validating = dynamic_cast<core::IValidating*>(object)) validating->validate();
}

}  // namespace

std::shared_ptr<skins::IStyleProvider> Button::styleProvider;

// The gate between loosely typed values and display objects: null or undefined gives a null
// pointer, and anything else that is not a DisplayObject throws. The by-name skin and icon setters
// convert through it first, so a wrong type fails before the button changes.
Button::DisplayObjectPtr Button::displayObjectOf(const Value& value) {
    if (value.isNullish()) return nullptr;
    auto object = value.isRef() ? value.refAs<DisplayObject>() : nullptr;
    if (!object) {
        throw platform::errors::TypeError("Type Coercion failed: cannot convert " + value.toString() +
                                              " to engine.display.DisplayObject.",
                                          1034);
    }
    return object;
}

// The reverse of displayObjectOf(): a missing object is stored as a null Value, so it reads back
// as a null pointer instead of throwing.
Value Button::valueOf(const DisplayObjectPtr& object) {
    return object ? Value(std::static_pointer_cast<platform::Object>(object)) : Value(nullptr);
}

Button::Button()
    : _stateNames{std::string(STATE_UP), std::string(STATE_DOWN), std::string(STATE_HOVER),
                  std::string(STATE_DISABLED)},
      _originalSkinWidth(NaN),
      _originalSkinHeight(NaN) {
    // The NaN skin sizes set above tell refreshSkin() that no skin has been measured yet.
    setIsQuickHitAreaEnabled(true);
    addEventListener(TouchEvent::TOUCH, listen(this, &Button::button_touchHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Button::button_removedFromStageHandler));
}

Button::~Button() {
    listenToKeys(false);
    for (const auto& [proxy, id] : mProxyCallbacks) proxy->removeOnChangeCallback(id);
}

void Button::dispose() {
    // The key listeners and the frame listener are dropped before the base class tears the
    // component down, so neither handler can run on a disposed button.
    listenToKeys(false);
    stopLongPressTiming();
    core::LatticeControl::dispose();
}

// --- state

void Button::setCurrentState(std::string_view value) {
    // Setting the current state again returns before the name check and causes no redraw, so the
    // touch handler may call this on every move.
    if (_currentState == value) return;
    const auto& names = stateNames();
    // The name is checked before anything is stored, so after the throw the old state still
    // stands.
    if (std::find(names.begin(), names.end(), value) == names.end()) {
        throw platform::errors::ArgumentError("Invalid state: " + std::string(value) + ".");
    }
    _currentState.assign(value);
    invalidate(INVALIDATION_FLAG_STATE);
}

void Button::setIsEnabled(bool value) {
    if (_isEnabled == value) return;
    // The base setter must run first: the branch below reads _isEnabled after that call to learn
    // the new value.
    core::LatticeControl::setIsEnabled(value);
    if (_isEnabled) {
        // Only a button that is still in the disabled state goes back to up; a state that was set
        // in the meantime is kept.
        if (currentState() == STATE_DISABLED) setCurrentState(STATE_UP);
        setTouchable(true);
    } else {
        setTouchable(false);
        setCurrentState(STATE_DISABLED);
        mTouchPointID = -1;   // forgets a touch and releases a Space hold
        stopLongPressTiming();
    }
}

// --- plain properties

void Button::setLabel(const std::string* value) {
    // A null label and an empty one are different values. Going from null to "" leaves _label
    // empty but turns _hasLabel on, so it still counts as a change and invalidates the data.
    if (value ? (_hasLabel && _label == *value) : !_hasLabel) return;
    _hasLabel = value != nullptr;
    _label = value ? *value : std::string();
    invalidate(INVALIDATION_FLAG_DATA);
}

// The generated setters return early when the value is unchanged, so writing the same style again
// costs no new layout.
#define BUTTON_STRING_SETTER(Setter, field)          \
    void Button::Setter(std::string_view value) {    \
        if (field == value) return;                  \
        field.assign(value);                         \
        invalidateStyles();                          \
    }
#define BUTTON_NUMBER_SETTER(Setter, field)          \
    void Button::Setter(double value) {              \
        if (sameNumber(field, value)) return;        \
        field = value;                               \
        invalidateStyles();                          \
    }

BUTTON_STRING_SETTER(setIconPosition, _iconPosition)
BUTTON_STRING_SETTER(setHorizontalAlign, _horizontalAlign)
BUTTON_STRING_SETTER(setVerticalAlign, _verticalAlign)
BUTTON_NUMBER_SETTER(setGap, _gap)
BUTTON_NUMBER_SETTER(setMinGap, _minGap)
BUTTON_NUMBER_SETTER(setPaddingTop, _paddingTop)
BUTTON_NUMBER_SETTER(setPaddingRight, _paddingRight)
BUTTON_NUMBER_SETTER(setPaddingBottom, _paddingBottom)
BUTTON_NUMBER_SETTER(setPaddingLeft, _paddingLeft)
BUTTON_NUMBER_SETTER(setLabelOffsetX, _labelOffsetX)
BUTTON_NUMBER_SETTER(setLabelOffsetY, _labelOffsetY)
BUTTON_NUMBER_SETTER(setIconOffsetX, _iconOffsetX)
BUTTON_NUMBER_SETTER(setIconOffsetY, _iconOffsetY)

#undef BUTTON_STRING_SETTER
#undef BUTTON_NUMBER_SETTER

void Button::setPadding(double value) {
    // Goes through the four side setters, so the sides that already have this value are skipped
    // one by one.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void Button::setStateToSkinFunction(StateToDisplayObjectFunction value) {
    // std::function objects cannot be compared with each other, so there is no early return here.
    // While a function is set, refreshSkin() asks it instead of the selector; storing an empty one
    // brings the selector back.
    _stateToSkinFunction = std::move(value);
    invalidateStyles();
}

void Button::setStateToIconFunction(StateToDisplayObjectFunction value) {
    _stateToIconFunction = std::move(value);
    invalidateStyles();
}

void Button::setStateToLabelPropertiesFunction(StateToLabelPropertiesFunction value) {
    _stateToLabelPropertiesFunction = std::move(value);
    invalidateStyles();
}

void Button::setLabelFactory(TextRendererFactory value) {
    // The renderer is not built here. The flag makes the next draw() throw away the present one
    // and call the factory, even if the same factory was set again.
    _labelFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

void Button::setIsLongPressEnabled(bool value) {
    _isLongPressEnabled = value;
    // Turning the feature off cancels a running countdown. Turning it on does not start one for a
    // finger that is already down, because timing begins only with a new touch.
    if (!value) stopLongPressTiming();
}

// --- selectors

Button::DisplayObjectPtr Button::defaultSkin() const { return displayObjectOf(_skinSelector.defaultValue); }

void Button::setDefaultSkin(DisplayObjectPtr value) {
    // Compares with the default slot alone, not with the skin now shown, which may come from a
    // state slot or from the state function.
    if (displayObjectOf(_skinSelector.defaultValue) == value) return;
    _skinSelector.defaultValue = valueOf(value);
    invalidateStyles();
}

Button::DisplayObjectPtr Button::skinFor(std::string_view state, bool isSelected) const {
    return displayObjectOf(_skinSelector.getValueForState(state, isSelected));
}

void Button::setSkinFor(std::string_view state, bool isSelected, DisplayObjectPtr value) {
    if (skinFor(state, isSelected) == value) return;
    _skinSelector.setValueForState(valueOf(value), state, isSelected);
    invalidateStyles();
}

Button::DisplayObjectPtr Button::defaultIcon() const { return displayObjectOf(_iconSelector.defaultValue); }

void Button::setDefaultIcon(DisplayObjectPtr value) {
    if (displayObjectOf(_iconSelector.defaultValue) == value) return;
    _iconSelector.defaultValue = valueOf(value);
    invalidateStyles();
}

Button::DisplayObjectPtr Button::iconFor(std::string_view state, bool isSelected) const {
    return displayObjectOf(_iconSelector.getValueForState(state, isSelected));
}

void Button::setIconFor(std::string_view state, bool isSelected, DisplayObjectPtr value) {
    if (iconFor(state, isSelected) == value) return;
    _iconSelector.setValueForState(valueOf(value), state, isSelected);
    invalidateStyles();
}

namespace {

// An empty state name addresses the two default slots, which the selector keeps as plain fields
// apart from its values per state. storeProxy() uses the same convention, so the two must change
// together.
Value storedProxy(const skins::StateWithToggleValueSelector& selector, std::string_view state, bool isSelected) {
    if (state.empty()) return isSelected ? selector.defaultSelectedValue : selector.defaultValue;
    return selector.getValueForState(state, isSelected);
}

void storeProxy(skins::StateWithToggleValueSelector& selector, std::string_view state, bool isSelected,
                const Value& value) {
    if (state.empty()) {
        (isSelected ? selector.defaultSelectedValue : selector.defaultValue) = value;
    } else {
        selector.setValueForState(value, state, isSelected);
    }
}

}  // namespace

Button::ProxyPtr Button::labelPropertiesFor(std::string_view state, bool isSelected) {
    // Reading creates: the first request for a slot stores a fresh proxy in it, so a caller can
    // set single properties on the result without assigning a whole object first.
    if (auto proxy = storedProxy(_labelPropertiesSelector, state, isSelected).refAs<core::PropertyProxy>()) {
        return proxy;
    }
    auto proxy = std::make_shared<core::PropertyProxy>();
    storeProxy(_labelPropertiesSelector, state, isSelected, Value(std::static_pointer_cast<platform::Object>(proxy)));
    // A proxy is shared and can outlive the button, while the callback holds a bare this. The weak
    // pointer to mAlive is tested before this is used, so a late change becomes a no-op once that
    // token is gone.
    std::weak_ptr<bool> alive = mAlive;
    mProxyCallbacks.emplace_back(proxy.get(), proxy->addOnChangeCallback(
                                                  [this, alive](core::PropertyProxy* p, const std::string& name) {
                                                      if (!alive.expired()) childProperties_onChange(p, name);
                                                  }));
    return proxy;
}

void Button::setLabelPropertiesFor(std::string_view state, bool isSelected, const Value& value) {
    // A PropertyProxy is stored as it is, so later edits to it by the caller reach this button;
    // other values are first converted by fromObject().
    auto proxy = value.isRef() ? value.refAs<core::PropertyProxy>() : nullptr;
    if (!proxy) proxy = core::PropertyProxy::fromObject(value);
    if (auto old = storedProxy(_labelPropertiesSelector, state, isSelected).refAs<core::PropertyProxy>()) {
        forgetProxyCallback(old.get());
    }
    storeProxy(_labelPropertiesSelector, state, isSelected, Value(std::static_pointer_cast<platform::Object>(proxy)));
    forgetProxyCallback(proxy.get());   // one callback per proxy, also when it is stored again
    std::weak_ptr<bool> alive = mAlive;
    mProxyCallbacks.emplace_back(proxy.get(), proxy->addOnChangeCallback(
                                                  [this, alive](core::PropertyProxy* p, const std::string& name) {
                                                      if (!alive.expired()) childProperties_onChange(p, name);
                                                  }));
    invalidateStyles();
}

void Button::forgetProxyCallback(core::PropertyProxy* proxy) {
    for (auto it = mProxyCallbacks.begin(); it != mProxyCallbacks.end(); ++it) {
        if (it->first != proxy) continue;
        // Another slot may still hold the same proxy: keep its callback then.
        bool storedElsewhere = false;
        auto holds = [&](const Value& v) { return v.isRef() && v.ref().get() == proxy; };
        for (const bool selected : {false, true}) {
            if (holds(storedProxy(_labelPropertiesSelector, {}, selected))) storedElsewhere = true;
            for (const auto& state : _stateNames) {
                if (holds(storedProxy(_labelPropertiesSelector, state, selected))) storedElsewhere = true;
            }
        }
        if (storedElsewhere) return;
        proxy->removeOnChangeCallback(it->second);
        mProxyCallbacks.erase(it);
        return;
    }
}

// Which property changed does not matter: any change leads to a full style refresh.
void Button::childProperties_onChange(core::PropertyProxy*, const std::string&) { invalidateStyles(); }

// --- validation

void Button::draw() {
    // The flags are read once, up front, and the steps below depend on their order. The label must
    // exist before it gets text, the skin must be measured before automatic sizing, and label
    // styles must be applied before the text is measured. Scaling and layout come last because
    // they use the final size.
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool textRendererInvalid = isInvalid(INVALIDATION_FLAG_TEXT_RENDERER);
    const bool focusInvalid = isInvalid(INVALIDATION_FLAG_FOCUS);

    // refreshLabel() dereferences the renderer without a check, so the first pass has to arrive
    // with the text renderer flag set.
    if (textRendererInvalid) createLabel();
    if (textRendererInvalid || stateInvalid || dataInvalid) refreshLabel();
    if (stylesInvalid || stateInvalid) {
        // A state change alone is enough to get here, which is how a press swaps the skin and icon
        // without any style having been set.
        refreshSkin();
        refreshIcon();
    }
    if (textRendererInvalid || stylesInvalid || stateInvalid) refreshLabelStyles();
    // The call stands on the left of || on purpose: with the operands swapped, an already invalid
    // size would short-circuit it and automatic sizing would not run.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    if (stylesInvalid || stateInvalid || sizeInvalid) scaleSkin();
    if (textRendererInvalid || stylesInvalid || stateInvalid || dataInvalid || sizeInvalid) layoutContent();
    if (sizeInvalid || focusInvalid) refreshFocusIndicator();
}

void Button::createLabel() {
    if (mLabelControl) {
        removeChild(mLabelControl, true);
        mLabelTextRenderer.reset();
        mLabelControl.reset();
    }
    // The button's own factory wins over the shared default. If neither is set, or the factory
    // returns null, the throw below comes after the old renderer has already been removed.
    const TextRendererFactory& factory = _labelFactory ? _labelFactory : defaultTextRendererFactory;
    std::shared_ptr<core::ITextRenderer> renderer = factory ? factory() : nullptr;
    if (!renderer) {
        throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
    }
    // The renderer has to be two things at once: an ITextRenderer for text, measuring and
    // baseline, and a LatticeControl that can be a child with styles and a position. Both members
    // point to the same object and are set only after both checks have passed.
    auto control = std::dynamic_pointer_cast<core::LatticeControl>(renderer);
    if (!control) {
        throw platform::errors::TypeError("Type Coercion failed: the label renderer is not a component.", 1034);
    }
    mLabelTextRenderer = std::move(renderer);
    mLabelControl = std::move(control);
    mLabelControl->styleNameList().add(labelName);
    addChild(mLabelControl);
}

void Button::refreshLabel() {
    // A null label is stored as empty text, so the renderer is given a valid string either way;
    // visibility is decided separately by hasStoredLabel().
    mLabelTextRenderer->setText(_label);
    mLabelControl->setVisible(hasStoredLabel());
    mLabelControl->setIsEnabled(_isEnabled);
}

void Button::refreshSkin() {
    // This copy keeps the old skin alive until it has been removed below. It is also handed to the
    // state function or selector along with the state.
    const DisplayObjectPtr oldSkin = mCurrentSkin;
    DisplayObjectPtr newSkin;
    if (_stateToSkinFunction) {
        newSkin = _stateToSkinFunction(*this, _currentState, oldSkin);
    } else {
        newSkin = displayObjectOf(_skinSelector.updateValue(this, _currentState, valueOf(oldSkin)));
    }
    mCurrentSkin = newSkin;
    // When the same object comes back it stays in place, which avoids needless removal and adding.
    // A new one goes in at index 0, behind the icon and label.
    if (newSkin != oldSkin) {
        if (oldSkin) removeChild(oldSkin, false);
        if (newSkin) addChildAt(newSkin, 0);
    }
    // The natural size is taken once, from the first skin, and must be read before scaleSkin()
    // stretches it. Reading it again later would return the stretched width, and a button sized by
    // its content could then grow but not shrink back.
    if (mCurrentSkin && (std::isnan(_originalSkinWidth) || std::isnan(_originalSkinHeight))) {
        validateIfValidating(mCurrentSkin.get());
        _originalSkinWidth = mCurrentSkin->width();
        _originalSkinHeight = mCurrentSkin->height();
    }
}

void Button::refreshIcon() {
    const DisplayObjectPtr oldIcon = mCurrentIcon;
    DisplayObjectPtr newIcon;
    if (_stateToIconFunction) {
        newIcon = _stateToIconFunction(*this, _currentState, oldIcon);
    } else {
        newIcon = displayObjectOf(_iconSelector.updateValue(this, _currentState, valueOf(oldIcon)));
    }
    mCurrentIcon = newIcon;
    // Done on every refresh, not just for a new icon, because an icon that stays in place still
    // has to follow the button's enabled state.
    if (auto* control = dynamic_cast<core::ILatticeControl*>(newIcon.get())) control->setIsEnabled(_isEnabled);
    if (newIcon != oldIcon) {
        if (oldIcon) removeChild(oldIcon, false);
        if (newIcon) {
            // The index is looked up after the old icon has gone. With skin 0, old icon 1 and
            // label 2, removal moves the label to 1; the new icon goes in at 1 and the label
            // returns to 2, still drawn above it. Without a label the icon goes on top.
            const int labelIndex = mLabelControl ? getChildIndex(mLabelControl.get()) : -1;
            addChildAt(newIcon, labelIndex >= 0 ? labelIndex : numChildren());
        }
    }
}

void Button::refreshLabelStyles() {
    Value properties;
    if (_stateToLabelPropertiesFunction) {
        properties = _stateToLabelPropertiesFunction(*this, _currentState);
    } else {
        properties = _labelPropertiesSelector.updateValue(this, _currentState);
    }
    // Without properties for this state the renderer keeps whatever earlier passes gave it;
    // nothing is reset here.
    if (properties.isNullish() || !mLabelControl) return;
    if (auto proxy = properties.isRef() ? properties.refAs<core::PropertyProxy>() : nullptr) {
        core::setPropertiesByName(*mLabelControl, *proxy);
    } else {
        core::setPropertiesByName(*mLabelControl, properties);
    }
}

// --- measurement and placement

void Button::refreshMaxLabelWidth(bool forMeasurement) {
    // Runs ahead of the early return below because autoSizeIfNeeded() reads the icon's size even
    // when there is no label.
    validateIfValidating(mCurrentIcon.get());
    double available = _actualWidth;
    // Before the size is known the limit comes from the explicit width or, failing that, the
    // maximum width; layout calls this again with the actual width.
    if (forMeasurement) available = std::isnan(_explicitWidth) ? _maxWidth : _explicitWidth;
    if (!hasStoredLabel() || !mLabelTextRenderer) return;
    const double adjustedGap = _gap == Infinity ? _minGap : _gap;
    if (mCurrentIcon && isSidePosition(_iconPosition)) {
        // Example: 200 available, paddings of 10 and 10, an icon 24 wide and a gap of 6 leave 150
        // for the text. With the icon above or below, the text would get 180.
        mLabelTextRenderer->setMaxWidth(available - _paddingLeft - _paddingRight - mCurrentIcon->width() -
                                        adjustedGap);
    } else {
        mLabelTextRenderer->setMaxWidth(available - _paddingLeft - _paddingRight);
    }
}

bool Button::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    // With both sizes given there is nothing to measure, and false tells draw() that the size did
    // not change here.
    if (!needsWidth && !needsHeight) return false;
    refreshMaxLabelWidth(true);
    if (mLabelTextRenderer) {
        mLabelTextRenderer->measureText(&HELPER_POINT);
    } else {
        HELPER_POINT.x = HELPER_POINT.y = 0;
    }
    // Copied out at once, since the scratch point is also written by the touch handler.
    const double labelWidth = HELPER_POINT.x;
    const double labelHeight = HELPER_POINT.y;
    const std::string* text = label();
    const bool hasLabel = text && !text->empty();
    const double adjustedGap = _gap == Infinity ? _minGap : _gap;
    // std::max treats NaN differently by argument order: max(NaN, 5) gives NaN but max(5, NaN)
    // gives 5. Testing first makes an unknown size win in both cases, so the fallback to the skin
    // size below is reached.
    const auto larger = [](double a, double b) { return std::isnan(a) || std::isnan(b) ? NaN : std::max(a, b); };

    double newWidth = _explicitWidth;
    if (needsWidth) {
        if (mCurrentIcon && hasLabel) {
            // Whatever is not top, bottom or manual counts as side by side, the baseline positions
            // included, so the widths add up. In the other cases the wider of the two decides.
            if (_iconPosition != ICON_POSITION_TOP && _iconPosition != ICON_POSITION_BOTTOM &&
                _iconPosition != ICON_POSITION_MANUAL) {
                newWidth = mCurrentIcon->width() + adjustedGap + labelWidth;
            } else {
                newWidth = larger(mCurrentIcon->width(), labelWidth);
            }
        } else if (mCurrentIcon) {
            newWidth = mCurrentIcon->width();
        } else if (hasLabel) {
            newWidth = labelWidth;
        }
        newWidth += _paddingLeft + _paddingRight;
        // With neither icon nor label newWidth is still NaN, and adding the padding keeps it so;
        // the skin's natural width is then used, or 0 without one. Otherwise the skin sets a
        // minimum: icon 24, gap 6, label 60 and padding 20 make 110, which a skin 120 wide raises
        // to 120. An unmeasured skin is NaN, fails the comparison and changes nothing.
        if (std::isnan(newWidth)) {
            newWidth = std::isnan(_originalSkinWidth) ? 0 : _originalSkinWidth;
        } else if (_originalSkinWidth > newWidth) {
            newWidth = _originalSkinWidth;
        }
    }
    double newHeight = _explicitHeight;
    if (needsHeight) {
        if (mCurrentIcon && hasLabel) {
            // The mirror of the width rule: heights add up only when the icon is above or below.
            // An icon 24 high, a gap of 6 and a label 16 high make 46 before padding, while side
            // by side they need 24.
            if (_iconPosition == ICON_POSITION_TOP || _iconPosition == ICON_POSITION_BOTTOM) {
                newHeight = mCurrentIcon->height() + adjustedGap + labelHeight;
            } else {
                newHeight = larger(mCurrentIcon->height(), labelHeight);
            }
        } else if (mCurrentIcon) {
            newHeight = mCurrentIcon->height();
        } else if (hasLabel) {
            newHeight = labelHeight;
        }
        newHeight += _paddingTop + _paddingBottom;
        if (std::isnan(newHeight)) {
            newHeight = std::isnan(_originalSkinHeight) ? 0 : _originalSkinHeight;
        } else if (_originalSkinHeight > newHeight) {
            newHeight = _originalSkinHeight;
        }
    }
    // The result feeds sizeInvalid in draw(), so a new automatic size also triggers scaling,
    // layout and the focus indicator.
    return setSizeInternal(newWidth, newHeight, false);
}

void Button::scaleSkin() {
    if (!mCurrentSkin) return;
    mCurrentSkin->setX(0);
    mCurrentSkin->setY(0);
    // The size is written only when it differs, so a skin that already fits is left alone.
    if (mCurrentSkin->width() != _actualWidth) mCurrentSkin->setWidth(_actualWidth);
    if (mCurrentSkin->height() != _actualHeight) mCurrentSkin->setHeight(_actualHeight);
}

void Button::layoutContent() {
    // Measuring may have allowed the text more width than the button finally got. The limit is
    // therefore set again from the actual width, and before validate(), so the label's size is
    // right when it is positioned.
    refreshMaxLabelWidth(false);
    const bool hasLabel = hasStoredLabel() && mLabelControl;
    if (hasLabel && mCurrentIcon) {
        mLabelControl->validate();
        // The label is first aligned as if it were alone; positionLabelAndIcon() then shifts it
        // from there to make room for the icon, so this call cannot be left out.
        positionSingleChild(*mLabelControl);
        if (_iconPosition != ICON_POSITION_MANUAL) positionLabelAndIcon();
    } else if (hasLabel) {
        mLabelControl->validate();
        positionSingleChild(*mLabelControl);
    } else if (mCurrentIcon && _iconPosition != ICON_POSITION_MANUAL) {
        positionSingleChild(*mCurrentIcon);
    }
    if (mCurrentIcon) {
        // The offsets below are added to the present position, so a manual icon is first put back
        // at the padding corner. With padding 10 and offset 3 it lands on 13 in every pass instead
        // of drifting to 16.
        if (_iconPosition == ICON_POSITION_MANUAL) {
            mCurrentIcon->setX(_paddingLeft);
            mCurrentIcon->setY(_paddingTop);
        }
        // Offsets come after the placement of both parts, so moving the icon does not drag the
        // label along, or the other way round.
        mCurrentIcon->setX(mCurrentIcon->x() + _iconOffsetX);
        mCurrentIcon->setY(mCurrentIcon->y() + _iconOffsetY);
    }
    if (hasLabel) {
        mLabelControl->setX(mLabelControl->x() + _labelOffsetX);
        mLabelControl->setY(mLabelControl->y() + _labelOffsetY);
    }
}

void Button::positionSingleChild(DisplayObject& child) {
    const double w = child.width();
    const double h = child.height();
    if (_horizontalAlign == HORIZONTAL_ALIGN_LEFT) {
        child.setX(_paddingLeft);
    } else if (_horizontalAlign == HORIZONTAL_ALIGN_RIGHT) {
        child.setX(_actualWidth - _paddingRight - w);
    } else {
        // Any other alignment value counts as centre, within the padding and not the whole width.
        // Width 200, paddings 10 and 30 and a child 60 wide give 10 + 100 / 2 = 60, with 50 free
        // on both sides.
        child.setX(_paddingLeft + (_actualWidth - _paddingLeft - _paddingRight - w) / 2);
    }
    if (_verticalAlign == VERTICAL_ALIGN_TOP) {
        child.setY(_paddingTop);
    } else if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) {
        child.setY(_actualHeight - _paddingBottom - h);
    } else {
        child.setY(_paddingTop + (_actualHeight - _paddingTop - _paddingBottom - h) / 2);
    }
}

void Button::positionLabelAndIcon() {
    DisplayObject& L = *mLabelControl;
    DisplayObject& I = *mCurrentIcon;
    const std::string& position = _iconPosition;
    // This first chain settles the axis along which icon and label follow each other; the second
    // one, further down, sets the icon on the other axis. The label must already have been placed
    // by positionSingleChild().
    if (position == ICON_POSITION_TOP) {
        if (_gap == Infinity) {
            I.setY(_paddingTop);
            L.setY(_actualHeight - _paddingBottom - L.height());
        } else {
            // Makes room above the label and then hangs the icon over it. In the middle of height
            // 100 without padding, a label 30 high starts at 35; an icon of 20 and a gap of 10
            // move it to 50 and the icon to 20, so the pair spans 20 to 80. Bottom alignment needs
            // no shift.
            if (_verticalAlign == VERTICAL_ALIGN_TOP) L.setY(L.y() + I.height() + _gap);
            else if (_verticalAlign == VERTICAL_ALIGN_MIDDLE) L.setY(L.y() + (I.height() + _gap) / 2);
            I.setY(L.y() - I.height() - _gap);
        }
    } else if (position == ICON_POSITION_RIGHT || position == ICON_POSITION_RIGHT_BASELINE) {
        if (_gap == Infinity) {
            L.setX(_paddingLeft);
            I.setX(_actualWidth - _paddingRight - I.width());
        } else {
            // Right aligned in width 200 with padding 10, a label 60 wide starts at 130. An icon
            // of 24 and a gap of 6 pull it to 100, the icon goes to 166, and its right edge meets
            // the padding at 190.
            if (_horizontalAlign == HORIZONTAL_ALIGN_RIGHT) L.setX(L.x() - (I.width() + _gap));
            else if (_horizontalAlign == HORIZONTAL_ALIGN_CENTER) L.setX(L.x() - (I.width() + _gap) / 2);
            I.setX(L.x() + L.width() + _gap);
        }
    } else if (position == ICON_POSITION_BOTTOM) {
        if (_gap == Infinity) {
            L.setY(_paddingTop);
            I.setY(_actualHeight - _paddingBottom - I.height());
        } else {
            // Top alignment is absent because the label can stay where it is, with the icon placed
            // below it.
            if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) L.setY(L.y() - (I.height() + _gap));
            else if (_verticalAlign == VERTICAL_ALIGN_MIDDLE) L.setY(L.y() - (I.height() + _gap) / 2);
            I.setY(L.y() + L.height() + _gap);
        }
    } else if (position == ICON_POSITION_LEFT || position == ICON_POSITION_LEFT_BASELINE) {
        if (_gap == Infinity) {
            I.setX(_paddingLeft);
            L.setX(_actualWidth - _paddingRight - L.width());
        } else {
            // When centred, the label moves by only half of icon plus gap. In width 200 without
            // padding, a label of 60 goes from 70 to 85 and an icon of 24 with gap 6 to 55, so the
            // pair spans 55 to 145 around the centre.
            if (_horizontalAlign == HORIZONTAL_ALIGN_LEFT) L.setX(L.x() + _gap + I.width());
            else if (_horizontalAlign == HORIZONTAL_ALIGN_CENTER) L.setX(L.x() + (_gap + I.width()) / 2);
            I.setX(L.x() - _gap - I.width());
        }
    }

    if (position == ICON_POSITION_LEFT || position == ICON_POSITION_RIGHT) {
        if (_verticalAlign == VERTICAL_ALIGN_TOP) I.setY(_paddingTop);
        else if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) I.setY(_actualHeight - _paddingBottom - I.height());
        else I.setY(_paddingTop + (_actualHeight - _paddingTop - _paddingBottom - I.height()) / 2);
    } else if (position == ICON_POSITION_LEFT_BASELINE || position == ICON_POSITION_RIGHT_BASELINE) {
        // Rests the icon's bottom edge on the text baseline, whatever the vertical alignment:
        // label y 20, baseline 14 and icon height 24 give y 10, with the bottom at 34.
        I.setY(L.y() + mLabelTextRenderer->baseline() - I.height());
    } else {
        if (_horizontalAlign == HORIZONTAL_ALIGN_LEFT) I.setX(_paddingLeft);
        else if (_horizontalAlign == HORIZONTAL_ALIGN_RIGHT) I.setX(_actualWidth - _paddingRight - I.width());
        else I.setX(_paddingLeft + (_actualWidth - _paddingLeft - _paddingRight - I.width()) / 2);
    }
}

// --- touch, long press, keys

void Button::stopLongPressTiming() {
    // Callers may come here with no countdown running; the flag makes that a no-op.
    if (!mIsTimingLongPress) return;
    mIsTimingLongPress = false;
    removeEventListener(Event::ENTER_FRAME, listen(this, &Button::longPress_enterFrameHandler));
}

void Button::resetTouchState(Touch*) {
    mTouchPointID = -1;
    stopLongPressTiming();
    // A disabled button must go back to its disabled look, not to up, for instance when it leaves
    // the stage. _hasLongPressed is left alone because the touch handler still reads it after this
    // call.
    setCurrentState(_isEnabled ? STATE_UP : STATE_DISABLED);
}

void Button::trigger() { dispatchEventWith(Event::TRIGGERED); }

// Leaving the stage in the middle of a press would otherwise keep the touch id, and the handler
// would go on waiting for that touch.
void Button::button_removedFromStageHandler(Event*) { resetTouchState(); }

void Button::button_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        mTouchPointID = -1;
        return;
    }
    // While a touch is tracked, other fingers are ignored: an event that does not carry this id
    // changes nothing.
    if (mTouchPointID >= 0) {
        std::shared_ptr<Touch> touch = event->getTouch(this, {}, mTouchPointID);
        if (!touch) return;
        touch->getLocation(stage(), &HELPER_POINT);
        engine::display::Stage* stage = this->stage();
        DisplayObject* hit = stage ? stage->hitTest(HELPER_POINT, true) : nullptr;
        // A hit on the skin, icon or label counts too, since those children cover the button
        // itself.
        const bool isInBounds = hit == this || (hit && contains(hit));
        if (touch->phase() == TouchPhase::MOVED) {
            setCurrentState(isInBounds || keepDownStateOnRollOut ? STATE_DOWN : STATE_UP);
        } else if (touch->phase() == TouchPhase::ENDED) {
            // The reset comes before trigger(), so TRIGGERED listeners find the button released
            // and ready for a new touch. A release outside the button, or one after a long press,
            // resets it without triggering.
            resetTouchState(touch.get());
            if (isInBounds && !_hasLongPressed) trigger();
        }
        return;
    }
    if (std::shared_ptr<Touch> touch = event->getTouch(this, TouchPhase::BEGAN)) {
        setCurrentState(STATE_DOWN);
        mTouchPointID = touch->id();
        _hasLongPressed = false;   // every touch starts unmarked, long press enabled or not
        if (_isLongPressEnabled) {
            _touchBeginTime = platform::utils::getTimer();
            mIsTimingLongPress = true;
            addEventListener(Event::ENTER_FRAME, listen(this, &Button::longPress_enterFrameHandler));
        }
        return;
    }
    if (event->getTouch(this, TouchPhase::HOVER)) {
        setCurrentState(STATE_HOVER);
        return;
    }
    // No tracked, new or hovering touch is on the button, so the pointer has moved away and the
    // hover look ends.
    setCurrentState(STATE_UP);
}

void Button::longPress_enterFrameHandler(Event*) {
    // The timer's milliseconds become seconds to match _longPressDuration. With a duration of 0.5,
    // a frame at 499 ms waits and one at 500 ms fires.
    const double elapsed = static_cast<double>(platform::utils::getTimer() - _touchBeginTime) / 1000.0;
    if (elapsed < _longPressDuration) return;
    // Timing stops before the event goes out, so a touch gives at most one long press; the flag
    // set next keeps its release from also triggering.
    stopLongPressTiming();
    _hasLongPressed = true;
    dispatchEventWith(LatticeEventType::LONG_PRESS);
}

void Button::focusInHandler(Event* event) {
    core::LatticeControl::focusInHandler(event);
    listenToKeys(true);
}

void Button::focusOutHandler(Event* event) {
    core::LatticeControl::focusOutHandler(event);
    listenToKeys(false);
}

void Button::listenToKeys(bool on) {
    // Clearing first lets this be called repeatedly, as a second focus event then does not
    // register the handlers twice. It also covers the off case, where no stage is looked up.
    mKeyListeners.clear();
    engine::display::Stage* stage = on ? this->stage() : nullptr;
    if (!stage) return;
    // The listener group takes a shared pointer to its target, so the stage must itself be owned
    // by one; shared_from_this() throws otherwise.
    const std::shared_ptr<engine::events::EventDispatcher> keys = stage->shared_from_this();
    mKeyListeners.listen(keys, KeyboardEvent::KEY_DOWN, listen(this, &Button::stage_keyDownHandler));
    mKeyListeners.listen(keys, KeyboardEvent::KEY_UP, listen(this, &Button::stage_keyUpHandler));
}

void Button::stage_keyDownHandler(KeyboardEvent* event) {
    if (!_isEnabled) return;
    if (event->keyCode() == KEY_ESCAPE) {
        // Escape gives up the press: the later Space release no longer finds the hold id in
        // stage_keyUpHandler() and does not trigger.
        mTouchPointID = -1;
        setCurrentState(STATE_UP);
    }
    // Space is ignored while a finger holds the button. Key repeat does no harm, because it would
    // set the same id and state again.
    if (mTouchPointID >= 0 || event->keyCode() != KEY_SPACE) return;
    mTouchPointID = KEY_HOLD_ID;
    setCurrentState(STATE_DOWN);
}

void Button::stage_keyUpHandler(KeyboardEvent* event) {
    if (!_isEnabled) return;
    // Only a release that ends a Space press begun on this button counts; one whose press started
    // elsewhere or was cancelled is dropped.
    if (mTouchPointID != KEY_HOLD_ID || event->keyCode() != KEY_SPACE) return;
    resetTouchState();
    trigger();
}

// --- properties by name

const engine::utils::PropertyTable& Button::propertyTable() const {
    using B = Button;
    using engine::utils::PropertyTable;
    // Null becomes an empty string instead of the text that toString() would give. The setters
    // capture this helper by value because the static table outlives the local variable.
    const auto text = [](const Value& v) { return v.isNullish() ? std::string() : v.toString(); };
    // Built on the first call and shared by the buttons after that, so the entries take the button
    // as a parameter and must not capture this. The qualified call to LatticeControl fetches the
    // base table; an unqualified one would call this method again.
    static const PropertyTable table =
        PropertyTable(&LatticeControl::propertyTable())
            .addValue<B>("currentState", [text](B& b, const Value& v) { b.setCurrentState(text(v)); })
            .addValue<B>("label",
                         [](B& b, const Value& v) {
                             // Null is passed on as a null pointer, keeping "no label" apart from
                             // an empty label. The local string may be passed by address because
                             // setLabel() copies it.
                             if (v.isNullish()) {
                                 b.setLabel(nullptr);
                             } else {
                                 const std::string s = v.toString();
                                 b.setLabel(&s);
                             }
                         })
            .addValue<B>("iconPosition", [text](B& b, const Value& v) { b.setIconPosition(text(v)); })
            .addValue<B>("horizontalAlign", [text](B& b, const Value& v) { b.setHorizontalAlign(text(v)); })
            .addValue<B>("verticalAlign", [text](B& b, const Value& v) { b.setVerticalAlign(text(v)); })
            .add<B>("gap", [](B& b) { return b.gap(); }, [](B& b, double v) { b.setGap(v); })
            .add<B>("minGap", [](B& b) { return b.minGap(); }, [](B& b, double v) { b.setMinGap(v); })
            .add<B>("padding", [](B& b) { return b.padding(); }, [](B& b, double v) { b.setPadding(v); })
            .add<B>("paddingTop", [](B& b) { return b.paddingTop(); }, [](B& b, double v) { b.setPaddingTop(v); })
            .add<B>("paddingRight", [](B& b) { return b.paddingRight(); },
                    [](B& b, double v) { b.setPaddingRight(v); })
            .add<B>("paddingBottom", [](B& b) { return b.paddingBottom(); },
                    [](B& b, double v) { b.setPaddingBottom(v); })
            .add<B>("paddingLeft", [](B& b) { return b.paddingLeft(); }, [](B& b, double v) { b.setPaddingLeft(v); })
            .add<B>("labelOffsetX", [](B& b) { return b.labelOffsetX(); },
                    [](B& b, double v) { b.setLabelOffsetX(v); })
            .add<B>("labelOffsetY", [](B& b) { return b.labelOffsetY(); },
                    [](B& b, double v) { b.setLabelOffsetY(v); })
            .add<B>("iconOffsetX", [](B& b) { return b.iconOffsetX(); }, [](B& b, double v) { b.setIconOffsetX(v); })
            .add<B>("iconOffsetY", [](B& b) { return b.iconOffsetY(); }, [](B& b, double v) { b.setIconOffsetY(v); })
            .add<B>("longPressDuration", [](B& b) { return b.longPressDuration(); },
                    [](B& b, double v) { b.setLongPressDuration(v); })
            .addValue<B>("isLongPressEnabled", [](B& b, const Value& v) { b.setIsLongPressEnabled(v.toBoolean()); })
            .addValue<B>("keepDownStateOnRollOut",
                         [](B& b, const Value& v) { b.keepDownStateOnRollOut = v.toBoolean(); })
            .addValue<B>("defaultSkin", [](B& b, const Value& v) { b.setDefaultSkin(displayObjectOf(v)); })
            .addValue<B>("upSkin", [](B& b, const Value& v) { b.setUpSkin(displayObjectOf(v)); })
            .addValue<B>("downSkin", [](B& b, const Value& v) { b.setDownSkin(displayObjectOf(v)); })
            .addValue<B>("hoverSkin", [](B& b, const Value& v) { b.setHoverSkin(displayObjectOf(v)); })
            .addValue<B>("disabledSkin", [](B& b, const Value& v) { b.setDisabledSkin(displayObjectOf(v)); })
            .addValue<B>("defaultIcon", [](B& b, const Value& v) { b.setDefaultIcon(displayObjectOf(v)); })
            .addValue<B>("upIcon", [](B& b, const Value& v) { b.setUpIcon(displayObjectOf(v)); })
            .addValue<B>("downIcon", [](B& b, const Value& v) { b.setDownIcon(displayObjectOf(v)); })
            .addValue<B>("hoverIcon", [](B& b, const Value& v) { b.setHoverIcon(displayObjectOf(v)); })
            .addValue<B>("disabledIcon", [](B& b, const Value& v) { b.setDisabledIcon(displayObjectOf(v)); })
            .addValue<B>("defaultLabelProperties", [](B& b, const Value& v) { b.setDefaultLabelProperties(v); })
            .addValue<B>("upLabelProperties", [](B& b, const Value& v) { b.setUpLabelProperties(v); })
            .addValue<B>("downLabelProperties", [](B& b, const Value& v) { b.setDownLabelProperties(v); })
            .addValue<B>("hoverLabelProperties", [](B& b, const Value& v) { b.setHoverLabelProperties(v); })
            .addValue<B>("disabledLabelProperties", [](B& b, const Value& v) { b.setDisabledLabelProperties(v); });
    return table;
}

}  // namespace lattice::controls
