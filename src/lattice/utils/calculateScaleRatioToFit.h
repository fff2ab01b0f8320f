#pragma once
// The largest scale at which the original size fits in the target size.

namespace lattice::utils {

double calculateScaleRatioToFit(double originalWidth, double originalHeight, double targetWidth, double targetHeight);

}  // namespace lattice::utils
