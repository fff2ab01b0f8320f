/*
 * Adapts an XmlList to the collection's operations, working directly on the shared list. Written
 * items become nodes through toXml, and nodes leave as Values through nodeValue, which turns a
 * null pointer into a null Value. A bad index is mostly tolerated: reads and removals answer null
 * and writes past the end append, with only a negative write index raising the RangeError.
 */
#include "lattice/data/XMLListListCollectionDataDescriptor.h"

#include "lattice/data/spliceIndex.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/TypeError.h"

namespace lattice::data {

namespace {

// An XML value keeps its node, so the list then shares that object with the caller. Other values
// get a new node parsed from their text, and a parse failure is rethrown as a TypeError so that
// callers need not know XmlError.
std::shared_ptr<platform::XmlNode> toXml(const platform::Value& item) {
    if (item.isXml()) return item.xml();
    try {
        return std::make_shared<platform::XmlNode>(platform::XmlNode::parse(item.toString()));
    } catch (const platform::XmlError& error) {
        throw platform::errors::TypeError(std::string("Error #1088: ") + error.what(), 1088);
    }
}

platform::Value nodeValue(const std::shared_ptr<platform::XmlNode>& node) {
    return node ? platform::Value(node) : platform::Value::null();
}

}  // namespace

XmlList& XMLListListCollectionDataDescriptor::checkForCorrectDataType(const ListCollectionData& data) {
    const auto* held = std::get_if<std::shared_ptr<XmlList>>(&data);
    if (!held || !*held) throwWrongKind("Expected XMLList. Received ", classText(data));
    return **held;
}

int XMLListListCollectionDataDescriptor::getLength(const ListCollectionData& data) {
    return checkForCorrectDataType(data).length();
}

platform::Value XMLListListCollectionDataDescriptor::getItemAt(const ListCollectionData& data, int index) {
    const XmlList& list = checkForCorrectDataType(data);
    if (index < 0 || index >= list.length()) return platform::Value::null();
    return nodeValue(list.nodes[static_cast<std::size_t>(index)]);
}

void XMLListListCollectionDataDescriptor::setItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    XmlList& list = checkForCorrectDataType(data);
    if (index < 0) {
        throw platform::errors::RangeError(
            "Error #1125: The index " + std::to_string(index) + " is out of range " + std::to_string(list.length()) + ".",
            1125);
    }
    // Parsed before the list is touched, so text that is no markup leaves it unchanged.
    auto node = toXml(item);
    if (index >= list.length()) {
        list.nodes.push_back(std::move(node));   // a write past the end appends
    } else {
        list.nodes[static_cast<std::size_t>(index)] = std::move(node);
    }
}

void XMLListListCollectionDataDescriptor::addItemAt(const ListCollectionData& data, const platform::Value& item, int index) {
    XmlList& list = checkForCorrectDataType(data);
    auto node = toXml(item);
    const int at = spliceIndex(index, list.length());
    // The copy must be taken before the resize drops the tail. Inserting x at 1 into a, b, c keeps
    // a, appends x, then appends the copies of b and c; code still holding the old b no longer
    // holds a list element.
    const XmlList copy = list.copy();
    list.nodes.resize(static_cast<std::size_t>(at));
    list.nodes.push_back(std::move(node));
    for (int i = at; i < copy.length(); ++i) list.nodes.push_back(copy.nodes[static_cast<std::size_t>(i)]);
}

platform::Value XMLListListCollectionDataDescriptor::removeItemAt(const ListCollectionData& data, int index) {
    XmlList& list = checkForCorrectDataType(data);
    const int at = spliceIndex(index, list.length());
    // Covers an empty list and an index at or past the end; a negative index has already been
    // counted from the end.
    if (at >= list.length()) return platform::Value::null();
    platform::Value removed = nodeValue(list.nodes[static_cast<std::size_t>(at)]);
    list.nodes.erase(list.nodes.begin() + at);
    return removed;
}

void XMLListListCollectionDataDescriptor::removeAll(const ListCollectionData& data) {
    XmlList& list = checkForCorrectDataType(data);
    // The length is fixed up front because every erase shortens the list: testing against the live
    // length would stop after two of four elements.
    const int n = list.length();
    for (int i = 0; i < n; ++i) list.nodes.erase(list.nodes.begin());
}

int XMLListListCollectionDataDescriptor::getItemIndex(const ListCollectionData& data, const platform::Value& item) {
    const XmlList& list = checkForCorrectDataType(data);
    for (int i = 0; i < list.length(); ++i)
        if (platform::LooseEquals(nodeValue(list.nodes[static_cast<std::size_t>(i)]), item)) return i;
    return -1;
}

}  // namespace lattice::data
