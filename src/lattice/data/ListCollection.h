#pragma once
// The observable item collection behind lists and tab bars: wraps a container of one of the kinds
// of ListCollectionData and hands every item operation to the descriptor of that kind, changing
// the container in place (whoever holds it sees the changes). Every change is announced after the
// container changed: "change" (no data), then one of "reset" (no data), "addItem", "removeItem",
// "replaceItem" with the index where the item landed or was taken from; "updateItem" with an index
// is sent alone. None bubbles.
//
// - Assigning data: nothing for the container held (or an equal plain value); an empty value
//   (null, undefined, false, 0, NaN, "") empties the held container in place through removeAll
//   and keeps it; anything else is held, the descriptor of its kind is made when the current one
//   is of another class, and "reset", "change" follow (a change of kind so sends four events).
// - The events carry the position actually used: an index counted from the end (-1 inserts
//   before the last item) or past the end (it appends: the old length) is reported as where the
//   item went. A removal that removes nothing (pop or shift on an empty collection, an index
//   outside an array or XML list) answers null and sends nothing.
// - Without a descriptor (data of no known kind) every item operation and `length` raise the null
//   reference TypeError and send nothing; a descriptor that does not fit the data raises its
//   IllegalOperationError. A failed operation never sends its events.

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "lattice/data/IListCollectionDataDescriptor.h"
#include "lattice/data/ListCollectionData.h"

namespace lattice::data {

class ListCollection : public engine::events::EventDispatcher {
public:
    explicit ListCollection(ListCollectionData data = {});

    const ListCollectionData& data() const noexcept { return _data; }
    void setData(ListCollectionData value);
    void setData(std::nullptr_t) { setData(platform::Value::null()); }

    const std::shared_ptr<IListCollectionDataDescriptor>& dataDescriptor() const noexcept { return _dataDescriptor; }
    // Nothing for the descriptor held; otherwise stores it and sends "reset", "change".
    void setDataDescriptor(std::shared_ptr<IListCollectionDataDescriptor> value);

    int length() const;
    void updateItemAt(int index);
    platform::Value getItemAt(int index) const;
    int getItemIndex(const platform::Value& item) const;
    void addItemAt(const platform::Value& item, int index);
    platform::Value removeItemAt(int index);
    void removeItem(const platform::Value& item);
    void removeAll();
    void setItemAt(const platform::Value& item, int index);
    void addItem(const platform::Value& item);
    void push(const platform::Value& item);
    // Adds the other collection's items one at a time (one "change" and "addItem" each); its
    // length is read once, so adding a collection to itself appends each item once.
    void addAll(const ListCollection& collection);
    void addAllAt(const ListCollection& collection, int index);
    platform::Value pop();
    void unshift(const platform::Value& item);
    platform::Value shift();
    bool contains(const platform::Value& item) const;

private:
    IListCollectionDataDescriptor& descriptor() const;

    ListCollectionData _data;
    std::shared_ptr<IListCollectionDataDescriptor> _dataDescriptor;
};

}  // namespace lattice::data
