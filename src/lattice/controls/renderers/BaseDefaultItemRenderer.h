#pragma once
// The base of the list item renderers: a toggle button that shows one item (`data`). The item
// gives the label, the icon, the accessory and optionally the skin, through field names or
// functions (a function wins over its field); an image source becomes a loaded picture (an
// ImageLoader the renderer makes) and a text a small label (a text renderer it makes), for the icon
// and for the accessory. Loaders and labels are kept and reused while the items give the same kind
// of value; only their source or text changes. The item may also decide whether it can be selected
// and whether the renderer is enabled.
//
// Precedence for the icon (the accessory likewise): icon source (function, then field), icon label
// (function, then field), icon display object (function, then field), else none. "Has a field"
// means: the item counts as true and is an object carrying a member of that name (a member holding
// null counts). A label, icon-label or accessory-label value that is null or undefined shows as the
// empty text.
//
// The renderer applies its item only while it has an owner (the scrolling container that shows it,
// set by the subclass); without an owner, or with an item that counts as false, the label is empty
// and everything that came from an item is removed. Display objects that come from the item stay
// the item's: they are removed without being disposed, also when the renderer is disposed.
//
// With `useStateDelayTimer` the "down" state shows only DOWN_STATE_DELAY_MS milliseconds after a
// press began (a one-shot platform timer); states requested meanwhile are remembered, the last one
// winning. When the owner starts scrolling, a press in progress is dropped: no "down", no trigger.
// A touch that begins on an accessory display object neither presses nor selects the item (unless
// `isSelectableOnAccessoryTouch`), and a drag that begins there stops the owner's scrolling.
//
// Measuring and placing follow the label, the icon (the button's `iconPosition` and `gap`) and the
// accessory (`accessoryPosition`, `accessoryGap`, `layoutOrder`). The explicit toggle and enabled
// values start false: the first commit with an item and an owner applies them, so whoever hands the
// renderer out sets `isEnabled` (and `isToggle` where wanted).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lattice/controls/ToggleButton.h"
#include "lattice/utils/SharedFunction.h"
#include "platform/Value.h"
#include "platform/geom/Point.h"

namespace platform::utils { class Timer; }

namespace lattice::controls {
class ImageLoader;
class Scroller;
}  // namespace lattice::controls

namespace lattice::controls::renderers {

class BaseDefaultItemRenderer : public ToggleButton {
public:
    using Value = platform::Value;
    // item -> a value (a label text, an image source, a display object as a Ref, a Boolean ...).
    using ItemFunction = utils::SharedFunction<Value(const Value& item)>;
    using LoaderFactory = utils::SharedFunction<std::shared_ptr<ImageLoader>()>;
    using LabelFactory = utils::SharedFunction<std::shared_ptr<core::ITextRenderer>()>;

    static constexpr std::string_view DEFAULT_CHILD_NAME_ICON_LABEL = "lattice-item-renderer-icon-label";
    static constexpr std::string_view DEFAULT_CHILD_NAME_ACCESSORY_LABEL = "lattice-item-renderer-accessory-label";
    static constexpr std::string_view ACCESSORY_POSITION_TOP = "top";
    static constexpr std::string_view ACCESSORY_POSITION_RIGHT = "right";
    static constexpr std::string_view ACCESSORY_POSITION_BOTTOM = "bottom";
    static constexpr std::string_view ACCESSORY_POSITION_LEFT = "left";
    static constexpr std::string_view ACCESSORY_POSITION_MANUAL = "manual";
    static constexpr std::string_view LAYOUT_ORDER_LABEL_ACCESSORY_ICON = "labelAccessoryIcon";
    static constexpr std::string_view LAYOUT_ORDER_LABEL_ICON_ACCESSORY = "labelIconAccessory";

    // The delay of the "down" state in milliseconds; a renderer reads it once, when it makes its
    // delay timer.
    static int DOWN_STATE_DELAY_MS;

    // A new ImageLoader with its own defaults: the default of the three loader factories.
    static std::shared_ptr<ImageLoader> defaultLoaderFactory();

    BaseDefaultItemRenderer();
    ~BaseDefaultItemRenderer() override;

