#pragma once
// A bitmap display object of the platform: it shows one platform bitmap. The engine only reads its
// bitmap (to make textures of it); embedded bitmap assets come as Bitmaps.

#include <memory>

#include "platform/Value.h"

namespace platform::display {

class BitmapData;

class Bitmap : public platform::Object {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const noexcept { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> value) { bitmapData_ = std::move(value); }

private:
    std::shared_ptr<BitmapData> bitmapData_;
};

}  // namespace platform::display
