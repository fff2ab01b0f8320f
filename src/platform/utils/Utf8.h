#pragma once
// UTF-8 encoding of one code point, shared by every text reader that builds UTF-8 strings.

#include <string>

namespace platform::utils {

// Appends `codePoint` as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform::utils
