#pragma once
// The character and paragraph format of the native text field: font family, size in pixels,
// colour 0xRRGGBB, bold, italic, underline, paragraph alignment ("left", "center", "right",
// "justify"), kerning, the address and target of a link, and leading (pixels added below each line
// of a paragraph). Every member always has a value; where the runtime's formats leave members
// unset, a mask of Members says which ones count (TextField::setTextFormat).

#include <cstdint>
#include <string>

namespace platform::text {

class TextFormat {
public:
    TextFormat() = default;
    TextFormat(std::string font, double size = 12.0, std::uint32_t color = 0, bool bold = false, bool italic = false,
               bool underline = false, std::string url = {}, std::string target = {}, std::string align = "left");

    // Text is drawn at a size within 1 to MAX_DRAWN_SIZE (a size that is not a number as 12).
    static constexpr double MAX_DRAWN_SIZE = 4096.0;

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
    double leading = 0;

    enum Member : unsigned {
        FONT = 1u << 0,
        SIZE = 1u << 1,
        COLOR = 1u << 2,
        BOLD = 1u << 3,
        ITALIC = 1u << 4,
        UNDERLINE = 1u << 5,
        URL = 1u << 6,
        TARGET = 1u << 7,
        ALIGN = 1u << 8,
        KERNING = 1u << 9,
        LEADING = 1u << 10,
        ALL = (1u << 11) - 1,
        // The members that belong to a whole paragraph.
        PARAGRAPH = ALIGN | LEADING,
    };
    // Copies the members of `from` named in `members`.
    void assign(const TextFormat& from, unsigned members);

    bool operator==(const TextFormat& other) const = default;
};

}  // namespace platform::text
