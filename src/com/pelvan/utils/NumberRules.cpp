/*
 * Holds the slower or rarer parts of the number conversions, which work through decimal text where
 * plain arithmetic would give another result. The short inline conversion falls back to the text
 * route here for values it cannot settle itself.
 */
#include "com/pelvan/utils/NumberRules.h"

#include <cmath>
#include <limits>
#include <string>

namespace com::pelvan::utils {

std::int32_t NumberRules::toIntByText(double x) {
    if (std::isnan(x)) return 0;
    const double magnitude = std::fabs(x);
    if (std::isfinite(magnitude)) {
        const double whole = std::trunc(magnitude);
        // The cut-off lies a little below the fraction where five-digit rounding carries, so
        // doubtful values take the text route: 44.9999999 becomes "45.00000" and then 45, while
        // 44.5 is answered here as 44.
        if (magnitude - whole < 0.99999) return platform::ToInt32(std::copysign(whole, x));
    }
    return platform::ToInt32(platform::StringToNumber(platform::NumberToFixed(x, 5)));
}

double NumberRules::min(double a, double b) noexcept {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;   // -0 is below 0
    return a < b ? a : b;
}

double NumberRules::max(double a, double b) noexcept {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    // Equal values may still be 0 and -0; if the first is negative the second is returned, so 0
    // wins when present.
    if (a == b) return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

double NumberRules::round(double v) noexcept { return std::floor(v + 0.5); }

// Works on the decimal text, in which a minus sign takes up one of the kept characters: -125 with
// 3 keeps "-12", rounds to "-13" and gives -130. A carry may lengthen the number, as 99 with 1
// gives 100.
std::int32_t NumberRules::toEffectiveInt(std::int32_t _num, std::int32_t _effectiveNum) {
    const std::string s = std::to_string(_num);
    if (_effectiveNum < 0) _effectiveNum = 0;
    const auto keep = static_cast<std::size_t>(_effectiveNum);
    if (s.size() <= keep) return _num;
    const char d = s[keep];
    std::string k = s.substr(0, keep);
    if (d >= '5' && d <= '9') {
        // Half up on the magnitude: a negative number rounds away from zero as a positive one does.
        const bool negative = !k.empty() && k[0] == '-';
        const std::string digits = negative ? k.substr(1) : k;
        k = (negative ? "-" : "") + platform::NumberToString(platform::ToInt32(platform::StringToNumber(digits)) + 1.0);
    }
    // Pads by the number of characters dropped, not up to the old length, which keeps the
    // magnitude right after a carry.
    k.append(s.size() - keep, '0');
    return platform::ToInt32(platform::StringToNumber(k));
}

std::string NumberRules::readText(const platform::Value& v) {
    if (v.isNullish()) return {};
    return platform::ToString(v);
}

}  // namespace com::pelvan::utils
