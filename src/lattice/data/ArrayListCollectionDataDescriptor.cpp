/*
 * Performs the item operations on an array held in a Value. Each one first passes
 * checkForCorrectDataType, whose returned copy refers to the same array, so changes made through
 * it reach the container. Inserting and removing turn the index into a position with spliceIndex,
 * and undefined slots are handed out as null.
 */
#include "lattice/data/ArrayListCollectionDataDescriptor.h"

#include <algorithm>

#include "lattice/data/spliceIndex.h"
#include "platform/errors/RangeError.h"

namespace lattice::data {

platform::Value ArrayListCollectionDataDescriptor::checkForCorrectDataType(const ListCollectionData& data) {
    // A container of another kind gives a null pointer here, and a plain value fails isArray. The
    // dereference below relies on throwWrongKind not returning.
    const auto* value = std::get_if<platform::Value>(&data);
    if (!value || !value->isArray()) throwWrongKind("Expected Array. Received ", classText(data));
    return *value;
}

// Writes go through the array Value (setAt, push), so that a part of a decoded reply written back
// into the same reply is stored as a link; values taken out are copied, never moved.

int ArrayListCollectionDataDescriptor::getLength(const ListCollectionData& data) {
    return static_cast<int>(checkForCorrectDataType(data).length());
}

platform::Value ArrayListCollectionDataDescriptor::getItemAt(const ListCollectionData& data, int index) {
    const platform::Value array = checkForCorrectDataType(data);
    if (index < 0 || static_cast<std::size_t>(index) >= array.length()) return platform::Value::null();
    const platform::Value item = array[static_cast<std::size_t>(index)];
    return item.isUndefined() ? platform::Value::null() : item;
}

void ArrayListCollectionDataDescriptor::setItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    platform::Value array = checkForCorrectDataType(data);
    auto& items = array.array()->items;
    if (index < 0) {
        throw platform::errors::RangeError("Error #1125: The index " + std::to_string(index) + " is out of range " +
                                               std::to_string(items.size()) + ".",
                                           1125);
    }
    const auto at = static_cast<std::size_t>(index);
    // With 2 items and index 5, the array grows to 5 with nulls at 2 to 4, then setAt stores the
    // item at 5. An index equal to the length needs no filling.
    if (at > items.size()) items.resize(at, platform::Value::null());
    array.setAt(at, item);
}

void ArrayListCollectionDataDescriptor::addItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    platform::Value array = checkForCorrectDataType(data);
    auto& items = array.array()->items;
    const int at = spliceIndex(index, static_cast<int>(items.size()));
    // The position comes from the old length; the item is then pushed last and rotated into place:
    // x at index 1 of a, b, c gives a, b, c, x and then a, x, b, c.
    array.push(item);
    std::rotate(items.begin() + at, items.end() - 1, items.end());
}

platform::Value ArrayListCollectionDataDescriptor::removeItemAt(const ListCollectionData& data, int index) {
    const platform::Value array = checkForCorrectDataType(data);
    auto& items = array.array()->items;
    const int at = spliceIndex(index, static_cast<int>(items.size()));
    // An index past the end becomes the length, and in an empty array every index becomes 0, so
    // neither has a slot to erase.
    if (at >= static_cast<int>(items.size())) return platform::Value::null();
    const platform::Value removed = items[static_cast<std::size_t>(at)];
    items.erase(items.begin() + at);
    return removed.isUndefined() ? platform::Value::null() : removed;
}

void ArrayListCollectionDataDescriptor::removeAll(const ListCollectionData& data) {
    checkForCorrectDataType(data).array()->items.clear();
}

int ArrayListCollectionDataDescriptor::getItemIndex(const ListCollectionData& data, const platform::Value& item) {
    const platform::Value array = checkForCorrectDataType(data);
    const auto& items = array.array()->items;
    // Slots are compared as stored, so a search for null does not find an undefined slot, although
    // getItemAt reads it as null.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (platform::StrictEquals(items[i], item)) return static_cast<int>(i);
    return -1;
}

}  // namespace lattice::data
