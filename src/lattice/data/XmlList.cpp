/*
 * Duplicates a list node by node, keeping null entries as null so that positions stay the same.
 */
#include "lattice/data/XmlList.h"

namespace lattice::data {

XmlList XmlList::copy() const {
    XmlList result;
    result.nodes.reserve(nodes.size());
    for (const auto& node : nodes)
        result.nodes.push_back(node ? std::make_shared<platform::XmlNode>(node->copy()) : nullptr);
    return result;
}

}  // namespace lattice::data
