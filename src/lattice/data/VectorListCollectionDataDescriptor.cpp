/*
 * Carries out collection operations on a shared ObjectVector in place. Each one first obtains the
 * vector from checkForCorrectDataType, and the two writing paths pass the item through the
 * vector's coercion before storing it. Reads and replacements take the index literally, while
 * insertions and removals resolve it with spliceIndex.
 */
#include "lattice/data/VectorListCollectionDataDescriptor.h"

#include "lattice/data/spliceIndex.h"

namespace lattice::data {

ObjectVector& VectorListCollectionDataDescriptor::checkForCorrectDataType(const ListCollectionData& data) {
    const auto* held = std::get_if<std::shared_ptr<ObjectVector>>(&data);
    // Numeric vectors are other alternatives of the variant, so they end up here too, as does a
    // null ObjectVector pointer.
    if (!held || !*held) throwWrongKind("Expected Vector. Received ", classText(data));
    return **held;
}

int VectorListCollectionDataDescriptor::getLength(const ListCollectionData& data) {
    return checkForCorrectDataType(data).length();
}

platform::Value VectorListCollectionDataDescriptor::getItemAt(const ListCollectionData& data, int index) {
    const ObjectVector& vector = checkForCorrectDataType(data);
    if (index < 0 || index >= vector.length()) throwVectorRangeError(index, vector.length());
    return vector.items[static_cast<std::size_t>(index)];
}

void VectorListCollectionDataDescriptor::setItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    ObjectVector& vector = checkForCorrectDataType(data);
    if (index < 0 || index > vector.length()) throwVectorRangeError(index, vector.length());
    // Coercion comes before any change, so a TypeError from it leaves the vector as it was. The
    // index has been checked by then, so a bad index is reported ahead of a bad item.
    platform::Value stored = vector.coerce(item);
    if (index == vector.length()) {
        vector.items.push_back(std::move(stored));
    } else {
        vector.items[static_cast<std::size_t>(index)] = std::move(stored);
    }
}

void VectorListCollectionDataDescriptor::addItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    ObjectVector& vector = checkForCorrectDataType(data);
    platform::Value stored = vector.coerce(item);
    // Any index is accepted: with three elements, -1 inserts at 2 and 10 appends at 3.
    const int at = spliceIndex(index, vector.length());
    vector.items.insert(vector.items.begin() + at, std::move(stored));
}

platform::Value VectorListCollectionDataDescriptor::removeItemAt(const ListCollectionData& data, int index) {
    ObjectVector& vector = checkForCorrectDataType(data);
    const int at = spliceIndex(index, vector.length());
    if (at >= vector.length()) throwVectorRangeError(0, 0);   // element 0 of nothing removed
    // Taken before the erase, which destroys or overwrites this slot.
    platform::Value removed = vector.items[static_cast<std::size_t>(at)];
    vector.items.erase(vector.items.begin() + at);
    return removed;
}

void VectorListCollectionDataDescriptor::removeAll(const ListCollectionData& data) { checkForCorrectDataType(data).items.clear(); }

int VectorListCollectionDataDescriptor::getItemIndex(const ListCollectionData& data, const platform::Value& item) {
    const ObjectVector& vector = checkForCorrectDataType(data);
    for (std::size_t i = 0; i < vector.items.size(); ++i)
        if (platform::StrictEquals(vector.items[i], item)) return static_cast<int>(i);
    return -1;
}

}  // namespace lattice::data
