#pragma once
// The number rules of every game rule (stats, growth, prices, the battle). The server computes the
// same values, so these conversions reproduce its runtime bit for bit:
//
// - Arithmetic is done in doubles. A 32-bit integer is made from a double only through toInt32
//   (truncation toward zero, wrapping modulo 2^32, NaN and the infinities giving 0), never by a
//   cast and never by signed overflow: an integer field assigned from arithmetic is computed in
//   doubles and stored through toInt32.
// - toInt first rounds to five decimal places (so 44.9999999 gives 45), then converts as toInt32.
// - min and max are the runtime's: NaN in either argument gives NaN (std::min and std::max do not).
// - To round is floor(v + 0.5).
// - Loosely typed values (configuration entries, server records): read as a number is the runtime's
//   number conversion (missing gives NaN, null 0, numeric text its value, other text NaN); read as an
//   integer is that followed by toInt32; read as text, missing or null is absent (the empty text
//   here, with isAbsent telling the two apart).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Value.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#define ZAV_NUMBER_RULES_SSE2 1
#else
#define ZAV_NUMBER_RULES_SSE2 0
#endif

namespace com::pelvan::utils {

class NumberRules {
public:
    NumberRules() = delete;

    // int(x): truncation toward zero, wrapped to 32 bits; NaN and the infinities give 0.
    static std::int32_t toInt32(double x) noexcept {
        // Inline for the battle's loops.
        long long whole;
        if (wholeOf(x, whole)) [[likely]] return wrapped(whole);
        return platform::ToInt32(x);
    }
    // The value's decimal expansion rounded to five fraction digits (halves away from zero), read
    // back and converted as toInt32; magnitudes of 1e21 and more go through the exponent form.
    static std::int32_t toInt(double x) {
        // Rounding to five decimals changes the whole part only when the fraction is 0.999995 or more
        // (the carry reaches the units). Below 2^63 the whole part is an exact 64-bit integer, and
        // with a fraction below 0.99999 the answer is that integer wrapped to 32 bits, as toInt32
        // wraps it; the rest (NaN, the infinities, larger magnitudes, fractions near 1) goes the long way.
        long long whole;
        if (wholeOf(x, whole) && std::fabs(x) - std::fabs(static_cast<double>(whole)) < 0.99999) return wrapped(whole);
        return toIntByText(x);
    }
    // The runtime's min and max of two numbers: NaN when either is NaN; min(-0, 0) is -0 and
    // max(-0, 0) is 0.
    static double min(double a, double b) noexcept;
    static double max(double a, double b) noexcept;
    // floor(v + 0.5).
    static double round(double v) noexcept;
    // Keeps `_effectiveNum` leading characters of the number's decimal text, rounding half up on the
    // first dropped digit, and turns the rest into zeros (12567, 2 gives 13000).
    static std::int32_t toEffectiveInt(std::int32_t _num, std::int32_t _effectiveNum);

    // Loose values.
    static double readNumber(const platform::Value& v) { return platform::ToNumber(v); }
    static std::int32_t readInt(const platform::Value& v) { return platform::ToInt32(platform::ToNumber(v)); }
    // The text form; missing and null read as the empty text (see isAbsent).
    static std::string readText(const platform::Value& v);
    static bool isAbsent(const platform::Value& v) noexcept { return v.isNullish(); }
    // Present and not null, false, 0, NaN or the empty text.
    static bool truthy(const platform::Value& v) { return platform::ToBoolean(v); }

private:
    // toInt for the values its short way leaves.
    static std::int32_t toIntByText(double x);
    // The value truncated toward zero, exactly, when its magnitude is below 2^63; false for the
    // rest (NaN and the infinities included). On x86-64 the processor's 64-bit truncation does it
    // in one conversion: it gives the lowest 64-bit integer for every value out of its range.
    static bool wholeOf(double x, long long& whole) noexcept {
#if ZAV_NUMBER_RULES_SSE2
        whole = _mm_cvttsd_si64(_mm_set_sd(x));
        return whole != std::numeric_limits<long long>::min();
#else
        if (!(std::fabs(x) < 0x1p63)) return false;
        whole = static_cast<long long>(x);
        return true;
#endif
    }
    // An integer wrapped to 32 bits, as toInt32 wraps.
    static std::int32_t wrapped(long long whole) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(whole)));
    }
};

}  // namespace com::pelvan::utils
