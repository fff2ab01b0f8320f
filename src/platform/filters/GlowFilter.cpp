/*
 * Sets the inherited glow settings in the constructor body, because a derived class cannot name
 * base members in its initializer list.
 */
#include "platform/filters/GlowFilter.h"

namespace platform::filters {

GlowFilter::GlowFilter(std::uint32_t color_, double alpha_, double blurX_, double blurY_, double strength_) {
    color = color_;
    alpha = alpha_;
    blurX = blurX_;
    blurY = blurY_;
    strength = strength_;
}

std::shared_ptr<BitmapFilter> GlowFilter::clone() const { return std::make_shared<GlowFilter>(*this); }

}  // namespace platform::filters
