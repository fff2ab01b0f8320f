#pragma once
// The number rounded up to a multiple of nearest (the number itself when nearest is 0); the
// quotient is first rounded to ten decimals, so 2.1 up to the nearest 0.3 gives 7 x 0.3.

namespace lattice::utils {

double roundUpToNearest(double number, double nearest = 1);

}  // namespace lattice::utils
