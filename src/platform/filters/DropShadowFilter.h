#pragma once
// A drop shadow: the text's alpha blurred and tinted, moved by distance along angle (degrees).

#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter(double distance = 4.0, double angle = 45.0, std::uint32_t color = 0, double alpha = 1.0,
                     double blurX = 4.0, double blurY = 4.0, double strength = 1.0);

    double distanceValue = 4.0;
    double angleValue = 45.0;

    bool hasDirection() const override { return true; }
    double angle() const override { return angleValue; }
    double distance() const override { return distanceValue; }
    std::shared_ptr<BitmapFilter> clone() const override;
};

}  // namespace platform::filters
