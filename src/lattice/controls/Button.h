#pragma once
// The pressable control: a skin stretched over the whole button, an optional icon and an optional
// text label, each chosen by the current visual state ("up", "down", "hover", "disabled"). Touches,
// hover and the Space key (while focused) move it between states; a completed press dispatches
// "triggered", and with long press enabled a touch held for `longPressDuration` seconds dispatches
// "longPress" instead.
//
// Setters only record invalidation flags; `draw` creates the label renderer, chooses skin, icon and
// label properties, measures and lays out, in that order (subclasses rely on it). Skins and icons
// stay the caller's: a replaced one is removed without being disposed. The label renderer is the
// button's own.
//
// Disabling a button ends any press: the long press stops being timed and a Space hold is
// released, and the key handlers do nothing while the button is disabled. Every touch that begins
// clears the long-press mark, so a tap after a long press triggers again.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/skins/StateWithToggleValueSelector.h"
#include "platform/Value.h"

namespace engine::events {
class Event;
class EnterFrameEvent;
class KeyboardEvent;
class Touch;
class TouchEvent;
}  // namespace engine::events

namespace lattice::core {
class ITextRenderer;
class PropertyProxy;
}  // namespace lattice::core

namespace lattice::controls {

class Button : public core::LatticeControl, public core::IFocusDisplayObject {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using ProxyPtr = std::shared_ptr<core::PropertyProxy>;
    // (button, state, the skin or icon shown until now) -> the one to show, or null.
    using StateToDisplayObjectFunction =
        std::function<DisplayObjectPtr(Button& button, const std::string& state, const DisplayObjectPtr& old)>;
    // (button, state) -> the label properties: a PropertyProxy reference, a plain object, or null.
    using StateToLabelPropertiesFunction = std::function<platform::Value(Button& button, const std::string& state)>;

    static constexpr std::string_view DEFAULT_CHILD_NAME_LABEL = "lattice-button-label";
    static constexpr std::string_view ALTERNATE_NAME_CALL_TO_ACTION_BUTTON = "lattice-call-to-action-button";
    static constexpr std::string_view ALTERNATE_NAME_QUIET_BUTTON = "lattice-quiet-button";
    static constexpr std::string_view ALTERNATE_NAME_DANGER_BUTTON = "lattice-danger-button";
    static constexpr std::string_view ALTERNATE_NAME_BACK_BUTTON = "lattice-back-button";
    static constexpr std::string_view ALTERNATE_NAME_FORWARD_BUTTON = "lattice-forward-button";
    static constexpr std::string_view STATE_UP = "up";
    static constexpr std::string_view STATE_DOWN = "down";
    static constexpr std::string_view STATE_HOVER = "hover";
    static constexpr std::string_view STATE_DISABLED = "disabled";
    static constexpr std::string_view ICON_POSITION_TOP = "top";
    static constexpr std::string_view ICON_POSITION_RIGHT = "right";
    static constexpr std::string_view ICON_POSITION_BOTTOM = "bottom";
    static constexpr std::string_view ICON_POSITION_LEFT = "left";
    static constexpr std::string_view ICON_POSITION_MANUAL = "manual";
    static constexpr std::string_view ICON_POSITION_LEFT_BASELINE = "leftBaseline";
    static constexpr std::string_view ICON_POSITION_RIGHT_BASELINE = "rightBaseline";
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    // The id a Space-key hold takes in place of a touch id.
    static constexpr int KEY_HOLD_ID = std::numeric_limits<int>::max();

    // The style provider of every button (and of toggle buttons without their own).
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    Button();
    ~Button() override;

    // Added to the label renderer's style names when it is made.
    std::string labelName{DEFAULT_CHILD_NAME_LABEL};
    // A held touch that moves off the button keeps it "down".
    bool keepDownStateOnRollOut = false;

    // --- state
    const std::string& currentState() const noexcept { return _currentState; }
    // ArgumentError "Invalid state: <value>." for a name not in stateNames.
    virtual void setCurrentState(std::string_view value);
    const std::vector<std::string>& stateNames() const noexcept { return _stateNames; }
    void setIsEnabled(bool value) override;

    // --- content and placement
    // Null (absent) differs from the empty string; both hide the label.
    const std::string* label() const noexcept { return _hasLabel ? &_label : nullptr; }
    virtual void setLabel(const std::string* value);
    void setLabel(std::string_view value) { const std::string text(value); setLabel(&text); }
    const std::string& iconPosition() const noexcept { return _iconPosition; }
    virtual void setIconPosition(std::string_view value);
    double gap() const noexcept { return _gap; }
    virtual void setGap(double value);
    double minGap() const noexcept { return _minGap; }
    virtual void setMinGap(double value);
    const std::string& horizontalAlign() const noexcept { return _horizontalAlign; }
    virtual void setHorizontalAlign(std::string_view value);
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    virtual void setVerticalAlign(std::string_view value);
    double padding() const noexcept { return _paddingTop; }
    virtual void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    virtual void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    virtual void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    virtual void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    virtual void setPaddingLeft(double value);
    double labelOffsetX() const noexcept { return _labelOffsetX; }
    virtual void setLabelOffsetX(double value);
    double labelOffsetY() const noexcept { return _labelOffsetY; }
    virtual void setLabelOffsetY(double value);
    double iconOffsetX() const noexcept { return _iconOffsetX; }
    virtual void setIconOffsetX(double value);
    double iconOffsetY() const noexcept { return _iconOffsetY; }
    virtual void setIconOffsetY(double value);

