#pragma once
// The scrolling list behind every list screen: a Scroller whose view port, a ListDataViewPort,
// makes one item renderer per record in view and recycles them as the list scrolls.
//
// A screen gives it a data collection (`dataProvider`), optionally a layout (a virtual vertical
// layout is made when none is given) and a renderer type (a registered class) or factory. The list
// keeps the selection in a collection of indices that it owns and shares with its view port:
// renderer taps and insertions or removals in the data collection change it there, and every
// change of it makes the list dispatch "change" (no bubbling, no data). `selectedIndex` is always
// its first element, -1 when it is empty. Selection setters act at once; everything that concerns
// renderers and layout is handed to the view port at the next validation.
//
// `scrollToDisplayIndex` asks for a scroll to an item; like the scroller's own requests it is
// carried out by the next validation, and the last request made before it wins. While focused
// the list selects with the keys Home, End, Up and Down.
//
// Events: the scroller's, "change", and the view port's "rendererAdd" and "rendererRemove" (data:
// the renderer).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/controls/Scroller.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/data/ListCollectionData.h"
#include "platform/geom/Point.h"

namespace engine::display { class Stage; }
namespace engine::events { class KeyboardEvent; }
namespace lattice::data { class ListCollection; }
namespace lattice::layout { class ILayout; }

namespace lattice::controls {

namespace supportClasses { class ListDataViewPort; }

class List : public Scroller, public core::IFocusDisplayObject {
public:
    // The name under which the default renderer class is registered.
    static constexpr std::string_view DEFAULT_ITEM_RENDERER_NAME = "lattice.controls.renderers.DefaultListItemRenderer";
    // The style provider of every list; null unless a theme sets one.
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    List();
    ~List() override;

    // --- data and layout
    const std::shared_ptr<layout::ILayout>& layout() const noexcept { return _layout; }
    void setLayout(std::shared_ptr<layout::ILayout> value);
    const std::shared_ptr<data::ListCollection>& dataProvider() const noexcept { return _dataProvider; }
    // A different collection scrolls back to 0, 0 and clears the selection.
    void setDataProvider(std::shared_ptr<data::ListCollection> value);

    // --- selection
    bool isSelectable() const noexcept { return _isSelectable; }
    // False clears the selection.
    void setIsSelectable(bool value);
    int selectedIndex() const noexcept { return _selectedIndex; }
    // Any value is taken (not checked against the data); a negative one clears the selection.
    // "change" is dispatched before the setter returns.
    void setSelectedIndex(int value);
    // The record at selectedIndex, or null.
    platform::Value selectedItem() const;
    void setSelectedItem(const platform::Value& value);
    bool allowMultipleSelection() const noexcept { return _allowMultipleSelection; }
    // Switching it off keeps the indices selected.
    void setAllowMultipleSelection(bool value);
    // The vector the selection holds (the same object, not a copy), in the order selected.
    const std::shared_ptr<data::IntVector>& selectedIndices() const;
    // The given vector becomes the selection's own; without multiple selection it is first cut to
    // its first element, in place. Null clears the selection.
    void setSelectedIndices(std::shared_ptr<data::IntVector> value);
    // The collection of selected indices itself, shared with the view port.
    const std::shared_ptr<data::ListCollection>& selectedIndicesCollection() const noexcept { return _selectedIndices; }
    std::vector<platform::Value> selectedItems() const { return getSelectedItems(); }
    // Selects the given records that the data holds, in that order; null clears the selection.
    void setSelectedItems(const std::vector<platform::Value>* value);
    // The selected records into result (emptied first) or a new vector.
    std::vector<platform::Value> getSelectedItems(std::vector<platform::Value>* result = nullptr) const;

    // --- renderers
    renderers::ItemRendererType itemRendererType() const noexcept { return _itemRendererType; }
    void setItemRendererType(renderers::ItemRendererType value);
    const renderers::ItemRendererFactory& itemRendererFactory() const noexcept { return _itemRendererFactory; }
    // When set, used instead of the type.
    void setItemRendererFactory(renderers::ItemRendererFactory value);
    const platform::Value& typicalItem() const noexcept { return _typicalItem; }
    void setTypicalItem(const platform::Value& value);
    const std::string& itemRendererName() const noexcept { return _itemRendererName; }
    void setItemRendererName(std::string_view value);
    // Made empty on first read; its values are set on every renderer, in the order first set.
    const std::shared_ptr<core::PropertyProxy>& itemRendererProperties();
    // Null gives a new empty proxy; an anonymous object is copied into a new proxy.
    void setItemRendererProperties(std::shared_ptr<core::PropertyProxy> value);
    void setItemRendererProperties(const platform::Value& value);

    // --- focus
    // True only while the list is selectable and focus is enabled.
    bool isFocusEnabled() const noexcept override { return _isSelectable && core::LatticeControl::isFocusEnabled(); }

    // --- requests
    // Scrolls, at the next validation, to where the layout shows the item at index (duration in
    // seconds; 0 jumps). Cancels pending position and page requests.
    void scrollToDisplayIndex(int index, double animationDuration = 0);
    void scrollToPosition(double horizontalScrollPosition, double verticalScrollPosition,
                          double animationDuration = std::numeric_limits<double>::quiet_NaN()) override;
    void scrollToPageIndex(int horizontalPageIndex, int verticalPageIndex,
                           double animationDuration = std::numeric_limits<double>::quiet_NaN()) override;

    // The view port (null before the first validation).
    const std::shared_ptr<supportClasses::ListDataViewPort>& dataViewPort() const noexcept { return _dataViewPort; }

    void dispose() override;
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override;
    void initialize() override;
    void draw() override;
    void focusInHandler(engine::events::Event* event) override;
    void focusOutHandler(engine::events::Event* event) override;
    void handlePendingScroll() override;

    virtual void refreshDataViewPortProperties();
    virtual void stage_keyDownHandler(engine::events::KeyboardEvent* event);
    virtual void dataProvider_changeHandler(engine::events::Event* event);
    virtual void dataProvider_resetHandler(engine::events::Event* event);
    virtual void selectedIndices_changeHandler(engine::events::Event* event);

    bool _isSelectable = true;
    int _selectedIndex = -1;
    bool _allowMultipleSelection = false;
    int pendingItemIndex = -1;
    std::shared_ptr<supportClasses::ListDataViewPort> _dataViewPort;
    std::shared_ptr<layout::ILayout> _layout;
    std::shared_ptr<data::ListCollection> _dataProvider;
    std::shared_ptr<data::ListCollection> _selectedIndices;
    renderers::ItemRendererType _itemRendererType;
    renderers::ItemRendererFactory _itemRendererFactory;
    platform::Value _typicalItem{nullptr};
    std::string _itemRendererName;
    std::shared_ptr<core::PropertyProxy> _itemRendererProperties;

    // Receives the scroll position of a pending item.
    platform::geom::Point HELPER_POINT;

private:
    void stopListeningToStageKeys();

    std::uint64_t mPropertiesCallback = 0;
    engine::events::Subscription mKeyListener;   // the stage's keys while the list has focus
    engine::events::Subscriptions mDataProviderListeners;   // on the current data provider only
};

}  // namespace lattice::controls
