#pragma once

namespace engine::utils {

// Degrees to radians: deg / 180 * pi, divided first.
double deg2rad(double deg) noexcept;

}  // namespace engine::utils
