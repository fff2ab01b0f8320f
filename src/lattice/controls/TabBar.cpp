/*
 * Builds one toggle tab per item of a collection and keeps the selected index in step with that
 * collection. Setters and collection handlers record what changed and invalidate; draw then
 * rebuilds or reuses tabs, styles them, commits the selection and lays them out. A requested index
 * waits in _pendingSelectedIndex until draw, because its tab may not exist yet, though
 * selectedIndex already reports it. _ignoreSelectionChanges silences the toggle group while code
 * moves the selection. The known index and item hold the selection last made known, against which
 * draw compares the result of a collection change.
 */
#include "lattice/controls/TabBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/events/Event.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/core/ToggleGroup.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/errors/TypeError.h"

namespace lattice::controls {

using data::CollectionEventType;
using engine::events::Event;
using engine::events::listen;
using platform::Value;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The item fields that defaultTabInitializer copies to the tab property of the same name.
const std::vector<std::string> TabBar::DEFAULT_TAB_FIELDS = {
    "defaultIcon",         "upIcon",         "downIcon",         "hoverIcon",         "disabledIcon",
    "defaultSelectedIcon", "selectedUpIcon", "selectedDownIcon", "selectedHoverIcon", "selectedDisabledIcon"};

std::shared_ptr<skins::IStyleProvider> TabBar::styleProvider;

TabBar::TabPtr TabBar::defaultTabFactory() { return std::make_shared<ToggleButton>(); }

TabBar::TabBar() : _firstGap(NaN), _lastGap(NaN), _tabFactory(&TabBar::defaultTabFactory) {
    // The default goes through a lambda because it is a member function and needs this control.
    _tabInitializer = [this](ToggleButton& tab, const Value& item) { defaultTabInitializer(tab, item); };
}

// The collection and toggle group listeners end with their subscriptions.
TabBar::~TabBar() {
    if (_tabProperties) _tabProperties->removeOnChangeCallback(mTabPropertiesCallback);
}

void TabBar::dispose() {
    // Ends the collection subscriptions before the base class is torn down, so a collection that
    // lives on cannot call into a disposed control.
    setDataProvider(nullptr);
    core::LatticeControl::dispose();
}

// --- properties

void TabBar::listenToCollection(bool on) {
    // Clearing first makes repeated calls harmless: there is never more than one set of
    // subscriptions.
    mCollectionListeners.clear();
    if (!on || !_dataProvider) return;
    auto add = [&](std::string_view type, engine::events::Listener listener) {
        mCollectionListeners.listen(_dataProvider, type, std::move(listener));
    };
    add(CollectionEventType::ADD_ITEM, listen(this, &TabBar::dataProvider_addItemHandler));
    add(CollectionEventType::REMOVE_ITEM, listen(this, &TabBar::dataProvider_removeItemHandler));
    add(CollectionEventType::REPLACE_ITEM, listen(this, &TabBar::dataProvider_replaceItemHandler));
    add(CollectionEventType::UPDATE_ITEM, listen(this, &TabBar::dataProvider_updateItemHandler));
    add(CollectionEventType::RESET, listen(this, &TabBar::dataProvider_resetHandler));
}

void TabBar::setDataProvider(std::shared_ptr<data::ListCollection> value) {
    if (_dataProvider == value) return;
    // The old selection has to be read before the collection is replaced, as selectedItem looks it
    // up in the current one.
    const int oldIndex = selectedIndex();
    const Value oldItem = selectedItem();
    listenToCollection(false);
    _dataProvider = std::move(value);
    listenToCollection(true);
    // A new collection starts with its first item selected, an empty or null one with no
    // selection.
    setSelectedIndex(!_dataProvider || _dataProvider->length() == 0 ? -1 : 0);
    mCollectionChanged = true;
    // If the index stays the same, commitSelection finds nothing to change and would send no
    // event. Going from index 0 of one collection to index 0 of another still selects a different
    // item, so that case is announced here; a changed index is announced during draw.
    if (selectedIndex() == oldIndex && !selectedItem().identical(oldItem)) dispatchChange();
    invalidate(INVALIDATION_FLAG_DATA);
}

#define TABBAR_STRING_SETTER(Setter, field, flag) \
    void TabBar::Setter(std::string_view value) { \
        if (field == value) return;               \
        field.assign(value);                      \
        invalidate(flag);                         \
    }
// NaN never equals itself, so assigning NaN to a gap that is already NaN still invalidates.
#define TABBAR_NUMBER_SETTER(Setter, field)   \
    void TabBar::Setter(double value) {       \
        if (field == value) return;           \
        field = value;                        \
        invalidate(INVALIDATION_FLAG_STYLES); \
    }

TABBAR_STRING_SETTER(setDirection, _direction, INVALIDATION_FLAG_STYLES)
TABBAR_STRING_SETTER(setHorizontalAlign, _horizontalAlign, INVALIDATION_FLAG_STYLES)
TABBAR_STRING_SETTER(setVerticalAlign, _verticalAlign, INVALIDATION_FLAG_STYLES)
TABBAR_STRING_SETTER(setCustomTabName, _customTabName, INVALIDATION_FLAG_TAB_FACTORY)
TABBAR_STRING_SETTER(setCustomFirstTabName, _customFirstTabName, INVALIDATION_FLAG_TAB_FACTORY)
TABBAR_STRING_SETTER(setCustomLastTabName, _customLastTabName, INVALIDATION_FLAG_TAB_FACTORY)
TABBAR_NUMBER_SETTER(setGap, _gap)
TABBAR_NUMBER_SETTER(setFirstGap, _firstGap)
TABBAR_NUMBER_SETTER(setLastGap, _lastGap)
TABBAR_NUMBER_SETTER(setPaddingTop, _paddingTop)
TABBAR_NUMBER_SETTER(setPaddingRight, _paddingRight)
TABBAR_NUMBER_SETTER(setPaddingBottom, _paddingBottom)
TABBAR_NUMBER_SETTER(setPaddingLeft, _paddingLeft)

#undef TABBAR_STRING_SETTER
#undef TABBAR_NUMBER_SETTER

void TabBar::setDistributeTabSizes(bool value) {
    if (_distributeTabSizes == value) return;
    _distributeTabSizes = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TabBar::setPadding(double value) {
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void TabBar::setTabFactory(TabFactory value) {
    // An empty factory is accepted here, but makeTab throws once it has to create a tab with it.
    _tabFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TAB_FACTORY);
}

void TabBar::setFirstTabFactory(TabFactory value) {
    _firstTabFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TAB_FACTORY);
}

void TabBar::setLastTabFactory(TabFactory value) {
    _lastTabFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TAB_FACTORY);
}

