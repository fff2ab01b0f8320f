#pragma once
// A glow: the text's alpha blurred and tinted, drawn behind the text without offset.

#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

class GlowFilter : public BitmapFilter {
public:
    GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1.0, double blurX = 6.0, double blurY = 6.0,
               double strength = 2.0);

    std::shared_ptr<BitmapFilter> clone() const override;
};

}  // namespace platform::filters
