#pragma once
// The descriptor of an XML list. Reads outside the list give null; written items are converted to
// XML (an XML value as it is, any other value parsed from its text: TypeError when that is no
// markup). Inserting sets the new element at its index and moves the rest up as copies: what
// stands after the new item are duplicates of the elements that stood there, not those objects.
// getItemIndex compares by content (XML's loose equality).

#include "lattice/data/IListCollectionDataDescriptor.h"

namespace lattice::data {

class XMLListListCollectionDataDescriptor : public IListCollectionDataDescriptor {
public:
    int getLength(const ListCollectionData& data) override;
    platform::Value getItemAt(const ListCollectionData& data, int index) override;
    void setItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    void addItemAt(const ListCollectionData& data, const platform::Value& item, int index) override;
    platform::Value removeItemAt(const ListCollectionData& data, int index) override;
    void removeAll(const ListCollectionData& data) override;
    int getItemIndex(const ListCollectionData& data, const platform::Value& item) override;

protected:
    XmlList& checkForCorrectDataType(const ListCollectionData& data);
};

}  // namespace lattice::data
