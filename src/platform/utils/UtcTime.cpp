/*
 * Tries the text as a plain number of milliseconds first, then as a UTC date and time whose fields
 * are range-checked before they become a day count.
 */
#include "platform/utils/UtcTime.h"

#include <cstdio>
#include <cstdlib>

namespace platform::utils {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year
    // 1969, so era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = y / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<double> parseUtcTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double ms = std::strtod(text.c_str(), &end);
    // strtod also takes signs, exponents, hex and "inf"; the character check refuses them.
    if (*end == '\0' && text.find_first_not_of("0123456789.") == std::string::npos && ms < 1e15) return ms;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, consumed = 0;
    double sec = 0;
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't')) return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[Tt]%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &sec, &consumed) != 6)
        return std::nullopt;
    if (std::size_t(consumed) + 1 != text.size() || (text.back() != 'Z' && text.back() != 'z')) return std::nullopt;
    // Written as a negated range so that a NaN, which %lf can read, fails as well.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > daysIn(y, mo) || h > 23 || mi > 59 || !(sec >= 0 && sec < 60))
        return std::nullopt;
    return ((double(daysFromCivil(y, mo, d)) * 24 + h) * 60 + mi) * 60000.0 + sec * 1000.0;
}

}  // namespace platform::utils
