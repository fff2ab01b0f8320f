/*
 * Checks that an upload is allowed, then logs it; the bitmap itself is ignored and has no level.
 */
#include "platform/gpu/RecordingRectangleTexture.h"

namespace platform::gpu {

void RecordingRectangleTexture::uploadFromBitmapData(const platform::display::BitmapData&) {
    checkUpload("uploadFromBitmapData");
    recordUpload("uploadFromBitmapData()");
}

void RecordingRectangleTexture::dispose() { recordDispose(); }

}  // namespace platform::gpu
