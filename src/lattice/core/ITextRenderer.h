#pragma once
// A component that draws a text. Its display members (x, y, width, height, visible) and the
// component members (isEnabled, styleNameList, validate, dispose) come from its component base;
// these are the text renderer's own.

#include <string>
#include <string_view>

#include "platform/geom/Point.h"

namespace lattice::core {

class ITextRenderer {
public:
    virtual ~ITextRenderer() = default;
    virtual const std::string& text() const noexcept = 0;
    virtual void setText(std::string_view value) = 0;
    // From the top of the text to the baseline of its first line.
    virtual double baseline() = 0;
    // Width and height of the text with the current settings (maxWidth included), written into x
    // and y of result when given.
    virtual platform::geom::Point measureText(platform::geom::Point* result = nullptr) = 0;
    virtual double maxWidth() const noexcept = 0;
    virtual void setMaxWidth(double value) = 0;
    virtual void setSize(double width, double height) = 0;
};

}  // namespace lattice::core
