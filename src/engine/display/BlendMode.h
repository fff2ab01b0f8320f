#pragma once
// Blend mode names and the table that turns a mode, for data with or without premultiplied alpha,
// into the GPU's pair of blend factors (source, destination). New modes can be registered at run
// time; "auto" has no entry (it means "keep the parent's mode").

#include <array>
#include <string>
#include <string_view>

namespace engine::display {

class BlendMode {
public:
    using Factors = std::array<std::string, 2>;  // source factor, destination factor

    BlendMode() = delete;  // class-level members only

    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view ADD = "add";
    static constexpr std::string_view MULTIPLY = "multiply";
    static constexpr std::string_view SCREEN = "screen";
    static constexpr std::string_view ERASE = "erase";
    static constexpr std::string_view BELOW = "below";

    // The stored pair (not a copy; it stays valid until the entry is registered again). Raises
    // ArgumentError "Invalid blend mode" for a name without an entry.
    static const Factors& getBlendFactors(std::string_view mode, bool premultipliedAlpha = true);
    // Sets the entry for the given alpha mode, and for the other alpha mode only when that has no
    // entry of the name yet. Neither the name nor the factors are checked.
    static void register_(std::string_view name, std::string_view sourceFactor, std::string_view destFactor,
                          bool premultipliedAlpha = true);
    // Restores the built-in table.
    static void resetForTests();
};

}  // namespace engine::display
