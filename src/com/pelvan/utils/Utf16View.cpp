/*
 * Decodes UTF-8 one character at a time and counts the UTF-16 units each takes. The iterator,
 * length, firstUnit and byteOffset all rely on decode, whose size is at least 1, so their walks
 * move forward even over bad bytes. The view only refers to the bytes, so the string must outlive
 * it and its iterators.
 */
#include "com/pelvan/utils/Utf16View.h"

#include "platform/utils/Utf8.h"

namespace com::pelvan::utils {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }
}  // namespace

// For U+1F600, 0xF600 >> 10 is 0x3D, giving 0xD83D.
std::uint16_t Utf16View::Char::firstUnit() const noexcept {
    if (units == 1) return static_cast<std::uint16_t>(codePoint);
    return static_cast<std::uint16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
}

Utf16View::Char Utf16View::decode(std::string_view text, std::size_t offset) noexcept {
    Char ch;
    ch.offset = offset;
    ch.size = 1;
    ch.units = 1;
    // Set up as a bad byte first, so every early return below consumes one byte and decoding
    // resumes at the next.
    ch.codePoint = kReplacement;
    const std::size_t left = text.size() - offset;
    const auto b0 = static_cast<unsigned char>(text[offset]);
    if (b0 < 0x80) {
        ch.codePoint = b0;
        return ch;
    }
    std::size_t need = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) { need = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { need = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { need = 3; cp = b0 & 0x07; min = 0x10000; }
    else return ch;
    // The lead byte counts in left, so equality already means a truncated sequence.
    if (left <= need) return ch;
    for (std::size_t i = 1; i <= need; ++i) {
        const auto b = static_cast<unsigned char>(text[offset + i]);
        if (!isContinuation(b)) return ch;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below 0x80, and becomes two bad bytes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ch;
    ch.codePoint = cp;
    ch.size = need + 1;
    ch.units = cp >= 0x10000 ? 2 : 1;
    return ch;
}

void Utf16View::appendCodePoint(std::string& out, char32_t cp) { platform::utils::appendUtf8(out, cp); }

Utf16View::iterator::iterator(std::string_view text, std::size_t offset) noexcept : text_(text) {
    if (offset < text_.size()) current_ = decode(text_, offset);
    else current_.offset = text_.size();
}

Utf16View::iterator& Utf16View::iterator::operator++() noexcept {
    const std::size_t next = current_.offset + current_.size;
    if (next < text_.size()) {
        current_ = decode(text_, next);
    } else {
        current_ = Char();
        // Equality compares offsets only, so this makes the iterator equal end().
        current_.offset = text_.size();
    }
    return *this;
}

std::size_t Utf16View::length() const noexcept {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text_.size();) {
        const auto b = static_cast<unsigned char>(text_[i]);
        if (b < 0x80) { ++n; ++i; continue; }
        const Char ch = decode(text_, i);
        n += static_cast<std::size_t>(ch.units);
        i += ch.size;
    }
    return n;
}

int Utf16View::firstUnit() const noexcept {
    if (text_.empty()) return -1;
    return decode(text_, 0).firstUnit();
}

std::size_t Utf16View::byteOffset(std::size_t units) const noexcept {
    std::size_t taken = 0, i = 0;
    // For "A" then U+1F600, asking for 2 units takes 1, then 3, and returns byte 5.
    while (i < text_.size() && taken < units) {
        const Char ch = decode(text_, i);
        taken += static_cast<std::size_t>(ch.units);
        i += ch.size;
    }
    return i;
}

}  // namespace com::pelvan::utils
