#pragma once
// JSON text to and from Values: scenario replies of the test gateway, debug dumps, stored settings.

#include "platform/Value.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Malformed JSON text, or a Value that cannot be written (a cycle). The offset counts bytes.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what, std::size_t offset = 0)
        : std::runtime_error(what), offset_(offset) {}
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

struct JsonOptions {
    // Dates are written as their milliseconds unless this is set; then as {"$date": ms}, and
    // parsing turns such one-member objects back into dates.
    bool datesAsObjects = false;
    // Indentation per level when writing; 0 writes everything on one line.
    int indent = 0;
};

class Json {
public:
    // Integers that fit 32 signed bits become Int, every other number Double. Objects keep the
    // order of their keys (a repeated key keeps its first place and its last value). Throws JsonError.
    static Value parse(std::string_view text, const JsonOptions& options = {});

    // Undefined members are left out, undefined elements and NaN/Infinity are written as null,
    // byte arrays and native objects as null, XML as its markup. Throws JsonError on a cycle.
    static std::string stringify(const Value& value, const JsonOptions& options = {});

    static constexpr std::size_t kMaxDepth = 512;   // deeper nesting is rejected as malformed
};

}  // namespace platform
