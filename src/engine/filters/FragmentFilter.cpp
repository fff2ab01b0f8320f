/*
 * Draws a display object into an off-screen texture, runs the shader passes over it and puts the
 * result on the caller's target or into a cached quad batch. render chooses between the cache and
 * renderPasses; compile calls renderPasses directly with a render support of its own. renderPasses
 * measures the object, prepares the quad and textures, then calls activate, draw and deactivate
 * for each pass. A guard object records how far the state changes have got, so an exception at any
 * point can be undone. Buffers and textures are made on demand, which lets a new GPU context start
 * from empty pointers.
 */
#include "engine/filters/FragmentFilter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuIndexBuffer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/GpuVertexBuffer.h"

namespace engine::filters {

using platform::gpu::GpuContext;

// Expects positions in va0, texture coordinates in va1 and the matrix in vc0, matching the default
// attribute and constant IDs. A filter that changes those IDs needs a vertex shader to match.
const std::string FragmentFilter::STD_VERTEX_SHADER = "m44 op, va0, vc0 \nmov v0, va1      \n";
const std::string FragmentFilter::STD_FRAGMENT_SHADER = "tex oc, v0, fs0 <2d, clamp, linear, mipnone>";

// Scratch values shared by all filters; they mean something only within the call that fills them.
FragmentFilter::Rectangle FragmentFilter::sBounds;
FragmentFilter::Rectangle FragmentFilter::sBoundsPot;
FragmentFilter::Rectangle FragmentFilter::sStageBounds;
FragmentFilter::Matrix FragmentFilter::sTransformationMatrix;

namespace {

// The smallest power of two not below n (1 for n <= 1).
int nextPowerOfTwo(int n) {
    // The limit of 1 << 30 stops the shift before it overflows an int; a larger n also returns 1
    // << 30. For example, 65 gives 128 and 64 stays 64.
    int result = 1;
    while (result < n && result < (1 << 30)) result <<= 1;
    return result;
}

}  // namespace

// Puts the render support and the context's bindings back as they were when a render of the
// passes started, for whatever of it the passes changed and did not restore themselves.
struct FragmentFilter::RenderGuard {
    core::RenderSupport& support;
    GpuContext& context;
    FragmentFilter& filter;
    std::shared_ptr<textures::Texture> previousTarget;
    Matrix savedProjection;
    std::string savedBlendMode;
    std::shared_ptr<textures::Texture> cacheTexture;
    // Each flag is set once its step needs undoing and cleared once the normal path has undone it,
    // so nothing is popped twice.
    bool matrixPushed = false;
    bool clipPushed = false;
    bool stateChanged = false;
    bool buffersBound = false;
    bool finished = false;