    // --- skins, icons, label
    const StateToDisplayObjectFunction& stateToSkinFunction() const noexcept { return _stateToSkinFunction; }
    virtual void setStateToSkinFunction(StateToDisplayObjectFunction value);
    const StateToDisplayObjectFunction& stateToIconFunction() const noexcept { return _stateToIconFunction; }
    virtual void setStateToIconFunction(StateToDisplayObjectFunction value);
    const StateToLabelPropertiesFunction& stateToLabelPropertiesFunction() const noexcept {
        return _stateToLabelPropertiesFunction;
    }
    virtual void setStateToLabelPropertiesFunction(StateToLabelPropertiesFunction value);

    // The per-state getters answer what is stored for exactly that state, never a fall-back.
    DisplayObjectPtr defaultSkin() const;
    virtual void setDefaultSkin(DisplayObjectPtr value);
    DisplayObjectPtr upSkin() const { return skinFor(STATE_UP, false); }
    virtual void setUpSkin(DisplayObjectPtr value) { setSkinFor(STATE_UP, false, std::move(value)); }
    DisplayObjectPtr downSkin() const { return skinFor(STATE_DOWN, false); }
    virtual void setDownSkin(DisplayObjectPtr value) { setSkinFor(STATE_DOWN, false, std::move(value)); }
    DisplayObjectPtr hoverSkin() const { return skinFor(STATE_HOVER, false); }
    virtual void setHoverSkin(DisplayObjectPtr value) { setSkinFor(STATE_HOVER, false, std::move(value)); }
    DisplayObjectPtr disabledSkin() const { return skinFor(STATE_DISABLED, false); }
    virtual void setDisabledSkin(DisplayObjectPtr value) { setSkinFor(STATE_DISABLED, false, std::move(value)); }

    DisplayObjectPtr defaultIcon() const;
    virtual void setDefaultIcon(DisplayObjectPtr value);
    DisplayObjectPtr upIcon() const { return iconFor(STATE_UP, false); }
    virtual void setUpIcon(DisplayObjectPtr value) { setIconFor(STATE_UP, false, std::move(value)); }
    DisplayObjectPtr downIcon() const { return iconFor(STATE_DOWN, false); }
    virtual void setDownIcon(DisplayObjectPtr value) { setIconFor(STATE_DOWN, false, std::move(value)); }
    DisplayObjectPtr hoverIcon() const { return iconFor(STATE_HOVER, false); }
    virtual void setHoverIcon(DisplayObjectPtr value) { setIconFor(STATE_HOVER, false, std::move(value)); }
    DisplayObjectPtr disabledIcon() const { return iconFor(STATE_DISABLED, false); }
    virtual void setDisabledIcon(DisplayObjectPtr value) { setIconFor(STATE_DISABLED, false, std::move(value)); }

    const TextRendererFactory& labelFactory() const noexcept { return _labelFactory; }
    virtual void setLabelFactory(TextRendererFactory value);

