#pragma once
// A texture that display objects are drawn into on the GPU. Each draw renders one object, or a block
// of drawing calls that share one switch of the render target, into the texture instead of the
// screen. A non-persistent render texture shows only its last draw; a persistent one keeps what was
// drawn before (two GPU textures that swap roles on every draw, the older content copied first).
//
// It is a sub-texture of the texture it first renders into, covering the requested size from the
// top-left corner; the GPU texture may be larger (sides raised to powers of two when the GPU cannot
// render into other sizes). After a lost context both textures come back cleared; what was drawn is
// lost. Drawing into or clearing a disposed render texture does nothing. Drawn into while the stage
// is drawn (from an object's render), it draws every object it is given, and what the stage's
// drawing leaves out (core::HiddenDrawing) is left out again after it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/textures/SubTexture.h"

namespace engine::core { class RenderSupport; }
namespace engine::display {
class DisplayObject;
class Image;
}

namespace engine::textures {

class RenderTexture : public SubTexture {
public:
    static constexpr bool PMA = true;
    static constexpr std::string_view CONTEXT_POT_SUPPORT_KEY = "RenderTexture.supportsNonPotDimensions";

    // width and height in points; a scale of 0 or below is the engine's content scale factor.
    // MissingContextError without a GPU context.
    RenderTexture(int width, int height, bool persistent = true, double scale = -1);
    ~RenderTexture() override;

    // Draws one object (with its own transformation, or the given matrix instead) into the texture;
    // inside a drawBundled block it goes into that bundle. A null object does nothing.
    virtual void draw(display::DisplayObject* object, const platform::geom::Matrix* matrix = nullptr,
                      double alpha = 1.0, int antiAliasing = 0);
    // Runs the block with the texture as the render target; every draw it makes shares the bundle.
    // An error of the block closes the bundle and reaches the caller. Called from inside a block it
    // raises IllegalOperationError and changes nothing.
    virtual void drawBundled(const std::function<void()>& drawingBlock, int antiAliasing = 0);
    // Fills the texture with the colour 0xRRGGBB at the alpha. MissingContextError without a context.
    virtual void clear(std::uint32_t rgb = 0, double alpha = 0.0);

    bool isPersistent() const noexcept { return mBufferTexture != nullptr; }
    void dispose() override;
    platform::gpu::TextureBase* base() const override;
    ConcreteTexture* root() const override;
    bool isDisposed() const override { return mDisposed || SubTexture::isDisposed(); }

private:
    void render(display::DisplayObject& object, const platform::geom::Matrix* matrix, double alpha);
    void renderBundled(const std::function<void()>& renderBlock, int antiAliasing);
    bool supportsNonPotDimensions() const;

    std::shared_ptr<Texture> mActiveTexture;
    std::shared_ptr<Texture> mBufferTexture;
    std::shared_ptr<display::Image> mHelperImage;
    bool mDrawing = false;
    bool mBufferReady = false;
    bool mDisposed = false;
    std::unique_ptr<core::RenderSupport> mSupport;
};

}  // namespace engine::textures
