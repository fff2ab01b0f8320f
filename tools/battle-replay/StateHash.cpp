/*
 * Every add folds its bytes into one running 64-bit state, so the order of the calls is part of
 * the result. Reading the hash leaves that state as it was, and more values can follow.
 */
#include "StateHash.h"

#include <cmath>
#include <cstring>

namespace zav::tools {

void StateHash::addByte(std::uint8_t b) noexcept {
    mHash ^= b;
    mHash *= 1099511628211ull;
}

void StateHash::addInt(std::int32_t v) noexcept {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) addByte(static_cast<std::uint8_t>(u >> shift));
}

void StateHash::addDouble(double v) noexcept {
    std::uint64_t bits = 0x7FF8000000000000ull;
    if (!std::isnan(v)) std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) addByte(static_cast<std::uint8_t>(bits >> shift));
}

void StateHash::addText(std::string_view v) noexcept {
    // Hashing the length first keeps "ab", "c" apart from "a", "bc".
    addInt(static_cast<std::int32_t>(v.size()));
    for (char c : v) addByte(static_cast<std::uint8_t>(c));
}

std::string StateHash::hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 0; i < 16; ++i) out[15 - i] = digits[(mHash >> (4 * i)) & 0xF];
    return out;
}

}  // namespace zav::tools
