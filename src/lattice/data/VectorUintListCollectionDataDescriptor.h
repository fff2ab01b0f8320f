#pragma once
// The descriptor of a vector of uint (rules in NumericVectorListCollectionDataDescriptor.h).

#include "lattice/data/NumericVectorListCollectionDataDescriptor.h"

namespace lattice::data {

class VectorUintListCollectionDataDescriptor : public NumericVectorListCollectionDataDescriptor<std::uint32_t> {};

}  // namespace lattice::data