    // --- the item
    const Value& data() const noexcept { return _data; }
    // Compared loosely (the same object, or plain values equal after conversion).
    virtual void setData(const Value& value);
    // The label text for an item.
    std::string itemToLabel(const Value& item) {
        std::string text;
        itemToLabel(item, text);
        return text;
    }
    // The same into `result` (its storage reused, so a commit allocates nothing for the text);
    // subclasses override this form.
    virtual void itemToLabel(const Value& item, std::string& result);

    // --- what the item decides
    bool useStateDelayTimer() const noexcept { return _useStateDelayTimer; }
    void setUseStateDelayTimer(bool value) { _useStateDelayTimer = value; }
    bool itemHasLabel() const noexcept { return _itemHasLabel; }
    virtual void setItemHasLabel(bool value);
    bool itemHasIcon() const noexcept { return _itemHasIcon; }
    virtual void setItemHasIcon(bool value);
    bool itemHasAccessory() const noexcept { return _itemHasAccessory; }
    virtual void setItemHasAccessory(bool value);
    bool itemHasSkin() const noexcept { return _itemHasSkin; }
    virtual void setItemHasSkin(bool value);
    bool itemHasSelectable() const noexcept { return _itemHasSelectable; }
    virtual void setItemHasSelectable(bool value);
    bool itemHasEnabled() const noexcept { return _itemHasEnabled; }
    virtual void setItemHasEnabled(bool value);

    // --- accessory placement
    const std::string& accessoryPosition() const noexcept { return _accessoryPosition; }
    virtual void setAccessoryPosition(std::string_view value);
    const std::string& layoutOrder() const noexcept { return _layoutOrder; }
    virtual void setLayoutOrder(std::string_view value);
    double accessoryOffsetX() const noexcept { return _accessoryOffsetX; }
    virtual void setAccessoryOffsetX(double value);
    double accessoryOffsetY() const noexcept { return _accessoryOffsetY; }
    virtual void setAccessoryOffsetY(double value);
    // NaN: the button's gap.
    double accessoryGap() const noexcept { return _accessoryGap; }
    virtual void setAccessoryGap(double value);
    // Used in place of an infinite accessory gap when measuring; NaN: the button's minGap.
    double minAccessoryGap() const noexcept { return _minAccessoryGap; }
    virtual void setMinAccessoryGap(double value);

    // --- touch and scrolling
    bool stopScrollingOnAccessoryTouch() const noexcept { return _stopScrollingOnAccessoryTouch; }
    void setStopScrollingOnAccessoryTouch(bool value) { _stopScrollingOnAccessoryTouch = value; }
    bool isSelectableOnAccessoryTouch() const noexcept { return _isSelectableOnAccessoryTouch; }
    void setIsSelectableOnAccessoryTouch(bool value) { _isSelectableOnAccessoryTouch = value; }
    bool delayTextureCreationOnScroll() const noexcept { return _delayTextureCreationOnScroll; }
    void setDelayTextureCreationOnScroll(bool value) { _delayTextureCreationOnScroll = value; }

