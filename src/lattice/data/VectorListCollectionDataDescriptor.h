#pragma once
// The descriptor of a vector of typed objects (an ObjectVector; the Number, int and uint vectors
// are kinds of their own). Reads outside the elements and a removal that removes nothing raise the
// vector's RangeError; written items go through the vector's coercion; getItemIndex compares by
// strict equality.

#include "lattice/data/IListCollectionDataDescriptor.h"

namespace lattice::data {

class VectorListCollectionDataDescriptor : public IListCollectionDataDescriptor {
public:
    int getLength(const ListCollectionData& data) override;
    platform::Value getItemAt(const ListCollectionData& data, int index) override;
    void setItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    void addItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    platform::Value removeItemAt(const ListCollectionData& data, int index) override;
    void removeAll(const ListCollectionData& data) override;
    int getItemIndex(const ListCollectionData& data, const platform::Value& item) override;

protected:
    ObjectVector& checkForCorrectDataType(const ListCollectionData& data);
};

}  // namespace lattice::data
