#pragma once
// A bitmap filter of the native text field: a soft copy of the text's alpha, blurred, tinted and
// offset, drawn behind the text. blurX and blurY are the widths of the box blur in pixels; angle is
// in degrees (0 points right, 90 down); distance in pixels; strength multiplies the blurred alpha.
// Filters without a direction (glow) answer angle and distance 0 and hasDirection() false.

#include <cstdint>
#include <memory>

namespace platform::filters {

class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;

    double blurX = 4.0;
    double blurY = 4.0;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1.0;
    double strength = 1.0;

    virtual bool hasDirection() const { return false; }
    virtual double angle() const { return 0.0; }
    virtual double distance() const { return 0.0; }

    // The offset of the filter's layer in pixels (cos(angle) x distance, sin(angle) x distance).
    double offsetX() const;
    double offsetY() const;

    virtual std::shared_ptr<BitmapFilter> clone() const = 0;

protected:
    BitmapFilter() = default;
};

}  // namespace platform::filters