    // --- fields and functions (a function wins over its field; an empty field name never matches)
    const std::string& labelField() const noexcept { return _labelField; }
    virtual void setLabelField(std::string_view value);
    const ItemFunction& labelFunction() const noexcept { return _labelFunction; }
    virtual void setLabelFunction(ItemFunction value);
    const std::string& iconField() const noexcept { return _iconField; }
    virtual void setIconField(std::string_view value);
    const ItemFunction& iconFunction() const noexcept { return _iconFunction; }
    virtual void setIconFunction(ItemFunction value);
    const std::string& iconSourceField() const noexcept { return _iconSourceField; }
    virtual void setIconSourceField(std::string_view value);
    const ItemFunction& iconSourceFunction() const noexcept { return _iconSourceFunction; }
    virtual void setIconSourceFunction(ItemFunction value);
    const std::string& iconLabelField() const noexcept { return _iconLabelField; }
    virtual void setIconLabelField(std::string_view value);
    const ItemFunction& iconLabelFunction() const noexcept { return _iconLabelFunction; }
    virtual void setIconLabelFunction(ItemFunction value);
    const std::string& accessoryField() const noexcept { return _accessoryField; }
    virtual void setAccessoryField(std::string_view value);
    const ItemFunction& accessoryFunction() const noexcept { return _accessoryFunction; }
    virtual void setAccessoryFunction(ItemFunction value);
    const std::string& accessorySourceField() const noexcept { return _accessorySourceField; }
    virtual void setAccessorySourceField(std::string_view value);
    const ItemFunction& accessorySourceFunction() const noexcept { return _accessorySourceFunction; }
    virtual void setAccessorySourceFunction(ItemFunction value);
    const std::string& accessoryLabelField() const noexcept { return _accessoryLabelField; }
    virtual void setAccessoryLabelField(std::string_view value);
    const ItemFunction& accessoryLabelFunction() const noexcept { return _accessoryLabelFunction; }
    virtual void setAccessoryLabelFunction(ItemFunction value);
    const std::string& skinField() const noexcept { return _skinField; }
    virtual void setSkinField(std::string_view value);
    const ItemFunction& skinFunction() const noexcept { return _skinFunction; }
    virtual void setSkinFunction(ItemFunction value);
    const std::string& skinSourceField() const noexcept { return _skinSourceField; }
    virtual void setSkinSourceField(std::string_view value);
    const ItemFunction& skinSourceFunction() const noexcept { return _skinSourceFunction; }
    virtual void setSkinSourceFunction(ItemFunction value);
    const std::string& selectableField() const noexcept { return _selectableField; }
    virtual void setSelectableField(std::string_view value);
    const ItemFunction& selectableFunction() const noexcept { return _selectableFunction; }
    virtual void setSelectableFunction(ItemFunction value);
    const std::string& enabledField() const noexcept { return _enabledField; }
    virtual void setEnabledField(std::string_view value);
    const ItemFunction& enabledFunction() const noexcept { return _enabledFunction; }
    virtual void setEnabledFunction(ItemFunction value);

    // --- factories and label properties. A new loader or label factory drops an icon, accessory
    // or skin that came from the item at once.
    const LoaderFactory& iconLoaderFactory() const noexcept { return _iconLoaderFactory; }
    virtual void setIconLoaderFactory(LoaderFactory value);
    const LabelFactory& iconLabelFactory() const noexcept { return _iconLabelFactory; }
    virtual void setIconLabelFactory(LabelFactory value);
    const LoaderFactory& accessoryLoaderFactory() const noexcept { return _accessoryLoaderFactory; }
    virtual void setAccessoryLoaderFactory(LoaderFactory value);
    const LabelFactory& accessoryLabelFactory() const noexcept { return _accessoryLabelFactory; }
    virtual void setAccessoryLabelFactory(LabelFactory value);
    const LoaderFactory& skinLoaderFactory() const noexcept { return _skinLoaderFactory; }
    virtual void setSkinLoaderFactory(LoaderFactory value);
    // Made empty on first read; its values are copied onto the icon (accessory) label.
    ProxyPtr iconLabelProperties();
    // A PropertyProxy reference is taken as it is; anything else is copied (null: an empty proxy).
    virtual void setIconLabelProperties(const Value& value);
    ProxyPtr accessoryLabelProperties();
    virtual void setAccessoryLabelProperties(const Value& value);

    // --- overridden button members
    void setIsToggle(bool value) override;
    void setIsEnabled(bool value) override;
    void setDefaultIcon(DisplayObjectPtr value) override;
    void setDefaultSkin(DisplayObjectPtr value) override;
    void setCurrentState(std::string_view value) override;

    // --- children (read-only views)
    const DisplayObjectPtr& accessory() const noexcept { return mAccessory; }
    const std::shared_ptr<ImageLoader>& iconLoader() const noexcept { return mIconLoader; }
    const std::shared_ptr<core::ITextRenderer>& iconLabel() const noexcept { return mIconLabel; }
    const std::shared_ptr<ImageLoader>& accessoryLoader() const noexcept { return mAccessoryLoader; }
    const std::shared_ptr<core::ITextRenderer>& accessoryLabel() const noexcept { return mAccessoryLabel; }
    const std::shared_ptr<ImageLoader>& skinLoader() const noexcept { return mSkinLoader; }
    bool iconIsFromItem() const noexcept { return _iconIsFromItem; }
    bool accessoryIsFromItem() const noexcept { return _accessoryIsFromItem; }
    bool skinIsFromItem() const noexcept { return _skinIsFromItem; }
    int accessoryTouchPointID() const noexcept { return mAccessoryTouchPointID; }
    bool isSelectableWithoutToggle() const noexcept { return _isSelectableWithoutToggle; }

