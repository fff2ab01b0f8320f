/*
 * Takes the smaller of the width and height ratios, so neither side overflows: 200 x 100 into 100
 * x 100 gives 0.5, not 1.
 */
#include "lattice/utils/calculateScaleRatioToFit.h"

namespace lattice::utils {

double calculateScaleRatioToFit(double originalWidth, double originalHeight, double targetWidth, double targetHeight) {
    const double widthRatio = targetWidth / originalWidth;
    const double heightRatio = targetHeight / originalHeight;
    return widthRatio < heightRatio ? widthRatio : heightRatio;
}

}  // namespace lattice::utils
