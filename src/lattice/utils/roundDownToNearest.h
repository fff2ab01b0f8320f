#pragma once
// The number rounded down to a multiple of nearest (the number itself when nearest is 0); the
// quotient is first rounded to ten decimals, so 0.3 down to the nearest 0.1 gives 3 x 0.1.

namespace lattice::utils {

double roundDownToNearest(double number, double nearest = 1);

}  // namespace lattice::utils
