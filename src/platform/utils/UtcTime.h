#pragma once
// A point in time written by hand on a command line or in the environment: milliseconds since
// 1970 UTC ("1772366400000"), or a UTC date and time ("2026-03-01T12:00:00Z", seconds may carry a
// fraction).

#include <optional>
#include <string>

namespace platform::utils {

// The time in milliseconds since 1970 UTC, or nothing when the text is neither form.
std::optional<double> parseUtcTime(const std::string& text);

}  // namespace platform::utils
