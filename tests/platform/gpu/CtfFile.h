#pragma once
// Builds a compressed texture file (short header layout) for tests: "CTF", three unread bytes,
// the format code, log2 of width and height, the level count, then each level's big-endian length
// and bytes.

#include <cstdint>
#include <vector>

namespace zavtest {

inline std::vector<std::uint8_t> ctfFile(int code, int log2w, int log2h,
                                         const std::vector<std::vector<std::uint8_t>>& levels, int declared = -1) {
    std::vector<std::uint8_t> out = {'C', 'T', 'F', 0, 0, 0, std::uint8_t(code), std::uint8_t(log2w),
                                     std::uint8_t(log2h), std::uint8_t(declared < 0 ? int(levels.size()) : declared)};
    for (const auto& l : levels) {
        const std::size_t n = l.size();
        out.insert(out.end(), {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)});
        out.insert(out.end(), l.begin(), l.end());
    }
    return out;
}

}  // namespace zavtest
