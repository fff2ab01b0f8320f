/*
 * The base version always refuses, in step with drawsIntoTexturesAsBackBuffer() returning false; a
 * capable context overrides both.
 */
#include "platform/gpu/GpuContext.h"

#include "platform/gpu/GpuError.h"

namespace platform::gpu {

void GpuContext::setRenderToTextureAsBackBuffer(TextureBase*) {
    throw GpuError("setRenderToTextureAsBackBuffer: this context draws into textures only their own way up");
}

}  // namespace platform::gpu
