#pragma once
// Our strings are UTF-8, but the game's texts are measured, split and padded in UTF-16 code units
// (the unit its screens were laid out in). This view walks a UTF-8 string one character at a time
// and tells how many UTF-16 units each one takes, so lengths and cuts can be made in those units
// without converting the string.
//
// A character outside the Basic Multilingual Plane is two units; the view never cuts between them
// (a cut that would fall inside such a pair takes the whole pair). A byte that is not valid UTF-8
// counts as one unit of its own (as U+FFFD would) and is kept as it is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace com::pelvan::utils {

class Utf16View {
public:
    // One character of the string.
    struct Char {
        char32_t codePoint = 0;   // U+FFFD for a byte that is not valid UTF-8
        std::size_t offset = 0;   // first byte in the string
        std::size_t size = 0;     // bytes
        int units = 0;            // UTF-16 code units: 1 or 2
        // The first UTF-16 code unit (the high surrogate for a pair).
        std::uint16_t firstUnit() const noexcept;
    };

    class iterator {
    public:
        using value_type = Char;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::string_view text, std::size_t offset) noexcept;
        const Char& operator*() const noexcept { return current_; }
        const Char* operator->() const noexcept { return &current_; }
        iterator& operator++() noexcept;
        iterator operator++(int) noexcept { iterator old = *this; ++*this; return old; }
        bool operator==(const iterator& other) const noexcept { return current_.offset == other.current_.offset; }
    private:
        std::string_view text_;
        Char current_;
    };

    explicit Utf16View(std::string_view utf8) noexcept : text_(utf8) {}

    iterator begin() const noexcept { return iterator(text_, 0); }
    iterator end() const noexcept { return iterator(text_, text_.size()); }

    std::string_view text() const noexcept { return text_; }

    // Length in UTF-16 code units.
    std::size_t length() const noexcept;
    // The first UTF-16 code unit, or -1 for the empty string.
    int firstUnit() const noexcept;
    // Byte offset of the first `units` UTF-16 units (the whole string when it is shorter; a cut
    // inside a surrogate pair takes the pair).
    std::size_t byteOffset(std::size_t units) const noexcept;
    // The first `units` units and the rest.
    std::string_view prefix(std::size_t units) const noexcept { return text_.substr(0, byteOffset(units)); }
    std::string_view suffix(std::size_t units) const noexcept { return text_.substr(byteOffset(units)); }

    // Decodes the character at a byte offset (offset < size).
    static Char decode(std::string_view text, std::size_t offset) noexcept;
    // Appends a code point as UTF-8.
    static void appendCodePoint(std::string& out, char32_t codePoint);

private:
    std::string_view text_;
};

}  // namespace com::pelvan::utils
