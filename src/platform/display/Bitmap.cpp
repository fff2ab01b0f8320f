#include "platform/display/Bitmap.h"

#include "platform/display/BitmapData.h"

namespace platform::display {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData) : bitmapData_(std::move(bitmapData)) {}

Bitmap::~Bitmap() = default;

}  // namespace platform::display
