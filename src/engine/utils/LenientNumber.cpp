/*
 * Reads numbers from the front of a text. readLeadingNumber walks the text to find where the
 * number ends, tracking its decimal magnitude, then hands that run to std::from_chars;
 * readLeadingInteger adds up the digits itself and clamps the result.
 */
#include "engine/utils/LenientNumber.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace engine::utils {

namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

bool isSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipSpace(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return i;
}

}  // namespace

double readLeadingNumber(std::string_view text) noexcept {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;  // the run from_chars reads (it takes no '+')

    // The mantissa, with where its first significant digit stands relative to the point.
    std::size_t digits = 0;
    // "123" gives 3 and "0.004" gives -2; leading zeros before the point do not count.
    long long magnitude = 0;  // the power of ten just above the first significant digit
    bool significant = false;
    while (i < text.size() && isDigit(text[i])) {
        if (text[i] != '0') significant = true;
        if (significant) ++magnitude;
        ++i, ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            if (!significant) {
                if (text[i] != '0') significant = true;
                else --magnitude;
            }
            ++i, ++digits;
        }
    }
    if (digits == 0) return kNaN;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with a second index; i moves on only if digits follow, so a bare "e" stays
        // outside the run.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                // Stops growing before it can overflow, while the remaining digits are still
                // consumed.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }

    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    (void)end;
    // from_chars reports both directions with the same error, so the magnitude decides: "1e400"
    // gives 1 + 400, infinity; "1e-400" gives 1 - 400, zero.
    if (error == std::errc::result_out_of_range) {
        // Too large (the first significant digit stands above the largest power of ten) or too small.
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return kNaN;
    }
    // Applying the sign last also covers the replaced values: "-1e-400" gives -0.0.
    return negative ? -value : value;
}

int readLeadingInteger(std::string_view text) noexcept {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !isDigit(text[i])) return 0;
    constexpr long long kLimit = 1LL << 40;  // beyond the int range either way
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping in every round keeps the next multiplication by ten within long long, however
        // many digits follow.
        if (value > kLimit) value = kLimit;
    }
    // The sign goes on before the range tests because the int minimum lies one further from zero
    // than the maximum: "-2147483648" is kept exactly.
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace engine::utils
