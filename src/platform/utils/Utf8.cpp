/*
 * Converts between code points, UTF-8 bytes and UTF-16 units with plain bit arithmetic, putting
 * U+FFFD where the input cannot be represented or read.
 */
#include "platform/utils/Utf8.h"

#include <cstddef>

namespace platform::utils {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void toUtf16(const std::string& text, std::u16string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned cp = s[i];
        std::size_t len = 1;
        // The lead byte gives the sequence length and, once masked, the top bits of the code
        // point.
        if (cp >= 0xF0 && cp < 0xF8) { cp &= 0x07; len = 4; }
        else if (cp >= 0xE0) { cp &= 0x0F; len = 3; }
        else if (cp >= 0xC0) { cp &= 0x1F; len = 2; }
        else if (cp >= 0x80) { out.push_back(0xFFFD); ++i; continue; }
        if (len > 1) {
            if (i + len > n) { out.push_back(0xFFFD); break; }
            bool ok = true;
            for (std::size_t k = 1; k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) { ok = false; break; }
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            // Only the lead byte is given up, and reading goes on at the next one: E2 41 42 yields
            // U+FFFD, "A", "B".
            if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        }
        i += len;
        if (cp >= 0x10000) {
            // Past U+FFFF the value is split into a surrogate pair of ten bits each: U+1F600
            // leaves F600, giving D83D and DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
}

}  // namespace platform::utils
