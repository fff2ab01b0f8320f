#pragma once
// Comparing and hashing the short strings the binary object format is made of (member names, most
// string values): word loads, no calls for a string of up to 16 bytes. Shared by the reader and the
// writer.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::net::text {

template <class T>
inline T load(const char* p) noexcept {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Two overlapping loads from each side compare a short string without a call.
inline bool sameBytes(const char* a, const char* b, std::size_t n) noexcept {
    if (n >= 8) {
        if (n > 16) return std::memcmp(a, b, n) == 0;
        return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
               load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    }
    if (n >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
               load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A hash of a string eight bytes at a time.
inline std::uint64_t hash(std::string_view s) noexcept {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        h = (h ^ load<std::uint64_t>(p)) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (n) {
        // The last bytes as a little-endian word padded with zeros, put together from two
        // overlapping loads (or three bytes): no call for a short copy.
        std::uint64_t w;
        if (n >= 4) {
            std::uint32_t a = load<std::uint32_t>(p), b = load<std::uint32_t>(p + n - 4);
            if constexpr (std::endian::native == std::endian::big) {
                a = __builtin_bswap32(a);
                b = __builtin_bswap32(b);
            }
            w = a | (std::uint64_t(b) << ((n - 4) * 8));
        } else {
            w = std::uint64_t(std::uint8_t(p[0])) | (std::uint64_t(std::uint8_t(p[n / 2])) << (n / 2 * 8)) |
                (std::uint64_t(std::uint8_t(p[n - 1])) << ((n - 1) * 8));
        }
        h = (h ^ w) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

}  // namespace platform::net::text
