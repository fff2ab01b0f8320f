/*
 * Draws display objects into a texture that can itself be shown. Each bundle binds the active
 * texture as render target, clears it, runs the drawing block and unbinds it again; a draw outside
 * a bundle is a bundle of one. A persistent texture keeps two buffers and swaps them per bundle,
 * copying the earlier picture into the new target first, because a texture cannot be sampled while
 * it is drawn into. Bundles and clears need a GPU context.
 */
#include "engine/textures/RenderTexture.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/utils/getNextPowerOfTwo.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuVertexBuffer.h"
#include "platform/gpu/RectangleTexture.h"

namespace engine::textures {

namespace {

// The clip rectangle of a bundle (shared; read only while it is pushed).
platform::geom::Rectangle sClipRect;

// Casting a double outside the 32-bit range is undefined behaviour, so such values, NaN and the
// infinities become 0. The fraction is dropped toward zero: 200.9 gives 200.
std::int32_t truncated(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
    return static_cast<std::int32_t>(value);
}

std::shared_ptr<Texture> newBuffer(double width, double height, double scale) {
    auto texture = Texture::empty(width, height, RenderTexture::PMA, false, true, scale, "bgra", false);
    ConcreteTexture* root = texture->root();
    // The callback is stored in the root itself, so it captures a plain pointer; a shared one
    // would keep the texture alive for ever. After a lost context the buffer comes back
    // transparent, without its earlier drawings.
    root->setOnRestore([root] { root->clear(); });
    return texture;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool persistent, double scale) {
    if (scale <= 0.0) scale = core::Engine::contentScaleFactor();
    double textureWidth = width;
    double textureHeight = height;
    // Rounding is done in native pixels and divided back: width 100 at scale 2 is 200 pixels,
    // rounded up to 256, so the texture is 128 wide. The region below still shows only the
    // requested 100.
    if (!supportsNonPotDimensions()) {
        textureWidth = engine::utils::getNextPowerOfTwo(truncated(width * scale)) / scale;
        textureHeight = engine::utils::getNextPowerOfTwo(truncated(height * scale)) / scale;
    }
    mActiveTexture = newBuffer(textureWidth, textureHeight, scale);
    const platform::geom::Rectangle region(0.0, 0.0, width, height);
    initialize(mActiveTexture, &region, true, nullptr, false);

    mSupport = std::make_unique<core::RenderSupport>();
    ConcreteTexture* activeRoot = mActiveTexture->root();
    // The projection spans the whole root, not just the visible region. Both buffers have the same
    // size, so it stays right after a swap.
    mSupport->setOrthographicProjection(0.0, 0.0, activeRoot->width(), activeRoot->height());

    if (persistent) {
        mBufferTexture = newBuffer(textureWidth, textureHeight, scale);
        mHelperImage = std::make_shared<display::Image>(mBufferTexture);
        // Without smoothing the copy is texel for texel, so a picture carried through many bundles
        // does not blur.
        mHelperImage->setSmoothing("none");
    }
}

RenderTexture::~RenderTexture() = default;

// Inside an open bundle the object goes straight into the current target, and antiAliasing is
// ignored since the target is already bound.
void RenderTexture::draw(display::DisplayObject* object, const platform::geom::Matrix* matrix, double alpha,
                         int antiAliasing) {
    if (!object) return;
    if (mDrawing) {
        render(*object, matrix, alpha);
        return;
    }
    renderBundled([this, object, matrix, alpha] { render(*object, matrix, alpha); }, antiAliasing);
}

void RenderTexture::drawBundled(const std::function<void()>& drawingBlock, int antiAliasing) {
    // A bundle inside a bundle would swap and clear the open one's target and leave the outer
    // drawing on the screen.
    if (mDrawing) throw platform::errors::IllegalOperationError("drawBundled cannot be called inside a drawing block");
    renderBundled(drawingBlock, antiAliasing);
}

// A given matrix replaces the object's own transformation instead of being combined with it.
void RenderTexture::render(display::DisplayObject& object, const platform::geom::Matrix* matrix, double alpha) {
    mSupport->loadIdentity();
    mSupport->setBlendMode(object.blendMode());
    if (matrix) mSupport->prependMatrix(*matrix);
    else mSupport->transformMatrix(object);
    object.render(*mSupport, alpha);
}

void RenderTexture::renderBundled(const std::function<void()>& renderBlock, int antiAliasing) {
    if (!core::Engine::context()) throw errors::MissingContextError();
    if (isDisposed()) return;

    // After the swap mBufferTexture holds the picture so far, and the helper image must follow it.
    // The first bundle has nothing to carry over, so it only sets mBufferReady.
    if (mBufferTexture) {
        std::swap(mActiveTexture, mBufferTexture);
        mHelperImage->setTexture(mBufferTexture);
    }
    sClipRect.setTo(0.0, 0.0, mActiveTexture->width(), mActiveTexture->height());
    mSupport->pushClipRect(sClipRect);
    mSupport->setRenderTarget(mActiveTexture, antiAliasing);
    core::RenderSupport::clear(0, 0.0);

    if (mBufferTexture && mBufferReady)
        mSupport->batchQuad(*mHelperImage, 1.0, mHelperImage->texture(), mHelperImage->smoothing());
    else
        mBufferReady = true;

    mDrawing = true;
    // Batched quads must be flushed while the texture is still the target, or they would land in
    // the back buffer. This also runs when the block throws, so a later draw does not find
    // mDrawing still set.
    auto close = [this] {
        mDrawing = false;
        mSupport->finishQuadBatch();
        mSupport->nextFrame();
        mSupport->setRenderTarget(nullptr);
        mSupport->popClipRect();
    };
    try {
        if (renderBlock) renderBlock();
    } catch (...) {
        close();
        throw;
    }
    close();
}

void RenderTexture::clear(std::uint32_t rgb, double alpha) {
    if (!core::Engine::context()) throw errors::MissingContextError();
    if (isDisposed()) return;
    mSupport->setRenderTarget(mActiveTexture);
    core::RenderSupport::clear(rgb, alpha);
    mSupport->setRenderTarget(nullptr);
}

// The answer is found by trying and is stored with the context's data, so the probe runs once per
// context. Without a context the result is false and is not stored, leaving a later call free to
// probe.
bool RenderTexture::supportsNonPotDimensions() const {
    core::Engine* engine = core::Engine::current();
    core::Engine::ContextData* data = engine ? engine->contextData() : nullptr;
    if (data) {
        auto it = data->find(CONTEXT_POT_SUPPORT_KEY);
        if (it != data->end() && it->second) return *static_cast<const bool*>(it->second.get());
    }
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) return false;

