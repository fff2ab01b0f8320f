/*
 * Cleans the quotient before the ceiling, since one a hair above 7 would otherwise go up to 8.
 */
#include "lattice/utils/roundUpToNearest.h"

#include <cmath>

namespace lattice::utils {

double roundUpToNearest(double number, double nearest) {
    if (nearest == 0) return number;
    constexpr double scale = 1e10;
    return std::ceil(std::floor(number / nearest * scale + 0.5) / scale) * nearest;
}

}  // namespace lattice::utils
