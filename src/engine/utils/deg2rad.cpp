/*
 * Converts without wrapping: 180 gives pi, -360 gives -2 pi.
 */
#include "engine/utils/deg2rad.h"

namespace engine::utils {

double deg2rad(double deg) noexcept { return deg / 180.0 * 3.141592653589793; }

}  // namespace engine::utils
