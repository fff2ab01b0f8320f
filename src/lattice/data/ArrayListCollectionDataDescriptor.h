#pragma once
// The descriptor of an array Value. Reads outside the array and empty slots give null; setItemAt
// past the end lengthens the array with null slots; getItemIndex compares by strict equality (the
// same object; for plain values the same type and value). A negative index for setItemAt raises
// RangeError.

#include "lattice/data/IListCollectionDataDescriptor.h"

namespace lattice::data {

class ArrayListCollectionDataDescriptor : public IListCollectionDataDescriptor {
public:
    int getLength(const ListCollectionData& data) override;
    platform::Value getItemAt(const ListCollectionData& data, int index) override;
    void setItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    void addItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    platform::Value removeItemAt(const ListCollectionData& data, int index) override;
    void removeAll(const ListCollectionData& data) override;
    int getItemIndex(const ListCollectionData& data, const platform::Value& item) override;

protected:
    platform::Value checkForCorrectDataType(const ListCollectionData& data);
};

}  // namespace lattice::data
