#pragma once
// The shared rules of the descriptors of the Number, int and uint vectors (their classes are
// VectorNumberListCollectionDataDescriptor, VectorIntListCollectionDataDescriptor and
// VectorUintListCollectionDataDescriptor):
// - getItemAt outside the elements raises the vector's RangeError; the element comes back as a
//   Number, int or uint;
// - setItemAt stores the item only when it already is a value of the element type (any number;
//   an integral number in the int or uint range) and 0 otherwise; at the end it appends, past the
//   end it raises the RangeError;
// - addItemAt converts the item by the runtime's conversion (ToNumber, ToInt32, ToUint32: the
//   fraction is dropped);
// - removeItemAt raises the RangeError when nothing is removed;
// - getItemIndex searches for the item when it is a value of the element type, for 0 otherwise.

#include <cstdint>
#include <memory>
#include <vector>

#include "lattice/data/IListCollectionDataDescriptor.h"

namespace lattice::data {

template <class T>
class NumericVectorListCollectionDataDescriptor : public IListCollectionDataDescriptor {
public:
    int getLength(const ListCollectionData& data) override;
    platform::Value getItemAt(const ListCollectionData& data, int index) override;
    void setItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    void addItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    platform::Value removeItemAt(const ListCollectionData& data, int index) override;
    void removeAll(const ListCollectionData& data) override;
    int getItemIndex(const ListCollectionData& data, const platform::Value& item) override;

protected:
    std::vector<T>& checkForCorrectDataType(const ListCollectionData& data);
};

extern template class NumericVectorListCollectionDataDescriptor<double>;
extern template class NumericVectorListCollectionDataDescriptor<std::int32_t>;
extern template class NumericVectorListCollectionDataDescriptor<std::uint32_t>;

}  // namespace lattice::data
