/*
 * Pads a bitmap to the texture's size before the ordinary level 0 upload.
 */
#include "platform/gpu/GpuTexture.h"

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"

namespace platform::gpu {

void GpuTexture::uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height) {
    // The transparent zero fill is what remains beside and below a smaller source.
    platform::display::BitmapData canvas(width, height, true, 0u);
    canvas.copyPixels(source, source.rect(), platform::geom::Point(0, 0));
    uploadFromBitmapData(canvas, 0);
}

}  // namespace platform::gpu
