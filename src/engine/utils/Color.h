/*
 * Names sixteen colours and packs or splits 32-bit values that carry alpha in the top byte, then
 * red, green and blue.
 */
#pragma once
// Colour constants (0xRRGGBB) and helpers that split and build 32-bit colour values.

#include <cstdint>

namespace engine::utils {

class Color {
public:
    Color() = delete;  // class-level members only

    // The constants have no alpha bits: getAlpha(WHITE) is 0.
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t SILVER = 0xC0C0C0;
    static constexpr std::uint32_t GRAY = 0x808080;
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr std::uint32_t RED = 0xFF0000;
    static constexpr std::uint32_t MAROON = 0x800000;
    static constexpr std::uint32_t YELLOW = 0xFFFF00;
    static constexpr std::uint32_t OLIVE = 0x808000;
    static constexpr std::uint32_t LIME = 0x00FF00;
    // Half-strength green; the full channel is LIME.
    static constexpr std::uint32_t GREEN = 0x008000;
    static constexpr std::uint32_t AQUA = 0x00FFFF;
    static constexpr std::uint32_t TEAL = 0x008080;
    static constexpr std::uint32_t BLUE = 0x0000FF;
    static constexpr std::uint32_t NAVY = 0x000080;
    static constexpr std::uint32_t FUCHSIA = 0xFF00FF;
    static constexpr std::uint32_t PURPLE = 0x800080;

    // Needs no mask, since the unsigned shift leaves just the top 8 bits: 0x80FF0000 gives 128.
    static constexpr std::int32_t getAlpha(std::uint32_t color) noexcept { return std::int32_t(color >> 24); }
    static constexpr std::int32_t getRed(std::uint32_t color) noexcept { return std::int32_t((color >> 16) & 0xFF); }
    static constexpr std::int32_t getGreen(std::uint32_t color) noexcept { return std::int32_t((color >> 8) & 0xFF); }
    static constexpr std::int32_t getBlue(std::uint32_t color) noexcept { return std::int32_t(color & 0xFF); }

    // The channels are not masked: rgb(256, 0, 0) is 0x1000000.
    static constexpr std::uint32_t rgb(std::int32_t red, std::int32_t green, std::int32_t blue) noexcept {
        // A negative channel sets the bits above its own too: rgb(0, 0, -1) is 0xFFFFFFFF.
        return std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
    }
    // argb(255, 255, 128, 0) is 0xFFFF8000. Channels are not masked here either: a red of 256 adds
    // 1 to the alpha byte's bits, while an alpha of 256 is shifted out and leaves 0.
    static constexpr std::uint32_t argb(std::int32_t alpha, std::int32_t red, std::int32_t green,
                                        std::int32_t blue) noexcept {
        return std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 |
               std::uint32_t(blue);
    }
};

}  // namespace engine::utils
