#pragma once
// The character and paragraph format of the native text field: font family, size in pixels,
// colour 0xRRGGBB, bold, italic, underline, paragraph alignment ("left", "center", "right",
// "justify") and kerning. Every member always has a value.

#include <cstdint>
#include <string>

namespace platform::text {

class TextFormat {
public:
    TextFormat() = default;
    TextFormat(std::string font, double size = 12.0, std::uint32_t color = 0, bool bold = false, bool italic = false,
               bool underline = false, std::string url = {}, std::string target = {}, std::string align = "left");

    std::string font = "Times New Roman";
    double size = 12.0;
    std::uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string url;
    std::string target;
    std::string align = "left";
    bool kerning = false;

    bool operator==(const TextFormat& other) const = default;
};

}  // namespace platform::text
