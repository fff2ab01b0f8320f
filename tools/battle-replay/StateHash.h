#pragma once
// A 64-bit FNV-1a hash over a canonical byte form of values: integers as four little-endian bytes,
// doubles as their IEEE bits (every NaN as one pattern), texts as their length and bytes. The same
// sequence of values gives the same hash on every compiler, level and machine.

#include <cstdint>
#include <string>
#include <string_view>

namespace zav::tools {

class StateHash {
public:
    void addInt(std::int32_t v) noexcept;
    void addDouble(double v) noexcept;
    void addText(std::string_view v) noexcept;
    std::uint64_t value() const noexcept { return mHash; }
    // Sixteen lowercase hex digits.
    std::string hex() const;

private:
    void addByte(std::uint8_t b) noexcept;
    std::uint64_t mHash = 14695981039346656037ull;
};

}  // namespace zav::tools
