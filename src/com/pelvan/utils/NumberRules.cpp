#include "com/pelvan/utils/NumberRules.h"

#include <cmath>
#include <limits>

namespace com::pelvan::utils {

std::int32_t NumberRules::toInt(double x) {
    if (std::isnan(x)) return 0;
    return platform::ToInt32(platform::StringToNumber(platform::NumberToFixed(x, 5)));
}

double NumberRules::min(double a, double b) noexcept {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;   // -0 is below 0
    return a < b ? a : b;
}

double NumberRules::max(double a, double b) noexcept {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (a == b) return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

double NumberRules::round(double v) noexcept { return std::floor(v + 0.5); }

std::string NumberRules::readText(const platform::Value& v) {
    if (v.isNullish()) return {};
    return platform::ToString(v);
}

}  // namespace com::pelvan::utils
