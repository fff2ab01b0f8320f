/*
 * Shows the records of a collection through a pool of item renderers that a layout places. Setters
 * and events mostly raise invalidation flags, and draw() does the work in a fixed order: park the
 * active renderers, choose the typical one, let visible records claim theirs, reuse the leftovers
 * for new records, destroy the rest, then style, select, enable and lay out. The renderer map is
 * looked up by a renderer's own data, so a renderer must be unmapped before its data changes. The
 * collection's handlers keep the selected indices and the layout's cached sizes in step with it.
 */
#include "lattice/controls/supportClasses/ListDataViewPort.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/List.h"
#include "lattice/controls/renderers/IListItemRenderer.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/ListCollection.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/ITrimmedVirtualLayout.h"
#include "lattice/layout/IVariableVirtualLayout.h"
#include "lattice/layout/IVirtualLayout.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::controls::supportClasses {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using data::CollectionEventType;
using events::LatticeEventType;
using platform::Value;
using renderers::IListItemRenderer;

namespace {

// A cross-cast: the renderer interface does not derive from DisplayObject, so this answers null
// for a renderer that is not one.
DisplayObject* displayOf(IListItemRenderer* renderer) noexcept { return dynamic_cast<DisplayObject*>(renderer); }

std::shared_ptr<DisplayObject> displayPtrOf(const std::shared_ptr<IListItemRenderer>& renderer) {
    return std::dynamic_pointer_cast<DisplayObject>(renderer);
}

// Answers the layout just when it caches a size per item at the moment; a null layout, another
// kind, or one with fixed item dimensions gives null, and callers then skip their cache work.
layout::IVariableVirtualLayout* variableLayout(const std::shared_ptr<layout::ILayout>& layout) {
    auto* variable = dynamic_cast<layout::IVariableVirtualLayout*>(layout.get());
    return variable && variable->hasVariableItemDimensions() ? variable : nullptr;
}

// Two NaN count as equal here, so setting an unset size to NaN again does not invalidate.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

ListDataViewPort::ListDataViewPort() {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ListDataViewPort::removedFromStageHandler));
    addEventListener(TouchEvent::TOUCH, listen(this, &ListDataViewPort::touchHandler));
}

// The owner, data provider, layout and selection listeners end with their subscription members.
ListDataViewPort::~ListDataViewPort() {
    releaseLayout();
    // The callback captures this as a raw pointer, and the properties may be shared and outlive
    // the view port, so it has to be taken off by hand.
    if (_itemRendererProperties && mPropertiesCallback) _itemRendererProperties->removeOnChangeCallback(mPropertiesCallback);
}

// --- view port -------------------------------------------------------------------------------

