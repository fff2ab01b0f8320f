#pragma once
// Keeps at most one of an ordered list of toggles selected, like radio buttons; it can require
// that one always is. "change" (no data) is sent when the selected index or the selected item
// changes, only through the selectedIndex setter, which also assigns isSelected to every item
// (ignoring the items' own "change" meanwhile).
//
// Removing an item keeps the selection on the selected item: an item removed before it lowers the
// index by one; removing the selected item itself selects the item that takes its place (or the
// new last one) when a selection is required, and nothing otherwise. Either way the items'
// isSelected are assigned again and "change" is sent once. The removed item keeps its isSelected.
//
// Items are held by the group (compared by identity, each at most once) and listened to for
// "change" from addItem until they are removed; a toggle that is not an event dispatcher is held
// without being listened to.

#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "lattice/core/IToggle.h"

namespace lattice::core {

class ToggleGroup : public engine::events::EventDispatcher {
public:
    ToggleGroup();
    ~ToggleGroup() override;

    bool isSelectionRequired() const noexcept { return _isSelectionRequired; }
    // Turning it on with items and no selection selects item 0.
    virtual void setIsSelectionRequired(bool value);
    // Null when nothing is selected.
    virtual IToggle* selectedItem() const noexcept;
    // The item's index, -1 for null or an item of another group.
    virtual void setSelectedItem(const IToggle* value);
    int selectedIndex() const noexcept { return _selectedIndex; }
    // RangeError "Index <value> is out of range <count> for ToggleGroup." below -1 or at or past
    // the item count.
    virtual void setSelectedIndex(int value);

    int numItems() const noexcept { return static_cast<int>(_items.size()); }
    IToggle* getItemAt(int index) const noexcept;

    // ArgumentError for null, IllegalOperationError for an item already in the group. The first
    // item added to a group that requires a selection and has none becomes selected; any other
    // is deselected.
    virtual void addItem(const std::shared_ptr<IToggle>& item);
    virtual void removeItem(const IToggle* item);
    virtual void removeAllItems();
    virtual bool hasItem(const IToggle* item) const noexcept;
    virtual int getItemIndex(const IToggle* item) const noexcept;
    // ArgumentError for an item that is not in the group. The selection follows the selected item.
    virtual void setItemIndex(const IToggle* item, int index);

protected:
    virtual void item_changeHandler(engine::events::Event* event);

    std::vector<std::shared_ptr<IToggle>> _items;
    bool _ignoreChanges = false;
    bool _isSelectionRequired = true;
    int _selectedIndex = -1;

private:
    // Stores the index, assigns every item's isSelected and sends "change" when the index differs
    // from the one before or `itemChanged` says the selected item is another one.
    void select(int value, bool itemChanged);
    void release(IToggle& item);
};

}  // namespace lattice::core
