#pragma once
// The rotation of a 2-D transform in radians, -atan(c / d), between -pi/2 and pi/2 (NaN when c
// and d are both 0). Only c and d are read, so a uniform scale does not change it.

#include "platform/geom/Matrix.h"

namespace lattice::utils::geom {

double matrixToRotation(const platform::geom::Matrix& matrix);

}  // namespace lattice::utils::geom
