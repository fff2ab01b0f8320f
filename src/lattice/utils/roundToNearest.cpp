/*
 * Rounds three times: the quotient to ten decimals, then to a whole number (-1.5 goes to -1), then
 * the product, so 3 x 0.1 gives 0.3.
 */
#include "lattice/utils/roundToNearest.h"

#include <cmath>

namespace lattice::utils {

double roundToNearest(double number, double nearest) {
    if (nearest == 0) return number;
    constexpr double scale = 1e10;
    const double q = std::floor(std::floor(number / nearest * scale + 0.5) / scale + 0.5);
    return std::floor(q * nearest * scale + 0.5) / scale;
}

}  // namespace lattice::utils
