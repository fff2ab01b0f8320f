#pragma once
// A GPU texture of any size with a single level and no compressed data.

#include "platform/gpu/TextureBase.h"

namespace platform::display { class BitmapData; }

namespace platform::gpu {

class RectangleTexture : public TextureBase {
public:
    virtual void uploadFromBitmapData(const platform::display::BitmapData& source) = 0;
};

}  // namespace platform::gpu