    void dispose() override;
    // The properties above by name (fields and positions as strings, flags as Booleans, numbers,
    // functions and factories as Boxed<ItemFunction>, Boxed<LoaderFactory> or Boxed<LabelFactory>
    // references, label properties as proxies or plain objects), for a list's renderer properties.
    const engine::utils::PropertyTable& propertyTable() const override;

    // Added to the style names of every icon label and accessory label the renderer makes.
    std::string iconLabelName{DEFAULT_CHILD_NAME_ICON_LABEL};
    std::string accessoryLabelName{DEFAULT_CHILD_NAME_ACCESSORY_LABEL};

protected:
    // The shared scratch point of measuring.
    static platform::geom::Point HELPER_POINT;

    // The owner (the scrolling container that shows the renderer), or null. The subclass stores it
    // with setOwnerInternal and subscribes owner_scrollStartHandler and owner_scrollCompleteHandler.
    Scroller* ownerScroller() const noexcept;
    void setOwnerInternal(Scroller* owner);

    void draw() override;
    bool autoSizeIfNeeded() override;
    void refreshIcon() override;
    void layoutContent() override;
    void refreshMaxLabelWidth(bool forMeasurement) override;
    void button_removedFromStageHandler(engine::events::Event* event) override;
    void button_touchHandler(engine::events::TouchEvent* event) override;

    virtual DisplayObjectPtr itemToIcon(const Value& item);
    virtual DisplayObjectPtr itemToAccessory(const Value& item);
    virtual DisplayObjectPtr itemToSkin(const Value& item);
    virtual bool itemToSelectable(const Value& item);
    virtual bool itemToEnabled(const Value& item);
    virtual double addIconWidth(double width);
    virtual double addAccessoryWidth(double width);
    virtual double addIconHeight(double height);
    virtual double addAccessoryHeight(double height);
    virtual void commitData();
    virtual void refreshIsEnabled(bool value);
    virtual void replaceIcon(DisplayObjectPtr newIcon);
    virtual void replaceAccessory(DisplayObjectPtr newAccessory);
    virtual void replaceSkin(DisplayObjectPtr newSkin);
    virtual void refreshAccessory();
    virtual void refreshIconSource(const Value& source);
    virtual void refreshIconLabel(const std::string& label);
    virtual void refreshAccessorySource(const Value& source);
    virtual void refreshAccessoryLabel(const std::string& label);
    virtual void refreshSkinSource(const Value& source);
    virtual void positionRelativeToOthers(engine::display::DisplayObject& object,
                                          engine::display::DisplayObject& relativeTo,
                                          engine::display::DisplayObject* relativeTo2, std::string_view position,
                                          double gap, std::string_view otherPosition, double otherGap);
    virtual void owner_scrollStartHandler(engine::events::Event* event);
    virtual void owner_scrollCompleteHandler(engine::events::Event* event);
    virtual void itemRenderer_triggeredHandler(engine::events::Event* event);
    virtual void stateDelayTimer_timerCompleteHandler();
    virtual void accessory_touchHandler(engine::events::TouchEvent* event);
    virtual void accessory_resizeHandler(engine::events::Event* event);
    virtual void loader_completeOrErrorHandler(engine::events::Event* event);

