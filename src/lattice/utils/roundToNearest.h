#pragma once
// The number rounded to the nearest multiple of nearest (the number itself when nearest is 0).
// Halves round up; the steps run on ten decimals so that 0.15 to the nearest 0.1 gives 0.2.

namespace lattice::utils {

double roundToNearest(double number, double nearest = 1);

}  // namespace lattice::utils
