#pragma once
// Adapts one kind of container to the item operations of ListCollection. A descriptor holds no
// state: the collection hands it the container with every call. Each operation first checks that
// the container is of the descriptor's kind and raises IllegalOperationError "Expected <kind>.
// Received [class <class>] instead." when it is not, before anything is read or changed.
//
// Index rules shared by the kinds: `addItemAt` and `removeItemAt` take a negative index as counted
// from the end (length + index, at least 0) and an index past the end as the end.

#include "lattice/data/ListCollectionData.h"
#include "platform/Value.h"

namespace lattice::data {

class IListCollectionDataDescriptor {
public:
    virtual ~IListCollectionDataDescriptor() = default;

    virtual int getLength(const ListCollectionData& data) = 0;
    virtual platform::Value getItemAt(const ListCollectionData& data, int index) = 0;
    virtual void setItemAt(const ListCollectionData& data, const platform::Value& item, int index) = 0;
    virtual void addItemAt(const ListCollectionData& data, const platform::Value& item, int index) = 0;
    virtual platform::Value removeItemAt(const ListCollectionData& data, int index) = 0;
    virtual void removeAll(const ListCollectionData& data) = 0;
    // The first index of the item, -1 when absent.
    virtual int getItemIndex(const ListCollectionData& data, const platform::Value& item) = 0;
};

}  // namespace lattice::data
