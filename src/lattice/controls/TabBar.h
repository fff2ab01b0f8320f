#pragma once
// A row or column of tabs, one toggle button per item of a list collection, all in one toggle
// group that requires a selection. Tabs are made by the first, middle and last factories and
// recycled across refreshes (the previous first tab serves the new first item, the last the last,
// the middle ones the middle items in order); a factory or custom style name change remakes them
// all. A selected index asked for before the tabs exist is pending until the next validation.
//
// "change" is dispatched once whenever the selected tab changes: at once for a tap, at the next
// validation for an assigned index, and once a collection event or a new collection has been
// carried out whenever the selected index differs from the one last made known, or the item last
// made known has left the collection (a replaced item at the selected index is only remembered).
// A pending index out of range raises the group's RangeError once and is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/layout/ILayout.h"
#include "lattice/layout/LayoutBoundsResult.h"
#include "lattice/layout/ViewPortBounds.h"
#include "platform/Value.h"

namespace lattice::core {
class PropertyProxy;
class ToggleGroup;
}  // namespace lattice::core
namespace lattice::data { class ListCollection; }
namespace lattice::layout {
class HorizontalLayout;
class VerticalLayout;
}  // namespace lattice::layout

namespace lattice::controls {

class ToggleButton;

class TabBar : public core::LatticeControl {
public:
    using TabPtr = std::shared_ptr<ToggleButton>;
    using TabFactory = std::function<TabPtr()>;
    using TabInitializer = std::function<void(ToggleButton& tab, const platform::Value& item)>;

    static constexpr int NOT_PENDING_INDEX = -2;
    static constexpr std::string_view INVALIDATION_FLAG_TAB_FACTORY = "tabFactory";
    static const std::vector<std::string> DEFAULT_TAB_FIELDS;
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view HORIZONTAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view VERTICAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view DEFAULT_CHILD_NAME_TAB = "lattice-tab-bar-tab";

    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    // A new toggle button with nothing set on it.
    static TabPtr defaultTabFactory();

    TabBar();
    ~TabBar() override;

    std::string tabName{DEFAULT_CHILD_NAME_TAB};
    std::string firstTabName{DEFAULT_CHILD_NAME_TAB};
    std::string lastTabName{DEFAULT_CHILD_NAME_TAB};

    const std::shared_ptr<data::ListCollection>& dataProvider() const noexcept { return _dataProvider; }
    virtual void setDataProvider(std::shared_ptr<data::ListCollection> value);
    const std::string& direction() const noexcept { return _direction; }
    virtual void setDirection(std::string_view value);
    const std::string& horizontalAlign() const noexcept { return _horizontalAlign; }
    virtual void setHorizontalAlign(std::string_view value);
    const std::string& verticalAlign() const noexcept { return _verticalAlign; }
    virtual void setVerticalAlign(std::string_view value);
    bool distributeTabSizes() const noexcept { return _distributeTabSizes; }
    virtual void setDistributeTabSizes(bool value);
    double gap() const noexcept { return _gap; }
    virtual void setGap(double value);
    double firstGap() const noexcept { return _firstGap; }
    virtual void setFirstGap(double value);
    double lastGap() const noexcept { return _lastGap; }
    virtual void setLastGap(double value);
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
    const TabFactory& tabFactory() const noexcept { return _tabFactory; }
    virtual void setTabFactory(TabFactory value);
    const TabFactory& firstTabFactory() const noexcept { return _firstTabFactory; }
    virtual void setFirstTabFactory(TabFactory value);
    const TabFactory& lastTabFactory() const noexcept { return _lastTabFactory; }
    virtual void setLastTabFactory(TabFactory value);
    const TabInitializer& tabInitializer() const noexcept { return _tabInitializer; }
    virtual void setTabInitializer(TabInitializer value);
    // The pending index when there is one, else the group's (-1 before the first addition to the stage).
    int selectedIndex() const noexcept;
    virtual void setSelectedIndex(int value);
    platform::Value selectedItem() const;
    virtual void setSelectedItem(const platform::Value& value);
    // Empty means not set.
    const std::string& customTabName() const noexcept { return _customTabName; }
    virtual void setCustomTabName(std::string_view value);
    const std::string& customFirstTabName() const noexcept { return _customFirstTabName; }
    virtual void setCustomFirstTabName(std::string_view value);
    const std::string& customLastTabName() const noexcept { return _customLastTabName; }
    virtual void setCustomLastTabName(std::string_view value);
    // Made on first read; applied to every tab by name, in the order the names were first set.
    std::shared_ptr<core::PropertyProxy> tabProperties();
    virtual void setTabProperties(const platform::Value& value);

