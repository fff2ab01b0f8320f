#pragma once
// An ordered list of XML elements that a ListCollection can wrap. Elements are shared nodes, so
// the list holds references: two lists may hold the same element object.

#include <memory>
#include <vector>

#include "platform/Xml.h"

namespace lattice::data {

class XmlList {
public:
    XmlList() = default;
    explicit XmlList(std::vector<std::shared_ptr<platform::XmlNode>> nodes) : nodes(std::move(nodes)) {}

    int length() const noexcept { return static_cast<int>(nodes.size()); }
    // A new list holding a deep copy of every element.
    XmlList copy() const;

    std::vector<std::shared_ptr<platform::XmlNode>> nodes;
};

}  // namespace lattice::data
