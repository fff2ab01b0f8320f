#pragma once
// The descriptor of a vector of int (rules in NumericVectorListCollectionDataDescriptor.h).

#include "lattice/data/NumericVectorListCollectionDataDescriptor.h"

namespace lattice::data {

class VectorIntListCollectionDataDescriptor : public NumericVectorListCollectionDataDescriptor<std::int32_t> {};

}  // namespace lattice::data