    bool answer = false;
    if (engine && engine->profile() != "baselineConstrained" && context->supportsRectangleTextures()) {
        std::shared_ptr<platform::gpu::RectangleTexture> probe;
        try {
            // 2 x 3 is the test size because 3 is not a power of two. An exception from any of
            // these steps means no support.
            probe = context->createRectangleTexture(2, 3, "bgra", true);
            context->setRenderToTexture(probe.get(), false, 0, 0);
            context->clear();
            context->setRenderToBackBuffer();
            context->createVertexBuffer(1, 1, "staticDraw")->dispose();
            answer = true;
        } catch (const std::exception&) {
            answer = false;
        }
        if (probe) probe->dispose();
    }
    if (data) data->insert_or_assign(std::string(CONTEXT_POT_SUPPORT_KEY), std::make_shared<bool>(answer));
    return answer;
}

void RenderTexture::dispose() {
    if (mSupport) mSupport->dispose();
    if (mActiveTexture) mActiveTexture->dispose();
    if (mBufferTexture) {
        mBufferTexture->dispose();
        if (mHelperImage) mHelperImage->dispose();
    }
    mDisposed = true;
    SubTexture::dispose();
}

// Swapping changes which buffer holds the current picture, so base and root ask mActiveTexture
// rather than the parent given to initialize.
platform::gpu::TextureBase* RenderTexture::base() const { return mActiveTexture->base(); }

ConcreteTexture* RenderTexture::root() const { return mActiveTexture->root(); }

}  // namespace engine::textures
