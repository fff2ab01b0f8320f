#pragma once
// The characters a text field lets the user type, in the platform's syntax: the characters
// themselves, ranges "a-z", "^" switching between allowed and excluded characters from there on
// (a pattern that begins with "^" allows everything but what follows), and "\" escaping the next
// character ("\-", "\^", "\\"). The empty pattern allows every character. The pattern limits what
// the user types, never text set by code.

#include <string>
#include <utility>
#include <vector>

namespace platform::text {

class RestrictPattern {
public:
    RestrictPattern() = default;
    explicit RestrictPattern(const std::string& pattern);

    bool allows(char32_t c) const noexcept;
    // The characters of the UTF-8 text that the pattern allows, in order.
    std::string filter(const std::string& utf8) const;

private:
    struct Range {
        char32_t from;
        char32_t to;
        bool exclude;
    };
    std::vector<Range> ranges_;
    bool any_ = true;           // the empty pattern
    bool startsExcluding_ = false;
};

}  // namespace platform::text