    ~RenderGuard() {
        if (finished) return;
        // The destructor may run while another exception unwinds the stack, where a second one
        // escaping would end the program.
        try {
            if (buffersBound) {
                context.setVertexBufferAt(filter.mVertexPosAtID, nullptr, 0);
                context.setVertexBufferAt(filter.mTexCoordsAtID, nullptr, 0);
                context.setTextureAt(filter.mBaseTextureID, nullptr);
                context.setProgram(nullptr);
            }
            if (clipPushed) support.popClipRect();
            if (matrixPushed) support.popMatrix();
            if (stateChanged) {
                support.setProjectionMatrix(savedProjection);
                if (support.renderTarget() != previousTarget) support.setRenderTarget(previousTarget);
                support.setBlendMode(savedBlendMode);
            }
        } catch (...) {
            // The original error is the one that matters.
        }
        // Stands outside the try block so that the unfinished cache texture is released even when
        // restoring the state fails.
        if (cacheTexture) cacheTexture->dispose();
    }
};

FragmentFilter::FragmentFilter(int numPasses, double resolution) : mVertexData(4) {
    if (numPasses < 1) throw platform::errors::ArgumentError("At least one pass is required.");
    mNumPasses = numPasses;
    mResolution = resolution;
    // The corners run top left, top right, bottom left, bottom right, the order that updateBuffers
    // and the index data rely on.
    mVertexData.setTexCoords(0, 0, 0);
    mVertexData.setTexCoords(1, 1, 0);
    mVertexData.setTexCoords(2, 0, 1);
    mVertexData.setTexCoords(3, 1, 1);
}

FragmentFilter::~FragmentFilter() { removeContextListener(); }

// Kept out of the constructor because a virtual call there would reach the base createPrograms,
// which throws.
void FragmentFilter::initialize() {
    createPrograms();
    if (core::Engine* engine = core::Engine::current()) {
        if (const auto& stage = engine->gpuStage()) {
            mGpuStage = stage;
            // The listener captures a bare this, so it has to be removed before the filter is
            // destroyed; the destructor sees to that.
            mContextListener = stage->addEventListener(
                "gpuContextCreate", [this](platform::gpu::GpuStageEvent&) { onContextCreated(); }, 0);
        }
    }
}

void FragmentFilter::removeContextListener() {
    // An ID of 0 means not subscribed, which makes the second call, from the destructor after
    // dispose, do nothing.
    if (!mContextListener) return;
    if (auto stage = mGpuStage.lock()) stage->removeEventListener(mContextListener);
    mContextListener = 0;
}

void FragmentFilter::dispose() {
    removeContextListener();
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    disposePassTextures();
    disposeCache();
}

void FragmentFilter::onContextCreated() {
    // The buffers and textures belonged to the lost context.
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    mPassTextures.clear();
    createPrograms();
    // The cached picture was lost with the context too. cache() drops it and asks for a new one at
    // the next render.
    if (mCache) cache();
}

void FragmentFilter::render(display::DisplayObject& object, core::RenderSupport& support, double parentAlpha) {
    if (mMode == "above") object.render(support, parentAlpha);
    if (mCacheRequested) {
        // Cleared before the passes run, so a render that throws is not retried as a cache request
        // on the next frame.
        mCacheRequested = false;
        // Rendered at full alpha because the parent's alpha is applied each time the cached batch
        // is drawn.
        mCache = renderPasses(object, support, 1.0, true);
        disposePassTextures();
    }
    if (mCache) mCache->render(support, parentAlpha);
    else renderPasses(object, support, parentAlpha, false);
    if (mMode == "below") object.render(support, parentAlpha);
}

std::shared_ptr<display::QuadBatch> FragmentFilter::renderPasses(display::DisplayObject& object,
                                                                 core::RenderSupport& support, double parentAlpha,
                                                                 bool intoCache) {
    display::Stage* stage = object.stage();
    GpuContext* context = core::Engine::context();
    const double scale = mResolution * core::Engine::contentScaleFactor();
    if (!stage) throw platform::errors::Error("Filtered object must be on the stage.");
    if (!context) throw errors::MissingContextError();
    // Checked before anything changes: a render target means the object is already being drawn
    // into a texture (another filter, a render texture).
    if (support.renderTarget())
        throw platform::errors::IllegalOperationError(
            "It's currently not possible to stack filters! This limitation will be removed in a future "
            "GpuStage version.");

    // An uncached render is cut to the stage to save pixels. A cached one keeps the whole object,
    // since it may be drawn again after the object has moved.
    calculateBounds(object, *stage, scale, !intoCache, sBounds, sBoundsPot);
    // Without a pass nothing would reach the target: the filter draws nothing of its own.
    if (sBounds.isEmpty() || mNumPasses < 1) {
        disposePassTextures();
        // The empty batch is still a valid cache, so an object with nothing to show does not run
        // this path again on every render.
        return intoCache ? std::make_shared<display::QuadBatch>() : nullptr;
    }
    const Rectangle bounds = sBounds;
    const Rectangle boundsPot = sBoundsPot;

    // Buffers and textures are prepared before the guard exists, as the render support has not
    // been altered yet.
    updateBuffers(*context, boundsPot);
    updatePassTextures(int(boundsPot.width), int(boundsPot.height), scale);

    RenderGuard guard{support, *context, *this, support.renderTarget(), support.projectionMatrix(),
                      support.blendMode(), nullptr};
    // Quads batched so far belong to the current target and have to be drawn before it is
    // switched.
    support.finishQuadBatch();
    support.raiseDrawCount(unsigned(mNumPasses));
    support.pushMatrix();
    guard.matrixPushed = true;
    mProjMatrix = support.projectionMatrix();

    std::shared_ptr<textures::Texture> cacheTexture;
    if (intoCache) {
        cacheTexture = textures::Texture::empty(boundsPot.width, boundsPot.height, PMA, false, true, scale, "bgra",
                                                false);
        guard.cacheTexture = cacheTexture;
    }

    guard.stateChanged = true;
    support.setRenderTarget(mPassTextures[0]);
    core::RenderSupport::clear();
    support.setBlendMode("normal");
    // Maps the top left of the bounds to the texture's origin, so the object can be drawn with its
    // usual model-view matrix.
    support.setOrthographicProjection(bounds.x, bounds.y, boundsPot.width, boundsPot.height);
    object.render(support, parentAlpha);
    // Flushes the object's last quads while the pass texture is still the target; otherwise they
    // would land elsewhere.
    support.finishQuadBatch();

    core::RenderSupport::setBlendFactors(PMA, "normal");
    // The quad's corners are already in stage coordinates, so the object's own matrix must not
    // apply to them.
    support.loadIdentity();
    // The quad covers the power-of-two rectangle, which can be larger than the bounds; clipping
    // leaves the surplus untouched.
    support.pushClipRect(bounds);
    guard.clipPushed = true;

    guard.buffersBound = true;
    context->setVertexBufferAt(mVertexPosAtID, mVertexBuffer.get(), 0, "float2");
    // Texture coordinates begin at the seventh number of each vertex.
    context->setVertexBufferAt(mTexCoordsAtID, mVertexBuffer.get(), 6, "float2");

    // Pass i reads texture i % 2 and writes the other, so no pass samples its own target. With
    // three passes the object starts in 0, pass 0 writes 1, pass 1 writes 0, and pass 2 reads 0
    // into the final target.
    for (int i = 0; i < mNumPasses; ++i) {
        if (i < mNumPasses - 1) {
            support.setRenderTarget(mPassTextures[std::size_t((i + 1) % 2) % mPassTextures.size()]);
            core::RenderSupport::clear();
        } else if (intoCache) {
            support.setRenderTarget(cacheTexture);
            core::RenderSupport::clear();
        } else {
            // Only the final uncached pass returns to the caller's projection and target, and only
            // here do the offset and the object's blend mode apply.
            support.setProjectionMatrix(mProjMatrix);
            support.setRenderTarget(guard.previousTarget);
            support.translateMatrix(mOffsetX, mOffsetY);
            support.setBlendMode(object.blendMode());
            support.applyBlendMode(PMA);
        }
        textures::Texture& input = getPassTexture(i);
        context->setProgramConstantsFromMatrix("vertex", mMvpConstantID, support.mvpMatrix3D(), true);
        context->setTextureAt(mBaseTextureID, input.base());
        activate(i, *context, input);
        context->drawTriangles(*mIndexBuffer, 0, 2);
        deactivate(i, *context, input);
    }

    // Unbinds the quad so that later drawing does not inherit its buffers or texture.
    context->setVertexBufferAt(mVertexPosAtID, nullptr, 0, "float4");
    context->setVertexBufferAt(mTexCoordsAtID, nullptr, 0, "float4");
    context->setTextureAt(mBaseTextureID, nullptr);
    guard.buffersBound = false;
    support.popMatrix();
    guard.matrixPushed = false;
    support.popClipRect();
    guard.clipPushed = false;

    if (!intoCache) {
        guard.finished = true;
        return nullptr;
    }
    support.setRenderTarget(guard.previousTarget);
    support.setProjectionMatrix(mProjMatrix);

    auto quadBatch = std::make_shared<display::QuadBatch>();
    auto image = std::make_shared<display::Image>(cacheTexture);
    // Converts from stage space to the object's space, so the batch follows the object when it
    // moves. With bounds.x 95 and offset 4, the picture's left edge is placed at stage x 99 before
    // conversion.
    stage->getTransformationMatrix(&object, &sTransformationMatrix);
    utils::MatrixUtil::prependTranslation(sTransformationMatrix, bounds.x + mOffsetX, bounds.y + mOffsetY);
    quadBatch->addImage(*image, 1.0, &sTransformationMatrix);
    guard.finished = true;
    return quadBatch;
}

void FragmentFilter::calculateBounds(display::DisplayObject& object, display::Stage& stage, double scale,
                                     bool intersectWithStage, Rectangle& resultRect, Rectangle& resultPotRect) {
    double marginX = mMarginX;
    double marginY = mMarginY;
    core::Engine* engine = core::Engine::current();
    // The stage and the root object count as exactly the stage area, without margins, whatever
    // their contents measure.
    if (&object == &stage || (engine && engine->root().get() == &object)) {
        resultRect = Rectangle(0, 0, stage.stageWidth(), stage.stageHeight());
        marginX = marginY = 0;
    } else {
        object.getBounds(&stage, &resultRect);
    }
    if (intersectWithStage) {
        sStageBounds = Rectangle(0, 0, stage.stageWidth(), stage.stageHeight());
        utils::RectangleUtil::intersect(resultRect, sStageBounds, &resultRect);
    }
    if (resultRect.isEmpty()) return;

    // Margins are added after the cut to the stage, so effects near its edge keep their room. A
    // margin of 5 turns x 10, width 100 into x 5, width 110.
    resultRect.x -= marginX;
    resultRect.y -= marginY;
    resultRect.width += 2 * marginX;
    resultRect.height += 2 * marginY;

    // Sizes here are in stage units, while powers of two and the minimum of 64 count in pixels. At
    // scale 0.5 a width of 100 is raised to 128, which is 64 pixels, and stays 128 units.
    const int minSize = int(MIN_TEXTURE_SIZE / scale);
    const double minWidth = resultRect.width > minSize ? resultRect.width : minSize;
    const double minHeight = resultRect.height > minSize ? resultRect.height : minSize;
    resultPotRect = Rectangle(resultRect.x, resultRect.y, nextPowerOfTwo(int(minWidth * scale)) / scale,
                              nextPowerOfTwo(int(minHeight * scale)) / scale);
}

void FragmentFilter::updateBuffers(GpuContext& context, const Rectangle& bounds) {
    mVertexData.setPosition(0, bounds.x, bounds.y);
    mVertexData.setPosition(1, bounds.right(), bounds.y);
    mVertexData.setPosition(2, bounds.x, bounds.bottom());
    mVertexData.setPosition(3, bounds.right(), bounds.bottom());
    // The indices are uploaded once with the new buffer, while the corner positions are sent again
    // on every render.
    if (!mVertexBuffer) {
        mVertexBuffer = context.createVertexBuffer(4, utils::VertexData::ELEMENTS_PER_VERTEX, "staticDraw");
        mIndexBuffer = context.createIndexBuffer(6, "staticDraw");
        mIndexBuffer->uploadFromVector(mIndexData, 0, 6);
    }
    mVertexBuffer->uploadFromVector(mVertexData.rawData(), 0, 4);
}

void FragmentFilter::updatePassTextures(int width, int height, double scale) {
    // Two textures serve any number of passes above one, because they swap roles. They are kept
    // while count and size stay the same.
    const std::size_t numPassTextures = mNumPasses > 1 ? 2 : 1;
    if (mPassTextures.size() == numPassTextures && mPassTextures[0]->width() == width &&
        mPassTextures[0]->height() == height)
        return;
    disposePassTextures();
    for (std::size_t i = 0; i < numPassTextures; ++i)
        mPassTextures.push_back(textures::Texture::empty(width, height, PMA, false, true, scale, "bgra", false));
}

textures::Texture& FragmentFilter::getPassTexture(int pass) { return *mPassTextures[std::size_t(pass % 2)]; }

void FragmentFilter::disposePassTextures() {
    for (const auto& texture : mPassTextures) texture->dispose();
    mPassTextures.clear();
}

void FragmentFilter::disposeCache() {
    if (!mCache) return;
    // The texture is reached through the batch, so it has to go first; an empty batch may have
    // none.
    if (const auto& texture = mCache->texture()) texture->dispose();
    mCache->dispose();
    mCache.reset();
}

void FragmentFilter::cache() {
    mCacheRequested = true;
    disposeCache();
}

void FragmentFilter::clearCache() {
    mCacheRequested = false;
    disposeCache();
}

std::shared_ptr<display::QuadBatch> FragmentFilter::compile(display::DisplayObject& object) {
    // The existing cache is handed out itself, not a copy, so clearing the cache also disposes the
    // batch the caller holds.
    if (mCache) return mCache;
    display::Stage* stage = object.stage();
    if (!stage) throw platform::errors::Error("Filtered object must be on the stage.");
    core::RenderSupport support;
    support.loadIdentity();
    // Gives the new support the object's placement on the stage, as a normal render would have it.
    support.prependMatrix(object.getTransformationMatrix(stage));
    std::shared_ptr<display::QuadBatch> result = renderPasses(object, support, 1.0, true);
    support.dispose();
    return result;
}

void FragmentFilter::setResolution(double value) {
    // Written as a negated test so that not-a-number is rejected as well.
    if (!(value > 0)) throw platform::errors::ArgumentError("Resolution must be > 0");
    mResolution = value;
}

void FragmentFilter::createPrograms() { throw platform::errors::Error("Method has to be implemented in subclass!"); }

void FragmentFilter::activate(int, GpuContext&, textures::Texture&) {
    throw platform::errors::Error("Method has to be implemented in subclass!");
}

void FragmentFilter::deactivate(int, GpuContext&, textures::Texture&) {}

std::shared_ptr<platform::gpu::GpuProgram> FragmentFilter::assembleAgal(const std::string& fragmentShader,
                                                                       const std::string& vertexShader) {
    // The argument order is reversed here: the render support takes the vertex shader first.
    return core::RenderSupport::assembleAgal(vertexShader.empty() ? STD_VERTEX_SHADER : vertexShader,
                                             fragmentShader.empty() ? STD_FRAGMENT_SHADER : fragmentShader);
}

}  // namespace engine::filters
