/*
 * Turns one data item into the label, icon, accessory and skin of a toggle button, for use in a
 * scrolling owner. Setters only raise invalidation flags; draw then runs commitData, which asks
 * the itemTo methods for each part and hands the results to the replace methods, before the
 * button's own drawing, measuring and placing. Loaders and labels made here are kept from item to
 * item and dropped when a part of another kind takes their place. Flags such as _iconIsFromItem
 * record which parts came from the item, and a timer holds back the down state so that a scroll
 * can cancel it.
 */
#include "lattice/controls/renderers/BaseDefaultItemRenderer.h"

#include <cmath>
#include <limits>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/ImageLoader.h"
#include "lattice/controls/Scroller.h"
#include "lattice/controls/text/BitmapFontTextRenderer.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/Boxed.h"
#include "platform/errors/TypeError.h"
#include "platform/utils/Timer.h"

namespace lattice::controls::renderers {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using lattice::events::LatticeEventType;
using platform::Value;

namespace {

// NaN marks a number that was not given, such as a gap or an explicit size. It is unequal even to
// itself, so it has to be tested with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// An infinite gap asks for the parts to be pushed to opposite edges; measuring replaces it with a
// finite minimum.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The baseline variants count as sides too, since they take up width in the same way. Measuring
// and the label's width limit both depend on this answer.
bool isSideIconPosition(std::string_view position) {
    return position == Button::ICON_POSITION_LEFT || position == Button::ICON_POSITION_LEFT_BASELINE ||
           position == Button::ICON_POSITION_RIGHT || position == Button::ICON_POSITION_RIGHT_BASELINE;
}

bool isSideAccessoryPosition(std::string_view position) {
    return position == BaseDefaultItemRenderer::ACCESSORY_POSITION_LEFT ||
           position == BaseDefaultItemRenderer::ACCESSORY_POSITION_RIGHT;
}

// "has its own field": the item counts as true and is an object carrying a member of that name.
bool hasOwnField(const Value& item, const std::string& field) {
    // An empty name means that no field is configured, so it never matches, whatever members the
    // item has.
    if (field.empty() || !item.toBoolean()) return false;
    return (item.isObject() || item.isArray()) && item.has(field);
}

// The text of a value; null and undefined give the empty text.
std::string textOf(const Value& value) {
    if (value.isString()) return value.asString();
    if (value.isNullish()) return {};
    return value.toString();
}

// Follows the rules of textOf, but writes into the caller's string so that its storage can be used
// again for the next item.
void assignTextOf(const Value& value, std::string& result) {
    if (value.isString()) {
        result.assign(value.asString());
    } else if (value.isNullish()) {
        result.clear();
    } else {
        result.assign(value.toString());
    }
}

// A value that is no reference, such as text or a number, gives no display object rather than an
// error.
Button::DisplayObjectPtr displayObjectIn(const Value& value) {
    return value.isRef() ? value.refAs<DisplayObject>() : nullptr;
}

// Gives the display side of a label, so it can be compared with an icon or accessory pointer. A
// null label gives null.
Button::DisplayObjectPtr displayOf(const std::shared_ptr<core::ITextRenderer>& label) {
    return std::dynamic_pointer_cast<DisplayObject>(label);
}

// Brings a component's size up to date before its width or height is read. Null and objects that
// do not validate are passed over, because the cast gives null for both.
void validateIfValidating(DisplayObject* object) {
    if (auto* validating = dynamic_cast<core::IValidating*>(object)) validating->validate();
}

// Max and min that answer NaN when either side is NaN.
double nanMax(double a, double b) { return std::isnan(a) || std::isnan(b) ? NaN : (a > b ? a : b); }
double nanMin(double a, double b) { return std::isnan(a) || std::isnan(b) ? NaN : (a < b ? a : b); }

// One factory object, made on first use, is copied into all three loader fields of each new
// renderer.
const BaseDefaultItemRenderer::LoaderFactory& sharedDefaultLoaderFactory() {
    static const BaseDefaultItemRenderer::LoaderFactory factory(&BaseDefaultItemRenderer::defaultLoaderFactory);
    return factory;
}

}  // namespace

// Read when a renderer makes its timer, so a later change does not reach a renderer whose timer
// exists already.
int BaseDefaultItemRenderer::DOWN_STATE_DELAY_MS = 250;
// Scratch space for label measurement, shared by all renderers: its values hold only until the
// next measurement.
platform::geom::Point BaseDefaultItemRenderer::HELPER_POINT;

std::shared_ptr<ImageLoader> BaseDefaultItemRenderer::defaultLoaderFactory() { return std::make_shared<ImageLoader>(); }

// Both accessory gaps start as NaN, which makes them follow the button's own gap and minimum gap
// until they are set.
BaseDefaultItemRenderer::BaseDefaultItemRenderer()
    : _data(nullptr),
      _accessoryGap(NaN),
      _minAccessoryGap(NaN),
      _iconLoaderFactory(sharedDefaultLoaderFactory()),
      _accessoryLoaderFactory(sharedDefaultLoaderFactory()),
      _skinLoaderFactory(sharedDefaultLoaderFactory()) {
    setIsFocusEnabled(false);
    setIsQuickHitAreaEnabled(false);
    // Lets a press select the renderer even when it is no toggle; the handler decides whether that
    // applies.
    addEventListener(Event::TRIGGERED, listen(this, &BaseDefaultItemRenderer::itemRenderer_triggeredHandler));
}

BaseDefaultItemRenderer::~BaseDefaultItemRenderer() {
    // Objects that outlive the renderer (an accessory from the item, a loader held elsewhere, the
    // owner) must not call into it afterwards.
    if (mAccessory) {
        mAccessory->removeEventListener(TouchEvent::TOUCH, listen(this, &BaseDefaultItemRenderer::accessory_touchHandler));
        mAccessory->removeEventListener(Event::RESIZE, listen(this, &BaseDefaultItemRenderer::accessory_resizeHandler));
    }
    for (auto* loader : {mIconLoader.get(), mAccessoryLoader.get(), mSkinLoader.get()}) {
        if (!loader) continue;
        loader->removeEventListener(Event::COMPLETE, listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
        loader->removeEventListener(LatticeEventType::ERROR,
                                    listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
    }
    if (Scroller* owner = ownerScroller()) {
        owner->removeEventListener(LatticeEventType::SCROLL_START,
                                   listen(this, &BaseDefaultItemRenderer::owner_scrollStartHandler));
        owner->removeEventListener(LatticeEventType::SCROLL_COMPLETE,
                                   listen(this, &BaseDefaultItemRenderer::owner_scrollCompleteHandler));
    }
    // Outside code may hold the property proxies longer than the renderer lives, so the callbacks
    // are taken out by the ids they were stored under.
    if (_iconLabelProperties) _iconLabelProperties->removeOnChangeCallback(mIconLabelPropertiesCallback);
    if (_accessoryLabelProperties) _accessoryLabelProperties->removeOnChangeCallback(mAccessoryLabelPropertiesCallback);
}

// --- owner

Scroller* BaseDefaultItemRenderer::ownerScroller() const noexcept {
    // The raw pointer is handed out only while the weak one shows that the owner still lives;
    // mOwnerScroller on its own may dangle.
    return mOwner.expired() ? nullptr : mOwnerScroller;
}

// The weak pointer is taken from the owner itself, so the owner must already be held by a shared
// pointer. Otherwise the weak pointer is empty and ownerScroller answers null.
void BaseDefaultItemRenderer::setOwnerInternal(Scroller* owner) {
    mOwnerScroller = owner;
    if (owner) {
        mOwner = owner->weak_from_this();
    } else {
        mOwner.reset();
    }
}

// --- the item

void BaseDefaultItemRenderer::setData(const Value& value) {
    // Setting the item that is already held does nothing, so a change made inside that same object
    // shows only after something else invalidates the data.
    if (platform::LooseEquals(_data, value)) return;
    _data = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

// The function wins over the field, and whatever it returns counts as an answer, null included.
// False means that the item says nothing on the matter, and the caller then tries its next source
// or its default.
bool BaseDefaultItemRenderer::itemValue(const Value& item, const ItemFunction& function, const std::string& field,
                                        Value& result) const {
    if (function) {
        result = function(item);
        return true;
    }
    if (hasOwnField(item, field)) {
        result = item[field];
        return true;
    }
    return false;
}

// The first source that applies wins: the function, the field, the item itself when it is text,
// then the text form of any other item that counts as true. The item "Home" without a matching
// function or field is shown as "Home", while a null item empties the label.
void BaseDefaultItemRenderer::itemToLabel(const Value& item, std::string& result) {
    if (_labelFunction) {
        assignTextOf(_labelFunction(item), result);
    } else if (hasOwnField(item, _labelField)) {
        assignTextOf(item[_labelField], result);
    } else if (item.isString()) {
        result.assign(item.asString());
    } else if (item.toBoolean()) {
        result.assign(item.toString());
    } else {
        result.clear();
    }
}

// An image source beats a label text, and both beat a ready-made display object. A source that is
// present but null still chooses the loader, so the later kinds are not tried. The loader or label
// returned is the kept member, not a new object for each item.
Button::DisplayObjectPtr BaseDefaultItemRenderer::itemToIcon(const Value& item) {
    Value value;
    if (itemValue(item, _iconSourceFunction, _iconSourceField, value)) {
        // A field that exists but holds undefined reaches the loader as null, so the loader sees a
        // single form of "no source".
        refreshIconSource(value.isUndefined() ? Value(nullptr) : value);
        return mIconLoader;
    }
    if (itemValue(item, _iconLabelFunction, _iconLabelField, value)) {
        refreshIconLabel(textOf(value));
        return displayOf(mIconLabel);
    }
    if (itemValue(item, _iconFunction, _iconField, value)) return displayObjectIn(value);
    return nullptr;
}

// Works like itemToIcon with the accessory's own functions, fields, loader and label. Since the
// same loader or label comes back for the next item of that kind, replaceAccessory can recognise
// it and leave it in place.
Button::DisplayObjectPtr BaseDefaultItemRenderer::itemToAccessory(const Value& item) {
    Value value;
    if (itemValue(item, _accessorySourceFunction, _accessorySourceField, value)) {
        refreshAccessorySource(value.isUndefined() ? Value(nullptr) : value);
        return mAccessoryLoader;
    }
    if (itemValue(item, _accessoryLabelFunction, _accessoryLabelField, value)) {
        refreshAccessoryLabel(textOf(value));
        return displayOf(mAccessoryLabel);
    }
    if (itemValue(item, _accessoryFunction, _accessoryField, value)) return displayObjectIn(value);
    return nullptr;
}

// A skin has no label form: it is an image source or a ready-made object.
Button::DisplayObjectPtr BaseDefaultItemRenderer::itemToSkin(const Value& item) {
    Value value;
    if (itemValue(item, _skinSourceFunction, _skinSourceField, value)) {
        refreshSkinSource(value.isUndefined() ? Value(nullptr) : value);
        return mSkinLoader;
    }
    if (itemValue(item, _skinFunction, _skinField, value)) return displayObjectIn(value);
    return nullptr;
}

// An item that says nothing is selectable. One that does answer must give a real boolean: true
// selects, while a number such as 1 or the text "true" counts as no.
bool BaseDefaultItemRenderer::itemToSelectable(const Value& item) {
    Value value;
    if (!itemValue(item, _selectableFunction, _selectableField, value)) return true;
    return value.isBool() && value.asBool();
}

// Same rule as for selectable: no answer means enabled, and an answer other than the boolean true
// means disabled.
bool BaseDefaultItemRenderer::itemToEnabled(const Value& item) {
    Value value;
    if (!itemValue(item, _enabledFunction, _enabledField, value)) return true;
    return value.isBool() && value.asBool();
}

// --- loaders and labels

void BaseDefaultItemRenderer::listenToLoader(ImageLoader& loader) {
    loader.addEventListener(Event::COMPLETE, listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
    loader.addEventListener(LatticeEventType::ERROR, listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
}

// The slot must hold a loader. Listeners come off before disposal, so nothing dispatched while
// disposing reaches the renderer, and the emptied slot makes the next refresh build a new loader.
void BaseDefaultItemRenderer::forgetLoader(std::shared_ptr<ImageLoader>& loader) {
    loader->removeEventListener(Event::COMPLETE, listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
    loader->removeEventListener(LatticeEventType::ERROR,
                                listen(this, &BaseDefaultItemRenderer::loader_completeOrErrorHandler));
    loader->dispose();
    loader.reset();
}

// Unlike a loader, a label has no listeners of its own here, so disposing it and emptying the slot
// is enough.
void BaseDefaultItemRenderer::forgetLabel(std::shared_ptr<core::ITextRenderer>& label) {
    if (auto display = displayOf(label)) display->dispose();
    label.reset();
}

namespace {

// A missing factory and a factory that returns null end in the same error, so callers can use the
// result without a check.
std::shared_ptr<ImageLoader> makeLoader(const BaseDefaultItemRenderer::LoaderFactory& factory) {
    std::shared_ptr<ImageLoader> loader = factory ? factory() : nullptr;
    if (!loader) {
        throw platform::errors::TypeError("Type Coercion failed: the loader factory made no ImageLoader.", 1034);
    }
    return loader;
}

}  // namespace

// The given factory is used first and the button's default one otherwise. The result must also be
// a LatticeControl, because the style name is added to it; a null label fails the same cast and
// throws.
std::shared_ptr<core::ITextRenderer> BaseDefaultItemRenderer::makeLabel(const LabelFactory& factory,
                                                                      const std::string& styleName) {
    std::shared_ptr<core::ITextRenderer> label;
    if (factory) {
        label = factory();
    } else if (defaultTextRendererFactory) {
        label = defaultTextRendererFactory();
    }
    auto control = std::dynamic_pointer_cast<core::LatticeControl>(label);
    if (!control) {
        throw platform::errors::TypeError("Type Coercion failed: the label factory made no text renderer component.",
                                          1034);
    }
    control->styleNameList().add(styleName);
    return label;
}

// The factory is asked only while there is no loader, and later items just change the source. This
// is why a new factory has no effect until the old loader is forgotten, which setIconLoaderFactory
// sees to.
void BaseDefaultItemRenderer::refreshIconSource(const Value& source) {
    if (!mIconLoader) {
        mIconLoader = makeLoader(_iconLoaderFactory);
        listenToLoader(*mIconLoader);
    }
    mIconLoader->setSource(source);
}

void BaseDefaultItemRenderer::refreshAccessorySource(const Value& source) {
    if (!mAccessoryLoader) {
        mAccessoryLoader = makeLoader(_accessoryLoaderFactory);
        listenToLoader(*mAccessoryLoader);
    }
    mAccessoryLoader->setSource(source);
}

void BaseDefaultItemRenderer::refreshSkinSource(const Value& source) {
    if (!mSkinLoader) {
        mSkinLoader = makeLoader(_skinLoaderFactory);
        listenToLoader(*mSkinLoader);
    }
    mSkinLoader->setSource(source);
}

// Made on the first item that needs it and then kept, with only its text changing. The style name
// passed here differs from the accessory label's, so the two can be styled apart.
void BaseDefaultItemRenderer::refreshIconLabel(const std::string& label) {
    if (!mIconLabel) mIconLabel = makeLabel(_iconLabelFactory, iconLabelName);
    mIconLabel->setText(label);
}

void BaseDefaultItemRenderer::refreshAccessoryLabel(const std::string& label) {
    if (!mAccessoryLabel) mAccessoryLabel = makeLabel(_accessoryLabelFactory, accessoryLabelName);
    mAccessoryLabel->setText(label);
}

// True only while a living owner is scrolling and the delay was asked for; without an owner,
// textures are made at once.
bool BaseDefaultItemRenderer::loaderDelaysTextures() const {
    if (!_delayTextureCreationOnScroll) return false;
    Scroller* owner = ownerScroller();
    return owner && owner->isScrolling();
}

// Installs the item's icon as the button's default icon. The loader and label are dropped first
// unless one of them is the new icon, so moving from an image item to a label item leaves no
// unused loader. Null means that the item has no icon.
void BaseDefaultItemRenderer::replaceIcon(DisplayObjectPtr newIcon) {
    if (mIconLoader && mIconLoader != newIcon) forgetLoader(mIconLoader);
    if (mIconLabel && displayOf(mIconLabel) != newIcon) forgetLabel(mIconLabel);
    // The old icon may belong to the item, so it is removed without being disposed. The parent
    // test leaves alone an icon that has moved to another container in the meantime.
    if (_itemHasIcon && mCurrentIcon && mCurrentIcon != newIcon && mCurrentIcon->parent() == this) {
        removeChild(mCurrentIcon, false);
        mCurrentIcon = nullptr;
    }
    // The state function is cleared together with the change, so that it does not stand in the way
    // of the new default icon.
    if (displayObjectOf(_iconSelector.defaultValue) != newIcon) {
        _iconSelector.defaultValue = valueOf(newIcon);
        _stateToIconFunction = nullptr;
        setInvalidationFlag(INVALIDATION_FLAG_STYLES);
    }
    if (mIconLoader) mIconLoader->setDelayTextureCreation(loaderDelaysTextures());
}

// Does for the skin what replaceIcon does for the icon, except that there is no label to drop.
void BaseDefaultItemRenderer::replaceSkin(DisplayObjectPtr newSkin) {
    if (mSkinLoader && mSkinLoader != newSkin) forgetLoader(mSkinLoader);
    if (_itemHasSkin && mCurrentSkin && mCurrentSkin != newSkin && mCurrentSkin->parent() == this) {
        removeChild(mCurrentSkin, false);
        mCurrentSkin = nullptr;
    }
    if (displayObjectOf(_skinSelector.defaultValue) != newSkin) {
        _skinSelector.defaultValue = valueOf(newSkin);
        _stateToSkinFunction = nullptr;
        setInvalidationFlag(INVALIDATION_FLAG_STYLES);
    }
    if (mSkinLoader) mSkinLoader->setDelayTextureCreation(loaderDelaysTextures());
}

// The accessory is no part of the button, so this method does the whole job: listeners, child list
// and ownership. The old one is detached before its label or loader is disposed, and the new one
// is stored before it is added as a child.
void BaseDefaultItemRenderer::replaceAccessory(DisplayObjectPtr newAccessory) {
    if (mAccessory == newAccessory) return;
    if (mAccessory) {
        mAccessory->removeEventListener(Event::RESIZE, listen(this, &BaseDefaultItemRenderer::accessory_resizeHandler));
        mAccessory->removeEventListener(TouchEvent::TOUCH, listen(this, &BaseDefaultItemRenderer::accessory_touchHandler));
        // The accessory may have been given to another parent since, and then it is not this
        // renderer's to remove. It is not disposed here, as the item may use it again.
        if (mAccessory->parent() == this) removeChild(mAccessory, false);
    }
    if (mAccessoryLabel && displayOf(mAccessoryLabel) != newAccessory) forgetLabel(mAccessoryLabel);
    if (mAccessoryLoader && mAccessoryLoader != newAccessory) forgetLoader(mAccessoryLoader);
    mAccessory = std::move(newAccessory);
    if (mAccessory) {
        // Listeners go on components only. A bitmap font text renderer is left out of touch
        // tracking but is still watched for resizes.
        if (dynamic_cast<core::ILatticeControl*>(mAccessory.get())) {
            if (!dynamic_cast<text::BitmapFontTextRenderer*>(mAccessory.get())) {
                mAccessory->addEventListener(TouchEvent::TOUCH,
                                             listen(this, &BaseDefaultItemRenderer::accessory_touchHandler));
            }
            mAccessory->addEventListener(Event::RESIZE, listen(this, &BaseDefaultItemRenderer::accessory_resizeHandler));
        }
        addChild(mAccessory);
    }
    if (mAccessoryLoader) mAccessoryLoader->setDelayTextureCreation(loaderDelaysTextures());
}

// --- commit and draw

void BaseDefaultItemRenderer::commitData() {
    if (_data.toBoolean() && ownerScroller()) {
        if (_itemHasLabel) {
            itemToLabel(_data, _label);
            _hasLabel = true;
        }
        if (_itemHasSkin) {
            DisplayObjectPtr skin = itemToSkin(_data);
            // Recorded before the pointer is moved from, because the moved pointer is empty
            // afterwards.
            _skinIsFromItem = skin != nullptr;
            replaceSkin(std::move(skin));
        } else if (_skinIsFromItem) {
            _skinIsFromItem = false;
            replaceSkin(nullptr);
        }
        if (_itemHasIcon) {
            DisplayObjectPtr icon = itemToIcon(_data);
            _iconIsFromItem = icon != nullptr;
            replaceIcon(std::move(icon));
        } else if (_iconIsFromItem) {
            _iconIsFromItem = false;
            replaceIcon(nullptr);
        }
        if (_itemHasAccessory) {
            DisplayObjectPtr accessory = itemToAccessory(_data);
            _accessoryIsFromItem = accessory != nullptr;
            replaceAccessory(std::move(accessory));
        } else if (_accessoryIsFromItem) {
            _accessoryIsFromItem = false;
            replaceAccessory(nullptr);
        }
        // The item can only narrow what was set by hand. With _explicitIsToggle true, an
        // unselectable item gives false; with it false, the item is not even asked. Starting from
        // the explicit value each time stops one item's answer from leaking into the next.
        _isToggle = _explicitIsToggle;
        if (_itemHasSelectable && _explicitIsToggle) _isToggle = itemToSelectable(_data);
        // Enabled follows the same rule: an item can disable the renderer, but cannot enable one
        // that was disabled by hand.
        refreshIsEnabled(_itemHasEnabled && _explicitIsEnabled ? itemToEnabled(_data) : _explicitIsEnabled);
        return;
    }
    // Without an item the label becomes empty text but still counts as present, so a recycled
    // renderer does not show the previous item's words.
    if (_itemHasLabel) {
        _label.clear();
        _hasLabel = true;
    }
    if (_itemHasIcon || _iconIsFromItem) {
        _iconIsFromItem = false;
        replaceIcon(nullptr);
    }
    if (_itemHasSkin || _skinIsFromItem) {
        _skinIsFromItem = false;
        replaceSkin(nullptr);
    }
    if (_itemHasAccessory || _accessoryIsFromItem) {
        _accessoryIsFromItem = false;
        replaceAccessory(nullptr);
    }
    if (_itemHasSelectable) _isToggle = _explicitIsToggle;
    if (_itemHasEnabled) refreshIsEnabled(_explicitIsEnabled);
}

// Writes the fields directly instead of calling setIsEnabled, which would record the item's answer
// as the explicit value and invalidate the data again from within commitData.
void BaseDefaultItemRenderer::refreshIsEnabled(bool value) {
    if (value == _isEnabled) return;
    _isEnabled = value;
    if (value) {
        // Only the disabled state is left for up; another state that was reached in the meantime
        // stays.
        if (_currentState == STATE_DISABLED) _currentState.assign(STATE_UP);
        setTouchable(true);
    } else {
        setTouchable(false);
        _currentState.assign(STATE_DISABLED);
        // A press in progress is dropped along with its long-press timing, so that it cannot
        // complete on a disabled renderer.
        mTouchPointID = -1;
        stopLongPressTiming();
    }
    setInvalidationFlag(INVALIDATION_FLAG_STATE);
}

// The flags are read first, then the data is committed, because it may change the label, skin,
// icon and enabled state that ToggleButton::draw works with. The accessory is refreshed in
// between, so it already has the right state and properties when the button measures and places
// its parts.
void BaseDefaultItemRenderer::draw() {
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    if (dataInvalid) commitData();
    if (stateInvalid || dataInvalid || stylesInvalid) refreshAccessory();
    ToggleButton::draw();
}

// Copies each entry onto the label by property name, with undefined passed as null. It does
// nothing when the label or the proxy is missing, so callers need not know which kind of icon or
// accessory is in use.
void BaseDefaultItemRenderer::applyLabelProperties(const std::shared_ptr<core::ITextRenderer>& label,
                                                   const ProxyPtr& properties) {
    if (!label || !properties) return;
    auto* target = dynamic_cast<platform::Object*>(label.get());
    if (!target) return;
    for (const auto& [name, value] : properties->entries()) {
        core::setPropertyByName(*target, name, value.isUndefined() ? Value(nullptr) : value);
    }
}

// The base class settles the current icon first. The properties then go to the icon label alone
// and have no effect when the icon is a loader or a ready-made object.
void BaseDefaultItemRenderer::refreshIcon() {
    ToggleButton::refreshIcon();
    applyLabelProperties(mIconLabel, _iconLabelProperties);
}

// Hands the renderer's enabled state on to a component accessory; the cast skips a missing
// accessory and one that is a plain display object.
void BaseDefaultItemRenderer::refreshAccessory() {
    if (auto* control = dynamic_cast<core::ILatticeControl*>(mAccessory.get())) control->setIsEnabled(_isEnabled);
    applyLabelProperties(mAccessoryLabel, _accessoryLabelProperties);
}

// --- states and touches

void BaseDefaultItemRenderer::setCurrentState(std::string_view value) {
    // An enabled renderer that cannot be selected is held in the up state, so it shows neither
    // hover nor down. That covers one that is no toggle and either may not be selected without
    // toggling or holds an unselectable item.
    if (_isEnabled && !_isToggle &&
        (!_isSelectableWithoutToggle || (_itemHasSelectable && !itemToSelectable(_data)))) {
        value = STATE_UP;
    }
    if (_useStateDelayTimer) {
        // While the timer runs, a newer state only replaces the waiting one. With a delay of 250,
        // down at 0 ms and up at 100 ms end in up being applied at 250 ms, and down is never
        // shown.
        if (_stateDelayTimer && _stateDelayTimer->running()) {
            _delayedCurrentState.assign(value);
            mHasDelayedState = true;
            return;
        }
        // Only down is held back. Any other state goes straight to the button when the timer is
        // idle, so a release after the delay shows at once.
        if (value == STATE_DOWN) {
            if (_currentState == STATE_DOWN) return;
            _delayedCurrentState.assign(value);
            mHasDelayedState = true;
            if (_stateDelayTimer) {
                // The timer is made on the first down and reset for later ones; the count of 1
                // makes it fire once for each start.
                _stateDelayTimer->reset();
            } else {
                _stateDelayTimer = std::make_unique<platform::utils::Timer>(DOWN_STATE_DELAY_MS, 1);
                _stateDelayTimer->addEventListener(platform::utils::Timer::TIMER_COMPLETE,
                                                   [this] { stateDelayTimer_timerCompleteHandler(); });
            }
            _stateDelayTimer->start();
            return;
        }
    }
    ToggleButton::setCurrentState(value);
}

// Calls the base method directly, because this class's own setCurrentState would hold back down
// and start the timer again, without end.
void BaseDefaultItemRenderer::stateDelayTimer_timerCompleteHandler() {
    if (!mHasDelayedState) return;
    mHasDelayedState = false;
    // The waiting state is moved out and cleared before it is applied, so a state change made
    // during the call starts from a clean slate.
    const std::string state = std::move(_delayedCurrentState);
    _delayedCurrentState.clear();
    ToggleButton::setCurrentState(state);
}

// A scroll cancels a press. Loaders are told to wait first, and that happens even when no touch is
// on this renderer.
void BaseDefaultItemRenderer::owner_scrollStartHandler(Event*) {
    if (_delayTextureCreationOnScroll) {
        if (mAccessoryLoader) mAccessoryLoader->setDelayTextureCreation(true);
        if (mIconLoader) mIconLoader->setDelayTextureCreation(true);
    }
    if (mTouchPointID < 0 && mAccessoryTouchPointID < 0) return;
    resetTouchState(nullptr);
    // The waiting down state is thrown away with the timer, so a row touched only to scroll the
    // list never appears pressed.
    if (_stateDelayTimer && _stateDelayTimer->running()) _stateDelayTimer->stop();
    mHasDelayedState = false;
    _delayedCurrentState.clear();
    // A touch held on the accessory belongs to the accessory, so the owner's scrolling is stopped
    // instead.
    if (mAccessoryTouchPointID >= 0) {
        if (Scroller* owner = ownerScroller()) owner->stopScrolling();
    }
}

// Lets the loaders create the textures they held back. With the delay switched off there is
// nothing to release.
void BaseDefaultItemRenderer::owner_scrollCompleteHandler(Event*) {
    if (!_delayTextureCreationOnScroll) return;
    if (mAccessoryLoader) mAccessoryLoader->setDelayTextureCreation(false);
    if (mIconLoader) mIconLoader->setDelayTextureCreation(false);
}

// A touch on the item's own accessory, a nested button for instance, does not press the renderer.
// Labels and loaders made here count as part of the renderer and press it. A press already in
// progress still goes to the base class, so that it can be finished.
void BaseDefaultItemRenderer::button_touchHandler(TouchEvent* event) {
    if (mAccessory && !_isSelectableOnAccessoryTouch && mAccessory != displayOf(mAccessoryLabel) &&
        mAccessory != mAccessoryLoader && mTouchPointID < 0 && event->getTouch(mAccessory.get())) {
        setCurrentState(STATE_UP);
        return;
    }
    ToggleButton::button_touchHandler(event);
}

// The end of an accessory touch may never arrive once the renderer is off the stage, and a stale
// id would make the next scroll start stop the owner.
void BaseDefaultItemRenderer::button_removedFromStageHandler(Event* event) {
    ToggleButton::button_removedFromStageHandler(event);
    mAccessoryTouchPointID = -1;
}

// Remembers which touch is held on the accessory, for owner_scrollStartHandler to read. One touch
// is followed at a time: while an id is stored, only the end of that touch is looked for, and a
// second finger is ignored.
void BaseDefaultItemRenderer::accessory_touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        mAccessoryTouchPointID = -1;
        return;
    }
    // Labels and loaders made here do not take touches for themselves, so they must not block
    // scrolling.
    if (!_stopScrollingOnAccessoryTouch || mAccessory == displayOf(mAccessoryLabel) || mAccessory == mAccessoryLoader) {
        return;
    }
    if (mAccessoryTouchPointID >= 0) {
        if (event->getTouch(mAccessory.get(), TouchPhase::ENDED, mAccessoryTouchPointID)) mAccessoryTouchPointID = -1;
        return;
    }
    if (auto touch = event->getTouch(mAccessory.get(), TouchPhase::BEGAN)) mAccessoryTouchPointID = touch->id();
}

// Sets the selection instead of flipping it, so pressing a selected renderer again leaves it
// selected. A toggle returns at once, as its selection is changed by ToggleButton.
void BaseDefaultItemRenderer::itemRenderer_triggeredHandler(Event*) {
    if (_isToggle || !_isSelectableWithoutToggle) return;
    if (_itemHasSelectable && !itemToSelectable(_data)) return;
    setIsSelected(true);
}

// Validating the accessory while measuring or placing can itself resize it; the flag keeps that
// from asking for yet another layout.
void BaseDefaultItemRenderer::accessory_resizeHandler(Event*) {
    if (_ignoreAccessoryResizes) return;
    invalidate(INVALIDATION_FLAG_SIZE);
}

// The image's size is known only once loading ends, so the renderer has to be measured again.
void BaseDefaultItemRenderer::loader_completeOrErrorHandler(Event*) { invalidate(INVALIDATION_FLAG_SIZE); }

// --- measuring

namespace {

// Adds one part to a running total (NaN: nothing measured yet); along the axis with the gap between
// two measured parts, across it as the larger of the two.
double addPart(DisplayObject* part, double total, bool horizontal, bool alongAxis, double gap) {
    if (!part) return total;
    const double size = horizontal ? part->width() : part->height();
    // A part without a known size is left out, together with its gap.
    if (std::isnan(size)) return total;
    double base = std::isnan(total) ? 0 : total;
    if (alongAxis) {
        // The gap goes between parts, not before the first. A total of 100 with gap 10 and a part
        // of 20 gives 130; with nothing measured yet the same part gives 20.
        if (!std::isnan(total)) base += gap;
        return base + size;
    }
    return size > base ? size : base;
}

}  // namespace

// An infinite gap cannot be added to a size, so the minimum gap stands in for it when measuring.
double BaseDefaultItemRenderer::effectiveGap() const noexcept { return _gap == Infinity ? _minGap : _gap; }

// An unset accessory gap falls back to the button's gap, and only then is infinity replaced. With
// _accessoryGap NaN, _gap infinite, _minAccessoryGap NaN and _minGap 5, the result is 5.
double BaseDefaultItemRenderer::effectiveAccessoryGap() const noexcept {
    const double gap = std::isnan(_accessoryGap) ? _gap : _accessoryGap;
    if (gap != Infinity) return gap;
    return std::isnan(_minAccessoryGap) ? _minGap : _minAccessoryGap;
}

// An icon at the side adds to the width. In any other position, manual included, it only makes
// sure that the total is at least as wide as the icon.
double BaseDefaultItemRenderer::addIconWidth(double width) {
    return addPart(mCurrentIcon.get(), width, true, isSideIconPosition(_iconPosition), effectiveGap());
}

double BaseDefaultItemRenderer::addAccessoryWidth(double width) {
    return addPart(mAccessory.get(), width, true, isSideAccessoryPosition(_accessoryPosition), effectiveAccessoryGap());
}

// The mirror of addIconWidth: here top and bottom add up, and an icon at the side counts only by
// its own height.
double BaseDefaultItemRenderer::addIconHeight(double height) {
    const bool along = _iconPosition == ICON_POSITION_TOP || _iconPosition == ICON_POSITION_BOTTOM;
    return addPart(mCurrentIcon.get(), height, false, along, effectiveGap());
}

double BaseDefaultItemRenderer::addAccessoryHeight(double height) {
    const bool along = _accessoryPosition == ACCESSORY_POSITION_TOP || _accessoryPosition == ACCESSORY_POSITION_BOTTOM;
    return addPart(mAccessory.get(), height, false, along, effectiveAccessoryGap());
}

// Works out whichever of width and height was not set by hand and leaves the other as it is. With
// both set there is nothing to measure and false is returned.
bool BaseDefaultItemRenderer::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    const bool saved = _ignoreAccessoryResizes;
    // The accessory is validated below, and its resize events must not invalidate the renderer
    // that is being measured. The earlier value is put back at the end, not simply false, so
    // nested use keeps working.
    _ignoreAccessoryResizes = true;
    // The label needs its width limit before it is measured, and this call also validates the icon
    // and accessory whose sizes are added below.
    refreshMaxLabelWidth(true);
    if (mLabelTextRenderer) {
        mLabelTextRenderer->measureText(&HELPER_POINT);
    } else {
        HELPER_POINT.x = HELPER_POINT.y = 0;
    }
    const bool hasLabel = hasStoredLabel();
    const bool accessoryFirst = _layoutOrder == LAYOUT_ORDER_LABEL_ACCESSORY_ICON;

    double newWidth = _explicitWidth;
    if (needsWidth) {
        if (hasLabel) newWidth = HELPER_POINT.x;
        // The order matters when one part is beside the label and the other below it. Take a label
        // of 100, an accessory of 120 below, an icon of 20 on the left and a gap of 10: accessory
        // first gives 120 and then 150, while icon first gives 130 and leaves it at 130.
        if (accessoryFirst) {
            newWidth = addIconWidth(addAccessoryWidth(newWidth));
        } else {
            newWidth = addAccessoryWidth(addIconWidth(newWidth));
        }
        newWidth += _paddingLeft + _paddingRight;
        // NaN passes through the additions, so it still means here that nothing was measured. The
        // skin's own width is then used, without padding, or 0 when that is unknown too. Otherwise
        // the skin's width is a lower bound, and a NaN skin width fails the comparison.
        if (std::isnan(newWidth)) {
            newWidth = std::isnan(_originalSkinWidth) ? 0 : _originalSkinWidth;
        } else if (_originalSkinWidth > newWidth) {
            newWidth = _originalSkinWidth;
        }
    }
    double newHeight = _explicitHeight;
    // Height takes the same steps in the same order, so that both sizes describe one arrangement.
    if (needsHeight) {
        if (hasLabel) newHeight = HELPER_POINT.y;
        if (accessoryFirst) {
            newHeight = addIconHeight(addAccessoryHeight(newHeight));
        } else {
            newHeight = addAccessoryHeight(addIconHeight(newHeight));
        }
        newHeight += _paddingTop + _paddingBottom;
        if (std::isnan(newHeight)) {
            newHeight = std::isnan(_originalSkinHeight) ? 0 : _originalSkinHeight;
        } else if (_originalSkinHeight > newHeight) {
            newHeight = _originalSkinHeight;
        }
    }
    _ignoreAccessoryResizes = saved;
    return setSizeInternal(newWidth, newHeight, false);
}

// Finds the width left for the main label after padding, icon and accessory. Measuring starts from
// the explicit or maximum width, placing from the actual one. With 300 wide, padding 10 on both
// sides, an icon of 40, an accessory of 30 and both gaps 10, the label gets 300 - 20 - 50 - 40 =
// 190.
void BaseDefaultItemRenderer::refreshMaxLabelWidth(bool forMeasurement) {
    double available = forMeasurement ? (std::isnan(_explicitWidth) ? _maxWidth : _explicitWidth) : _actualWidth;
    available -= _paddingLeft + _paddingRight;
    const double gap = effectiveGap();
    const double accessoryGap = effectiveAccessoryGap();
    DisplayObject* icon = mCurrentIcon.get();
    DisplayObject* accessory = mAccessory.get();
    const bool iconBeside = icon && isSideIconPosition(_iconPosition);
    const bool accessoryBeside = accessory && isSideAccessoryPosition(_accessoryPosition);

    // Text in the accessory or icon can itself grow wide, so such a part must get a limit before
    // its width is read. That is why these two cases have their own order of steps.
    if (mAccessoryLabel) {
        // The icon takes its room before the accessory label when all three parts stand in a row,
        // or when the icon is placed last, beside the label and accessory as a group.
        const bool iconFirst = iconBeside && (accessoryBeside || _layoutOrder == LAYOUT_ORDER_LABEL_ACCESSORY_ICON);
        if (mIconLabel) {
            // An icon label may use all the room but the gap; a negative limit is raised to 0.
            mIconLabel->setMaxWidth(available - gap);
            if (mIconLabel->maxWidth() < 0) mIconLabel->setMaxWidth(0);
        }
        // Validated before its width is subtracted, since the limit set above may have changed it.
        validateIfValidating(icon);
        if (iconFirst) available -= icon->width() + gap;
        // The gap is taken off before the accessory label gets its limit, and the label's real
        // width only after validation, when it is known.
        if (accessoryBeside) available -= accessoryGap;
        if (available < 0) available = 0;
        mAccessoryLabel->setMaxWidth(available);
        if (icon && !iconFirst) available -= icon->width() + gap;
        validateIfValidating(accessory);
        if (accessoryBeside) available -= accessory->width();
    } else if (mIconLabel) {
        // The same reasoning with the roles swapped: the accessory takes its room first when it is
        // in a row with the icon or is placed last beside the group.
        const bool accessoryFirst =
            accessoryBeside && (iconBeside || _layoutOrder == LAYOUT_ORDER_LABEL_ICON_ACCESSORY);
        validateIfValidating(accessory);
        if (accessoryFirst) available -= accessoryGap + accessory->width();
        if (iconBeside) available -= gap;
        if (available < 0) available = 0;
        mIconLabel->setMaxWidth(available);
        if (accessory && !accessoryFirst) available -= accessoryGap + accessory->width();
        validateIfValidating(icon);
        if (iconBeside) available -= icon->width();
    } else {
        // Neither part has text of its own here, so no limits are needed: each is validated and
        // its width taken off when it stands beside the label.
        validateIfValidating(icon);
        if (iconBeside) available -= gap + icon->width();
        validateIfValidating(accessory);
        if (accessoryBeside) available -= accessoryGap + accessory->width();
    }
    // Parts wider than the renderer leave no room, and the label then gets a limit of 0 rather
    // than a negative one.
    if (available < 0) available = 0;
    if (mLabelTextRenderer) mLabelTextRenderer->setMaxWidth(available);
}

// --- placing

void BaseDefaultItemRenderer::layoutContent() {
    const bool saved = _ignoreAccessoryResizes;
    _ignoreAccessoryResizes = true;
    refreshMaxLabelWidth(false);
    const bool hasLabel = hasStoredLabel() && mLabelControl;
    if (hasLabel) mLabelControl->validate();
    DisplayObject* label = hasLabel ? mLabelControl.get() : nullptr;
    DisplayObject* icon = mCurrentIcon.get();
    DisplayObject* accessory = mAccessory.get();
    const bool iconInLayout = icon && _iconPosition != ICON_POSITION_MANUAL;
    const bool accessoryInLayout = accessory && _accessoryPosition != ACCESSORY_POSITION_MANUAL;
    // The raw gap is used here, not the effective one, because an infinite value tells
    // positionRelativeToOthers to push the parts to the edges.
    const double accessoryGap = std::isnan(_accessoryGap) ? _gap : _accessoryGap;

    if (label && iconInLayout && accessoryInLayout) {
        positionSingleChild(*label);
        if (_layoutOrder == LAYOUT_ORDER_LABEL_ACCESSORY_ICON) {
            positionRelativeToOthers(*accessory, *label, nullptr, _accessoryPosition, accessoryGap, {}, 0);
            std::string_view iconPosition = _iconPosition;
            // A baseline position lines up with a single label; next to a group it is treated as
            // the plain side, since positionRelativeToOthers knows only the four sides.
            if (iconPosition == ICON_POSITION_LEFT_BASELINE) iconPosition = ICON_POSITION_LEFT;
            else if (iconPosition == ICON_POSITION_RIGHT_BASELINE) iconPosition = ICON_POSITION_RIGHT;
            positionRelativeToOthers(*icon, *label, accessory, iconPosition, _gap, _accessoryPosition, accessoryGap);
        } else {
            // The label and icon are arranged first, and the accessory is then set beside the two
            // as one group.
            positionLabelAndIcon();
            positionRelativeToOthers(*accessory, *label, icon, _accessoryPosition, accessoryGap, _iconPosition, _gap);
        }
    } else if (label && iconInLayout) {
        positionSingleChild(*label);
        positionLabelAndIcon();
    } else if (label && accessoryInLayout) {
        positionSingleChild(*label);
        positionRelativeToOthers(*accessory, *label, nullptr, _accessoryPosition, accessoryGap, {}, 0);
    } else if (label) {
        positionSingleChild(*label);
    } else if (iconInLayout && accessoryInLayout) {
        positionSingleChild(*icon);
        positionRelativeToOthers(*accessory, *icon, nullptr, _accessoryPosition, accessoryGap, {}, 0);
    } else if (iconInLayout) {
        positionSingleChild(*icon);
    } else if (accessoryInLayout) {
        positionSingleChild(*accessory);
    }

    if (accessory) {
        // A manually placed part starts in the corner inside the padding, so its offsets act as
        // its coordinates.
        if (!accessoryInLayout) {
            accessory->setX(_paddingLeft);
            accessory->setY(_paddingTop);
        }
        // Offsets come after all the placing, so moving one part by its offset does not shift the
        // others.
        accessory->setX(accessory->x() + _accessoryOffsetX);
        accessory->setY(accessory->y() + _accessoryOffsetY);
    }
    if (icon) {
        if (!iconInLayout) {
            icon->setX(_paddingLeft);
            icon->setY(_paddingTop);
        }
        icon->setX(icon->x() + _iconOffsetX);
        icon->setY(icon->y() + _iconOffsetY);
    }
    if (label) {
        label->setX(label->x() + _labelOffsetX);
        label->setY(label->y() + _labelOffsetY);
    }
    _ignoreAccessoryResizes = saved;
}

// Puts the object on one side of one or two parts already placed and shifts those parts so that
// the whole keeps its alignment. With centre alignment, a label of 60 at x 70, an object of 30 on
// its right and a gap of 10, the label moves left by 20 to 50 and the object goes to 120; the two
// then span 50 to 150, around the same centre as before.
void BaseDefaultItemRenderer::positionRelativeToOthers(DisplayObject& object, DisplayObject& relativeTo,
                                                       DisplayObject* relativeTo2, std::string_view position,
                                                       double gap, std::string_view otherPosition, double otherGap) {
    DisplayObject& obj = object;
    DisplayObject& rel = relativeTo;
    DisplayObject* rel2 = relativeTo2;
    double groupX = rel.x();
    double groupY = rel.y();
    double groupWidth = rel.width();
    double groupHeight = rel.height();
    if (rel2) {
        // Two parts are handled as the box around both. An unknown edge makes the box unknown as
        // well, instead of being dropped silently.
        groupX = nanMin(rel.x(), rel2->x());
        groupY = nanMin(rel.y(), rel2->y());
        groupWidth = nanMax(rel.x() + rel.width(), rel2->x() + rel2->width()) - groupX;
        groupHeight = nanMax(rel.y() + rel.height(), rel2->y() + rel2->height()) - groupY;
    }

    double newX = groupX;
    double newY = groupY;
    if (position == ACCESSORY_POSITION_TOP) {
        // An infinite gap ignores alignment: the object goes to the top padding and the group to
        // the bottom one.
        if (gap == Infinity) {
            obj.setY(_paddingTop);
            newY = _actualHeight - _paddingBottom - groupHeight;
        } else {
            // Top alignment moves the group down by the whole object and gap, middle alignment by
            // half; with bottom alignment the group stays and the object goes above it.
            if (_verticalAlign == VERTICAL_ALIGN_TOP) newY = groupY + (obj.height() + gap);
            else if (_verticalAlign == VERTICAL_ALIGN_MIDDLE) newY = groupY + (obj.height() + gap) / 2;
            // A group of two may already reach the edge, so it is kept far enough down for the
            // object to fit inside the padding. With padding 0, height 20 and gap 5 the group
            // starts at 25 or lower.
            if (rel2) newY = nanMax(newY, _paddingTop + obj.height() + gap);
            obj.setY(newY - obj.height() - gap);
        }
    } else if (position == ACCESSORY_POSITION_RIGHT) {
        if (gap == Infinity) {
            obj.setX(_actualWidth - _paddingRight - obj.width());
            newX = _paddingLeft;
        } else {
            if (_horizontalAlign == HORIZONTAL_ALIGN_RIGHT) newX = groupX - (obj.width() + gap);
            else if (_horizontalAlign == HORIZONTAL_ALIGN_CENTER) newX = groupX - (obj.width() + gap) / 2;
            // The mirror of the limit used for the top: the group is kept far enough left for the
            // gap and the object to fit before the right padding.
            if (rel2) newX = nanMin(newX, _actualWidth - _paddingRight - obj.width() - groupWidth - gap);
            obj.setX(newX + groupWidth + gap);
        }
    } else if (position == ACCESSORY_POSITION_BOTTOM) {
        if (gap == Infinity) {
            obj.setY(_actualHeight - _paddingBottom - obj.height());
            newY = _paddingTop;
        } else {
            if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) newY = groupY - (obj.height() + gap);
            else if (_verticalAlign == VERTICAL_ALIGN_MIDDLE) newY = groupY - (obj.height() + gap) / 2;
            if (rel2) newY = nanMin(newY, _actualHeight - _paddingBottom - obj.height() - groupHeight - gap);
            obj.setY(newY + groupHeight + gap);
        }
    } else if (position == ACCESSORY_POSITION_LEFT) {
        if (gap == Infinity) {
            obj.setX(_paddingLeft);
            newX = _actualWidth - _paddingRight - groupWidth;
        } else {
            if (_horizontalAlign == HORIZONTAL_ALIGN_LEFT) newX = groupX + (obj.width() + gap);
            else if (_horizontalAlign == HORIZONTAL_ALIGN_CENTER) newX = groupX + (obj.width() + gap) / 2;
            if (rel2) newX = nanMax(newX, _paddingLeft + obj.width() + gap);
            obj.setX(newX - gap - obj.width());
        }
    }

    // From here on the group's shift is passed on to its members, except to one that an infinite
    // gap has pinned to an edge.
    const double dx = newX - groupX;
    const double dy = newY - groupY;
    const auto isSide = [](std::string_view p) {
        return p == ACCESSORY_POSITION_TOP || p == ACCESSORY_POSITION_RIGHT || p == ACCESSORY_POSITION_BOTTOM ||
               p == ACCESSORY_POSITION_LEFT;
    };
    const bool otherPinned = otherGap == Infinity;
    // When the object joins the second part on the same side and that part was pinned there, the
    // first part sits at the opposite edge and must stay. Only the second part then makes room.
    if (!(rel2 && otherPinned && position == otherPosition && isSide(position))) {
        rel.setX(rel.x() + dx);
        rel.setY(rel.y() + dy);
    }
    if (rel2) {
        const auto opposite = [&](std::string_view a, std::string_view b) {
            return position == a && otherPosition == b;
        };
        // On opposite sides it is the second part that keeps its edge, while the first part moves.
        const bool apart = opposite("left", "right") || opposite("right", "left") || opposite("top", "bottom") ||
                           opposite("bottom", "top");
        if (!(otherPinned && apart)) {
            rel2->setX(rel2->x() + dx);
            rel2->setY(rel2->y() + dy);
        }
    }

    if (rel2 && gap == Infinity && otherPinned) {
        // One of the three goes to the middle of the space between the other two.
        DisplayObject* c = nullptr;
        DisplayObject* a = nullptr;
        DisplayObject* b = nullptr;
        const auto pair = [&](std::string_view p, std::string_view o) { return position == p && otherPosition == o; };
        // Picks the part that lies between the other two: c is the middle one, a the one before it
        // and b the one after. When both parts are on the same side, the second part is in the
        // middle; on opposite sides, the first one is.
        if (pair("right", "left")) c = &rel, a = rel2, b = &obj;
        else if (pair("left", "right")) c = &rel, a = &obj, b = rel2;
        else if (pair("right", "right")) c = rel2, a = &rel, b = &obj;
        else if (pair("left", "left")) c = rel2, a = &obj, b = &rel;
        else if (pair("bottom", "top")) c = &rel, a = rel2, b = &obj;
        else if (pair("top", "bottom")) c = &rel, a = &obj, b = rel2;
        else if (pair("bottom", "bottom")) c = rel2, a = &rel, b = &obj;
        else if (pair("top", "top")) c = rel2, a = &obj, b = &rel;
        // Stays null when the two sides are on different axes, such as left and top, because
        // nothing then lies between two others.
        if (c) {
            if (position == "left" || position == "right") {
                // Centres c in the free space from the end of a to the start of b. With a at 0 and
                // 20 wide, b at 180 and c 60 wide, c goes to 70, leaving 50 on each side.
                c->setX(a->x() + (b->x() - a->x() + a->width() - c->width()) / 2);
            } else {
                c->setY(a->y() + (b->y() - a->y() + a->height() - c->height()) / 2);
            }
        }
    }

    // Across its axis the object is aligned within the renderer's padding, not to the group, so a
    // tall label does not move it.
    if (position == "left" || position == "right") {
        if (_verticalAlign == VERTICAL_ALIGN_TOP) {
            obj.setY(_paddingTop);
        } else if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) {
            obj.setY(_actualHeight - _paddingBottom - obj.height());
        } else {
            // With height 50, padding 5 at top and bottom and an object of 20 this gives 5 + 20 /
            // 2 = 15.
            obj.setY(_paddingTop + (_actualHeight - _paddingTop - _paddingBottom - obj.height()) / 2);
        }
    } else if (position == "top" || position == "bottom") {
        if (_horizontalAlign == HORIZONTAL_ALIGN_LEFT) {
            obj.setX(_paddingLeft);
        } else if (_horizontalAlign == HORIZONTAL_ALIGN_RIGHT) {
            obj.setX(_actualWidth - _paddingRight - obj.width());
        } else {
            obj.setX(_paddingLeft + (_actualWidth - _paddingLeft - _paddingRight - obj.width()) / 2);
        }
    }
}

// --- properties

#define RENDERER_DATA_SETTER(Setter, Type, field)         \
    void BaseDefaultItemRenderer::Setter(Type value) {    \
        if (field == value) return;                       \
        field = value;                                    \
        invalidate(INVALIDATION_FLAG_DATA);               \
    }
// The field is assigned in place and compared as text, so the view passed in need not outlive the
// call.
#define RENDERER_DATA_STRING_SETTER(Setter, field)                 \
    void BaseDefaultItemRenderer::Setter(std::string_view value) { \
        if (field == value) return;                                \
        field.assign(value);                                       \
        invalidate(INVALIDATION_FLAG_DATA);                        \
    }
// The function is not called here; it runs at the next commit, which the data flag asks for.
#define RENDERER_DATA_FUNCTION_SETTER(Setter, field)            \
    void BaseDefaultItemRenderer::Setter(ItemFunction value) {  \
        if (field == value) return;                             \
        field = std::move(value);                               \
        invalidate(INVALIDATION_FLAG_DATA);                     \
    }
// NaN never equals itself, so setting NaN over NaN passes the check and invalidates again. The
// value ends up the same.
#define RENDERER_STYLES_NUMBER_SETTER(Setter, field)      \
    void BaseDefaultItemRenderer::Setter(double value) {  \
        if (field == value) return;                       \
        field = value;                                    \
        invalidate(INVALIDATION_FLAG_STYLES);             \
    }

// These settings decide what is read from the item, so they raise the data flag and reach the
// screen through commitData. Offsets and gaps change only the arrangement and raise the styles
// flag.
RENDERER_DATA_SETTER(setItemHasLabel, bool, _itemHasLabel)
RENDERER_DATA_SETTER(setItemHasIcon, bool, _itemHasIcon)
RENDERER_DATA_SETTER(setItemHasAccessory, bool, _itemHasAccessory)
RENDERER_DATA_SETTER(setItemHasSkin, bool, _itemHasSkin)
RENDERER_DATA_SETTER(setItemHasSelectable, bool, _itemHasSelectable)
RENDERER_DATA_SETTER(setItemHasEnabled, bool, _itemHasEnabled)
RENDERER_DATA_STRING_SETTER(setLabelField, _labelField)
RENDERER_DATA_STRING_SETTER(setIconField, _iconField)
RENDERER_DATA_STRING_SETTER(setIconSourceField, _iconSourceField)
RENDERER_DATA_STRING_SETTER(setIconLabelField, _iconLabelField)
RENDERER_DATA_STRING_SETTER(setAccessoryField, _accessoryField)
RENDERER_DATA_STRING_SETTER(setAccessorySourceField, _accessorySourceField)
RENDERER_DATA_STRING_SETTER(setAccessoryLabelField, _accessoryLabelField)
RENDERER_DATA_STRING_SETTER(setSkinField, _skinField)
RENDERER_DATA_STRING_SETTER(setSkinSourceField, _skinSourceField)
RENDERER_DATA_STRING_SETTER(setSelectableField, _selectableField)
RENDERER_DATA_STRING_SETTER(setEnabledField, _enabledField)
RENDERER_DATA_FUNCTION_SETTER(setLabelFunction, _labelFunction)
RENDERER_DATA_FUNCTION_SETTER(setIconFunction, _iconFunction)
RENDERER_DATA_FUNCTION_SETTER(setIconSourceFunction, _iconSourceFunction)
RENDERER_DATA_FUNCTION_SETTER(setIconLabelFunction, _iconLabelFunction)
RENDERER_DATA_FUNCTION_SETTER(setAccessoryFunction, _accessoryFunction)
RENDERER_DATA_FUNCTION_SETTER(setAccessorySourceFunction, _accessorySourceFunction)
RENDERER_DATA_FUNCTION_SETTER(setAccessoryLabelFunction, _accessoryLabelFunction)
RENDERER_DATA_FUNCTION_SETTER(setSkinFunction, _skinFunction)
RENDERER_DATA_FUNCTION_SETTER(setSkinSourceFunction, _skinSourceFunction)
RENDERER_DATA_FUNCTION_SETTER(setSelectableFunction, _selectableFunction)
RENDERER_DATA_FUNCTION_SETTER(setEnabledFunction, _enabledFunction)
RENDERER_STYLES_NUMBER_SETTER(setAccessoryOffsetX, _accessoryOffsetX)
RENDERER_STYLES_NUMBER_SETTER(setAccessoryOffsetY, _accessoryOffsetY)
RENDERER_STYLES_NUMBER_SETTER(setAccessoryGap, _accessoryGap)
RENDERER_STYLES_NUMBER_SETTER(setMinAccessoryGap, _minAccessoryGap)

#undef RENDERER_DATA_SETTER
#undef RENDERER_DATA_STRING_SETTER
#undef RENDERER_DATA_FUNCTION_SETTER
#undef RENDERER_STYLES_NUMBER_SETTER

void BaseDefaultItemRenderer::setAccessoryPosition(std::string_view value) {
    // Position is a matter of style: the item need not be read again, only the parts placed anew.
    if (_accessoryPosition == value) return;
    _accessoryPosition.assign(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BaseDefaultItemRenderer::setLayoutOrder(std::string_view value) {
    if (_layoutOrder == value) return;
    _layoutOrder.assign(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// An existing loader would go on being used, so the one from the old factory is dropped here and
// the data flag makes the item ask for a new one.
void BaseDefaultItemRenderer::setIconLoaderFactory(LoaderFactory value) {
    if (_iconLoaderFactory == value) return;
    _iconLoaderFactory = std::move(value);
    _iconIsFromItem = false;
    replaceIcon(nullptr);
    invalidate(INVALIDATION_FLAG_DATA);
}

// The label made by the old factory is dropped for the same reason as a loader: refreshIconLabel
// keeps using the one it has.
void BaseDefaultItemRenderer::setIconLabelFactory(LabelFactory value) {
    if (_iconLabelFactory == value) return;
    _iconLabelFactory = std::move(value);
    _iconIsFromItem = false;
    replaceIcon(nullptr);
    invalidate(INVALIDATION_FLAG_DATA);
}

// replaceAccessory also removes the old loader from the child list and takes off its listeners
// before the new factory is asked.
void BaseDefaultItemRenderer::setAccessoryLoaderFactory(LoaderFactory value) {
    if (_accessoryLoaderFactory == value) return;
    _accessoryLoaderFactory = std::move(value);
    _accessoryIsFromItem = false;
    replaceAccessory(nullptr);
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseDefaultItemRenderer::setAccessoryLabelFactory(LabelFactory value) {
    if (_accessoryLabelFactory == value) return;
    _accessoryLabelFactory = std::move(value);
    _accessoryIsFromItem = false;
    replaceAccessory(nullptr);
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseDefaultItemRenderer::setSkinLoaderFactory(LoaderFactory value) {
    if (_skinLoaderFactory == value) return;
    _skinLoaderFactory = std::move(value);
    _skinIsFromItem = false;
    replaceSkin(nullptr);
    invalidate(INVALIDATION_FLAG_DATA);
}

// A proxy is stored as it is, so later changes to it by its holder reach the label; any other
// value is turned into a proxy first. Handing back the proxy already in the slot changes nothing.
void BaseDefaultItemRenderer::setLabelPropertiesProxy(ProxyPtr& slot, std::uint64_t& callbackId, const Value& value) {
    ProxyPtr proxy = value.isRef() ? value.refAs<core::PropertyProxy>() : nullptr;
    if (proxy && proxy == slot) return;
    if (!proxy) proxy = core::PropertyProxy::fromObject(value);
    storeLabelPropertiesProxy(slot, callbackId, std::move(proxy));
    invalidate(INVALIDATION_FLAG_STYLES);
}

// The proxy must not be null. The old callback is removed before the slot is overwritten, because
// its id means something only to the old proxy. The new callback checks the weak token, as the
// proxy may outlive the renderer.
void BaseDefaultItemRenderer::storeLabelPropertiesProxy(ProxyPtr& slot, std::uint64_t& callbackId, ProxyPtr proxy) {
    if (slot) slot->removeOnChangeCallback(callbackId);
    slot = std::move(proxy);
    std::weak_ptr<bool> alive = mAlive;
    callbackId = slot->addOnChangeCallback([this, alive](core::PropertyProxy* p, const std::string& name) {
        if (!alive.expired()) childProperties_onChange(p, name);
    });
}

Button::ProxyPtr BaseDefaultItemRenderer::iconLabelProperties() {
    // Made on first read; an empty proxy changes nothing, so nothing is invalidated.
    if (!_iconLabelProperties) {
        storeLabelPropertiesProxy(_iconLabelProperties, mIconLabelPropertiesCallback,
                                  std::make_shared<core::PropertyProxy>());
    }
    return _iconLabelProperties;
}

void BaseDefaultItemRenderer::setIconLabelProperties(const Value& value) {
    setLabelPropertiesProxy(_iconLabelProperties, mIconLabelPropertiesCallback, value);
}

// Made on first read, like the icon label's proxy, so a caller can set single properties without
// creating one.
Button::ProxyPtr BaseDefaultItemRenderer::accessoryLabelProperties() {
    if (!_accessoryLabelProperties) {
        storeLabelPropertiesProxy(_accessoryLabelProperties, mAccessoryLabelPropertiesCallback,
                                  std::make_shared<core::PropertyProxy>());
    }
    return _accessoryLabelProperties;
}

void BaseDefaultItemRenderer::setAccessoryLabelProperties(const Value& value) {
    setLabelPropertiesProxy(_accessoryLabelProperties, mAccessoryLabelPropertiesCallback, value);
}

// Compares with the explicit value, because _isToggle may currently hold the item's answer. The
// base call takes effect at once, and the data flag then lets the item narrow it again.
void BaseDefaultItemRenderer::setIsToggle(bool value) {
    if (value == _explicitIsToggle) return;
    ToggleButton::setIsToggle(value);
    _explicitIsToggle = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

// Works from the explicit value, as setIsToggle does. If the item disables the renderer, enabling
// it here lasts only until the next commit asks the item again.
void BaseDefaultItemRenderer::setIsEnabled(bool value) {
    if (value == _explicitIsEnabled) return;
    _explicitIsEnabled = value;
    ToggleButton::setIsEnabled(value);
    invalidate(INVALIDATION_FLAG_DATA);
    invalidate(INVALIDATION_FLAG_STATE);
}

// What the item supplied is cleared out first, with its loader or label. The flag is then false,
// so commitData does not remove the icon set by hand while itemHasIcon is off; with it on, the
// next item replaces it.
void BaseDefaultItemRenderer::setDefaultIcon(DisplayObjectPtr value) {
    if (displayObjectOf(_iconSelector.defaultValue) == value) return;
    replaceIcon(nullptr);
    _iconIsFromItem = false;
    ToggleButton::setDefaultIcon(std::move(value));
}

// Same steps as for the icon. Clearing first matters, because afterwards the default value would
// already be the new skin.
void BaseDefaultItemRenderer::setDefaultSkin(DisplayObjectPtr value) {
    if (displayObjectOf(_skinSelector.defaultValue) == value) return;
    replaceSkin(nullptr);
    _skinIsFromItem = false;
    ToggleButton::setDefaultSkin(std::move(value));
}

// --- disposal

void BaseDefaultItemRenderer::dispose() {
    if (_iconIsFromItem) replaceIcon(nullptr);
    if (_accessoryIsFromItem) replaceAccessory(nullptr);
    if (_skinIsFromItem) replaceSkin(nullptr);
    // The timer's callback holds a plain pointer to the renderer, so the timer must not run on
    // after disposal.
    if (_stateDelayTimer) {
        _stateDelayTimer->stop();
        _stateDelayTimer.reset();
    }
    ToggleButton::dispose();
}

// --- properties by name

const engine::utils::PropertyTable& BaseDefaultItemRenderer::propertyTable() const {
    using R = BaseDefaultItemRenderer;
    using engine::utils::PropertyTable;
    // Null and undefined become empty text, which for a field name means that no field is
    // configured.
    const auto text = [](const Value& v) { return v.isNullish() ? std::string() : v.toString(); };
    // A function travels in a property bag inside a Boxed value. Null clears the setting, and a
    // value that is no such box raises a TypeError.
    const auto function = [](const Value& v) -> ItemFunction {
        if (v.isNullish()) return nullptr;
        if (auto box = v.isRef() ? v.refAs<platform::Boxed<ItemFunction>>() : nullptr) return box->value;
        throw platform::errors::TypeError("Type Coercion failed: cannot convert " + v.toString() + " to Function.",
                                          1034);
    };
    // The two factory converters follow the same rule but unbox their own types, so an item
    // function is not accepted as a factory.
    const auto loaderFactory = [](const Value& v) -> LoaderFactory {
        if (v.isNullish()) return nullptr;
        if (auto box = v.isRef() ? v.refAs<platform::Boxed<LoaderFactory>>() : nullptr) return box->value;
        throw platform::errors::TypeError("Type Coercion failed: cannot convert " + v.toString() + " to Function.",
                                          1034);
    };
    const auto labelFactory = [](const Value& v) -> LabelFactory {
        if (v.isNullish()) return nullptr;
        if (auto box = v.isRef() ? v.refAs<platform::Boxed<LabelFactory>>() : nullptr) return box->value;
        throw platform::errors::TypeError("Type Coercion failed: cannot convert " + v.toString() + " to Function.",
                                          1034);
    };
    // Built once, on the first call, and chained to the toggle button's table. The converters are
    // captured by value because the table outlives this call and its local variables.
    static const PropertyTable table =
        PropertyTable(&ToggleButton::propertyTable())
            .addValue<R>("useStateDelayTimer", [](R& r, const Value& v) { r.setUseStateDelayTimer(v.toBoolean()); })
            .addValue<R>("itemHasLabel", [](R& r, const Value& v) { r.setItemHasLabel(v.toBoolean()); })
            .addValue<R>("itemHasIcon", [](R& r, const Value& v) { r.setItemHasIcon(v.toBoolean()); })
            .addValue<R>("itemHasAccessory", [](R& r, const Value& v) { r.setItemHasAccessory(v.toBoolean()); })
            .addValue<R>("itemHasSkin", [](R& r, const Value& v) { r.setItemHasSkin(v.toBoolean()); })
            .addValue<R>("itemHasSelectable", [](R& r, const Value& v) { r.setItemHasSelectable(v.toBoolean()); })
            .addValue<R>("itemHasEnabled", [](R& r, const Value& v) { r.setItemHasEnabled(v.toBoolean()); })
            .addValue<R>("accessoryPosition", [text](R& r, const Value& v) { r.setAccessoryPosition(text(v)); })
            .addValue<R>("layoutOrder", [text](R& r, const Value& v) { r.setLayoutOrder(text(v)); })
            .add<R>("accessoryOffsetX", [](R& r) { return r.accessoryOffsetX(); },
                    [](R& r, double v) { r.setAccessoryOffsetX(v); })
            .add<R>("accessoryOffsetY", [](R& r) { return r.accessoryOffsetY(); },
                    [](R& r, double v) { r.setAccessoryOffsetY(v); })
            .add<R>("accessoryGap", [](R& r) { return r.accessoryGap(); }, [](R& r, double v) { r.setAccessoryGap(v); })
            .add<R>("minAccessoryGap", [](R& r) { return r.minAccessoryGap(); },
                    [](R& r, double v) { r.setMinAccessoryGap(v); })
            .addValue<R>("stopScrollingOnAccessoryTouch",
                         [](R& r, const Value& v) { r.setStopScrollingOnAccessoryTouch(v.toBoolean()); })
            .addValue<R>("isSelectableOnAccessoryTouch",
                         [](R& r, const Value& v) { r.setIsSelectableOnAccessoryTouch(v.toBoolean()); })
            .addValue<R>("delayTextureCreationOnScroll",
                         [](R& r, const Value& v) { r.setDelayTextureCreationOnScroll(v.toBoolean()); })
            .addValue<R>("labelField", [text](R& r, const Value& v) { r.setLabelField(text(v)); })
            .addValue<R>("labelFunction", [function](R& r, const Value& v) { r.setLabelFunction(function(v)); })
            .addValue<R>("iconField", [text](R& r, const Value& v) { r.setIconField(text(v)); })
            .addValue<R>("iconFunction", [function](R& r, const Value& v) { r.setIconFunction(function(v)); })
            .addValue<R>("iconSourceField", [text](R& r, const Value& v) { r.setIconSourceField(text(v)); })
            .addValue<R>("iconSourceFunction",
                         [function](R& r, const Value& v) { r.setIconSourceFunction(function(v)); })
            .addValue<R>("iconLabelField", [text](R& r, const Value& v) { r.setIconLabelField(text(v)); })
            .addValue<R>("iconLabelFunction", [function](R& r, const Value& v) { r.setIconLabelFunction(function(v)); })
            .addValue<R>("accessoryField", [text](R& r, const Value& v) { r.setAccessoryField(text(v)); })
            .addValue<R>("accessoryFunction", [function](R& r, const Value& v) { r.setAccessoryFunction(function(v)); })
            .addValue<R>("accessorySourceField", [text](R& r, const Value& v) { r.setAccessorySourceField(text(v)); })
            .addValue<R>("accessorySourceFunction",
                         [function](R& r, const Value& v) { r.setAccessorySourceFunction(function(v)); })
            .addValue<R>("accessoryLabelField", [text](R& r, const Value& v) { r.setAccessoryLabelField(text(v)); })
            .addValue<R>("accessoryLabelFunction",
                         [function](R& r, const Value& v) { r.setAccessoryLabelFunction(function(v)); })
            .addValue<R>("skinField", [text](R& r, const Value& v) { r.setSkinField(text(v)); })
            .addValue<R>("skinFunction", [function](R& r, const Value& v) { r.setSkinFunction(function(v)); })
            .addValue<R>("skinSourceField", [text](R& r, const Value& v) { r.setSkinSourceField(text(v)); })
            .addValue<R>("skinSourceFunction",
                         [function](R& r, const Value& v) { r.setSkinSourceFunction(function(v)); })
            .addValue<R>("selectableField", [text](R& r, const Value& v) { r.setSelectableField(text(v)); })
            .addValue<R>("selectableFunction",
                         [function](R& r, const Value& v) { r.setSelectableFunction(function(v)); })
            .addValue<R>("enabledField", [text](R& r, const Value& v) { r.setEnabledField(text(v)); })
            .addValue<R>("enabledFunction", [function](R& r, const Value& v) { r.setEnabledFunction(function(v)); })
            .addValue<R>("iconLoaderFactory",
                         [loaderFactory](R& r, const Value& v) { r.setIconLoaderFactory(loaderFactory(v)); })
            .addValue<R>("iconLabelFactory",
                         [labelFactory](R& r, const Value& v) { r.setIconLabelFactory(labelFactory(v)); })
            .addValue<R>("accessoryLoaderFactory",
                         [loaderFactory](R& r, const Value& v) { r.setAccessoryLoaderFactory(loaderFactory(v)); })
            .addValue<R>("accessoryLabelFactory",
                         [labelFactory](R& r, const Value& v) { r.setAccessoryLabelFactory(labelFactory(v)); })
            .addValue<R>("skinLoaderFactory",
                         [loaderFactory](R& r, const Value& v) { r.setSkinLoaderFactory(loaderFactory(v)); })
            .addValue<R>("iconLabelProperties", [](R& r, const Value& v) { r.setIconLabelProperties(v); })
            .addValue<R>("accessoryLabelProperties", [](R& r, const Value& v) { r.setAccessoryLabelProperties(v); });
    return table;
}

}  // namespace lattice::controls::renderers
