/*
 * Turns angle and distance into pixel offsets: distance 4 at 90 degrees gives about (0, 4).
 */
#include "platform/filters/BitmapFilter.h"

#include <cmath>

namespace platform::filters {

double BitmapFilter::offsetX() const { return std::cos(angle() / 180.0 * M_PI) * distance(); }
double BitmapFilter::offsetY() const { return std::sin(angle() / 180.0 * M_PI) * distance(); }

}  // namespace platform::filters
