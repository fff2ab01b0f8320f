/*
 * Carries out each item operation as a descriptor call followed by events, so a call that throws
 * sends none. The convenience methods for adding and removing end in addItemAt or removeItemAt,
 * where the reported position is worked out. setData picks the descriptor from the kind of data.
 * The order of events differs: item changes and removeAll send "change" first, while setData and
 * setDataDescriptor send "reset" first.
 */
#include "lattice/data/ListCollection.h"

#include "engine/events/Event.h"
#include "lattice/data/ArrayListCollectionDataDescriptor.h"
#include "lattice/data/CollectionEventType.h"
#include "lattice/data/VectorIntListCollectionDataDescriptor.h"
#include "lattice/data/VectorListCollectionDataDescriptor.h"
#include "lattice/data/VectorNumberListCollectionDataDescriptor.h"
#include "lattice/data/VectorUintListCollectionDataDescriptor.h"
#include "lattice/data/XMLListListCollectionDataDescriptor.h"
#include "lattice/data/spliceIndex.h"
#include "platform/errors/TypeError.h"

namespace lattice::data {

namespace {

using engine::events::Event;

// A null current fails the cast too, so the first data gets a descriptor. An instance of a derived
// class passes it and is kept.
template <class Descriptor>
bool replaceUnlessOfClass(std::shared_ptr<IListCollectionDataDescriptor>& next,
                          const std::shared_ptr<IListCollectionDataDescriptor>& current) {
    if (dynamic_cast<Descriptor*>(current.get())) return false;
    next = std::make_shared<Descriptor>();
    return true;
}

}  // namespace

ListCollection::ListCollection(ListCollectionData data) : _data(platform::Value::null()) {
    // setData answers an empty value through removeAll, which needs a descriptor, and none exists
    // yet.
    if (isEmptyData(data)) data = platform::Value::newArray();
    setData(std::move(data));
}

void ListCollection::setData(ListCollectionData value) {
    if (sameData(_data, value)) return;
    if (isEmptyData(value)) {
        removeAll();
        return;
    }
    // The data is stored before the descriptor changes, so listeners to the events of
    // setDataDescriptor already see the new container.
    _data = std::move(value);
    std::shared_ptr<IListCollectionDataDescriptor> next;
    // The cases follow the order of the alternatives in ListCollectionData and must change with
    // it. A Value that is not an array makes no new descriptor; one held from earlier stays, and
    // its kind check rejects the data on the next operation.
    switch (_data.index()) {
        case 0:
            if (std::get<platform::Value>(_data).isArray())
                replaceUnlessOfClass<ArrayListCollectionDataDescriptor>(next, _dataDescriptor);
            break;
        case 1: replaceUnlessOfClass<VectorNumberListCollectionDataDescriptor>(next, _dataDescriptor); break;
        case 2: replaceUnlessOfClass<VectorIntListCollectionDataDescriptor>(next, _dataDescriptor); break;
        case 3: replaceUnlessOfClass<VectorUintListCollectionDataDescriptor>(next, _dataDescriptor); break;
        case 4: replaceUnlessOfClass<VectorListCollectionDataDescriptor>(next, _dataDescriptor); break;
        default: replaceUnlessOfClass<XMLListListCollectionDataDescriptor>(next, _dataDescriptor); break;
    }
    if (next) setDataDescriptor(std::move(next));
    dispatchEventWith(CollectionEventType::RESET);
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::setDataDescriptor(std::shared_ptr<IListCollectionDataDescriptor> value) {
    if (_dataDescriptor == value) return;
    _dataDescriptor = std::move(value);
    dispatchEventWith(CollectionEventType::RESET);
    dispatchEventWith(Event::CHANGE);
}

IListCollectionDataDescriptor& ListCollection::descriptor() const {
    if (!_dataDescriptor)
        throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
    return *_dataDescriptor;
}

int ListCollection::length() const { return descriptor().getLength(_data); }

void ListCollection::updateItemAt(int index) { dispatchEventWith(CollectionEventType::UPDATE_ITEM, false, index); }

platform::Value ListCollection::getItemAt(int index) const { return descriptor().getItemAt(_data, index); }

int ListCollection::getItemIndex(const platform::Value& item) const { return descriptor().getItemIndex(_data, item); }

void ListCollection::addItemAt(const platform::Value& item, int index) {
    IListCollectionDataDescriptor& d = descriptor();
    // Worked out from the old length, before the insertion, because the event reports it: with 3
    // items, -1 gives 2 and 9 gives 3. The descriptor receives the index as given.
    const int at = spliceIndex(index, d.getLength(_data));
    d.addItemAt(_data, item, index);
    dispatchEventWith(Event::CHANGE);
    dispatchEventWith(CollectionEventType::ADD_ITEM, false, at);
}

platform::Value ListCollection::removeItemAt(int index) {
    IListCollectionDataDescriptor& d = descriptor();
    const int count = d.getLength(_data);
    const int at = spliceIndex(index, count);
    // A null result can also be a stored null, so the count decides whether something was removed:
    // index 7 of 3 items gives 3, which is not below 3. The descriptor is called even then, so an
    // error it raises reaches the caller.
    const bool removes = at < count;
    platform::Value removed = d.removeItemAt(_data, index);
    if (!removes) return platform::Value::null();
    dispatchEventWith(Event::CHANGE);
    dispatchEventWith(CollectionEventType::REMOVE_ITEM, false, at);
    return removed;
}

void ListCollection::removeItem(const platform::Value& item) {
    const int index = getItemIndex(item);
    // Only the first of several equal items goes.
    if (index >= 0) removeItemAt(index);
}

void ListCollection::removeAll() {
    // An empty collection stays silent, also when setData is given an empty value.
    if (length() == 0) return;
    descriptor().removeAll(_data);
    dispatchEventWith(Event::CHANGE);
    dispatchEventWith(CollectionEventType::RESET);
}

void ListCollection::setItemAt(const platform::Value& item, int index) {
    descriptor().setItemAt(_data, item, index);
    dispatchEventWith(Event::CHANGE);
    dispatchEventWith(CollectionEventType::REPLACE_ITEM, false, index);
}

void ListCollection::addItem(const platform::Value& item) { addItemAt(item, length()); }

void ListCollection::push(const platform::Value& item) { addItemAt(item, length()); }

void ListCollection::addAll(const ListCollection& collection) {
    const int n = collection.length();
    for (int i = 0; i < n; ++i) addItem(collection.getItemAt(i));
}

void ListCollection::addAllAt(const ListCollection& collection, int index) {
    const int n = collection.length();
    // The index moves with i to keep the order: x and y added at 1 land at 1 and 2.
    for (int i = 0; i < n; ++i) addItemAt(collection.getItemAt(i), index + i);
}

platform::Value ListCollection::pop() {
    const int n = length();
    // Without this test, index -1 would go to the descriptor.
    if (n == 0) return platform::Value::null();
    return removeItemAt(n - 1);
}

void ListCollection::unshift(const platform::Value& item) { addItemAt(item, 0); }

platform::Value ListCollection::shift() {
    if (length() == 0) return platform::Value::null();
    return removeItemAt(0);
}

bool ListCollection::contains(const platform::Value& item) const { return getItemIndex(item) >= 0; }

}  // namespace lattice::data
