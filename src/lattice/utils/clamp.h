#pragma once
// The value limited to [minimum, maximum]; the minimum when they cross.

namespace lattice::utils {

double clamp(double value, double minimum, double maximum);

}  // namespace lattice::utils
