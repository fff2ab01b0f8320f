/*
 * Gathers quads into pooled batches and turns matrices, clips and pass areas into what the GPU
 * context needs. Vertices go through the model-view matrix as they are batched, so a batch is
 * later drawn with the projection alone and matrix changes need no flush. A change of clip, pass
 * area or render target first draws what is pending, through finishQuadBatch, which then moves on
 * to the next batch of the pool. Flattened batches bypass the pool and are drawn straight or from
 * a kept copy. nextFrame starts the pool over.
 */
#include "engine/core/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/core/KeptCopy.h"
#include "engine/display/BlendMode.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/Error.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/Color.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/equalNames.h"
#include "gpu/utils/QuadProgramSource.h"
#include "gpu/utils/ShaderAssembler.h"
#include "platform/gpu/GpuClearMask.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuProgram.h"

namespace engine::core {

using engine::utils::MatrixUtil;
using engine::utils::RectangleUtil;

// Scratch shared by every support, so working out a clip makes no new objects. clipScissor leaves
// its answer in sScissorRect, which must be read before the next call overwrites it.
platform::geom::Point RenderSupport::sPoint;
RenderSupport::Rectangle RenderSupport::sClipRect;
RenderSupport::Rectangle RenderSupport::sBufferRect;
RenderSupport::Rectangle RenderSupport::sScissorRect;

namespace {

gpu::utils::ShaderAssembler& sAssembler() {
    static gpu::utils::ShaderAssembler assembler(false);
    return assembler;
}

// For work that is impossible without a context. applyClipRect asks the engine itself instead and
// returns quietly, so a support can be built and given a projection before there is a context.
platform::gpu::GpuContext& requireContext() {
    platform::gpu::GpuContext* context = Engine::context();
    if (!context) throw errors::MissingContextError();
    return *context;
}

}  // namespace

RenderSupport::RenderSupport() {
    // Must come first: setting the projection goes through applyClipRect to finishQuadBatch, which
    // looks at the current batch without checking that there is one.
    addPooledBatch();
    loadIdentity();
    setOrthographicProjection(0, 0, 400, 300);
}

RenderSupport::~RenderSupport() = default;

void RenderSupport::dispose() {
    for (auto& batch : mQuadBatches) batch->dispose();
}

// Maps the rectangle to clip space with y turned over. For (0, 0, 400, 300) the point (0, 0) goes
// to (-1, 1) and (400, 300) to (1, -1). With x = 100 and width 400, tx is -1.5, so 100 * 0.005 -
// 1.5 is again -1 at the left edge. Width and height must not be zero.
void RenderSupport::setOrthographicProjection(double x, double y, double width, double height) {
    mProjectionMatrix.setTo(2.0 / width, 0.0, 0.0, -2.0 / height, -(2 * x + width) / width,
                            (2 * y + height) / height);
    // The scissor is worked out through the projection, so a new projection needs a new scissor.
    applyClipRect();
}

void RenderSupport::loadIdentity() { mModelViewMatrix.identity(); }

// Prepending makes the new step act before those already in the matrix, that is in the space of
// the object being entered. The rotation, scale and object matrices below work the same way.
void RenderSupport::translateMatrix(double dx, double dy) {
    MatrixUtil::prependTranslation(mModelViewMatrix, dx, dy);
}

void RenderSupport::rotateMatrix(double angle) { MatrixUtil::prependRotation(mModelViewMatrix, angle); }

void RenderSupport::scaleMatrix(double sx, double sy) { MatrixUtil::prependScale(mModelViewMatrix, sx, sy); }

void RenderSupport::prependMatrix(const Matrix& matrix) { MatrixUtil::prependMatrix(mModelViewMatrix, matrix); }

void RenderSupport::transformMatrix(display::DisplayObject& object) {
    MatrixUtil::prependMatrix(mModelViewMatrix, object.transformationMatrix());
}

// mMatrixStackSize is the depth, not the vector's size: entries above it stay allocated and are
// overwritten by later pushes, so a steady nesting allocates nothing.
void RenderSupport::pushMatrix() {
    if (mMatrixStack.size() < std::size_t(mMatrixStackSize) + 1) mMatrixStack.emplace_back();
    mMatrixStack[std::size_t(mMatrixStackSize)].copyFrom(mModelViewMatrix);
    ++mMatrixStackSize;
}

// Every pop needs its push. An empty stack throws here, before the size could go below zero and
// index outside the stack.
void RenderSupport::popMatrix() {
    if (mMatrixStackSize == 0) throw platform::errors::IllegalOperationError("Cannot pop matrix: the matrix stack is empty");
    --mMatrixStackSize;
    mModelViewMatrix.copyFrom(mMatrixStack[std::size_t(mMatrixStackSize)]);
}

void RenderSupport::resetMatrix() {
    mMatrixStackSize = 0;
    loadIdentity();
}

// Rebuilt in one member on each call, so a reference kept from an earlier call shows the newer
// product. The model-view matrix acts first, then the projection.
const RenderSupport::Matrix& RenderSupport::mvpMatrix() {
    mMvpMatrix.copyFrom(mModelViewMatrix);
    mMvpMatrix.concat(mProjectionMatrix);
    return mMvpMatrix;
}

const RenderSupport::Matrix3D& RenderSupport::mvpMatrix3D() {
    return MatrixUtil::convertTo3D(mvpMatrix(), mMvpMatrix3D);
}

void RenderSupport::setProjectionMatrix(const Matrix& value) {
    mProjectionMatrix.setTo(value.a, value.b, value.c, value.d, value.tx, value.ty);
    applyClipRect();
}

void RenderSupport::applyBlendMode(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, mBlendMode); }

