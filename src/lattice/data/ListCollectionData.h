#pragma once
// The containers a ListCollection can wrap, one variant of shared containers told apart by kind:
// any Value (an array is the common kind; any other value is held but has no descriptor), vectors
// of Number, int and uint, a vector of typed objects and an XML list. The containers are shared:
// the collection changes them in place and every holder sees the changes.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "lattice/data/ObjectVector.h"
#include "lattice/data/XmlList.h"
#include "platform/Value.h"

namespace lattice::data {

using NumberVector = std::vector<double>;
using IntVector = std::vector<std::int32_t>;
using UintVector = std::vector<std::uint32_t>;

using ListCollectionData = std::variant<platform::Value, std::shared_ptr<NumberVector>, std::shared_ptr<IntVector>,
                                        std::shared_ptr<UintVector>, std::shared_ptr<ObjectVector>,
                                        std::shared_ptr<XmlList>>;

// Empty by the truth test: a falsy Value (null, undefined, false, 0, NaN, "") or a null container.
bool isEmptyData(const ListCollectionData& data);
// The same container, or equal plain values by loose equality.
bool sameData(const ListCollectionData& a, const ListCollectionData& b);
// The text form of the data's class as the type errors name it: "[class Array]", "[class Object]"
// (also for null and undefined), "[class Vector.<int>]", "[class XMLList]" ...
std::string classText(const ListCollectionData& data);

}  // namespace lattice::data
