/*
 * Coordinates a set of toggles so that selecting one deselects the others. Selection changes,
 * whether from a setter, a removal, a move or an item's own CHANGE event, end in select, which
 * writes the state to the items and dispatches the group's CHANGE. While it writes, _ignoreChanges
 * makes item_changeHandler drop the events this causes. _selectedIndex is a position in _items,
 * with -1 for none, so code that shifts the items has to correct it as well.
 */
#include "lattice/core/ToggleGroup.h"

#include "engine/events/Event.h"
#include "lattice/core/IGroupedToggle.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"

namespace lattice::core {

namespace {

// A cast across to an unrelated base: null for a toggle that is no event dispatcher, which can
// still join but whose changes the group does not hear.
engine::events::EventDispatcher* dispatcherOf(IToggle* item) noexcept {
    return dynamic_cast<engine::events::EventDispatcher*>(item);
}

}  // namespace

ToggleGroup::ToggleGroup() = default;

ToggleGroup::~ToggleGroup() {
    for (const auto& item : _items)
        if (auto* dispatcher = dispatcherOf(item.get()))
            dispatcher->removeEventListener(engine::events::Event::CHANGE, engine::events::listen(this, &ToggleGroup::item_changeHandler));
}

void ToggleGroup::setIsSelectionRequired(bool value) {
    if (value == _isSelectionRequired) return;
    _isSelectionRequired = value;
    if (_isSelectionRequired && _selectedIndex < 0 && !_items.empty()) setSelectedIndex(0);
}

IToggle* ToggleGroup::selectedItem() const noexcept {
    if (_selectedIndex < 0) return nullptr;
    return _items[static_cast<std::size_t>(_selectedIndex)].get();
}

// Null or an item outside the group has index -1, so it clears the selection.
void ToggleGroup::setSelectedItem(const IToggle* value) { setSelectedIndex(getItemIndex(value)); }

void ToggleGroup::setSelectedIndex(int value) {
    const int count = numItems();
    if (value < -1 || value >= count) {
        throw platform::errors::RangeError("Index " + std::to_string(value) + " is out of range " +
                                           std::to_string(count) + " for ToggleGroup.");
    }
    select(value, false);
}

void ToggleGroup::select(int value, bool itemChanged) {
    const int old = _selectedIndex;
    _selectedIndex = value;
    _ignoreChanges = true;
    try {
        // A copy: an item's own listeners may change the group while it is assigned.
        const auto items = _items;
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->setIsSelected(static_cast<int>(i) == value);
    } catch (...) {
        _ignoreChanges = false;
        throw;
    }
    // Lowered before the dispatch, so that item changes made by the group's own listeners are
    // handled.
    _ignoreChanges = false;
    if (value != old || itemChanged) dispatchEventWith(engine::events::Event::CHANGE);
}

IToggle* ToggleGroup::getItemAt(int index) const noexcept {
    if (index < 0 || index >= numItems()) return nullptr;
    return _items[static_cast<std::size_t>(index)].get();
}

void ToggleGroup::addItem(const std::shared_ptr<IToggle>& item) {
    if (!item) throw platform::errors::ArgumentError("IToggle passed to ToggleGroup addItem() must not be null.");
    if (hasItem(item.get()))
        throw platform::errors::IllegalOperationError("Cannot add an item to a ToggleGroup more than once.");
    _items.push_back(item);
    if (_selectedIndex < 0 && _isSelectionRequired) {
        setSelectedItem(item.get());
    } else {
        // Done before the listener is attached: a CHANGE caused by this call would otherwise reach
        // item_changeHandler and clear the selection of another item.
        item->setIsSelected(false);
    }
    if (auto* dispatcher = dispatcherOf(item.get()))
        dispatcher->addEventListener(engine::events::Event::CHANGE, engine::events::listen(this, &ToggleGroup::item_changeHandler));
    if (auto* grouped = dynamic_cast<IGroupedToggle*>(item.get())) grouped->setToggleGroup(this);
}

void ToggleGroup::release(IToggle& item) {
    if (auto* dispatcher = dispatcherOf(&item))
        dispatcher->removeEventListener(engine::events::Event::CHANGE, engine::events::listen(this, &ToggleGroup::item_changeHandler));
    if (auto* grouped = dynamic_cast<IGroupedToggle*>(&item)) grouped->setToggleGroup(nullptr);
}

void ToggleGroup::removeItem(const IToggle* item) {
    const int index = getItemIndex(item);
    if (index < 0) return;
    const std::shared_ptr<IToggle> removed = _items[static_cast<std::size_t>(index)];   // alive to the end
    _items.erase(_items.begin() + index);
    release(*removed);
    if (_selectedIndex < 0 || index > _selectedIndex) return;
    if (index < _selectedIndex) {
        // The same item stays selected one place lower, yet CHANGE goes out because the index
        // differs.
        select(_selectedIndex - 1, false);
        return;
    }
    // The selected item itself is gone.
    const int count = numItems();
    if (_isSelectionRequired && count > 0) {
        // With A, B, C and B selected, removing B puts C at index 1: the index is the same but the
        // item is not, so true forces CHANGE. Removing a selected C falls back to index 1, which
        // is B.
        select(index < count ? index : count - 1, true);
    } else {
        select(-1, true);
    }
}

void ToggleGroup::removeAllItems() {
    while (!_items.empty()) {
        const std::shared_ptr<IToggle> item = _items.front();
        _items.erase(_items.begin());
        release(*item);
    }
    // The list is empty by now, so this call writes to no item; CHANGE goes out once if there was
    // a selection.
    setSelectedIndex(-1);
}

bool ToggleGroup::hasItem(const IToggle* item) const noexcept { return getItemIndex(item) >= 0; }

int ToggleGroup::getItemIndex(const IToggle* item) const noexcept {
    if (!item) return -1;
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void ToggleGroup::setItemIndex(const IToggle* item, int index) {
    const int current = getItemIndex(item);
    if (current < 0)
        throw platform::errors::ArgumentError("Attempting to set index of an item that has not been added to this ToggleGroup.");
    if (index == current) return;
    const std::shared_ptr<IToggle> moved = _items[static_cast<std::size_t>(current)];
    _items.erase(_items.begin() + current);
    if (index < 0) index = 0;
    // The limit is taken after the erase: with four items, index 9 becomes 3, the last place.
    if (index > numItems()) index = numItems();
    _items.insert(_items.begin() + index, moved);
    if (_selectedIndex < 0) return;
    if (_selectedIndex == current) {
        setSelectedIndex(index);
    } else if (current < _selectedIndex && index >= _selectedIndex) {
        // For A, B, C, D with C selected, moving A to 3 gives B, C, D, A, so the selection goes
        // from 2 to 1.
        setSelectedIndex(_selectedIndex - 1);
    } else if (current > _selectedIndex && index <= _selectedIndex) {
        setSelectedIndex(_selectedIndex + 1);
    }
}

void ToggleGroup::item_changeHandler(engine::events::Event* event) {
    if (_ignoreChanges) return;
    int index = -1;
    IToggle* item = nullptr;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (dispatcherOf(_items[i].get()) == event->currentTarget()) {
            index = static_cast<int>(i);
            item = _items[i].get();
            break;
        }
    }
    if (!item) return;
    // A required item that was switched off comes this way too: select switches it on again,
    // without a group CHANGE as the index is unchanged.
    if (item->isSelected() || (_isSelectionRequired && _selectedIndex == index)) {
        setSelectedIndex(index);
    } else {
        setSelectedIndex(-1);
    }
}

}  // namespace lattice::core
