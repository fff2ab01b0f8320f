/*
 * Builds a directional filter from its settings and clones it by copy construction.
 */
#include "platform/filters/DropShadowFilter.h"

namespace platform::filters {

DropShadowFilter::DropShadowFilter(double distance, double angle, std::uint32_t color_, double alpha_, double blurX_,
                                   double blurY_, double strength_)
    : distanceValue(distance), angleValue(angle) {
    // Inherited members cannot go in this initializer list, so they are assigned over the base
    // defaults.
    color = color_;
    alpha = alpha_;
    blurX = blurX_;
    blurY = blurY_;
    strength = strength_;
}

std::shared_ptr<BitmapFilter> DropShadowFilter::clone() const { return std::make_shared<DropShadowFilter>(*this); }

}  // namespace platform::filters