void TabBar::setTabInitializer(TabInitializer value) {
    // Needs a callable value, since the create methods call it for each item without a test. The
    // data flag is enough, because existing tabs are reused and initialized again.
    _tabInitializer = std::move(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

int TabBar::selectedIndex() const noexcept {
    // A pending index wins over the group's, so a caller reads back what was just set even before
    // validation. Before initialize there is no group and the answer is -1 unless an index is
    // pending.
    if (_pendingSelectedIndex != NOT_PENDING_INDEX) return _pendingSelectedIndex;
    return mToggleGroup ? mToggleGroup->selectedIndex() : -1;
}

void TabBar::setSelectedIndex(int value) {
    if (_pendingSelectedIndex == value) return;
    // The group's index is compared only while nothing is pending. With the group at 1 and 3
    // pending, setting 1 must replace the 3; commitSelection then sees that the group is already
    // at 1 and drops the request without an event.
    if (_pendingSelectedIndex == NOT_PENDING_INDEX && mToggleGroup && mToggleGroup->selectedIndex() == value) return;
    _pendingSelectedIndex = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

Value TabBar::selectedItem() const {
    const int index = selectedIndex();
    // A pending index is not checked against the collection when it is set, so it may lie outside;
    // that gives null here.
    if (!_dataProvider || index < 0 || index >= _dataProvider->length()) return nullptr;
    return _dataProvider->getItemAt(index);
}

void TabBar::setSelectedItem(const Value& value) {
    setSelectedIndex(_dataProvider ? _dataProvider->getItemIndex(value) : -1);
}

std::shared_ptr<core::PropertyProxy> TabBar::tabProperties() {
    // Made on first read; an empty proxy changes nothing, so nothing is invalidated.
    if (!_tabProperties) storeTabProperties(std::make_shared<core::PropertyProxy>());
    return _tabProperties;
}

void TabBar::setTabProperties(const Value& value) {
    // A proxy is taken as it is and shared with the caller. Other values are turned into a new
    // proxy, with falsy ones treated as null.
    auto proxy = value.isRef() ? value.refAs<core::PropertyProxy>() : nullptr;
    if (proxy && proxy == _tabProperties) return;
    if (!proxy) proxy = core::PropertyProxy::fromObject(value.toBoolean() ? value : Value(nullptr));
    storeTabProperties(std::move(proxy));
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TabBar::storeTabProperties(std::shared_ptr<core::PropertyProxy> proxy) {
    if (_tabProperties) _tabProperties->removeOnChangeCallback(mTabPropertiesCallback);
    _tabProperties = std::move(proxy);
    // The proxy can be shared and outlive this control, so the callback checks the token before it
    // touches this.
    std::weak_ptr<bool> alive = mAlive;
    mTabPropertiesCallback =
        _tabProperties->addOnChangeCallback([this, alive](core::PropertyProxy* p, const std::string& name) {
            if (!alive.expired()) childProperties_onChange(p, name);
        });
}

void TabBar::childProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

// --- selection

void TabBar::dispatchChange() {
    // The known selection is updated before the event, so announceCollectionChange does not
    // announce the same change a second time, and neither does a listener that triggers another
    // validation.
    mKnownIndex = selectedIndex();
    mKnownItem = selectedItem();
    mSelectionKnown = true;
    dispatchEventWith(Event::CHANGE);
}

// Runs last in draw and finds selection changes that came from the collection and were not
// announced on the way. With three tabs, the last selected, removing the first makes 1 pending;
// refreshTabs already clamps the group to 1, so commitSelection stays silent, and here 1 against
// the known 2 sends the event.
void TabBar::announceCollectionChange() {
    const int index = selectedIndex();
    if (!mSelectionKnown) {   // the first validation makes the selection known silently
        mSelectionKnown = true;
        mCollectionChanged = false;
        mKnownIndex = index;
        mKnownItem = selectedItem();
        return;
    }
    const bool collectionChanged = mCollectionChanged;
    mCollectionChanged = false;
    if (!collectionChanged) return;
    // An unchanged index can hide a change: when the selected item is removed, the next one takes
    // its index. Looking for the known item in the collection reveals this.
    const bool itemLeft = mKnownIndex >= 0 && (!_dataProvider || _dataProvider->getItemIndex(mKnownItem) < 0);
    if (index != mKnownIndex || itemLeft) {
        dispatchChange();
    } else {
        mKnownItem = selectedItem();
    }
}

void TabBar::toggleGroup_changeHandler(Event*) {
    // With a pending index the group's change is only a step on the way; commitSelection or
    // announceCollectionChange reports the final state.
    if (_ignoreSelectionChanges || _pendingSelectedIndex != NOT_PENDING_INDEX) return;
    dispatchChange();
}

void TabBar::commitSelection() {
    if (_pendingSelectedIndex == NOT_PENDING_INDEX || !mToggleGroup) return;
    // The group is already where it should be, so the request is dropped and no event is sent.
    if (mToggleGroup->selectedIndex() == _pendingSelectedIndex) {
        _pendingSelectedIndex = NOT_PENDING_INDEX;
        return;
    }
    // The pending index is dropped before the group sees it, so an index out of range fails once.
    const int index = _pendingSelectedIndex;
    _pendingSelectedIndex = NOT_PENDING_INDEX;
    // The group's own event is silenced so that listeners hear one change, sent below when the
    // flag is back. The former value is restored, also after an exception, because a flag left on
    // would mute later taps.
    const bool oldIgnore = _ignoreSelectionChanges;
    _ignoreSelectionChanges = true;
    try {
        mToggleGroup->setSelectedIndex(index);
    } catch (...) {
        _ignoreSelectionChanges = oldIgnore;
        throw;
    }
    _ignoreSelectionChanges = oldIgnore;
    dispatchChange();
}

void TabBar::commitEnabled() {
    for (const TabPtr& tab : mActiveTabs) tab->setIsEnabled(_isEnabled);
}

// --- collection events

void TabBar::dataProvider_addItemHandler(Event*, const Value& index) {
    // An item inserted at or before the selected tab moves the selected item up by one. With index
    // 2 selected, an insertion at 1 makes 3 pending, while one at 3 changes nothing.
    if (mToggleGroup && mToggleGroup->selectedIndex() >= index.toNumber()) {
        _pendingSelectedIndex = mToggleGroup->selectedIndex() + 1;
        invalidate(INVALIDATION_FLAG_SELECTED);
    }
    mCollectionChanged = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::dataProvider_removeItemHandler(Event*, const Value& index) {
    // Only a removal before the selected tab shifts the index down. If the selected item itself
    // goes, the index stays and the following item moves into it.
    if (mToggleGroup && mToggleGroup->selectedIndex() > index.toNumber()) {
        _pendingSelectedIndex = mToggleGroup->selectedIndex() - 1;
        invalidate(INVALIDATION_FLAG_SELECTED);
    }
    mCollectionChanged = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::dataProvider_resetHandler(Event*) {
    // A reset collection starts again at its first item; for an empty one no index is requested.
    if (mToggleGroup && _dataProvider && _dataProvider->length() > 0) {
        _pendingSelectedIndex = 0;
        invalidate(INVALIDATION_FLAG_SELECTED);
    }
    mCollectionChanged = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::dataProvider_replaceItemHandler(Event*, const Value& index) {
    // A replacement in place: the selection stays, and the new item is the one made known.
    if (mSelectionKnown && index.toNumber() == mKnownIndex && _dataProvider) {
        mKnownItem = _dataProvider->getItemAt(mKnownIndex);
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

void TabBar::dataProvider_updateItemHandler(Event*, const Value&) { invalidate(INVALIDATION_FLAG_DATA); }

// --- tabs

void TabBar::initialize() {
    mToggleGroup = std::make_shared<core::ToggleGroup>();
    // Set before any tab joins the group, so the rule holds from the first tab on.
    mToggleGroup->setIsSelectionRequired(true);
    subscriptions().listen(mToggleGroup, Event::CHANGE, listen(this, &TabBar::toggleGroup_changeHandler));
}

void TabBar::draw() {
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool selectionInvalid = isInvalid(INVALIDATION_FLAG_SELECTED);
    const bool tabFactoryInvalid = isInvalid(INVALIDATION_FLAG_TAB_FACTORY);

    // The order matters: styles and the enabled state need the tabs to exist, and an index can be
    // committed only once its tab is in the group. Layout follows so that it measures the styled
    // tabs, and the announcement comes last so that listeners see the finished state.
    if (dataInvalid || tabFactoryInvalid) refreshTabs(tabFactoryInvalid);
    if (dataInvalid || tabFactoryInvalid || stylesInvalid) refreshTabStyles();
    if (dataInvalid || tabFactoryInvalid || selectionInvalid) commitSelection();
    if (dataInvalid || tabFactoryInvalid || stateInvalid) commitEnabled();
    if (stylesInvalid) refreshLayoutStyles();
    layoutTabs();
    announceCollectionChange();
}

// Rebuilds the tab list from the collection, reusing tabs where it can. The current tabs become
// the pool of inactive ones, the create methods draw from it, and what is left is destroyed. Going
// from five tabs to three reuses the first, the last and one middle tab and destroys the other
// two.
void TabBar::refreshTabs(bool isFactoryInvalid) {
    const bool oldIgnore = _ignoreSelectionChanges;
    // Emptying and refilling the group moves its selection several times; none of these steps may
    // reach listeners.
    _ignoreSelectionChanges = true;
    const int oldSelectedIndex = mToggleGroup->selectedIndex();
    mToggleGroup->removeAllItems();
    std::swap(mActiveTabs, inactiveTabs);
    mActiveTabs.clear();
    _layoutItems.clear();
    if (isFactoryInvalid) {
        // Tabs from the old factories must not be reused. The first and last tab are still in the
        // list at this point, so they are destroyed with the rest.
        clearInactiveTabs();
    } else {
        // The first and last tab may have their own factory and style name, so they leave the
        // common pool and are kept aside to be reused only in the same role.
        if (activeFirstTab && !inactiveTabs.empty()) inactiveTabs.erase(inactiveTabs.begin());
        inactiveFirstTab = activeFirstTab;
        if (activeLastTab && !inactiveTabs.empty()) inactiveTabs.pop_back();
        inactiveLastTab = activeLastTab;
    }
    activeFirstTab = nullptr;
    activeLastTab = nullptr;

    const int count = _dataProvider ? _dataProvider->length() : 0;
    const int lastIndex = count - 1;
    for (int i = 0; i < count; ++i) {
        const Value item = _dataProvider->getItemAt(i);
        TabPtr tab;
        // A single item gives a first tab and no last one. With four items there are a first, two
        // ordinary and a last tab.
        if (i == 0) {
            tab = activeFirstTab = createFirstTab(item);
        } else if (i == lastIndex) {
            tab = activeLastTab = createLastTab(item);
        } else {
            tab = createTab(item);
        }
        mToggleGroup->addItem(tab);
        mActiveTabs.push_back(tab);
        _layoutItems.push_back(tab);
    }
    clearInactiveTabs();
    _ignoreSelectionChanges = oldIgnore;
    if (oldSelectedIndex >= 0) {
        // If the old index still exists it is restored silently. If the list became shorter the
        // index is clamped, 4 becoming 2 when three tabs remain, and the group's event is let
        // through because the selection has moved.
        const int newIndex = std::min(oldSelectedIndex, static_cast<int>(mActiveTabs.size()) - 1);
        _ignoreSelectionChanges = newIndex == oldSelectedIndex;
        mToggleGroup->setSelectedIndex(newIndex);
        _ignoreSelectionChanges = oldIgnore;
    }
}

void TabBar::clearInactiveTabs() {
    while (!inactiveTabs.empty()) {
        // The pointer is copied before the erase, which would otherwise release the list's hold on
        // the tab while it is still needed.
        TabPtr tab = inactiveTabs.front();
        inactiveTabs.erase(inactiveTabs.begin());
        destroyTab(tab);
    }
    if (inactiveFirstTab) {
        destroyTab(inactiveFirstTab);
        inactiveFirstTab = nullptr;
    }
    if (inactiveLastTab) {
        destroyTab(inactiveLastTab);
        inactiveLastTab = nullptr;
    }
}

TabBar::TabPtr TabBar::makeTab(const TabFactory& factory, const std::string& name) {
    // An empty factory and one that returns null end in the same error, before anything is added
    // to the display list.
    TabPtr tab = factory ? factory() : nullptr;
    if (!tab) {
        throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
    }
    tab->styleNameList().add(name);
    tab->setIsToggle(true);
    addChild(tab);
    return tab;
}

TabBar::TabPtr TabBar::createFirstTab(const Value& item) {
    TabPtr tab;
    if (inactiveFirstTab) {
        tab = std::move(inactiveFirstTab);
        inactiveFirstTab = nullptr;
    } else {
        // A name set for the first tab wins, then the custom name for all tabs, then the default
        // for first tabs.
        const std::string& name = !_customFirstTabName.empty() ? _customFirstTabName
                                  : !_customTabName.empty()    ? _customTabName
                                                               : firstTabName;
        tab = makeTab(_firstTabFactory ? _firstTabFactory : _tabFactory, name);
    }
    // Reused tabs are initialized as well, since they may now stand for a different item.
    _tabInitializer(*tab, item);
    return tab;
}

TabBar::TabPtr TabBar::createLastTab(const Value& item) {
    TabPtr tab;
    if (inactiveLastTab) {
        tab = std::move(inactiveLastTab);
        inactiveLastTab = nullptr;
    } else {
        const std::string& name = !_customLastTabName.empty() ? _customLastTabName
                                  : !_customTabName.empty()   ? _customTabName
                                                              : lastTabName;
        tab = makeTab(_lastTabFactory ? _lastTabFactory : _tabFactory, name);
    }
    _tabInitializer(*tab, item);
    return tab;
}

TabBar::TabPtr TabBar::createTab(const Value& item) {
    TabPtr tab;
    if (!inactiveTabs.empty()) {
        tab = inactiveTabs.front();
        // Taking from the front keeps reused tabs in their former order.
        inactiveTabs.erase(inactiveTabs.begin());
    } else {
        tab = makeTab(_tabFactory, !_customTabName.empty() ? _customTabName : tabName);
    }
    _tabInitializer(*tab, item);
    return tab;
}

void TabBar::destroyTab(const TabPtr& tab) {
    // The tab leaves the group before it leaves the display list, so the group does not keep a
    // removed tab.
    mToggleGroup->removeItem(tab.get());
    removeChild(tab, true);
}

void TabBar::defaultTabInitializer(ToggleButton& tab, const Value& item) {
    if (item.isNullish()) {
        tab.setLabel("");
        return;
    }
    // An object without a label field falls through to its string form, whereas a label that is
    // present but null clears the tab's label.
    if (item.isObject() && item.has("label")) {
        const Value& label = item["label"];
        if (label.isNullish()) {
            tab.setLabel(nullptr);
        } else {
            tab.setLabel(label.toString());
        }
    } else {
        tab.setLabel(item.toString());
    }
    if (!item.isObject()) return;
    for (const std::string& field : DEFAULT_TAB_FIELDS) {
        // Only fields the item has are assigned; the others are not touched.
        if (item.has(field)) core::setPropertyByName(tab, field, item[field]);
    }
}

void TabBar::refreshTabStyles() {
    if (!_tabProperties) return;
    for (const auto& [name, value] : _tabProperties->entries()) {
        // An undefined entry is handed to the tabs as null. These values are set after the
        // initializer has run, so they override what it gave the same property.
        const Value& assigned = value.isUndefined() ? Value::null() : value;
        for (const TabPtr& tab : mActiveTabs) core::setPropertyByName(*tab, name, assigned);
    }
}

void TabBar::refreshLayoutStyles() {
    if (_direction == DIRECTION_VERTICAL) {
        // layoutTabs chooses the layout by which pointer is set, so the other one must be dropped
        // when the direction changes.
        horizontalLayout = nullptr;
        if (!verticalLayout) {
            verticalLayout = std::make_shared<layout::VerticalLayout>();
            verticalLayout->setUseVirtualLayout(false);
        }
        verticalLayout->setDistributeHeights(_distributeTabSizes);
        verticalLayout->setHorizontalAlign(_horizontalAlign);
        // Justify is passed on only across the row of tabs. Along it, top stands in here and left
        // in the horizontal case.
        verticalLayout->setVerticalAlign(_verticalAlign == VERTICAL_ALIGN_JUSTIFY ? VERTICAL_ALIGN_TOP
                                                                                  : std::string_view(_verticalAlign));
        verticalLayout->setGap(_gap);
        verticalLayout->setFirstGap(_firstGap);
        verticalLayout->setLastGap(_lastGap);
        verticalLayout->setPaddingTop(_paddingTop);
        verticalLayout->setPaddingRight(_paddingRight);
        verticalLayout->setPaddingBottom(_paddingBottom);
        verticalLayout->setPaddingLeft(_paddingLeft);
    } else {
        verticalLayout = nullptr;
        if (!horizontalLayout) {
            horizontalLayout = std::make_shared<layout::HorizontalLayout>();
            horizontalLayout->setUseVirtualLayout(false);
        }
        horizontalLayout->setDistributeWidths(_distributeTabSizes);
        horizontalLayout->setHorizontalAlign(_horizontalAlign == HORIZONTAL_ALIGN_JUSTIFY
                                                 ? HORIZONTAL_ALIGN_LEFT
                                                 : std::string_view(_horizontalAlign));
        horizontalLayout->setVerticalAlign(_verticalAlign);
        horizontalLayout->setGap(_gap);
        horizontalLayout->setFirstGap(_firstGap);
        horizontalLayout->setLastGap(_lastGap);
        horizontalLayout->setPaddingTop(_paddingTop);
        horizontalLayout->setPaddingRight(_paddingRight);
        horizontalLayout->setPaddingBottom(_paddingBottom);
        horizontalLayout->setPaddingLeft(_paddingLeft);
    }
}

void TabBar::layoutTabs() {
    // The bounds object is reused between calls, so each field is written afresh. The tabs are
    // placed from the origin, and the measured content size then becomes the size of the control.
    _viewPortBounds.x = _viewPortBounds.y = _viewPortBounds.scrollX = _viewPortBounds.scrollY = 0;
    _viewPortBounds.explicitWidth = _explicitWidth;
    _viewPortBounds.explicitHeight = _explicitHeight;
    _viewPortBounds.minWidth = _minWidth;
    _viewPortBounds.minHeight = _minHeight;
    _viewPortBounds.maxWidth = _maxWidth;
    _viewPortBounds.maxHeight = _maxHeight;
    if (verticalLayout) {
        verticalLayout->layout(_layoutItems, &_viewPortBounds, &_layoutResult);
    } else if (horizontalLayout) {
        horizontalLayout->layout(_layoutItems, &_viewPortBounds, &_layoutResult);
    }
    setSizeInternal(_layoutResult.contentWidth, _layoutResult.contentHeight, false);
}

}  // namespace lattice::controls