void RenderSupport::setRenderTarget(std::shared_ptr<textures::Texture> target, int antiAliasing) {
    // Read before mRenderTarget changes, because saving and restoring the pass both depend on
    // where drawing went until now. Going from one texture straight to another does neither, so
    // mStagePass still holds the back buffer's pass.
    const bool fromTexture = mRenderTarget != nullptr;
    // Leaving the back buffer: the pass in force there (the stage's, when a texture is drawn while
    // the stage draws, by this support or one of its own) is the one back in force on returning.
    if (target && !fromTexture) mStagePass = display::DisplayObjectContainer::passLeavingOut();
    mRenderTarget = std::move(target);
    // Drawing into the texture may change its texels, so what was known of its opaque ones no
    // longer counts.
    if (mRenderTarget)
        if (textures::ConcreteTexture* root = mRenderTarget->root()) root->forgetOpaque();
    // What the stage's pass leaves out is left out of the back buffer only: drawn into a texture,
    // every object draws.
    if (mRenderTarget) display::DisplayObjectContainer::setPassLeavingOut(display::DisplayObjectContainer::kNoPass);
    else if (fromTexture) display::DisplayObjectContainer::setPassLeavingOut(mStagePass);
    // Stands between the two changes on purpose: it draws the pending quads while the context
    // still has the old target, and works out the scissor from the new target's size. Switching
    // the context first would send those quads into the wrong target.
    applyClipRect();
    platform::gpu::GpuContext& context = requireContext();
    if (mRenderTarget) context.setRenderToTexture(mRenderTarget->base(), false, antiAliasing, 0);
    else context.setRenderToBackBuffer();
}

// While a texture is the target the number is only remembered; setRenderTarget puts it in force on
// the return to the back buffer.
void RenderSupport::setStagePass(std::uint64_t pass) {
    mStagePass = pass;
    display::DisplayObjectContainer::setPassLeavingOut(mRenderTarget ? display::DisplayObjectContainer::kNoPass
                                                                     : mStagePass);
}

const RenderSupport::Rectangle& RenderSupport::pushClipRect(const Rectangle& rectangle) {
    // What is pending was batched under the clip before this one, and is counted so.
    finishQuadBatch();
    // The stack grows before the reference to the entry is taken, since growing may move the
    // entries.
    if (mClipRectStack.size() < std::size_t(mClipRectStackSize) + 1) mClipRectStack.emplace_back();
    Rectangle& entry = mClipRectStack[std::size_t(mClipRectStackSize)];
    entry.copyFrom(rectangle);
    // Each entry is cut to the one below it, so the top alone is the whole clip in force and
    // nothing else need be read. Pushing (0, 0, 100, 100) and then (50, 50, 100, 100) leaves (50,
    // 50, 50, 50) on top.
    if (mClipRectStackSize > 0)
        RectangleUtil::intersect(entry, mClipRectStack[std::size_t(mClipRectStackSize) - 1], &entry);
    ++mClipRectStackSize;
    applyClipRect();
    return entry;
}

// Unlike popMatrix, a pop without a push does nothing.
void RenderSupport::popClipRect() {
    if (mClipRectStackSize > 0) {
        // What is pending was batched under this clip, and is counted so.
        finishQuadBatch();
        --mClipRectStackSize;
        applyClipRect();
    }
}