void ListDataViewPort::setVisibleWidth(double value) {
    if (sameNumber(explicitVisibleWidth, value)) return;
    explicitVisibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void ListDataViewPort::setVisibleHeight(double value) {
    if (sameNumber(explicitVisibleHeight, value)) return;
    explicitVisibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

// The four limit setters differ in name, field and message alone. The message is joined from
// adjacent string literals, so the text argument must be a literal. NaN is refused before the
// field changes.
#define LIMIT_SETTER(Name, field, text)                                                       \
    void ListDataViewPort::Name(double value) {                                               \
        if (field == value) return;                                                           \
        if (std::isnan(value)) throw platform::errors::ArgumentError(text " cannot be NaN");  \
        field = value;                                                                        \
        invalidate(INVALIDATION_FLAG_SIZE);                                                   \
    }
LIMIT_SETTER(setMinVisibleWidth, _minVisibleWidth, "minVisibleWidth")
LIMIT_SETTER(setMaxVisibleWidth, _maxVisibleWidth, "maxVisibleWidth")
LIMIT_SETTER(setMinVisibleHeight, _minVisibleHeight, "minVisibleHeight")
LIMIT_SETTER(setMaxVisibleHeight, _maxVisibleHeight, "maxVisibleHeight")
#undef LIMIT_SETTER

void ListDataViewPort::setHorizontalScrollPosition(double value) {
    if (_horizontalScrollPosition == value) return;
    _horizontalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void ListDataViewPort::setVerticalScrollPosition(double value) {
    if (_verticalScrollPosition == value) return;
    _verticalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// One step is the smaller side of the first active renderer: for rows of 400 by 90 it is 90 in
// both directions. Before the first renderer exists it is 0.
double ListDataViewPort::horizontalScrollStep() const {
    if (_activeRenderers.empty()) return 0;
    DisplayObject* first = displayOf(_activeRenderers.front().get());
    if (!first) return 0;
    return std::min(first->width(), first->height());
}

double ListDataViewPort::verticalScrollStep() const { return horizontalScrollStep(); }

// --- settings --------------------------------------------------------------------------------

void ListDataViewPort::setOwner(List* value) {
    if (_owner == value) return;
    // The old list's subscription ends before the pointer changes, so its scroll events no longer
    // reach this view port.
    mOwnerListener.cancel();
    _owner = value;
    if (_owner) {
        // The list is held as a plain pointer; the shared pointer is obtained just to subscribe
        // and goes away at the end of the block.
        std::shared_ptr<engine::events::EventDispatcher> owner = _owner->weak_from_this().lock();
        mOwnerListener = engine::events::Subscription::listen(
            owner, LatticeEventType::SCROLL_START, listen(this, &ListDataViewPort::owner_scrollStartHandler));
    }
}

void ListDataViewPort::listenToDataProvider() {
    // Dropping the old subscriptions first keeps events of the previous collection from changing
    // the selection or the size cache of the new one.
    mDataProviderListeners.clear();
    if (!_dataProvider) return;
    auto apply = [&](std::string_view type, engine::events::Listener listener) {
        mDataProviderListeners.listen(_dataProvider, type, std::move(listener));
    };
    apply(Event::CHANGE, listen(this, &ListDataViewPort::dataProvider_changeHandler));
    apply(CollectionEventType::RESET, listen(this, &ListDataViewPort::dataProvider_resetHandler));
    apply(CollectionEventType::ADD_ITEM, listen(this, &ListDataViewPort::dataProvider_addItemHandler));
    apply(CollectionEventType::REMOVE_ITEM, listen(this, &ListDataViewPort::dataProvider_removeItemHandler));
    apply(CollectionEventType::REPLACE_ITEM, listen(this, &ListDataViewPort::dataProvider_replaceItemHandler));
    apply(CollectionEventType::UPDATE_ITEM, listen(this, &ListDataViewPort::dataProvider_updateItemHandler));
}

void ListDataViewPort::setDataProvider(std::shared_ptr<data::ListCollection> value) {
    if (_dataProvider == value) return;
    _dataProvider = std::move(value);
    listenToDataProvider();
    // Cached sizes are kept by index and describe the old collection's records. The cast is used
    // directly here, so the cache is emptied even while the layout reports fixed item dimensions.
    if (auto* variable = dynamic_cast<layout::IVariableVirtualLayout*>(_layout.get()))
        variable->resetVariableVirtualCache();
    invalidate(INVALIDATION_FLAG_DATA);
}

void ListDataViewPort::setItemRendererType(renderers::ItemRendererType value) {
    if (_itemRendererType == value) return;
    _itemRendererType = value;
    invalidate(INVALIDATION_FLAG_ITEM_RENDERER_FACTORY);
}

void ListDataViewPort::setItemRendererFactory(renderers::ItemRendererFactory value) {
    // Factories compare by pointer: a new wrapper around the same function is a change and
    // rebuilds the renderers.
    if (_itemRendererFactory == value) return;
    _itemRendererFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_ITEM_RENDERER_FACTORY);
}

void ListDataViewPort::setItemRendererName(std::string_view value) {
    if (_itemRendererName == value) return;
    _itemRendererName = value;
    // The name is given to a renderer when it is made, so a new name needs new renderers, not just
    // a style refresh.
    invalidate(INVALIDATION_FLAG_ITEM_RENDERER_FACTORY);
}

void ListDataViewPort::setTypicalItem(const Value& value) {
    if (_typicalItem.identical(value)) return;
    _typicalItem = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ListDataViewPort::setItemRendererProperties(std::shared_ptr<core::PropertyProxy> value) {
    if (_itemRendererProperties == value) return;
    // The old properties would otherwise keep calling this view port. A callback id of 0 stands
    // for none, which is why it is cleared before the new properties are subscribed to.
    if (_itemRendererProperties && mPropertiesCallback) _itemRendererProperties->removeOnChangeCallback(mPropertiesCallback);
    mPropertiesCallback = 0;
    _itemRendererProperties = std::move(value);
    if (_itemRendererProperties)
        mPropertiesCallback = _itemRendererProperties->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ListDataViewPort::setLayout(std::shared_ptr<layout::ILayout> value) {
    if (_layout == value) return;
    // Must run while _layout is still the old one, because it is the old layout that has to give
    // up the typical renderer.
    releaseLayout();
    _layout = std::move(value);
    if (_layout) {
        if (auto* variable = dynamic_cast<layout::IVariableVirtualLayout*>(_layout.get()))
            variable->resetVariableVirtualCache();
        mLayoutListener = engine::events::Subscription::listen(_layout, Event::CHANGE,
                                                               listen(this, &ListDataViewPort::layout_changeHandler));
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ListDataViewPort::releaseLayout() {
    mLayoutListener.cancel();
    // A layout kept elsewhere must not keep this view port's typical renderer (it points at the list).
    auto* virtualLayout = dynamic_cast<layout::IVirtualLayout*>(_layout.get());
    // A layout may be shared, so its typical item is cleared only when it is this view port's own
    // renderer; one set by another user of the layout stays.
    if (virtualLayout && _typicalItemRenderer && virtualLayout->typicalItem() &&
        virtualLayout->typicalItem() == displayPtrOf(_typicalItemRenderer))
        virtualLayout->setTypicalItem(nullptr);
}

void ListDataViewPort::setIsSelectable(bool value) {
    if (_isSelectable == value) return;
    _isSelectable = value;
    // Switching selection off lets go of the whole collection of indices instead of emptying it,
    // so its other holders keep their contents. Switching it on again does not bring it back.
    if (!value) setSelectedIndices(nullptr);
}

void ListDataViewPort::setSelectedIndices(std::shared_ptr<data::ListCollection> value) {
    if (_selectedIndices == value) return;
    _selectedIndices = std::move(value);
    mSelectedIndicesListener = engine::events::Subscription::listen(
        _selectedIndices, Event::CHANGE, listen(this, &ListDataViewPort::selectedIndices_changeHandler));
    invalidate(INVALIDATION_FLAG_SELECTED);
}

platform::geom::Point ListDataViewPort::getScrollPositionForIndex(int index, platform::geom::Point* result) {
    // With no layout there is nothing to scroll to, and a default point is both answered and
    // written to result.
    if (!_layout) {
        platform::geom::Point origin;
        if (result) *result = origin;
        return origin;
    }
    // Works from the layout items and window size of the last draw, so the answer is as recent as
    // that pass.
    return _layout->getScrollPositionForIndex(index, _layoutItems, 0, 0, actualVisibleWidth, actualVisibleHeight,
                                              result);
}

// The typical renderer can be among the active ones just for measuring, hidden because its record
// is out of view. It is passed over then, so the caller gets null for that index, not an invisible
// row.
ListDataViewPort::RendererPtr ListDataViewPort::rendererForIndex(int index) const {
    for (const auto& renderer : _activeRenderers)
        if (renderer->index() == index && (renderer != _typicalItemRenderer || displayOf(renderer.get())->visible()))
            return renderer;
    return nullptr;
}

// --- the refresh pass ------------------------------------------------------------------------

void ListDataViewPort::draw() {
    // All flags are read up front, so the steps below decide by one consistent picture even if
    // they invalidate something themselves.
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    const bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool selectionInvalid = isInvalid(INVALIDATION_FLAG_SELECTED);
    const bool itemRendererInvalid = isInvalid(INVALIDATION_FLAG_ITEM_RENDERER_FACTORY);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT);
    // A layout that depends on the scroll position turns a scroll into a full pass, since other
    // records may have come into view. With other layouts a scroll alone refreshes just the bounds
    // and keeps the renderers.
    if (!layoutInvalid && scrollInvalid && _layout && _layout->requiresLayoutOnScroll()) layoutInvalid = true;

    const bool oldIgnoreRendererResizing = _ignoreRendererResizing;
    const bool oldIgnoreLayoutChanges = _ignoreLayoutChanges;
    const bool oldIgnoreSelectionChanges = _ignoreSelectionChanges;
    // The pass itself sets data, selection and the layout's typical item. Without these guards the
    // resulting events would be taken for user input or outside changes, and would rewrite the
    // selection or invalidate the layout again.
    _ignoreRendererResizing = true;
    _ignoreLayoutChanges = true;
    _ignoreSelectionChanges = true;
    // Puts the guards back when a step throws, for example on a factory that makes no renderer;
    // otherwise the view port would stay deaf to its renderers. The previous values are restored,
    // not false, so an outer guard holds.
    struct Restore {
        ListDataViewPort& self;
        bool resizing, layoutChanges, selection;
        ~Restore() {
            self._ignoreRendererResizing = resizing;
            self._ignoreLayoutChanges = layoutChanges;
            self._ignoreSelectionChanges = selection;
        }
    } restore{*this, oldIgnoreRendererResizing, oldIgnoreLayoutChanges, oldIgnoreSelectionChanges};

    // These four causes can change which renderers exist or what they show, so they also bring on
    // the style, selection and enabled steps: a reused renderer still carries the state of its
    // former record.
    const bool basics = dataInvalid || sizeInvalid || layoutInvalid || itemRendererInvalid;
    if (scrollInvalid || sizeInvalid) refreshViewPortBounds();
    if (basics) refreshInactiveRenderers(itemRendererInvalid);
    if (dataInvalid || layoutInvalid || itemRendererInvalid) refreshLayoutTypicalItem();
    if (basics) refreshRenderers();
    if (stylesInvalid || basics) refreshItemRendererStyles();
    if (selectionInvalid || basics) refreshSelection();
    if (stateInvalid || basics) refreshEnabled();

    // Layout and selection changes are heard again before the layout runs, while renderer resizes
    // stay ignored until it is done, because sizes that change during placement must not start
    // another layout.
    _ignoreLayoutChanges = oldIgnoreLayoutChanges;
    _ignoreSelectionChanges = oldIgnoreSelectionChanges;
    if (_layout && (stateInvalid || selectionInvalid || stylesInvalid || basics))
        _layout->layout(_layoutItems, &_viewPortBounds, &_layoutResult);
    _ignoreRendererResizing = oldIgnoreRendererResizing;

    if (_layout) {
        // When this pass did not run the layout, as after a plain scroll, the result of an earlier
        // run is still held and is applied again.
        _contentX = _layoutResult.contentX;
        _contentY = _layoutResult.contentY;
        setSizeInternal(_layoutResult.contentWidth, _layoutResult.contentHeight, false);
        actualVisibleWidth = _layoutResult.viewPortWidth;
        actualVisibleHeight = _layoutResult.viewPortHeight;
    } else {
        // Nothing places the renderers: the content is empty and the window what was asked for.
        _contentX = _contentY = 0;
        setSizeInternal(0, 0, false);
        actualVisibleWidth = std::isnan(explicitVisibleWidth) ? _minVisibleWidth : explicitVisibleWidth;
        actualVisibleHeight = std::isnan(explicitVisibleHeight) ? _minVisibleHeight : explicitVisibleHeight;
    }

    // Comes last, so the renderers validate with the data, styles, selection and size that this
    // pass gave them.
    validateItemRenderers();
}

void ListDataViewPort::validateItemRenderers() {
    const std::size_t count = _activeRenderers.size();
    // The size is tested again at each step because validating a renderer may change the list; the
    // starting count bounds the walk if the list grows.
    for (std::size_t i = 0; i < count && i < _activeRenderers.size(); ++i) _activeRenderers[i]->validate();
}

void ListDataViewPort::refreshViewPortBounds() {
    _viewPortBounds.x = 0;
    _viewPortBounds.y = 0;
    _viewPortBounds.scrollX = _horizontalScrollPosition;
    _viewPortBounds.scrollY = _verticalScrollPosition;
    _viewPortBounds.explicitWidth = explicitVisibleWidth;
    _viewPortBounds.explicitHeight = explicitVisibleHeight;
    _viewPortBounds.minWidth = _minVisibleWidth;
    _viewPortBounds.minHeight = _minVisibleHeight;
    _viewPortBounds.maxWidth = _maxVisibleWidth;
    _viewPortBounds.maxHeight = _maxVisibleHeight;
}

// Opens a pass by parking the renderers in use. freeInactiveRenderers emptied the inactive list at
// the end of the last pass, so after the swap the active list must be empty; leftovers stop the
// pass.
void ListDataViewPort::refreshInactiveRenderers(bool itemRendererTypeIsInvalid) {
    std::swap(_activeRenderers, _inactiveRenderers);
    mInactiveHead = 0;
    mInactiveHint = 0;
    if (!_activeRenderers.empty())
        throw platform::errors::IllegalOperationError("ListDataViewPort: active renderers should be empty.");
    if (itemRendererTypeIsInvalid) {
        // Renderers of the old type cannot be reused. They are announced and unmapped first and
        // destroyed second, because destroying one sets its data to null, and the map entry is
        // looked up by that data.
        recoverInactiveRenderers();
        freeInactiveRenderers();
        if (_typicalItemRenderer) {
            if (_typicalItemIsInDataProvider)
                _rendererMap.remove(_typicalItemRenderer->data(), _typicalItemRenderer.get());
            RendererPtr typical = std::move(_typicalItemRenderer);
            _typicalItemRenderer = nullptr;
            destroyRenderer(typical);
            _typicalItemIsInDataProvider = false;
        }
    }
    // Emptied here so that the later resize fills all slots with null; a slot that gets no
    // renderer then cannot show one from the last pass.
    _layoutItems.clear();
}

// Picks the renderer by which a virtual layout judges the items it has no renderer for. It shows
// the typical item that was set or else the first record, and is temporary when its item is not in
// the collection.
void ListDataViewPort::refreshLayoutTypicalItem() {
    auto* virtualLayout = dynamic_cast<layout::IVirtualLayout*>(_layout.get());
    if (!virtualLayout || !virtualLayout->useVirtualLayout()) {
        // Without virtualization a temporary typical renderer has no use and goes. One that shows
        // a record stays, as it takes part in the pass like the others.
        if (_typicalItemRenderer && !_typicalItemIsInDataProvider) {
            RendererPtr typical = std::move(_typicalItemRenderer);
            _typicalItemRenderer = nullptr;
            destroyRenderer(typical);
        }
        return;
    }

    Value item;
    bool hasItem = false;
    int typicalIndex = 0;
    bool inProvider = false;
    if (!_typicalItem.isNull()) {
        if (_dataProvider) {
            typicalIndex = _dataProvider->getItemIndex(_typicalItem);
            inProvider = typicalIndex >= 0;
            // A typical item from outside the collection has no index of its own and borrows 0.
            if (typicalIndex < 0) typicalIndex = 0;
        }
        item = _typicalItem;
        hasItem = true;
    } else {
        inProvider = true;
        if (_dataProvider && _dataProvider->length() > 0) {
            item = _dataProvider->getItemAt(0);
            hasItem = true;
        }
    }

    RendererPtr newTypical;
    if (hasItem) {
        // If a renderer is already mapped to the item, it doubles as the typical one, and the
        // record is not drawn twice.
        newTypical = _rendererMap.find(item);
        if (!newTypical && _typicalItemRenderer) {
            // A temporary renderer is re-pointed at the new typical item; so is the renderer of a
            // record that left the collection, when the new item is a record too (a renderer in
            // use never becomes a temporary one: it stays in the pass and is reclaimed there).
            const bool wasTemporary = !_typicalItemIsInDataProvider;
            const bool itemLeft = !wasTemporary && (!_dataProvider ||
                                                    _dataProvider->getItemIndex(_typicalItemRenderer->data()) < 0);
            if (wasTemporary || (itemLeft && inProvider)) {
                newTypical = _typicalItemRenderer;
                // Unmapped before setData, since the lookup needs the data it was mapped under.
                if (!wasTemporary) _rendererMap.remove(newTypical->data(), newTypical.get());
                newTypical->setData(item);
                newTypical->setIndex(typicalIndex);
                if (inProvider) {
                    _rendererMap.add(item, newTypical);
                    if (wasTemporary) {
                        // Taken into use like any renderer of a record.
                        listenToRenderer(*newTypical, true);
                        dispatchOnOwner(LatticeEventType::RENDERER_ADD, newTypical);
                    }
                }
            }
        }
        // Reuse is switched off here: the parked renderers have not been claimed yet, and taking
        // one could rob a visible record of its renderer. For an item of the collection the new
        // renderer is mapped and becomes active at once.
        if (!newTypical) newTypical = createRenderer(item, typicalIndex, false, !inProvider);
    }

    // Only a replaced temporary renderer is destroyed here. One that showed a record is still
    // parked, and the pass either claims it or frees it.
    if (_typicalItemRenderer && !_typicalItemIsInDataProvider && _typicalItemRenderer != newTypical) {
        RendererPtr old = std::move(_typicalItemRenderer);
        _typicalItemRenderer = nullptr;
        destroyRenderer(old);
    }

    // Null for an empty collection with no typical item set. The change event this may cause is
    // ignored, as draw() has raised the guard.
    virtualLayout->setTypicalItem(newTypical ? displayPtrOf(newTypical) : nullptr);
    _typicalItemRenderer = std::move(newTypical);
    _typicalItemIsInDataProvider = inProvider;
}

int ListDataViewPort::indexInInactive(const IListItemRenderer* renderer) const {
    const std::size_t n = _inactiveRenderers.size();
    if (mInactiveHead >= n) return -1;
    // Renderers come back in the order they were taken into use, so the search starts after the
    // last one found.
    std::size_t start = std::max(mInactiveHint, mInactiveHead);
    // Once the hint has run past the end, the search starts over from the head; the second loop
    // covers the part before the start, so the hint affects speed and not the result.
    if (start >= n) start = mInactiveHead;
    for (std::size_t i = start; i < n; ++i)
        if (_inactiveRenderers[i].get() == renderer) return static_cast<int>(i);
    for (std::size_t i = mInactiveHead; i < start; ++i)
        if (_inactiveRenderers[i].get() == renderer) return static_cast<int>(i);
    return -1;
}

void ListDataViewPort::refreshRenderers() {
    if (_typicalItemRenderer) {
        if (_typicalItemIsInDataProvider) {
            const int at = indexInInactive(_typicalItemRenderer.get());
            // The entry is nulled, not erased, so other positions and the search hint stay right.
            // Out of the parked list, the typical renderer can be neither given to another record
            // nor freed in this pass.
            if (at >= 0) _inactiveRenderers[static_cast<std::size_t>(at)] = nullptr;
            // The list is still empty unless createRenderer just made the typical renderer and
            // added it, so this test keeps it from being listed twice.
            if (_activeRenderers.empty()) _activeRenderers.push_back(_typicalItemRenderer);
        }
        // Styled ahead of the others, because the layout measures with it in the next step and
        // styles can change its size.
        refreshOneItemRendererStyles(*_typicalItemRenderer);
    }
    // The order matters: claiming must finish before leftovers are unmapped, and they must be
    // unmapped before new records take them over. When ten rows scroll on by one, nine are
    // claimed, the tenth gets the new record, and nothing is made or destroyed.
    findUnrenderedData();
    recoverInactiveRenderers();
    renderUnrenderedData();
    freeInactiveRenderers();
}

// Pairs each wanted record with its own renderer and notes the records that have none. A virtual
// layout names the wanted indices; otherwise all records are wanted.
void ListDataViewPort::findUnrenderedData() {
    const int count = _dataProvider ? _dataProvider->length() : 0;
    auto* virtualLayout = dynamic_cast<layout::IVirtualLayout*>(_layout.get());
    const bool isVirtual = virtualLayout && virtualLayout->useVirtualLayout();
    if (isVirtual) {
        virtualLayout->measureViewPort(count, &_viewPortBounds, &HELPER_POINT);
        virtualLayout->getVisibleIndicesAtScrollPosition(_horizontalScrollPosition, _verticalScrollPosition,
                                                         HELPER_POINT.x, HELPER_POINT.y, count, HELPER_VECTOR);
    }
    const int n = isVirtual ? static_cast<int>(HELPER_VECTOR.size()) : count;

    auto* trimmed = dynamic_cast<layout::ITrimmedVirtualLayout*>(_layout.get());
    auto* variable = dynamic_cast<layout::IVariableVirtualLayout*>(_layout.get());
    // Trimming replaces the slots before and after the visible range by two counts. It is left out
    // for variable item dimensions and when no index is visible.
    const bool useTrimming =
        trimmed && isVirtual && !(variable && variable->hasVariableItemDimensions()) && n > 0;
    if (useTrimming) {
        const auto [minIt, maxIt] = std::minmax_element(HELPER_VECTOR.begin(), HELPER_VECTOR.end());
        // Keeps one slot ahead of the first visible index where there is one. For 100 records with
        // 20 to 29 visible, before is 19, after is 70, and 11 slots remain; the offset of -19 puts
        // index 20 in slot 1 and index 29 in slot 10.
        const int before = std::max(0, *minIt - 1);
        const int after = count - 1 - *maxIt;
        trimmed->setBeforeVirtualizedItemCount(before);
        trimmed->setAfterVirtualizedItemCount(after);
        _layoutItems.resize(static_cast<std::size_t>(std::max(0, count - before - after)));
        _layoutIndexOffset = -before;
    } else {
        _layoutIndexOffset = 0;
        // One slot per record; records out of view keep null in theirs.
        _layoutItems.resize(static_cast<std::size_t>(count));
    }

    // Claims are counted per round, so a record that the collection holds twice gets two different
    // renderers, one for each position.
    _rendererMap.beginClaims();
    for (int i = 0; i < n; ++i) {
        const int index = isVirtual ? HELPER_VECTOR[static_cast<std::size_t>(i)] : i;
        // Skips indices the layout names outside the collection, which getItemAt must not be asked
        // for.
        if (index < 0 || index >= count) continue;
        Value item = _dataProvider->getItemAt(index);
        RendererPtr renderer = _rendererMap.claim(item);
        if (renderer) {
            // The record may have moved since the last pass, so a claimed renderer gets its
            // current index even though its data stays.
            renderer->setIndex(index);
            if (DisplayObject* display = displayOf(renderer.get())) display->setVisible(true);
            // The typical renderer was moved to the active list before this pass began claiming,
            // so it is neither looked for among the parked ones nor added again.
            if (renderer != _typicalItemRenderer) {
                const int at = indexInInactive(renderer.get());
                // A claimed renderer other than the typical one must be parked. If it is not, map
                // and lists disagree, and going on could show one renderer in two places.
                if (at < 0)
                    throw platform::errors::IllegalOperationError("ListDataViewPort: renderer map contains bad data.");
                _activeRenderers.push_back(renderer);
                // Marks the renderer as taken, so that unmapping, reuse and freeing all skip it.
                _inactiveRenderers[static_cast<std::size_t>(at)] = nullptr;
                mInactiveHint = static_cast<std::size_t>(at) + 1;
            }
            const int slot = index + _layoutIndexOffset;
            if (slot >= 0 && slot < static_cast<int>(_layoutItems.size()))
                _layoutItems[static_cast<std::size_t>(slot)] = displayPtrOf(renderer);
        } else {
            _unrenderedData.push_back({std::move(item), index});
        }
    }

    // A typical renderer may be there for measuring alone. It is shown just when its record is in
    // view: a temporary one is hidden, and under a virtual layout so is one whose index is not
    // among the visible ones.
    if (_typicalItemRenderer) {
        bool visible = _typicalItemIsInDataProvider;
        if (isVirtual && _typicalItemIsInDataProvider) {
            const int typicalIndex = _typicalItemRenderer->index();
            visible = std::find(HELPER_VECTOR.begin(), HELPER_VECTOR.end(), typicalIndex) != HELPER_VECTOR.end();
        }
        if (DisplayObject* display = displayOf(_typicalItemRenderer.get())) display->setVisible(visible);
    }
    HELPER_VECTOR.clear();
}

// Announces and unmaps the renderers nobody claimed but leaves them in the list, where
// createRenderer can pick them up. Their data is still the old record, which listeners can read
// and the map lookup needs.
void ListDataViewPort::recoverInactiveRenderers() {
    for (std::size_t i = mInactiveHead; i < _inactiveRenderers.size(); ++i) {
        const RendererPtr& renderer = _inactiveRenderers[i];
        if (!renderer) continue;
        dispatchOnOwner(LatticeEventType::RENDERER_REMOVE, renderer);
        _rendererMap.remove(renderer->data(), renderer.get());
    }
}

void ListDataViewPort::renderUnrenderedData() {
    const std::size_t count = _unrenderedData.size();
    for (std::size_t i = 0; i < count; ++i) {
        const UnrenderedItem& entry = _unrenderedData[i];
        RendererPtr renderer = createRenderer(entry.item, entry.index, true, false);
        // A reused renderer may have been hidden while it served as the typical one.
        if (DisplayObject* display = displayOf(renderer.get())) display->setVisible(true);
        const int slot = entry.index + _layoutIndexOffset;
        if (slot >= 0 && slot < static_cast<int>(_layoutItems.size()))
            _layoutItems[static_cast<std::size_t>(slot)] = displayPtrOf(renderer);
    }
    _unrenderedData.clear();
}

void ListDataViewPort::freeInactiveRenderers() {
    // Taken from the list first, so that destroying one cannot disturb the walk.
    while (mInactiveHead < _inactiveRenderers.size()) {
        RendererPtr renderer = std::move(_inactiveRenderers[mInactiveHead]);
        ++mInactiveHead;
        if (renderer) destroyRenderer(renderer);
    }
    _inactiveRenderers.clear();
    // Head and hint go back to the start together with the list, as they are positions in it.
    mInactiveHead = 0;
    mInactiveHint = 0;
}

ListDataViewPort::RendererPtr ListDataViewPort::createRenderer(const Value& item, int index, bool useCache,
                                                               bool isTemporary) {
    RendererPtr renderer;
    while (!renderer) {
        // Claimed renderers left null entries, and the loop steps over them: for a rest of null,
        // null, r3 it takes three turns and answers r3. When the list is used up, it falls through
        // and makes a new renderer.
        if (useCache && !isTemporary && mInactiveHead < _inactiveRenderers.size()) {
            renderer = std::move(_inactiveRenderers[mInactiveHead]);
            ++mInactiveHead;
            continue;
        }
        // A factory set on the list wins over the renderer type, which is used when there is no
        // factory or an empty one.
        if (_itemRendererFactory && *_itemRendererFactory) {
            renderer = (*_itemRendererFactory)();
            if (!renderer) throw platform::errors::ArgumentError("The item renderer factory made no renderer.");
        } else if (_itemRendererType) {
            renderer = _itemRendererType->newInstance();
        } else {
            throw platform::errors::IllegalOperationError("The list has no item renderer type or factory.");
        }
        auto display = displayPtrOf(renderer);
        if (!display) throw platform::errors::ArgumentError("An item renderer must be a display object.");
        // Done just for newly made renderers, so a reused one does not collect the name again.
        if (!_itemRendererName.empty()) renderer->styleNameList().add(_itemRendererName);
        addChild(display);
    }
    // Reused and new renderers alike are set up in full, so nothing of the former record's data or
    // index remains.
    renderer->setData(item);
    renderer->setIndex(index);
    renderer->setOwner(_owner);
    if (!isTemporary) {
        // Mapped under the same item that was just set as data, because later removals look the
        // entry up by the renderer's data. A temporary renderer stays out of map and active list,
        // so no record can claim it.
        _rendererMap.add(item, renderer);
        _activeRenderers.push_back(renderer);
        listenToRenderer(*renderer, true);
        dispatchOnOwner(LatticeEventType::RENDERER_ADD, renderer);
    }
    return renderer;
}

void ListDataViewPort::destroyRenderer(const RendererPtr& renderer) {
    if (!renderer) return;
    // Holds a reference of its own, so the renderer lives to the end of the method even if the
    // caller's pointer is cleared by what happens here.
    RendererPtr keep = renderer;
    listenToRenderer(*keep, false);
    keep->setOwner(nullptr);
    keep->setData(Value(nullptr));
    if (auto display = displayPtrOf(keep)) {
        // The parent test skips a renderer that has already left this view port.
        if (display->parent() == this) removeChild(display, true);
    }
}

void ListDataViewPort::listenToRenderer(IListItemRenderer& renderer, bool add) {
    DisplayObject* display = displayOf(&renderer);
    if (!display) return;
    if (add) {
        display->addEventListener(Event::CHANGE, listen(this, &ListDataViewPort::renderer_changeHandler));
        display->addEventListener(Event::RESIZE, listen(this, &ListDataViewPort::renderer_resizeHandler));
    } else {
        display->removeEventListener(Event::CHANGE, listen(this, &ListDataViewPort::renderer_changeHandler));
        display->removeEventListener(Event::RESIZE, listen(this, &ListDataViewPort::renderer_resizeHandler));
    }
}

void ListDataViewPort::dispatchOnOwner(std::string_view type, const RendererPtr& renderer) {
    // The renderer travels as a reference: build it only when someone listens.
    if (!_owner || !_owner->hasEventListener(type)) return;
    _owner->dispatchEventWith(type, false, Value(displayPtrOf(renderer)));
}

void ListDataViewPort::invalidateParent(std::string_view flag) {
    // A parent that is not a control has no such flag, and nothing happens.
    if (auto* parentControl = dynamic_cast<core::LatticeControl*>(parent())) parentControl->invalidate(flag);
}

// --- styles, selection, enabling -------------------------------------------------------------

void ListDataViewPort::refreshItemRendererStyles() {
    const std::size_t count = _activeRenderers.size();
    for (std::size_t i = 0; i < count && i < _activeRenderers.size(); ++i)
        refreshOneItemRendererStyles(*_activeRenderers[i]);
}

void ListDataViewPort::refreshOneItemRendererStyles(IListItemRenderer& renderer) {
    // Applied to each active renderer on each full pass, so the usual case of no properties is
    // left early.
    if (!_itemRendererProperties || _itemRendererProperties->empty()) return;
    DisplayObject* display = displayOf(&renderer);
    if (!display) return;
    // Straight onto the object: no reference value is made for it.
    core::setPropertiesByName(*display, *_itemRendererProperties);
}

void ListDataViewPort::refreshSelection() {
    const std::size_t count = _activeRenderers.size();
    for (std::size_t i = 0; i < count && i < _activeRenderers.size(); ++i) {
        IListItemRenderer& renderer = *_activeRenderers[i];
        // Selection goes by index, not by record, so the indices have to be shifted when records
        // are added or removed. Without a selection collection all renderers become unselected.
        const bool selected = _selectedIndices && _selectedIndices->getItemIndex(Value(renderer.index())) >= 0;
        renderer.setIsSelected(selected);
    }
}

void ListDataViewPort::refreshEnabled() {
    const std::size_t count = _activeRenderers.size();
    for (std::size_t i = 0; i < count && i < _activeRenderers.size(); ++i) _activeRenderers[i]->setIsEnabled(_isEnabled);
}

// --- handlers --------------------------------------------------------------------------------

void ListDataViewPort::childProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Stays set after the scroll has ended, until the next touch begins, so lifting the finger after a
// drag does not select the row under it.
void ListDataViewPort::owner_scrollStartHandler(Event*) { _isScrolling = true; }

void ListDataViewPort::dataProvider_changeHandler(Event*) { invalidate(INVALIDATION_FLAG_DATA); }

void ListDataViewPort::setSelection(std::vector<std::int32_t> indices) {
    // Replaces the whole contents in one assignment. The collection must not be null, which
    // callers check.
    _selectedIndices->setData(std::make_shared<data::IntVector>(std::move(indices)));
}

// Keeps the selection on the same records when one is added or removed. With 2, 5 and 7 selected,
// removing index 5 leaves 2 and 6, while adding at index 5 gives 2, 6 and 8.
void ListDataViewPort::shiftSelection(int index, bool removed) {
    if (!_selectedIndices) return;
    const int length = _selectedIndices->length();
    if (length == 0) return;
    // Built in the selection's own order; assigned only when an index moved or left.
    std::vector<std::int32_t> indices;
    indices.reserve(static_cast<std::size_t>(length));
    bool changed = false;
    for (int i = 0; i < length; ++i) {
        int current = _selectedIndices->getItemAt(i).toInt32();
        if (removed && current == index) {
            changed = true;
            continue;
        }
        if (removed ? current > index : current >= index) {
            current += removed ? -1 : 1;
            changed = true;
        }
        indices.push_back(current);
    }
    if (changed) setSelection(std::move(indices));
}

void ListDataViewPort::dataProvider_addItemHandler(Event*, const Value& indexValue) {
    const int index = indexValue.toInt32();
    // The size cache is shifted along with the records, so the sizes measured for later ones stay
    // with them.
    if (auto* variable = variableLayout(_layout)) variable->addToVariableVirtualCacheAtIndex(index);
    shiftSelection(index, false);
}

void ListDataViewPort::dataProvider_removeItemHandler(Event*, const Value& indexValue) {
    const int index = indexValue.toInt32();
    if (auto* variable = variableLayout(_layout)) variable->removeFromVariableVirtualCacheAtIndex(index);
    shiftSelection(index, true);
}

void ListDataViewPort::dataProvider_replaceItemHandler(Event*, const Value& indexValue) {
    const int index = indexValue.toInt32();
    if (auto* variable = variableLayout(_layout)) variable->resetVariableVirtualCacheAtIndex(index);
    if (!_selectedIndices) return;
    const int position = _selectedIndices->getItemIndex(Value(index));
    // The new record does not inherit the selection of the one it replaced; other selected indices
    // stay.
    if (position >= 0) _selectedIndices->removeItemAt(position);
}

void ListDataViewPort::dataProvider_resetHandler(Event*) {
    // After a reset, neither cached sizes nor selected indices can be matched to records, so both
    // are dropped.
    if (auto* variable = variableLayout(_layout)) variable->resetVariableVirtualCache();
    if (_selectedIndices) _selectedIndices->removeAll();
}

void ListDataViewPort::dataProvider_updateItemHandler(Event*, const Value& indexValue) {
    if (!_dataProvider) return;
    const Value item = _dataProvider->getItemAt(indexValue.toInt32());
    // Every renderer of the item draws it again (a collection may show it more than once).
    RendererPtr few[8];
    std::vector<RendererPtr> many;
    RendererPtr* renderers = few;
    // Up to eight renderers fit on the stack. For 12 the first call answers 12, and a second call
    // fills a vector of that size.
    std::size_t count = _rendererMap.renderersOf(item, few, 8);
    if (count > 8) {
        many.resize(count);
        count = _rendererMap.renderersOf(item, many.data(), count);
        renderers = many.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The updated item is usually the same object the renderer already holds. Passing null in
        // between makes the second call a real change of data.
        renderers[i]->setData(Value(nullptr));
        renderers[i]->setData(item);
    }
}

void ListDataViewPort::layout_changeHandler(Event*) {
    // During a draw the view port itself causes layout changes, and answering them would ask for
    // another pass.
    if (_ignoreLayoutChanges) return;
    invalidate(INVALIDATION_FLAG_LAYOUT);
    // The parent lays itself out by the content's size, so it is told as well.
    invalidateParent(INVALIDATION_FLAG_LAYOUT);
}

void ListDataViewPort::renderer_resizeHandler(Event* event) {
    if (_ignoreRendererResizing) return;
    auto* variable = variableLayout(_layout);
    // Just a layout with variable item dimensions caches sizes per item; with any other, a single
    // renderer's resize is not acted on.
    if (!variable || !event) return;
    auto* display = dynamic_cast<DisplayObject*>(event->currentTarget());
    auto* renderer = dynamic_cast<IListItemRenderer*>(display);
    if (!renderer) return;
    // Drops the cached size of that index and hands over the renderer, so the layout can measure
    // it anew.
    variable->resetVariableVirtualCacheAtIndex(renderer->index(), display);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    invalidateParent(INVALIDATION_FLAG_LAYOUT);
}

void ListDataViewPort::renderer_changeHandler(Event* event) {
    if (_ignoreSelectionChanges || !event) return;
    auto* renderer = dynamic_cast<IListItemRenderer*>(dynamic_cast<DisplayObject*>(event->currentTarget()));
    if (!renderer) return;
    if (!_isSelectable || _isScrolling) {
        // A toggle during a scroll or in a list without selection is undone on the renderer, and
        // the recorded indices stay as they are.
        renderer->setIsSelected(false);
        return;
    }
    // Without a selection collection there is nothing to record.
    if (!_selectedIndices) return;
    const int index = renderer->index();
    if (_allowMultipleSelection) {
        // The position is checked first, so an index is neither recorded twice nor removed when it
        // is not there.
        const int position = _selectedIndices->getItemIndex(Value(index));
        if (renderer->isSelected() && position < 0) _selectedIndices->addItem(Value(index));
        else if (!renderer->isSelected() && position >= 0) _selectedIndices->removeItemAt(position);
    } else if (renderer->isSelected()) {
        // With single selection the new index replaces whatever was selected: 3 gives way to 5.
        // Turning the selected renderer off empties the selection.
        setSelection({index});
    } else {
        _selectedIndices->removeAll();
    }
}

void ListDataViewPort::selectedIndices_changeHandler(Event*) { invalidate(INVALIDATION_FLAG_SELECTED); }

// The end of a touch may not reach a view port that has left the stage, so the touch is forgotten
// here; otherwise later touches would be ignored.
void ListDataViewPort::removedFromStageHandler(Event*) { touchPointID = -1; }

void ListDataViewPort::touchHandler(TouchEvent* event) {
    if (!_isEnabled) {
        touchPointID = -1;
        return;
    }
    if (!event) return;
    // One touch is followed at a time, with -1 for none. Other fingers are ignored until that
    // touch ends, and a new touch lowers the scrolling mark so a tap can select again.
    if (touchPointID < 0) {
        if (auto touch = event->getTouch(this, TouchPhase::BEGAN)) {
            touchPointID = touch->id();
            _isScrolling = false;
        }
    } else if (event->getTouch(this, TouchPhase::ENDED, touchPointID)) {
        touchPointID = -1;
    }
}

// --- tear-down -------------------------------------------------------------------------------

void ListDataViewPort::dispose() {
    // The owner goes first, so nothing that follows is announced on the list. Each setter also
    // ends its own subscription, and clearing the layout takes the typical renderer back from it.
    setOwner(nullptr);
    setLayout(nullptr);
    setDataProvider(nullptr);
    // A later selection or property change must not reach a disposed view port.
    mSelectedIndicesListener.cancel();
    _selectedIndices = nullptr;
    if (_itemRendererProperties && mPropertiesCallback) _itemRendererProperties->removeOnChangeCallback(mPropertiesCallback);
    // Cleared together with the properties, so the destructor does not remove the callback a
    // second time.
    mPropertiesCallback = 0;
    _itemRendererProperties = nullptr;
    core::LatticeControl::dispose();
}

}  // namespace lattice::controls::supportClasses
