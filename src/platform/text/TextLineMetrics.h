#pragma once
// The measurements of one laid-out line of a native text field, in pixels: its left edge (the
// gutter included), width, height (ascent + descent + leading), ascent, descent and leading.

namespace platform::text {

struct TextLineMetrics {
    double x = 0;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

}  // namespace platform::text