void RenderSupport::setPassAreas(const std::vector<Rectangle>& areas) {
    // What is pending was batched within the area in force. The list keeps its room from pass to
    // pass: a steady frame makes no new one.
    finishQuadBatch();
    mPassAreas.assign(areas.begin(), areas.end());
    // The number in force pointed into the old list, so it is dropped together with its scissor;
    // the caller chooses again with usePassArea.
    if (mPassArea >= 0) {
        mPassArea = -1;
        applyClipRect();
    }
}

void RenderSupport::usePassArea(int area) {
    if (area == mPassArea) return;
    finishQuadBatch();
    // A negative number or one past the list means no area, so mPassArea is either -1 or a valid
    // index and can be used below without another check.
    mPassArea = area >= 0 && std::size_t(area) < mPassAreas.size() ? area : -1;
    applyClipRect();
}

void RenderSupport::applyClipRect() {
    // Pending quads belong to the scissor still in force and must be drawn before it is replaced.
    finishQuadBatch();
    platform::gpu::GpuContext* context = Engine::context();
    if (!context) return;
    // The pass area, in the back buffer's pixels, whole.
    const Rectangle* area = mPassArea >= 0 && !mRenderTarget ? &mPassAreas[std::size_t(mPassArea)] : nullptr;
    // Without a clip the area alone decides; the pointer is null when there is no area either.
    if (mClipRectStackSize == 0) {
        context->setScissorRectangle(area);
        return;
    }
    // The size of the target in pixels. It stays 0 x 0 when there is no root texture or engine,
    // and clipScissor then falls back to its single pixel.
    int width = 0;
    int height = 0;
    if (mRenderTarget) {
        const textures::Texture* root = mRenderTarget->root();
        width = root ? static_cast<int>(root->nativeWidth()) : 0;
        height = root ? static_cast<int>(root->nativeHeight()) : 0;
    } else if (Engine* engine = Engine::current()) {
        width = engine->backBufferWidth();
        height = engine->backBufferHeight();
    }
    clipScissor(width, height);
    // Both are cut to their common part. A clip from 10 to 50 and an area from 40 to 90 give 40 to
    // 50; a clip ending at 30 would give a width of -10, which is raised to 0.
    if (area) {
        // Each edge of the clip's scissor rounds to a pixel's border on its own, and the area's are
        // borders: the pixels of both are those of the nearer edges.
        const double x0 = std::max(sScissorRect.x, area->x), y0 = std::max(sScissorRect.y, area->y);
        const double x1 = std::min(sScissorRect.right(), area->right());
        const double y1 = std::min(sScissorRect.bottom(), area->bottom());
        sScissorRect.setTo(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    }
    context->setScissorRectangle(&sScissorRect);
}

// Puts the top clip into target pixels, rows from the top, and leaves it in sScissorRect. Returns
// false, with sScissorRect untouched, when there is no clip. With a 400 x 300 projection on an 800
// x 600 buffer, the corner (100, 75) is (-0.5, 0.5) in clip space and pixel (200, 150).
bool RenderSupport::clipScissor(int width, int height) {
    if (mClipRectStackSize == 0) return false;
    const Rectangle& r = mClipRectStack[std::size_t(mClipRectStackSize) - 1];
    MatrixUtil::transformCoords(mProjectionMatrix, r.x, r.y, &sPoint);
    sClipRect.x = width * (sPoint.x * 0.5 + 0.5);
    sClipRect.y = height * (0.5 - sPoint.y * 0.5);
    MatrixUtil::transformCoords(mProjectionMatrix, r.right(), r.bottom(), &sPoint);
    sClipRect.setRight(width * (sPoint.x * 0.5 + 0.5));
    sClipRect.setBottom(height * (0.5 - sPoint.y * 0.5));
    sBufferRect.setTo(0, 0, width, height);
    sClipRect.intersection(sBufferRect, &sScissorRect);
    // A clip off the target, or less than a pixel wide or high, becomes the one pixel in the top
    // left corner, so the result is never empty.
    if (sScissorRect.width < 1 || sScissorRect.height < 1) sScissorRect.setTo(0, 0, 1, 1);
    return true;
}

// The pool holds plain QuadBatch objects (it makes them itself), so the calls on them below may be
// bound directly rather than through the virtual table: batchQuad runs for every quad drawn, and
// goes on into the current batch in one call.
void RenderSupport::batchQuad(display::Quad& quad, double parentAlpha,
                              const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing) {
    // The current batch may be another one after this call, which is why it is looked up anew
    // below.
    mQuadBatches[std::size_t(mCurrentQuadBatchID)]->addQuadFor(*this, quad, parentAlpha, texture, smoothing);
    // The quad is now the last of the current batch, whose texels fall on pixels while all its quads' do.
    display::QuadBatch& batch = *mQuadBatches[std::size_t(mCurrentQuadBatchID)];
    // The first quad sets the flag and later ones can only clear it: quads that are on, off and on
    // pixels leave it true, false and false.
    batch.mTexelsOnPixels = quad.texelsOnPixelsInPass() == display::DisplayObjectContainer::passLeavingOut() &&
                            (batch.mNumQuads == 1 || batch.mTexelsOnPixels);
}

void RenderSupport::batchQuadInNextBatch(display::Quad& quad, double parentAlpha,
                                         const std::shared_ptr<textures::Texture>& texture,
                                         std::string_view smoothing) {
    // With nothing pending this returns at once and the quad goes into the current batch, which is
    // empty already.
    finishQuadBatch();
    // The next batch is empty, and an empty batch takes any quad.
    mQuadBatches[std::size_t(mCurrentQuadBatchID)]->addQuadUnlessStateChange(quad, parentAlpha, texture, smoothing,
                                                                             mModelViewMatrix, mBlendMode);
}

void RenderSupport::batchQuadBatch(display::QuadBatch& quadBatch, double parentAlpha) {
    display::QuadBatch* batch = mQuadBatches[std::size_t(mCurrentQuadBatchID)].get();
    if (batch->display::QuadBatch::isStateChange(quadBatch.tinted(), parentAlpha, quadBatch.texture().get(),
                                                  quadBatch.smoothing(), mBlendMode, quadBatch.numQuads())) {
        finishQuadBatch();
        // finishQuadBatch moved on to another batch, so the old pointer now names an emptied one
        // that is no longer current.
        batch = mQuadBatches[std::size_t(mCurrentQuadBatchID)].get();
    }
    batch->display::QuadBatch::addQuadBatch(quadBatch, parentAlpha, &mModelViewMatrix, mBlendMode);
    // The added quads were not checked for this pass, so the merged batch keeps its own smoothing
    // when drawn.
    batch->mTexelsOnPixels = false;
}

// Adds up how much is drawn, measured in whole stages: a quad over the left half covers 1 x 2 of
// the 4 units of clip space and adds 0.5. Drawing into textures is not counted.
void RenderSupport::countFill(const display::QuadBatch& batch, const Matrix& mvpMatrix) {
    if (!sCountingFill || mRenderTarget) return;
    // The clip in force, in clip space (the projection is orthographic: corners map to corners).
    double x0 = -1, y0 = -1, x1 = 1, y1 = 1;
    if (mClipRectStackSize > 0) {
        const Rectangle& r = mClipRectStack[std::size_t(mClipRectStackSize) - 1];
        MatrixUtil::transformCoords(mProjectionMatrix, r.x, r.y, &sPoint);
        const double ax = sPoint.x, ay = sPoint.y;
        MatrixUtil::transformCoords(mProjectionMatrix, r.x + r.width, r.y + r.height, &sPoint);
        // The projection may turn an axis over, as it does with y, so the smaller and larger of
        // the two corners are sorted out before they narrow the bounds.
        x0 = std::max(x0, std::min(ax, sPoint.x));
        x1 = std::min(x1, std::max(ax, sPoint.x));
        y0 = std::max(y0, std::min(ay, sPoint.y));
        y1 = std::min(y1, std::max(ay, sPoint.y));
        if (x1 <= x0 || y1 <= y0) return;
    }
    if (mPassArea >= 0) {
        // The pass area, from the back buffer's pixels (rows from the top) to clip space.
        const Engine* engine = Engine::current();
        const double width = engine ? engine->backBufferWidth() : 0, height = engine ? engine->backBufferHeight() : 0;
        if (width > 0 && height > 0) {
            const Rectangle& a = mPassAreas[std::size_t(mPassArea)];
            // On a buffer 800 pixels wide an area from 200 to 600 becomes -0.5 to 0.5. The
            // vertical pair changes places because rows count down while clip space counts up.
            x0 = std::max(x0, a.x / width * 2 - 1);
            x1 = std::min(x1, a.right() / width * 2 - 1);
            y0 = std::max(y0, 1 - a.bottom() / height * 2);
            y1 = std::min(y1, 1 - a.y / height * 2);
            if (x1 <= x0 || y1 <= y0) return;
        }
    }
    // The stage is 2 x 2 in clip space.
    sFill += batch.coveredArea(mvpMatrix, x0, y0, x1, y1) / 4.0;
}

// Checks the vertices themselves, for batches whose quads carry no marks of this pass. False means
// only that it is not established: with the marking turned off or no pass in force, nothing is
// looked at.
bool RenderSupport::texelsOnPixels(const display::QuadBatch& batch, const Matrix& mvpMatrix) const {
    if (mRenderTarget || !batch.mTexture || batch.mNumQuads == 0 ||
        display::DisplayObjectContainer::passLeavingOut() == display::DisplayObjectContainer::kNoPass ||
        !HiddenDrawing::markingTexelsOnPixels())
        return false;
    const Engine* engine = Engine::current();
    if (!engine) return false;
    const double width = engine->backBufferWidth(), height = engine->backBufferHeight();
    Matrix toPixels = mvpMatrix;
    // Clip space to pixels, rows from the top: at 800 x 600, x from -1 to 1 becomes 0 to 800, and
    // y = 1 becomes row 0.
    toPixels.concat(Matrix(width * 0.5, 0.0, 0.0, -height * 0.5, width * 0.5, height * 0.5));
    for (int q = 0; q < batch.mNumQuads; ++q)
        if (!HiddenDrawing::texelsOnPixels(*batch.mTexture, batch.mVertexData, q * 4, toPixels)) return false;
    return true;
}

// Decides whether taking nearest texels is worth its program. One the engine already has is used
// at once; otherwise the payback is asked, with the pixel count passed as a function so that it is
// worked out only on demand. The batch must have a texture, which both callers check first.
bool RenderSupport::nearestPaidFor(const display::QuadBatch& batch, const Matrix& mvpMatrix, bool tinted) {
    const Engine* engine = Engine::current();
    if (!engine) return false;
    const std::string& name = display::QuadBatch::getImageProgramName(
        tinted, false, batch.mTexture->repeat(), batch.mTexture->format(), textures::TextureSmoothing::NONE);
    return engine->hasProgram(name) ||
           mNearestPayback.paid(name, sNearestPaybackPixels, [&] { return batch.pixelsCovered(mvpMatrix); });
}

void RenderSupport::renderFlattened(display::QuadBatch& batch, const Matrix& mvpMatrix, double alpha,
                                    std::string_view blendMode) {
    // The order matters: the vertex check comes before nearestPaidFor, so only batches that could
    // really use the nearest texels count towards paying for the program. The tinted program is
    // the one asked for also when alpha is not 1.
    if (!batch.mTexture || batch.mTexture->mipMapping() ||
        utils::equalNames(batch.mSmoothing, textures::TextureSmoothing::NONE) || !texelsOnPixels(batch, mvpMatrix) ||
        !nearestPaidFor(batch, mvpMatrix, batch.mTinted || alpha != 1.0)) {
        batch.renderCustom(mvpMatrix, alpha, blendMode);
        return;
    }
    // Drawn with the nearest texels, which are its bilinear samples; its own smoothing stays.
    const std::string kept = batch.mSmoothing;
    batch.assignSmoothing(textures::TextureSmoothing::NONE);
    batch.renderCustom(mvpMatrix, alpha, blendMode);
    // This batch outlives the draw, so its smoothing is put back. The name was copied because the
    // assignment above overwrites the member.
    batch.assignSmoothing(kept);
}

// Tells whether the batch's pixels are independent of what lies under them. An opaque texel at
// alpha 1 replaces the pixel in the normal mode just as in "none"; at alpha 0.5 it would mix with
// a background that the copy does not hold.
bool RenderSupport::keepable(const display::QuadBatch& batch, const Matrix& mvpMatrix, double alpha,
                             std::string_view blendMode) const {
    if (mRenderTarget || alpha != 1.0 || batch.mNumQuads == 0 || !batch.mTexture) return false;
    if (!utils::equalNames(blendMode, display::BlendMode::NORMAL) && !utils::equalNames(blendMode, display::BlendMode::NONE))
        return false;
    const textures::Texture& texture = *batch.mTexture;
    const textures::ConcreteTexture* root = texture.root();
    if (!root || texture.isDisposed() || root->isDisposed() || texture.mipMapping() || texture.repeat() ||
        !root->opaque())
        return false;
    // One vertex below alpha 1 is enough to refuse, since its alpha spreads over the quad by
    // interpolation.
    for (int v = 0; v < batch.mNumQuads * 4; ++v)
        if (batch.mVertexData.getAlpha(v) != 1.0) return false;
    // Texels already on pixels cost what the copy would.
    return !texelsOnPixels(batch, mvpMatrix);
}

// For a state A drawn three times, the first draw goes straight, the second fills the copy and
// draws from it, and the third only draws from it. A state B then drops the copy and goes
// straight; coming back to A afterwards also starts with a straight draw, because only the last
// state is remembered.
void RenderSupport::renderKept(display::QuadBatch& batch, KeptCopy& copy, const Matrix& mvpMatrix, double alpha,
                               std::string_view blendMode) {
    platform::gpu::GpuContext* context = Engine::context();
    Engine* engine = Engine::current();
    if (!context || !engine || !context->drawsIntoTexturesAsBackBuffer() ||
        !keepable(batch, mvpMatrix, alpha, blendMode)) {
        // Forgetting both means that a state from before this draw has to be seen twice again.
        copy.mHolds = false;
        copy.mSeenValid = false;
        renderFlattened(batch, mvpMatrix, alpha, blendMode);
        return;
    }
    const int width = engine->backBufferWidth(), height = engine->backBufferHeight();
    // The scratch state is reused from draw to draw, so its vertex list and strings keep their
    // room. The pointers in it serve for comparison only.
    KeptCopy::State& state = copy.mScratch;
    state.batch = &batch;
    state.texture = batch.mTexture.get();
    state.base = batch.mTexture->base();
    const textures::ConcreteTexture* root = batch.mTexture->root();
    state.pixels = root ? root->pixelsVersion() : 0;
    state.context = context;
    state.vertices.assign(batch.mVertexData.rawData().begin(),
                          batch.mVertexData.rawData().begin() +
                              std::ptrdiff_t(batch.mNumQuads) * 4 * utils::VertexData::ELEMENTS_PER_VERTEX);
    state.numQuads = batch.mNumQuads;
    state.tinted = batch.mTinted;
    state.smoothing.assign(batch.mSmoothing);
    state.blendMode.assign(blendMode);
    const double matrix[6] = {mvpMatrix.a, mvpMatrix.b, mvpMatrix.c, mvpMatrix.d, mvpMatrix.tx, mvpMatrix.ty};
    std::copy(std::begin(matrix), std::end(matrix), state.matrix);
    state.width = width;
    state.height = height;
    state.originX = context->backBufferOriginX();
    state.originY = context->backBufferOriginY();
    // The clip alone is part of the state. The pass area is left out, so it may change from pass
    // to pass without a renewal.
    state.clipped = clipScissor(width, height);
    if (state.clipped) {
        state.clip[0] = sScissorRect.x, state.clip[1] = sScissorRect.y;
        state.clip[2] = sScissorRect.width, state.clip[3] = sScissorRect.height;
    } else {
        // Cleared because the scratch still has numbers of an earlier state, which would make two
        // equal unclipped states compare as different.
        state.clip[0] = state.clip[1] = state.clip[2] = state.clip[3] = 0;
    }

    // The same texture object may have got a new GPU texture since the copy was drawn; comparing
    // the base shows that, and the pixels then count as gone.
    const bool fresh = copy.mTexture && !copy.mTexture->isDisposed() && copy.mTexture->base() == copy.mCopyBase;
    if (!(copy.mHolds && fresh && state == copy.mKept)) {
        copy.mHolds = false;
        // The state is swapped in rather than copied, which spares copying the vertices. What
        // comes back as scratch is old, but every field of it is written before the next
        // comparison.
        if (!copy.mSeenValid || !(state == copy.mSeen)) {
            // A state not seen before: drawn straight; kept if the next draw brings it again.
            std::swap(copy.mSeen, copy.mScratch);
            copy.mSeenValid = true;
            renderFlattened(batch, mvpMatrix, alpha, blendMode);
            return;
        }
        // Drawn anew into the copy, the back buffer's way up, within the clip alone.
        const int textureWidth = state.originX + width, textureHeight = state.originY + height;
        // The fresh test comes first because it also covers a copy without a texture, which the
        // size tests would dereference. A fresh texture of the right size is drawn into again.
        if (!fresh || copy.mTexture->root()->nativeWidth() != textureWidth ||
            copy.mTexture->root()->nativeHeight() != textureHeight) {
            copy.dispose();
            copy.mTexture = textures::Texture::empty(textureWidth, textureHeight, true, false, true, 1.0);
            copy.mImage = std::make_shared<display::Image>(copy.mTexture);
            copy.mImage->setSmoothing(textures::TextureSmoothing::NONE);
            copy.mCopyBatch = std::make_shared<display::QuadBatch>();
        }
        // Quads still pending belong to the back buffer and must be drawn there before the target
        // changes.
        finishQuadBatch();
        const int area = mPassArea;
        // The context is switched directly, not through setRenderTarget: mRenderTarget stays
        // empty, so applyClipRect works out the same scissor as for the back buffer.
        context->setRenderToTextureAsBackBuffer(copy.mTexture->base());
        context->clear(0, 0, 0, 0, 1, 0, platform::gpu::GpuClearMask::COLOR);
        // The area is put aside while the copy is filled. With it in force the copy would lack the
        // pixels outside it, and a later pass with another area would show them missing.
        mPassArea = -1;
        applyClipRect();
        batch.renderCustom(mvpMatrix, alpha, blendMode);
        context->setRenderToBackBuffer();
        mPassArea = area;
        applyClipRect();

        // The copy's quad: the clip's pixels (or the whole back buffer), each texel on its pixel.
        int x0 = 0, y0 = 0, x1 = width, y1 = height;
        if (state.clipped) {
            // As the scissor takes them: a pixel is inside when its centre is.
            auto edge = [](double v, int limit) { return std::clamp(int(std::ceil(v - 0.5)), 0, limit); };
            // A clip from 10.4 to 30.6 gives ceil(9.9) = 10 and ceil(30.1) = 31, thus pixels 10 to
            // 30, whose centres 10.5 to 30.5 lie inside.
            x0 = edge(state.clip[0], width), x1 = edge(state.clip[0] + state.clip[2], width);
            y0 = edge(state.clip[1], height), y1 = edge(state.clip[1] + state.clip[3], height);
        }
        const double tw = textureWidth, th = textureHeight;
        // The texture's rows run up from the back buffer's bottom row, as GL's rows there do.
        const double u0 = (state.originX + x0) / tw, u1 = (state.originX + x1) / tw;
        // With origin 0 and all 600 rows, vTop is 1 and vBottom 0, so the top of the quad reads
        // the last rows of the texture.
        const double vTop = (state.originY + height - y0) / th, vBottom = (state.originY + height - y1) / th;
        display::Image& image = *copy.mImage;
        image.setTexCoordsTo(0, u0, vTop);
        image.setTexCoordsTo(1, u1, vTop);
        image.setTexCoordsTo(2, u0, vBottom);
        image.setTexCoordsTo(3, u1, vBottom);
        // The image is as large as the texture, so it is shrunk to the clip. On an 800 wide
        // texture a clip from 200 to 600 gives a scale of 0.5 and u from 0.25 to 0.75: 400 texels
        // on 400 pixels.
        const Matrix place(double(x1 - x0) / tw, 0, 0, double(y1 - y0) / th, x0, y0);
        copy.mCopyBatch->reset();
        copy.mCopyBatch->addImage(image, 1.0, &place, display::BlendMode::NORMAL);
        // From here on the reference state names the former kept state, since it refers to
        // mScratch; everything needed from it must have been read before.
        std::swap(copy.mKept, copy.mScratch);
        copy.mCopyBase = copy.mTexture->base();
        copy.mHolds = true;
        ++copy.mRenewals;
    }
    // The copy, texel on pixel: back buffer pixels to clip space.
    const Matrix toClip(2.0 / width, 0, 0, -2.0 / height, -1, 1);
    // Blended normally also for a batch of mode "none": where the batch drew nothing the copy is
    // clear, and those texels must leave the back buffer as it is.
    copy.mCopyBatch->renderCustom(toClip, 1.0, display::BlendMode::NORMAL);
    ++copy.mDrawsFromCopy;
}

// Draws the current batch and moves on. An empty batch returns at once without using up a place in
// the pool, so callers may flush whenever they like.
void RenderSupport::finishQuadBatch() {
    display::QuadBatch& current = *mQuadBatches[std::size_t(mCurrentQuadBatchID)];
    if (current.numQuads() == 0) return;
    if (sCountingFill) countFill(current, mProjectionMatrix);
    // Texels on pixels one for one: each pixel's bilinear sample is its nearest texel, which is
    // the cheaper to take.
    if (current.mTexelsOnPixels && current.mTexture && !current.mTexture->mipMapping() &&
        !utils::equalNames(current.mSmoothing, textures::TextureSmoothing::NONE) &&
        nearestPaidFor(current, mProjectionMatrix, current.mTinted))
        current.assignSmoothing(textures::TextureSmoothing::NONE);
    // The projection and alpha 1 suffice, as the model-view matrix and the parents' alpha were
    // handed over when the quads were batched.
    current.renderCustom(mProjectionMatrix, 1.0, {});
    // Emptied at once, so a smoothing changed above is not put back as renderFlattened does.
    current.reset();
    ++mCurrentQuadBatchID;
    ++mDrawCount;
    // Keeps the rule that the current number names an existing batch, on which every batching
    // method relies.
    if (mQuadBatches.size() <= std::size_t(mCurrentQuadBatchID)) addPooledBatch();
}

void RenderSupport::addPooledBatch() {
    auto batch = std::make_shared<display::QuadBatch>();
    batch->keepDrawnVerticesOnly();  // drawn and emptied here, never read back
    mQuadBatches.push_back(std::move(batch));
}

void RenderSupport::nextFrame() {
    resetMatrix();
    // Has to run before the number goes back to 0, since it reads from it how many batches the
    // last frame used.
    trimQuadBatches();
    mCurrentQuadBatchID = 0;
    setBlendMode(display::BlendMode::NORMAL);
    mDrawCount = 0;
}

void RenderSupport::trimQuadBatches() {
    const std::size_t used = std::size_t(mCurrentQuadBatchID) + 1;
    const std::size_t total = mQuadBatches.size();
    // Shrinks only a pool of at least 16 that is more than twice what was used. With 16 batches
    // and number 6, 7 were used and 9 go; with number 7, 16 is not more than 2 * 8 and all stay.
    // At least one batch remains, since used is never below 1.
    if (total >= 16 && total > 2 * used) {
        for (std::size_t i = total; i > used; --i) {
            mQuadBatches.back()->dispose();
            mQuadBatches.pop_back();
        }
    }
}

// Does for a matrix of the caller's what transformMatrix does for the model-view matrix, which is
// not touched.
void RenderSupport::transformMatrixForObject(Matrix& matrix, display::DisplayObject& object) {
    MatrixUtil::prependMatrix(matrix, object.transformationMatrix());
}

void RenderSupport::setDefaultBlendFactors(bool premultipliedAlpha) {
    setBlendFactors(premultipliedAlpha, display::BlendMode::NORMAL);
}

// The factors of a mode depend on whether the colours are premultiplied, so the flag goes into the
// lookup with the name. Throws MissingContextError without a context.
void RenderSupport::setBlendFactors(bool premultipliedAlpha, std::string_view blendMode) {
    const auto& factors = display::BlendMode::getBlendFactors(blendMode, premultipliedAlpha);
    requireContext().setBlendFactors(factors[0], factors[1]);
}

void RenderSupport::clear(std::uint32_t rgb, double alpha) {
    using engine::utils::Color;
    // Each channel goes from 0..255 to 0..1: 0xFF8000 becomes 1, about 0.502 and 0. The mask has
    // every bit set, where the kept copy clears colour alone.
    requireContext().clear(Color::getRed(rgb) / 255.0, Color::getGreen(rgb) / 255.0, Color::getBlue(rgb) / 255.0,
                           alpha, 1.0, 0, 0xFFFFFFFFu);
}

std::shared_ptr<platform::gpu::GpuProgram> RenderSupport::assembleAgal(
    const std::string& vertexShader, const std::string& fragmentShader,
    std::shared_ptr<platform::gpu::GpuProgram> resultProgram) {
    // A context is needed only to create a program; with one passed in, the pointer stays null and
    // is not used.
    platform::gpu::GpuContext* context = resultProgram ? nullptr : &requireContext();
    // Malformed shader text raises the assembler's message; no program is made from it.
    auto& assembler = sAssembler();
    const auto vertexCode = assembler.assemble("vertex", vertexShader, 1, false);
    // The error is read after each assembly, before the next one uses the shared assembler. Both
    // shaders are assembled before anything is created or uploaded, so a failure in either leaves
    // a passed program as it was.
    if (!assembler.error().empty()) throw platform::errors::Error(assembler.error());
    const auto fragmentCode = assembler.assemble("fragment", fragmentShader, 1, false);
    if (!assembler.error().empty()) throw platform::errors::Error(assembler.error());
    if (!resultProgram) resultProgram = context->createProgram();
    resultProgram->upload(vertexCode, fragmentCode);
    return resultProgram;
}

std::string RenderSupport::getTextureLookupFlags(std::string_view format, bool mipMapping, bool repeat,
                                                 std::string_view smoothing) {
    return gpu::utils::QuadProgramSource::textureLookupFlags(std::string(format), mipMapping, repeat,
                                                              std::string(smoothing));
}

}  // namespace engine::core
