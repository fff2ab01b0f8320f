#include "platform/text/RestrictPattern.h"


namespace platform::text {

namespace {

// Code points of a UTF-8 text; a broken sequence counts as U+FFFD for one byte.
std::vector<std::pair<char32_t, std::size_t>> decode(const std::string& s) {
    std::vector<std::pair<char32_t, std::size_t>> out;  // code point and its byte length
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.emplace_back(U'\uFFFD', 1);
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.emplace_back(U'\uFFFD', 1);
            ++i;
            continue;
        }
        out.emplace_back(c, n);
        i += n;
    }
    return out;
}

}  // namespace

RestrictPattern::RestrictPattern(const std::string& pattern) {
    if (pattern.empty()) return;
    any_ = false;
    const auto cps = decode(pattern);
    bool exclude = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i].first;
        if (c == U'^') {
            if (i == 0) startsExcluding_ = true;
            exclude = !exclude;
            continue;
        }
        if (c == U'\\') {
            if (i + 1 >= cps.size()) break;  // a trailing backslash stands for nothing
            c = cps[++i].first;
        }
        // A range: the character, an unescaped "-", and another character.
        if (i + 2 < cps.size() && cps[i + 1].first == U'-') {
            std::size_t j = i + 2;
            char32_t to = cps[j].first;
            if (to == U'\\' && j + 1 < cps.size()) to = cps[++j].first;
            ranges_.push_back({c, to, exclude});
            i = j;
            continue;
        }
        ranges_.push_back({c, c, exclude});
    }
}

bool RestrictPattern::allows(char32_t c) const noexcept {
    if (any_) return true;
    // Later entries decide over earlier ones; a pattern that begins by excluding allows the rest.
    bool allowed = startsExcluding_;
    for (const Range& r : ranges_)
        if (c >= r.from && c <= r.to) allowed = !r.exclude;
    return allowed;
}

std::string RestrictPattern::filter(const std::string& utf8) const {
    if (any_) return utf8;
    std::string out;
    std::size_t at = 0;
    for (const auto& [c, n] : decode(utf8)) {
        if (allows(c)) out.append(utf8, at, n);
        at += n;
    }
    return out;
}

}  // namespace platform::text