    // The tab of each item, in item order.
    const std::vector<TabPtr>& activeTabs() const noexcept { return mActiveTabs; }
    const std::shared_ptr<core::ToggleGroup>& toggleGroup() const noexcept { return mToggleGroup; }

    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    virtual void commitSelection();
    virtual void commitEnabled();
    virtual void refreshTabStyles();
    virtual void refreshLayoutStyles();
    virtual void defaultTabInitializer(ToggleButton& tab, const platform::Value& item);
    virtual void refreshTabs(bool isFactoryInvalid);
    virtual void clearInactiveTabs();
    virtual TabPtr createFirstTab(const platform::Value& item);
    virtual TabPtr createLastTab(const platform::Value& item);
    virtual TabPtr createTab(const platform::Value& item);
    virtual void destroyTab(const TabPtr& tab);
    virtual void layoutTabs();
    virtual void childProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    // Stores the proxy and moves the change callback to it; invalidates nothing.
    void storeTabProperties(std::shared_ptr<core::PropertyProxy> proxy);
    virtual void toggleGroup_changeHandler(engine::events::Event* event);
    virtual void dataProvider_addItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_removeItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_resetHandler(engine::events::Event* event);
    virtual void dataProvider_replaceItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_updateItemHandler(engine::events::Event* event, const platform::Value& index);

    std::shared_ptr<core::ToggleGroup> mToggleGroup;
    engine::events::Subscriptions mCollectionListeners;   // on the current data provider only
    TabPtr activeFirstTab;
    TabPtr inactiveFirstTab;
    TabPtr activeLastTab;
    TabPtr inactiveLastTab;
    layout::LayoutItems _layoutItems;
    std::vector<TabPtr> mActiveTabs;
    std::vector<TabPtr> inactiveTabs;
    std::shared_ptr<data::ListCollection> _dataProvider;
    std::shared_ptr<layout::VerticalLayout> verticalLayout;
    std::shared_ptr<layout::HorizontalLayout> horizontalLayout;
    layout::ViewPortBounds _viewPortBounds;
    layout::LayoutBoundsResult _layoutResult;
    std::string _direction{DIRECTION_HORIZONTAL};
    std::string _horizontalAlign{HORIZONTAL_ALIGN_JUSTIFY};
    std::string _verticalAlign{VERTICAL_ALIGN_JUSTIFY};
    bool _distributeTabSizes = true;
    double _gap = 0;
    double _firstGap;
    double _lastGap;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    TabFactory _tabFactory;
    TabFactory _firstTabFactory;
    TabFactory _lastTabFactory;
    TabInitializer _tabInitializer;
    bool _ignoreSelectionChanges = false;
    int _pendingSelectedIndex = NOT_PENDING_INDEX;
    std::string _customTabName;
    std::string _customFirstTabName;
    std::string _customLastTabName;
    std::shared_ptr<core::PropertyProxy> _tabProperties;

private:
    // Dispatches "change" and remembers the selection made known.
    void dispatchChange();
    // After collection work: "change" when the selection differs from the one made known.
    void announceCollectionChange();
    void listenToCollection(bool on);
    TabPtr makeTab(const TabFactory& factory, const std::string& name);

    int mKnownIndex = -1;
    platform::Value mKnownItem;
    bool mSelectionKnown = false;
    bool mCollectionChanged = false;
    std::uint64_t mTabPropertiesCallback = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace lattice::controls
