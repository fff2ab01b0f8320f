/*
 * Cleans the quotient before the floor, since 0.3 / 0.1 comes out just under 3 and would drop to
 * 2.
 */
#include "lattice/utils/roundDownToNearest.h"

#include <cmath>

namespace lattice::utils {

double roundDownToNearest(double number, double nearest) {
    if (nearest == 0) return number;
    constexpr double scale = 1e10;
    return std::floor(std::floor(number / nearest * scale + 0.5) / scale) * nearest;
}

}  // namespace lattice::utils
