#pragma once
// The descriptor of a vector of Number (rules in NumericVectorListCollectionDataDescriptor.h).

#include "lattice/data/NumericVectorListCollectionDataDescriptor.h"

namespace lattice::data {

class VectorNumberListCollectionDataDescriptor : public NumericVectorListCollectionDataDescriptor<double> {};

}  // namespace lattice::data
