/*
 * Runs a scrolling list by keeping data, selection, renderer settings and layout, and handing them
 * to a ListDataViewPort before each draw. The selection lives in the _selectedIndices collection;
 * _selectedIndex mirrors its first entry and is updated by the collection's change handler, which
 * also dispatches the list's own change event. A scroll request for an item is stored in
 * pendingItemIndex and served by handlePendingScroll, competing with the position and page
 * requests of Scroller. While the list has focus, it listens to the stage for keys that move the
 * selection.
 */
#include "lattice/controls/List.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"

namespace lattice::controls {

using engine::events::Event;
using engine::events::KeyboardEvent;
using engine::events::listen;
using platform::Value;

// One provider for the class, null until something assigns it.
std::shared_ptr<skins::IStyleProvider> List::styleProvider;

namespace {

constexpr std::uint32_t KEY_HOME = 36;
constexpr std::uint32_t KEY_END = 35;
constexpr std::uint32_t KEY_UP = 38;
constexpr std::uint32_t KEY_DOWN = 40;

}  // namespace

// The collection is created once and lives as long as the list. Later selection changes replace
// its data, not the collection, so this one listener is enough.
List::List()
    : _itemRendererType(renderers::ItemRendererRegistry::type(std::string(DEFAULT_ITEM_RENDERER_NAME))) {
    _selectedIndices = std::make_shared<data::ListCollection>(std::make_shared<data::IntVector>());
    _selectedIndices->addEventListener(Event::CHANGE, listen(this, &List::selectedIndices_changeHandler));
}

// The stage, the property proxy and the collection are shared objects that may outlive the list,
// while their callbacks point back to it, so each is detached here.
List::~List() {
    stopListeningToStageKeys();
    if (_itemRendererProperties && mPropertiesCallback) _itemRendererProperties->removeOnChangeCallback(mPropertiesCallback);
    _selectedIndices->removeEventListener(Event::CHANGE, listen(this, &List::selectedIndices_changeHandler));
    // mDataProviderListeners leaves the data provider with the list.
}

std::shared_ptr<skins::IStyleProvider> List::defaultStyleProvider() const { return styleProvider; }

// --- data and layout -------------------------------------------------------------------------

void List::setLayout(std::shared_ptr<layout::ILayout> value) {
    if (_layout == value) return;
    _layout = std::move(value);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void List::setDataProvider(std::shared_ptr<data::ListCollection> value) {
    if (_dataProvider == value) return;
    // Both listeners leave the old provider before the new one is stored, so a provider still used
    // elsewhere no longer affects this list.
    mDataProviderListeners.clear();
    _dataProvider = std::move(value);
    mDataProviderListeners.listen(_dataProvider, data::CollectionEventType::RESET,
                                  listen(this, &List::dataProvider_resetHandler));
    mDataProviderListeners.listen(_dataProvider, Event::CHANGE, listen(this, &List::dataProvider_changeHandler));
    setHorizontalScrollPosition(0);
    setVerticalScrollPosition(0);
    // Indices refer to positions in the old provider and mean nothing in the new one, so the
    // selection is cleared along with the scroll position.
    setSelectedIndex(-1);
    invalidate(INVALIDATION_FLAG_DATA);
}

// --- selection -------------------------------------------------------------------------------

void List::setIsSelectable(bool value) {
    if (_isSelectable == value) return;
    _isSelectable = value;
    // A list that is not selectable keeps no selection; turning the option back on does not
    // restore the old one.
    if (!value) setSelectedIndex(-1);
    invalidate(INVALIDATION_FLAG_SELECTED);
}

// Does not write _selectedIndex itself: it changes the collection, and
// selectedIndices_changeHandler takes over the value and dispatches the event. A negative value
// clears the selection. There is no check against the provider's length.
void List::setSelectedIndex(int value) {
    if (_selectedIndex == value) return;
    if (value < 0) _selectedIndices->removeAll();
    else _selectedIndices->setData(std::make_shared<data::IntVector>(1, value));
    invalidate(INVALIDATION_FLAG_SELECTED);
}

Value List::selectedItem() const {
    // The index may lie outside the data, since setSelectedIndex accepts any number and the
    // provider can shrink later; such an index gives a null value.
    if (!_dataProvider || _selectedIndex < 0 || _selectedIndex >= _dataProvider->length()) return Value(nullptr);
    return _dataProvider->getItemAt(_selectedIndex);
}

void List::setSelectedItem(const Value& value) {
    if (!_dataProvider) {
        setSelectedIndex(-1);
        return;
    }
    // A negative result, for an item that is not found, clears the selection.
    setSelectedIndex(_dataProvider->getItemIndex(value));
}

void List::setAllowMultipleSelection(bool value) {
    if (_allowMultipleSelection == value) return;
    _allowMultipleSelection = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

// Returns a reference, so the empty case needs a static null pointer; a local one would be gone
// when the caller reads it. Null is returned when the collection holds some other kind of data.
const std::shared_ptr<data::IntVector>& List::selectedIndices() const {
    if (const auto* held = std::get_if<std::shared_ptr<data::IntVector>>(&_selectedIndices->data())) return *held;
    static const std::shared_ptr<data::IntVector> none;
    return none;
}

void List::setSelectedIndices(std::shared_ptr<data::IntVector> value) {
    // Compares the vectors by identity, so changing the held vector in place and passing it again
    // has no effect here.
    if (value && value == selectedIndices()) return;
    if (!value) {
        // Clearing an already empty selection invalidates nothing.
        if (_selectedIndices->length() > 0) {
            _selectedIndices->removeAll();
            invalidate(INVALIDATION_FLAG_SELECTED);
        }
        return;
    }
    // The cut is made in the passed vector itself: with multiple selection off, [5, 2, 9] becomes
    // [5] for everyone who holds it.
    if (!_allowMultipleSelection && value->size() > 1) value->resize(1);
    _selectedIndices->setData(std::move(value));
    invalidate(INVALIDATION_FLAG_SELECTED);
}

std::vector<Value> List::getSelectedItems(std::vector<Value>* result) const {
    std::vector<Value> local;
    // Fills the caller's vector when one is given, after clearing it, and returns a copy of the
    // same items. Without a provider the result is empty.
    std::vector<Value>& out = result ? *result : local;
    out.clear();
    if (_dataProvider) {
        const int count = _selectedIndices->length();
        out.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) out.push_back(_dataProvider->getItemAt(_selectedIndices->getItemAt(i).toInt32()));
    }
    return out;
}

void List::setSelectedItems(const std::vector<Value>* value) {
    if (!value || !_dataProvider) {
        setSelectedIndex(-1);
        return;
    }
    auto indices = std::make_shared<data::IntVector>();
    for (const Value& item : *value) {
        const int index = _dataProvider->getItemIndex(item);
        // Items the provider does not have are skipped and the given order is kept. With data [a,
        // b, c], selecting c, x, a yields [2, 0], so the first index is 2; with multiple selection
        // off only the 2 remains.
        if (index >= 0) indices->push_back(index);
    }
    setSelectedIndices(std::move(indices));
}

// --- renderers -------------------------------------------------------------------------------

void List::setItemRendererType(renderers::ItemRendererType value) {
    if (_itemRendererType == value) return;
    _itemRendererType = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void List::setItemRendererFactory(renderers::ItemRendererFactory value) {
    if (_itemRendererFactory == value) return;
    _itemRendererFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void List::setTypicalItem(const Value& value) {
    // Tests with identical rather than with the equality operator used by the other setters.
    if (_typicalItem.identical(value)) return;
    _typicalItem = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::setItemRendererName(std::string_view value) {
    if (_itemRendererName == value) return;
    _itemRendererName = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

const std::shared_ptr<core::PropertyProxy>& List::itemRendererProperties() {
    // Made on first read; an empty proxy changes nothing, so nothing is invalidated.
    if (!_itemRendererProperties) {
        _itemRendererProperties = std::make_shared<core::PropertyProxy>();
        mPropertiesCallback = _itemRendererProperties->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    }
    return _itemRendererProperties;
}

void List::setItemRendererProperties(std::shared_ptr<core::PropertyProxy> value) {
    // Only a non-null proxy can count as unchanged; null always installs a fresh, empty one.
    if (value && _itemRendererProperties == value) return;
    if (!value) value = std::make_shared<core::PropertyProxy>();
    // The old proxy may still be held elsewhere, and its callback captures this list, so it has to
    // be removed before the proxy is let go.
    if (_itemRendererProperties && mPropertiesCallback) _itemRendererProperties->removeOnChangeCallback(mPropertiesCallback);
    _itemRendererProperties = std::move(value);
    mPropertiesCallback = _itemRendererProperties->addOnChangeCallback(
        [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    invalidate(INVALIDATION_FLAG_STYLES);
}

void List::setItemRendererProperties(const Value& value) {
    // A value that already wraps a proxy is used as that same shared object, so later edits to it
    // still reach the list; anything else is turned into a new proxy.
    if (auto proxy = value.refAs<core::PropertyProxy>()) {
        setItemRendererProperties(std::move(proxy));
        return;
    }
    setItemRendererProperties(core::PropertyProxy::fromObject(value));
}

// --- requests --------------------------------------------------------------------------------

void List::scrollToDisplayIndex(int index, double animationDuration) {
    // The latest request wins: page and position requests still waiting are cleared before the
    // item is stored.
    pendingHorizontalPageIndex = -1;
    pendingVerticalPageIndex = -1;
    pendingHorizontalScrollPosition = std::numeric_limits<double>::quiet_NaN();
    pendingVerticalScrollPosition = std::numeric_limits<double>::quiet_NaN();
    // The same request is already waiting, so nothing more is needed. A NaN duration never equals
    // itself, so a request with one always goes on to invalidate.
    if (pendingItemIndex == index && pendingScrollDuration == animationDuration) return;
    pendingItemIndex = index;
    pendingScrollDuration = animationDuration;
    invalidate(INVALIDATION_FLAG_PENDING_SCROLL);
}

void List::scrollToPosition(double horizontalScrollPosition, double verticalScrollPosition, double animationDuration) {
    // Without this an older item request would still be served by handlePendingScroll, which looks
    // at the item index first.
    pendingItemIndex = -1;
    Scroller::scrollToPosition(horizontalScrollPosition, verticalScrollPosition, animationDuration);
}

void List::scrollToPageIndex(int horizontalPageIndex, int verticalPageIndex, double animationDuration) {
    pendingItemIndex = -1;
    Scroller::scrollToPageIndex(horizontalPageIndex, verticalPageIndex, animationDuration);
}

// Serves a pending item index, if there is one, and then lets Scroller handle its own requests.
// With data and layout present, an index past the end or a null item is not scrolled to and stays
// pending for a later call.
void List::handlePendingScroll() {
    if (pendingItemIndex >= 0) {
        // Without data or layout there is nowhere to go: the request is dropped.
        const bool reachable = _dataProvider && _layout && _dataViewPort && pendingItemIndex < _dataProvider->length() &&
                               !_dataProvider->getItemAt(pendingItemIndex).isNullish();
        if (reachable) {
            _dataViewPort->getScrollPositionForIndex(pendingItemIndex, &HELPER_POINT);
            // Cleared before throwTo, so the request is served once.
            pendingItemIndex = -1;
            double x = HELPER_POINT.x;
            double y = HELPER_POINT.y;
            // The view port's answer is limited to the scroll range: with a maximum of 500, a
            // target of 620 becomes 500.
            if (x < _minHorizontalScrollPosition) x = _minHorizontalScrollPosition;
            else if (x > _maxHorizontalScrollPosition) x = _maxHorizontalScrollPosition;
            if (y < _minVerticalScrollPosition) y = _minVerticalScrollPosition;
            else if (y > _maxVerticalScrollPosition) y = _maxVerticalScrollPosition;
            throwTo(x, y, pendingScrollDuration);
        } else if (!_dataProvider || !_layout) {
            pendingItemIndex = -1;
        }
    }
    Scroller::handlePendingScroll();
}

// --- life cycle ------------------------------------------------------------------------------

void List::initialize() {
    const bool hasLayout = _layout != nullptr;
    Scroller::initialize();
    // Created once, so a second call keeps the existing view port and its state.
    if (!_dataViewPort) {
        _dataViewPort = std::make_shared<supportClasses::ListDataViewPort>();
        setViewPort(_dataViewPort);
        _dataViewPort->setOwner(this);
    }
    if (!hasLayout) {
        // Applies only when the default layout is used; a list that was given a layout keeps its
        // scroll policy.
        if (_hasElasticEdges && _verticalScrollPolicy == SCROLL_POLICY_AUTO &&
            _scrollBarDisplayMode != SCROLL_BAR_DISPLAY_MODE_FIXED)
            setVerticalScrollPolicy(SCROLL_POLICY_ON);
        auto vertical = std::make_shared<layout::VerticalLayout>();
        // The view port works from data items, so the default layout is virtual and need not have
        // a renderer for every item.
        vertical->setUseVirtualLayout(true);
        vertical->setPaddingLeft(0);
        vertical->setPaddingBottom(0);
        vertical->setPaddingRight(0);
        vertical->setPaddingTop(0);
        vertical->setGap(0);
        vertical->setHorizontalAlign(layout::VerticalLayout::HORIZONTAL_ALIGN_JUSTIFY);
        vertical->setVerticalAlign(layout::VerticalLayout::VERTICAL_ALIGN_TOP);
        vertical->setManageVisibility(true);
        // Stored directly, without invalidating; the next draw hands it to the view port.
        _layout = std::move(vertical);
    }
}

void List::draw() {
    // Must run before Scroller::draw, so that the view port already has the current data,
    // selection and layout when the base class works with it.
    refreshDataViewPortProperties();
    Scroller::draw();
    refreshFocusIndicator();
}

// Hands over everything at each draw without looking at the flags, so a new setting that the view
// port needs must be added here too.
void List::refreshDataViewPortProperties() {
    if (!_dataViewPort) return;
    _dataViewPort->setIsSelectable(_isSelectable);
    _dataViewPort->setAllowMultipleSelection(_allowMultipleSelection);
    // Passes the collection itself, not a copy of the indices, so a selection made through it
    // comes back by way of selectedIndices_changeHandler.
    _dataViewPort->setSelectedIndices(_selectedIndices);
    _dataViewPort->setDataProvider(_dataProvider);
    _dataViewPort->setItemRendererType(_itemRendererType);
    _dataViewPort->setItemRendererFactory(_itemRendererFactory);
    _dataViewPort->setItemRendererProperties(_itemRendererProperties);
    _dataViewPort->setItemRendererName(_itemRendererName);
    _dataViewPort->setTypicalItem(_typicalItem);
    _dataViewPort->setLayout(_layout);
}

void List::dispose() {
    stopListeningToStageKeys();
    // The order keeps disposal quiet: with the listeners gone and _selectedIndex already -1, the
    // setSelectedIndex(-1) inside setDataProvider returns at once and no change event is sent.
    _selectedIndices->removeEventListeners();
    _selectedIndex = -1;
    setDataProvider(nullptr);
    Scroller::dispose();
}

const engine::utils::PropertyTable& List::propertyTable() const {
    using C = List;
    // Built at the first call, shared by all lists and chained to Scroller's table. Values travel
    // as doubles: an index loses its fraction, so 2.9 selects 2, and for the flags any value other
    // than 0 means true.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&Scroller::propertyTable())
            .add<C>("selectedIndex", [](C& c) { return static_cast<double>(c.selectedIndex()); },
                    [](C& c, double v) { c.setSelectedIndex(static_cast<int>(v)); })
            .add<C>("isSelectable", [](C& c) { return c.isSelectable() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setIsSelectable(v != 0); })
            .add<C>("allowMultipleSelection", [](C& c) { return c.allowMultipleSelection() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setAllowMultipleSelection(v != 0); });
    return table;
}

// --- focus and keys --------------------------------------------------------------------------

void List::focusInHandler(Event* event) {
    Scroller::focusInHandler(event);
    // Drops an earlier subscription first, so gaining focus twice does not handle each key twice.
    stopListeningToStageKeys();
    if (engine::display::Stage* own = stage()) {
        // The subscription takes a shared pointer, so the stage must itself be owned by one. A
        // list that is not on a stage gets no key listener.
        auto stagePtr = std::static_pointer_cast<engine::display::Stage>(own->shared_from_this());
        mKeyListener = engine::events::Subscription::listen(stagePtr, KeyboardEvent::KEY_DOWN,
                                                            listen(this, &List::stage_keyDownHandler));
    }
}

void List::focusOutHandler(Event* event) {
    Scroller::focusOutHandler(event);
    stopListeningToStageKeys();
}

void List::stopListeningToStageKeys() { mKeyListener.cancel(); }

void List::stage_keyDownHandler(KeyboardEvent* event) {
    if (!_dataProvider || !event) return;
    const int length = _dataProvider->length();
    switch (event->keyCode()) {
        case KEY_HOME:
            // An empty list has no first item, so the selection is left alone.
            if (length > 0) setSelectedIndex(0);
            break;
        // With no items this gives -1, which clears the selection.
        case KEY_END: setSelectedIndex(length - 1); break;
        case KEY_UP: setSelectedIndex(std::max(0, _selectedIndex - 1)); break;
        // Stops at the last item: with 5 items and index 4 the result is 4 again, which
        // setSelectedIndex ignores. From no selection, -1, it moves to 0.
        case KEY_DOWN: setSelectedIndex(std::min(length - 1, _selectedIndex + 1)); break;
        default: break;
    }
}

// --- handlers --------------------------------------------------------------------------------

void List::dataProvider_changeHandler(Event*) { invalidate(INVALIDATION_FLAG_DATA); }

// Returns to the start because the old offset belongs to the previous content; the data flag is
// raised by dataProvider_changeHandler.
void List::dataProvider_resetHandler(Event*) {
    setHorizontalScrollPosition(0);
    setVerticalScrollPosition(0);
}

// Brings _selectedIndex in line with the first selected entry, then announces the change. The
// index is written before the event goes out, so listeners read the new selection.
void List::selectedIndices_changeHandler(Event*) {
    const int length = _selectedIndices->length();
    if (length == 0) {
        // Nothing was selected before either, so no event is sent.
        if (_selectedIndex < 0) return;
        _selectedIndex = -1;
    } else {
        // Further entries can change while the first stays the same; the event is still
        // dispatched, so [3] becoming [3, 5] is announced with index 3.
        _selectedIndex = _selectedIndices->getItemAt(0).toInt32();
    }
    dispatchEventWith(Event::CHANGE);
}

}  // namespace lattice::controls
