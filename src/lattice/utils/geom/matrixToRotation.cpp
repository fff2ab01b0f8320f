/*
 * Works from the quotient c / d, so negating both changes nothing: a half turn reads as 0.
 */
#include "lattice/utils/geom/matrixToRotation.h"

#include <cmath>

namespace lattice::utils::geom {

double matrixToRotation(const platform::geom::Matrix& matrix) { return -std::atan(matrix.c / matrix.d); }

}  // namespace lattice::utils::geom
