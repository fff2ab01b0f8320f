#pragma once
// UTF-8 encoding of one code point, shared by every text reader that builds UTF-8 strings, and
// UTF-8 text as UTF-16 code units for the text layouts that count them.

#include <string>

namespace platform::utils {

// Appends `codePoint` as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// The text as UTF-16 code units, into out (cleared first; its capacity is kept). Broken bytes
// become U+FFFD.
void toUtf16(const std::string& text, std::u16string& out);

}  // namespace platform::utils
