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

// A name of up to 15 bytes as a member name holds it in place: the characters, zeros, and the length
// in the last byte, read as two words laid out with the first byte lowest (loads of the text that
// overlap give each byte at its place once).
[[gnu::always_inline]] inline void keyImage(std::string_view text, std::uint64_t (&words)[2]) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::uint64_t lo = 0, hi = 0;
    if (n >= 8) {
        std::memcpy(&lo, p, 8);
        if (n > 8) {
            std::memcpy(&hi, p + n - 8, 8);
            hi >>= 8 * (16 - n);
        }
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        lo = first | (std::uint64_t{last} << (8 * (n - 4)));
    } else if (n > 0) {
        lo = p[0] | (std::uint64_t{p[n / 2]} << (8 * (n / 2))) | (std::uint64_t{p[n - 1]} << (8 * (n - 1)));
    }
    words[0] = lo;
    words[1] = hi | (std::uint64_t{n} << 56);
}

}  // namespace platform::net::text