    // Label properties: the getters make and store an empty proxy when none is stored; the setters
    // take a PropertyProxy reference as it is and copy anything else (a plain object; null gives
    // an empty proxy). Every change of a stored proxy invalidates "styles".
    ProxyPtr defaultLabelProperties() { return labelPropertiesFor({}, false); }
    virtual void setDefaultLabelProperties(const platform::Value& value) { setLabelPropertiesFor({}, false, value); }
    ProxyPtr upLabelProperties() { return labelPropertiesFor(STATE_UP, false); }
    virtual void setUpLabelProperties(const platform::Value& value) { setLabelPropertiesFor(STATE_UP, false, value); }
    ProxyPtr downLabelProperties() { return labelPropertiesFor(STATE_DOWN, false); }
    virtual void setDownLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_DOWN, false, value);
    }
    ProxyPtr hoverLabelProperties() { return labelPropertiesFor(STATE_HOVER, false); }
    virtual void setHoverLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_HOVER, false, value);
    }
    ProxyPtr disabledLabelProperties() { return labelPropertiesFor(STATE_DISABLED, false); }
    virtual void setDisabledLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_DISABLED, false, value);
    }

    // --- long press
    double longPressDuration() const noexcept { return _longPressDuration; }
    void setLongPressDuration(double value) { _longPressDuration = value; }
    bool isLongPressEnabled() const noexcept { return _isLongPressEnabled; }
    // Turning it off stops the timing of a press in progress.
    virtual void setIsLongPressEnabled(bool value);

    // --- children (read-only views for owners and tests)
    const std::shared_ptr<core::ITextRenderer>& labelTextRenderer() const noexcept { return mLabelTextRenderer; }
    const DisplayObjectPtr& currentSkin() const noexcept { return mCurrentSkin; }
    const DisplayObjectPtr& currentIcon() const noexcept { return mCurrentIcon; }
    int touchPointID() const noexcept { return mTouchPointID; }

    // Every property above, by name: numbers, strings ("label": null or a string), display objects
    // as references, label properties as proxies or plain objects, for property bags.
    const engine::utils::PropertyTable& propertyTable() const override;
    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void draw() override;
    void focusInHandler(engine::events::Event* event) override;
    void focusOutHandler(engine::events::Event* event) override;

    virtual bool autoSizeIfNeeded();
    virtual void createLabel();
    virtual void refreshLabel();
    virtual void refreshSkin();
    virtual void refreshIcon();
    virtual void refreshLabelStyles();
    virtual void scaleSkin();
    virtual void layoutContent();
    virtual void refreshMaxLabelWidth(bool forMeasurement);
    virtual void positionSingleChild(engine::display::DisplayObject& displayObject);
    virtual void positionLabelAndIcon();
    virtual void resetTouchState(engine::events::Touch* touch = nullptr);
    virtual void trigger();
    virtual void childProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    virtual void button_removedFromStageHandler(engine::events::Event* event);
    virtual void button_touchHandler(engine::events::TouchEvent* event);
    virtual void longPress_enterFrameHandler(engine::events::Event* event);
    virtual void stage_keyDownHandler(engine::events::KeyboardEvent* event);
    virtual void stage_keyUpHandler(engine::events::KeyboardEvent* event);

    // A display object held in a Value (null for null or undefined); TypeError 1034 for any other value.
    static DisplayObjectPtr displayObjectOf(const platform::Value& value);
    static platform::Value valueOf(const DisplayObjectPtr& object);

    DisplayObjectPtr skinFor(std::string_view state, bool isSelected) const;
    void setSkinFor(std::string_view state, bool isSelected, DisplayObjectPtr value);
    DisplayObjectPtr iconFor(std::string_view state, bool isSelected) const;
    void setIconFor(std::string_view state, bool isSelected, DisplayObjectPtr value);
    // An empty state names the default value (or the selected default).
    ProxyPtr labelPropertiesFor(std::string_view state, bool isSelected);
    void setLabelPropertiesFor(std::string_view state, bool isSelected, const platform::Value& value);
    // Stops timing a long press.
    void stopLongPressTiming();
    // The label renderer as a component (null before the first validation).
    core::LatticeControl* labelControl() const noexcept { return mLabelControl.get(); }
    bool hasStoredLabel() const noexcept { return _hasLabel && !_label.empty(); }

    std::shared_ptr<core::ITextRenderer> mLabelTextRenderer;
    std::shared_ptr<core::LatticeControl> mLabelControl;
    DisplayObjectPtr mCurrentSkin;
    DisplayObjectPtr mCurrentIcon;
    int mTouchPointID = -1;
    std::string _currentState{STATE_UP};
    std::string _label;
    bool _hasLabel = false;
    std::string _iconPosition{ICON_POSITION_LEFT};
    double _gap = 0;
    double _minGap = 0;
    std::string _horizontalAlign{HORIZONTAL_ALIGN_CENTER};
    std::string _verticalAlign{VERTICAL_ALIGN_MIDDLE};
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _labelOffsetX = 0;
    double _labelOffsetY = 0;
    double _iconOffsetX = 0;
    double _iconOffsetY = 0;
    std::vector<std::string> _stateNames;
    double _originalSkinWidth;
    double _originalSkinHeight;
    StateToDisplayObjectFunction _stateToSkinFunction;
    StateToDisplayObjectFunction _stateToIconFunction;
    StateToLabelPropertiesFunction _stateToLabelPropertiesFunction;
    skins::StateWithToggleValueSelector _skinSelector;
    TextRendererFactory _labelFactory;
    skins::StateWithToggleValueSelector _labelPropertiesSelector;
    skins::StateWithToggleValueSelector _iconSelector;
    std::int64_t _touchBeginTime = 0;
    bool _hasLongPressed = false;
    double _longPressDuration = 0.5;
    bool _isLongPressEnabled = false;
    bool mIsTimingLongPress = false;

private:
    void invalidateStyles() { invalidate(INVALIDATION_FLAG_STYLES); }
    void listenToKeys(bool on);
    void forgetProxyCallback(core::PropertyProxy* proxy);

    // The stage's keys, heard while the button has focus.
    engine::events::Subscriptions mKeyListeners;
    // The change callbacks the button added to its stored label-properties proxies.
    std::vector<std::pair<core::PropertyProxy*, std::uint64_t>> mProxyCallbacks;
    // Gone with the button: a proxy that outlives it never calls into it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace lattice::controls
