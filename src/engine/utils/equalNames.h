#pragma once
// Equality of two short names (blend modes, smoothing modes) without a library call: the render
// path compares them for every quad it batches. Any length works; names up to 16 characters take
// two word-sized loads per side.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::utils {

inline bool equalNames(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (p == q) return true;
    auto word = [](const char* s) {
        std::uint64_t w;
        std::memcpy(&w, s, sizeof w);
        return w;
    };
    auto half = [](const char* s) {
        std::uint32_t w;
        std::memcpy(&w, s, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (word(p + i) != word(q + i)) return false;
        return word(p + n - 8) == word(q + n - 8);
    }
    if (n >= 4) return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

}  // namespace engine::utils
