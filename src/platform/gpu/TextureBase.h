#pragma once
// The GPU object that holds a texture's pixels: what a context binds to a sampler or renders into.
// Engine textures that share one TextureBase (regions of one atlas) batch together.

namespace platform::gpu {

class TextureBase {
public:
    virtual ~TextureBase() = default;
    virtual void dispose() = 0;
};

}  // namespace platform::gpu
