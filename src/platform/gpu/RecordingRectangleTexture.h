/*
 * Joins the rectangle texture interface to the shared recording base, taking its constructors from
 * RecordedTexture and adding no state of its own.
 */
#pragma once
// A RectangleTexture of the recording fake.

#include <memory>
#include <string>

#include "platform/gpu/RecordedTexture.h"
#include "platform/gpu/RectangleTexture.h"

namespace platform::gpu {

class RecordingRectangleTexture : public RectangleTexture, public RecordedTexture {
public:
    using RecordedTexture::RecordedTexture;

    void uploadFromBitmapData(const platform::display::BitmapData& source) override;
    void dispose() override;
};

}  // namespace platform::gpu
