#pragma once
// The content a List scrolls: it turns the list's data collection into item renderers, one per
// item in view (with a virtual layout) or per item (without), lays them out with the list's
// layout and takes the content's size as its own.
//
// A refresh pass (draw) keeps each renderer on its item while the item stays in view (only its
// `index` is rewritten), reclaims the renderers of items that left ("rendererRemove" on the
// list), reuses them first-in first-out for items that entered ("rendererAdd"), builds new ones
// only when that pool runs dry and destroys what is left at the end of the pass. A virtual layout
// measures items without renderer from one typical renderer: the renderer of `typicalItem`, or of
// the collection's first item (kept, hidden, while that item is scrolled out).
//
// A collection may hold one item more than once: every position gets its own renderer.
//
// Selection: the list's selected-indices collection is shared; renderer toggles write into it
// (a toggle while the list scrolls, or while it is not selectable, is reverted), and insertions
// and removals in the data collection shift it. A touch that turns into a scroll does not select.
//
// The list sets `owner` once and hands its settings over before each of its validations; the
// view port is usable only inside a list.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/controls/supportClasses/IViewPort.h"
#include "lattice/controls/supportClasses/ItemRendererMap.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/layout/ILayout.h"
#include "lattice/layout/LayoutBoundsResult.h"
#include "lattice/layout/ViewPortBounds.h"
#include "platform/geom/Point.h"

namespace engine::events { class TouchEvent; }
namespace lattice::core { class PropertyProxy; }
namespace lattice::data { class ListCollection; }

namespace lattice::controls {

class List;

namespace supportClasses {

class ListDataViewPort : public core::LatticeControl, public IViewPort {
public:
    using RendererPtr = std::shared_ptr<renderers::IListItemRenderer>;

    static constexpr std::string_view INVALIDATION_FLAG_ITEM_RENDERER_FACTORY = "itemRendererFactory";

    ListDataViewPort();
    ~ListDataViewPort() override;

    // --- view port
    double visibleWidth() const noexcept override { return actualVisibleWidth; }
    void setVisibleWidth(double value) override;
    double minVisibleWidth() const noexcept override { return _minVisibleWidth; }
    // ArgumentError "minVisibleWidth cannot be NaN" (and alike for the other limits).
    void setMinVisibleWidth(double value) override;
    double maxVisibleWidth() const noexcept override { return _maxVisibleWidth; }
    void setMaxVisibleWidth(double value) override;
    double visibleHeight() const noexcept override { return actualVisibleHeight; }
    void setVisibleHeight(double value) override;
    double minVisibleHeight() const noexcept override { return _minVisibleHeight; }
    void setMinVisibleHeight(double value) override;
    double maxVisibleHeight() const noexcept override { return _maxVisibleHeight; }
    void setMaxVisibleHeight(double value) override;
    double contentX() const noexcept override { return _contentX; }
    double contentY() const noexcept override { return _contentY; }
    double horizontalScrollPosition() const noexcept override { return _horizontalScrollPosition; }
    void setHorizontalScrollPosition(double value) override;
    double verticalScrollPosition() const noexcept override { return _verticalScrollPosition; }
    void setVerticalScrollPosition(double value) override;
    // 0 without renderers; else the smaller side of the first active renderer.
    double horizontalScrollStep() const override;
    double verticalScrollStep() const override;

    // --- settings (the list hands them over)
    List* owner() const noexcept { return _owner; }
    void setOwner(List* value);
    const std::shared_ptr<data::ListCollection>& dataProvider() const noexcept { return _dataProvider; }
    void setDataProvider(std::shared_ptr<data::ListCollection> value);
    renderers::ItemRendererType itemRendererType() const noexcept { return _itemRendererType; }
    void setItemRendererType(renderers::ItemRendererType value);
    const renderers::ItemRendererFactory& itemRendererFactory() const noexcept { return _itemRendererFactory; }
    void setItemRendererFactory(renderers::ItemRendererFactory value);
    const std::string& itemRendererName() const noexcept { return _itemRendererName; }
    void setItemRendererName(std::string_view value);
    const platform::Value& typicalItem() const noexcept { return _typicalItem; }
    // Compared by identity.
    void setTypicalItem(const platform::Value& value);
    const std::shared_ptr<core::PropertyProxy>& itemRendererProperties() const noexcept {
        return _itemRendererProperties;
    }
    void setItemRendererProperties(std::shared_ptr<core::PropertyProxy> value);
    const std::shared_ptr<layout::ILayout>& layout() const noexcept { return _layout; }
    void setLayout(std::shared_ptr<layout::ILayout> value);
    bool isSelectable() const noexcept { return _isSelectable; }
    // False also lets go of the selected indices.
    void setIsSelectable(bool value);
    bool allowMultipleSelection() const noexcept { return _allowMultipleSelection; }
    void setAllowMultipleSelection(bool value) { _allowMultipleSelection = value; }
    const std::shared_ptr<data::ListCollection>& selectedIndices() const noexcept { return _selectedIndices; }
    void setSelectedIndices(std::shared_ptr<data::ListCollection> value);

    // The scroll position that shows the item at index, from the layout (a new point, or result).
    platform::geom::Point getScrollPositionForIndex(int index, platform::geom::Point* result = nullptr);

