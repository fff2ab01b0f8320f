#pragma once
// A bitmap display object of the platform: it shows one platform bitmap, scaled by scaleX and
// scaleY, on the native display list. The engine also reads its bitmap (to make textures of it);
// embedded bitmap assets come as Bitmaps.

#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class BitmapData;

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const noexcept { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> value) { bitmapData_ = std::move(value); }

    // Whether a scaled or turned bitmap is drawn with bilinear filtering.
    bool smoothing = false;
    // The shown size: the bitmap's size times the scale (0 without a bitmap). Setting it changes
    // the scale; without a bitmap (or with one of no width or height) nothing changes.
    double width() const;
    void setWidth(double value);
    double height() const;
    void setHeight(double value);

private:
    std::shared_ptr<BitmapData> bitmapData_;
};

}  // namespace platform::display
