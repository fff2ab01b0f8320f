#pragma once
// The placement modes of a fragment filter's output. A class of constants only.

#include <string_view>

namespace engine::filters {

class FragmentFilterMode {
public:
    // The filter output first, then the object on top of it.
    static constexpr std::string_view BELOW = "below";
    // The filter output only (the default).
    static constexpr std::string_view REPLACE = "replace";
    // The object first, then the filter output on top of it.
    static constexpr std::string_view ABOVE = "above";

    // Always raises AbstractClassError.
    FragmentFilterMode();
};

}  // namespace engine::filters