    // --- state, for the list and tests
    const std::vector<RendererPtr>& activeRenderers() const noexcept { return _activeRenderers; }
    const RendererPtr& typicalItemRenderer() const noexcept { return _typicalItemRenderer; }
    const layout::LayoutItems& layoutItems() const noexcept { return _layoutItems; }
    // The id of the touch followed on the view port (-1: none), and whether the list started
    // scrolling since that touch began.
    int trackedTouchId() const noexcept { return touchPointID; }
    bool isScrollingSinceTouch() const noexcept { return _isScrolling; }
    // The renderer showing the item at that index, or null.
    RendererPtr rendererForIndex(int index) const;

    void dispose() override;

protected:
    void draw() override;

    virtual void invalidateParent(std::string_view flag = INVALIDATION_FLAG_ALL);
    virtual void validateItemRenderers();
    virtual void refreshLayoutTypicalItem();
    virtual void refreshItemRendererStyles();
    virtual void refreshOneItemRendererStyles(renderers::IListItemRenderer& renderer);
    virtual void refreshSelection();
    virtual void refreshEnabled();
    virtual void refreshViewPortBounds();
    virtual void refreshInactiveRenderers(bool itemRendererTypeIsInvalid);
    virtual void refreshRenderers();
    virtual void findUnrenderedData();
    virtual void renderUnrenderedData();
    virtual void recoverInactiveRenderers();
    virtual void freeInactiveRenderers();
    virtual RendererPtr createRenderer(const platform::Value& item, int index, bool useCache, bool isTemporary);
    virtual void destroyRenderer(const RendererPtr& renderer);

    virtual void childProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    virtual void owner_scrollStartHandler(engine::events::Event* event);
    virtual void dataProvider_changeHandler(engine::events::Event* event);
    virtual void dataProvider_addItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_removeItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_replaceItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void dataProvider_resetHandler(engine::events::Event* event);
    virtual void dataProvider_updateItemHandler(engine::events::Event* event, const platform::Value& index);
    virtual void layout_changeHandler(engine::events::Event* event);
    virtual void renderer_resizeHandler(engine::events::Event* event);
    virtual void renderer_changeHandler(engine::events::Event* event);
    virtual void selectedIndices_changeHandler(engine::events::Event* event);
    virtual void removedFromStageHandler(engine::events::Event* event);
    virtual void touchHandler(engine::events::TouchEvent* event);

    int touchPointID = -1;
    layout::ViewPortBounds _viewPortBounds;
    layout::LayoutBoundsResult _layoutResult;
    double _minVisibleWidth = 0;
    double _maxVisibleWidth = std::numeric_limits<double>::infinity();
    double actualVisibleWidth = 0;
    double explicitVisibleWidth = std::numeric_limits<double>::quiet_NaN();
    double _minVisibleHeight = 0;
    double _maxVisibleHeight = std::numeric_limits<double>::infinity();
    double actualVisibleHeight = 0;
    double explicitVisibleHeight = std::numeric_limits<double>::quiet_NaN();
    double _contentX = 0;
    double _contentY = 0;
    bool _typicalItemIsInDataProvider = false;
    RendererPtr _typicalItemRenderer;
    // Items that need a renderer in this pass, with their index (a collection may hold an item twice).
    struct UnrenderedItem {
        platform::Value item;
        int index;
    };
    std::vector<UnrenderedItem> _unrenderedData;
    layout::LayoutItems _layoutItems;
    std::vector<RendererPtr> _inactiveRenderers;
    std::vector<RendererPtr> _activeRenderers;
    ItemRendererMap _rendererMap;
    int _layoutIndexOffset = 0;
    bool _isScrolling = false;
    List* _owner = nullptr;
    std::shared_ptr<data::ListCollection> _dataProvider;
    renderers::ItemRendererType _itemRendererType = nullptr;
    renderers::ItemRendererFactory _itemRendererFactory;
    std::string _itemRendererName;
    platform::Value _typicalItem{nullptr};
    std::shared_ptr<core::PropertyProxy> _itemRendererProperties;
    bool _ignoreLayoutChanges = false;
    bool _ignoreRendererResizing = false;
    std::shared_ptr<layout::ILayout> _layout;
    double _horizontalScrollPosition = 0;
    double _verticalScrollPosition = 0;
    bool _ignoreSelectionChanges = false;
    bool _isSelectable = true;
    bool _allowMultipleSelection = false;
    std::shared_ptr<data::ListCollection> _selectedIndices;

    // Scratch records of the virtual layout queries.
    platform::geom::Point HELPER_POINT;
    std::vector<int> HELPER_VECTOR;

private:
    void listenToDataProvider();   // onto the current data provider, ending the old listeners
    void releaseLayout();   // leaves the current layout: its listener and its typical item
    void listenToRenderer(renderers::IListItemRenderer& renderer, bool add);
    void dispatchOnOwner(std::string_view type, const RendererPtr& renderer);
    void setSelection(std::vector<std::int32_t> indices);
    // Moves the selected indices after an insertion (or removal) at index.
    void shiftSelection(int index, bool removed);
    int indexInInactive(const renderers::IListItemRenderer* renderer) const;

    std::uint64_t mPropertiesCallback = 0;
    // Listeners on the owner, the data provider, the layout and the selection, each on the current
    // one only; they end when it is replaced, on dispose and with the view port.
    engine::events::Subscription mOwnerListener;
    engine::events::Subscriptions mDataProviderListeners;
    engine::events::Subscription mLayoutListener;
    engine::events::Subscription mSelectedIndicesListener;
    // The first inactive entry not yet taken from the pool, and where the last search found one.
    std::size_t mInactiveHead = 0;
    std::size_t mInactiveHint = 0;
};

}  // namespace supportClasses
}  // namespace lattice::controls