    Value _data;
    bool _useStateDelayTimer = true;
    bool _itemHasLabel = true;
    bool _itemHasIcon = true;
    bool _itemHasAccessory = true;
    bool _itemHasSkin = false;
    bool _itemHasSelectable = false;
    bool _itemHasEnabled = false;
    std::string _accessoryPosition{ACCESSORY_POSITION_RIGHT};
    std::string _layoutOrder{LAYOUT_ORDER_LABEL_ICON_ACCESSORY};
    double _accessoryOffsetX = 0;
    double _accessoryOffsetY = 0;
    double _accessoryGap;
    double _minAccessoryGap;
    bool _stopScrollingOnAccessoryTouch = true;
    bool _isSelectableOnAccessoryTouch = false;
    bool _delayTextureCreationOnScroll = false;
    std::string _labelField{"label"};
    ItemFunction _labelFunction;
    std::string _iconField{"icon"};
    ItemFunction _iconFunction;
    std::string _iconSourceField{"iconSource"};
    ItemFunction _iconSourceFunction;
    std::string _iconLabelField{"iconLabel"};
    ItemFunction _iconLabelFunction;
    std::string _accessoryField{"accessory"};
    ItemFunction _accessoryFunction;
    std::string _accessorySourceField{"accessorySource"};
    ItemFunction _accessorySourceFunction;
    std::string _accessoryLabelField{"accessoryLabel"};
    ItemFunction _accessoryLabelFunction;
    std::string _skinField{"skin"};
    ItemFunction _skinFunction;
    std::string _skinSourceField{"skinSource"};
    ItemFunction _skinSourceFunction;
    std::string _selectableField{"selectable"};
    ItemFunction _selectableFunction;
    std::string _enabledField{"enabled"};
    ItemFunction _enabledFunction;
    LoaderFactory _iconLoaderFactory;
    LabelFactory _iconLabelFactory;
    LoaderFactory _accessoryLoaderFactory;
    LabelFactory _accessoryLabelFactory;
    LoaderFactory _skinLoaderFactory;
    ProxyPtr _iconLabelProperties;
    ProxyPtr _accessoryLabelProperties;

    std::shared_ptr<ImageLoader> mIconLoader;
    std::shared_ptr<core::ITextRenderer> mIconLabel;
    std::shared_ptr<ImageLoader> mAccessoryLoader;
    std::shared_ptr<core::ITextRenderer> mAccessoryLabel;
    std::shared_ptr<ImageLoader> mSkinLoader;
    DisplayObjectPtr mAccessory;
    bool _iconIsFromItem = false;
    bool _accessoryIsFromItem = false;
    bool _skinIsFromItem = false;
    // The state waiting for the delay timer (valid while mHasDelayedState).
    std::string _delayedCurrentState;
    bool mHasDelayedState = false;
    std::unique_ptr<platform::utils::Timer> _stateDelayTimer;
    bool _isSelectableWithoutToggle = true;
    int mAccessoryTouchPointID = -1;
    bool _explicitIsToggle = false;
    bool _explicitIsEnabled = false;
    bool _ignoreAccessoryResizes = false;

private:
    void listenToLoader(ImageLoader& loader);
    void forgetLoader(std::shared_ptr<ImageLoader>& loader);
    void forgetLabel(std::shared_ptr<core::ITextRenderer>& label);
    void applyLabelProperties(const std::shared_ptr<core::ITextRenderer>& label, const ProxyPtr& properties);
    void setLabelPropertiesProxy(ProxyPtr& slot, std::uint64_t& callbackId, const Value& value);
    // Stores the proxy and moves the change callback to it; invalidates nothing.
    void storeLabelPropertiesProxy(ProxyPtr& slot, std::uint64_t& callbackId, ProxyPtr proxy);
    // Whether a loader kept now delays its texture: only while the owner scrolls, when asked to.
    bool loaderDelaysTextures() const;
    double effectiveGap() const noexcept;
    double effectiveAccessoryGap() const noexcept;
    // The value an item gives through a function or its field, and whether either applied.
    bool itemValue(const Value& item, const ItemFunction& function, const std::string& field, Value& result) const;
    std::shared_ptr<core::ITextRenderer> makeLabel(const LabelFactory& factory, const std::string& styleName);

    std::weak_ptr<engine::display::DisplayObject> mOwner;
    Scroller* mOwnerScroller = nullptr;
    std::uint64_t mIconLabelPropertiesCallback = 0;
    std::uint64_t mAccessoryLabelPropertiesCallback = 0;
    // Gone with the renderer: a proxy that outlives it never calls into it.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace lattice::controls::renderers
