#pragma once
// A palette argument of the colour markup: the base colour and the colours of the "(" ")",
// "[" "]" and "{" "}" spans. Either one of the game's colour lists (GlobalTextStyle, a
// std::vector<std::uint32_t>, held by address so a constant is known by identity), a dynamic array
// from data (a platform::Value whose entries may be anything), or no list at all (nullptr, or a null
// Value). Only for passing to the markup operations: it refers to its argument and does not copy it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::utils {

// The markup's palette when none is given: white words, their spans in gold. The game's text styles
// name it `GlobalTextStyle::COLOR_W_B_Y_O` (the same list, by identity).
inline const std::vector<std::uint32_t> kDefaultPalette{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};

class ColorList {
public:
    ColorList(std::nullptr_t = nullptr) noexcept {}
    ColorList(const std::vector<std::uint32_t>& colours) noexcept : list_(&colours) {}
    ColorList(const platform::Value& colours) noexcept : value_(colours.isNullish() ? nullptr : &colours) {}

    bool isNull() const noexcept { return !list_ && !value_; }
    // The very list given (identity, not equal contents).
    bool is(const std::vector<std::uint32_t>& list) const noexcept { return list_ == &list; }

    // Entry i as a number (0 when missing or not a number).
    double number(std::size_t i) const;
    // True when entry i is an unsigned 32-bit whole number (a missing or text entry is not).
    bool isUnsignedWhole(std::size_t i) const;

private:
    const std::vector<std::uint32_t>* list_ = nullptr;
    const platform::Value* value_ = nullptr;
};

}  // namespace com::pelvan::utils
