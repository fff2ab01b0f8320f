/*
 * Derives the shown size from the bitmap's pixels and the scale, and sets a size by solving for
 * the scale: 200 pixels set to a width of 50 give scaleX 0.25. Zero-sized bitmaps are skipped to
 * avoid dividing by zero.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BitmapData.h"

namespace platform::display {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData) : bitmapData_(std::move(bitmapData)) {}

Bitmap::~Bitmap() = default;

double Bitmap::width() const { return bitmapData_ ? bitmapData_->width() * scaleX() : 0.0; }

void Bitmap::setWidth(double value) {
    if (bitmapData_ && bitmapData_->width() > 0) setScaleX(value / bitmapData_->width());
}

double Bitmap::height() const { return bitmapData_ ? bitmapData_->height() * scaleY() : 0.0; }

void Bitmap::setHeight(double value) {
    if (bitmapData_ && bitmapData_->height() > 0) setScaleY(value / bitmapData_->height());
}

}  // namespace platform::display
