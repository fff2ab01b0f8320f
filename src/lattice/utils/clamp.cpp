/*
 * Tests the maximum first and the minimum last, so the minimum wins; NaN passes through.
 */
#include "lattice/utils/clamp.h"

namespace lattice::utils {

double clamp(double value, double minimum, double maximum) {
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    return value;
}

}  // namespace lattice::utils
