/*
 * Gathers quads that can share one draw call into a vertex array and an index array, and draws
 * them together. The first quad or batch added fixes the texture, smoothing, blend mode and tint;
 * isStateChange tells whether a later one fits. Changes to the vertices set mSyncRequired, and
 * renderCustom uploads when it is set, chooses a program, binds the inputs and draws. After
 * keepDrawnVerticesOnly the floats in mDrawnVertices are what is uploaded, and the adding methods
 * fill them. compile flattens a display tree into a list of such batches.
 */
#include "engine/display/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/core/ContextObject.h"
#include "engine/display/ProgramPayback.h"
#include "engine/display/Quad.h"
#include "platform/errors/Error.h"
#include "engine/errors/MissingContextError.h"
#include "platform/errors/RangeError.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/equalNames.h"
#include "engine/utils/transformQuadToFloats.h"
#include "gpu/utils/QuadProgramSource.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuIndexBuffer.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuVertexBuffer.h"
#include "platform/gpu/narrowToFloats.h"
#include "platform/QualifiedClassName.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/Trace.h"

namespace engine::display {

using engine::utils::equalNames;
using engine::utils::MatrixUtil;
using gpu::utils::QuadProgramSource;

// Scratch values shared by all batches and filled right before use; a nested call that uses them
// overwrites them.
QuadBatch::Matrix QuadBatch::sHelperMatrix;
double QuadBatch::sRenderAlpha[4] = {1.0, 1.0, 1.0, 1.0};
platform::geom::Matrix3D QuadBatch::sRenderMatrix;

namespace {

// Raises when there is no context, so callers can use the reference without a test.
platform::gpu::GpuContext& requireContext() {
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) throw errors::MissingContextError();
    return *context;
}

}  // namespace

QuadBatch::QuadBatch() : mVertexData(0, true) {
    if (core::Engine* engine = core::Engine::current()) {
        if (const auto& stage = engine->gpuStage()) {
            mGpuStage = stage;
            // The handler captures this, so it has to be removed before the batch goes away.
            // Without a current engine or stage nothing is registered, and the buffers are made
            // when a draw first needs them.
            mContextListener = stage->addEventListener(
                "gpuContextCreate", [this](platform::gpu::GpuStageEvent&) { onContextCreated(); }, 0);
        }
    }
}

QuadBatch::~QuadBatch() { removeContextListener(); }

void QuadBatch::removeContextListener() {
    if (!mContextListener) return;
    if (auto stage = mGpuStage.lock()) stage->removeEventListener(mContextListener);
    // Zero means no listener, so dispose followed by the destructor removes it once.
    mContextListener = 0;
}

// The buffers of a lost context cannot be used with the new one, so both are made again and filled
// from the arrays kept in memory.
void QuadBatch::onContextCreated() { createBuffers(); }

// Copies the quads in use, not the spare room: 3 quads in a batch with room for 16 give 12
// vertices and 18 indices. The copy has no buffers yet, so it is marked for upload.
std::shared_ptr<QuadBatch> QuadBatch::clone() {
    auto copy = std::make_shared<QuadBatch>();
    copy->mVertexData = mVertexData.clone(0, mNumQuads * 4);
    copy->mIndexData.assign(mIndexData.begin(), mIndexData.begin() + std::ptrdiff_t(mNumQuads) * 6);
    copy->mNumQuads = mNumQuads;
    copy->mTinted = mTinted;
    copy->mTexture = mTexture;
    copy->assignSmoothing(mSmoothing);
    copy->mSyncRequired = true;
    copy->setBlendMode(blendMode());
    copy->setAlpha(alpha());
    return copy;
}

// Grows from 0 to 16, then 32, 64 and so on, so adding quads one at a time seldom reallocates.
// setCapacity cuts the result to MAX_NUM_QUADS.
void QuadBatch::expand() {
    const int old = capacity();
    setCapacity(old < 8 ? 16 : old * 2);
}

void QuadBatch::setCapacity(int value) {
    const int old = capacity();
    if (value == old) return;
    if (value <= 0) throw platform::errors::Error("Capacity must be > 0");
    if (value > MAX_NUM_QUADS) value = MAX_NUM_QUADS;
    // Shrinking drops the last quads.
    if (mNumQuads > value) mNumQuads = value;
    mVertexData.setNumVertices(value * 4);
    if (mDrawnVerticesOnly)
        mDrawnVertices.resize(std::size_t(value) * 4 * engine::utils::VertexData::ELEMENTS_PER_VERTEX);
    mIndexData.resize(std::size_t(value) * 6);
    // A quad's indices depend on its position alone, so those already written stay valid and just
    // the new ones are filled; when shrinking, the loop does not run.
    for (int i = old; i < value; ++i) {
        const std::uint32_t v = std::uint32_t(i) * 4;
        std::uint32_t* p = mIndexData.data() + std::size_t(i) * 6;
        // Two triangles per quad: quad 2 starts at vertex 8 and gets 8, 9, 10 and 9, 11, 10.
        p[0] = v;
        p[1] = v + 1;
        p[2] = v + 2;
        p[3] = v + 1;
        p[4] = v + 3;
        p[5] = v + 2;
    }
    // The GPU buffers were made for the old capacity; without them syncBuffers creates new ones of
    // the right size.
    destroyBuffers();
    mSyncRequired = true;
}

// Sizes the buffers for the whole capacity, so quads added later within it need an upload but no
// new buffers.
void QuadBatch::createBuffers() {
    destroyBuffers();
    const int numVertices = mVertexData.numVertices();
    const int numIndices = static_cast<int>(mIndexData.size());
    // An empty batch leaves before a context is asked for, so it raises nothing here.
    if (numVertices == 0) return;
    platform::gpu::GpuContext& context = requireContext();
    mVertexBuffer = context.createVertexBuffer(numVertices, engine::utils::VertexData::ELEMENTS_PER_VERTEX,
                                               "staticDraw");
    if (mDrawnVerticesOnly) mVertexBuffer->uploadFromFloats(mDrawnVertices, 0, numVertices);
    else mVertexBuffer->uploadFromVector(mVertexData.rawData(), 0, numVertices);
    mIndexBuffer = context.createIndexBuffer(numIndices, "staticDraw");
    mIndexBuffer->uploadFromVector(mIndexData, 0, numIndices);
    mSyncRequired = false;
}

// The pointers are cleared as well as disposed, because syncBuffers takes a null vertex buffer as
// the sign to create both again.
void QuadBatch::destroyBuffers() {
    if (mVertexBuffer) {
        mVertexBuffer->dispose();
        mVertexBuffer = nullptr;
    }
    if (mIndexBuffer) {
        mIndexBuffer->dispose();
        mIndexBuffer = nullptr;
    }
}

// Uploads vertices alone when the buffers exist: the indices change with the capacity, and a
// change of capacity has already destroyed the buffers.
void QuadBatch::syncBuffers() {
    if (!mVertexBuffer) {
        createBuffers();
        return;
    }
    if (mDrawnVerticesOnly) mVertexBuffer->uploadFromFloats(mDrawnVertices, 0, mNumQuads * 4);
    else mVertexBuffer->uploadFromVector(mVertexData.rawData(), 0, mVertexData.numVertices());
    mSyncRequired = false;
}

namespace {

struct Corner {
    double x, y;
};

// Cuts the convex polygon in[0..n) to the half-plane where (axis ? y : x) * sign <= limit * sign;
// returns the corners left, in order, in out (at most n + 1).
int cutPolygon(const Corner* in, int n, Corner* out, bool axis, double limit, double sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        // Signed distances from the line, where zero or less is inside. For limit 1 and sign 1, an
        // edge from x 0.5 to x 1.5 gives -0.5 and 0.5, so t is 0.5 and the crossing lies at x 1.
        const double va = ((axis ? a.y : a.x) - limit) * sign;
        const double vb = ((axis ? b.y : b.x) - limit) * sign;
        if (va <= 0) out[m++] = a;
        // A corner exactly on the line was kept above and makes no crossing, so it is not added
        // twice.
        if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) {
            const double t = va / (va - vb);
            out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}

}  // namespace

// Transforms each quad, cuts it to the rectangle and adds up the areas. Where quads overlap, the
// shared area counts once for each of them, as the GPU fills it that often.
double QuadBatch::coveredArea(const Matrix& matrix, double x0, double y0, double x1, double y1) const {
    constexpr int kStride = engine::utils::VertexData::ELEMENTS_PER_VERTEX;
    constexpr int kPos = engine::utils::VertexData::POSITION_OFFSET;
    const std::vector<double>& raw = mVertexData.rawData();
    double total = 0;
    for (int q = 0; q < mNumQuads; ++q) {
        // A quad's corners are top left, top right, bottom left, bottom right: around it 0, 1, 3, 2.
        Corner a[8], b[8];
        constexpr int kAround[4] = {0, 1, 3, 2};
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = std::size_t(q * 4 + kAround[k]) * kStride + kPos;
            // When the floats are what is drawn, tryAddQuad may have written a quad there and not
            // to the vertex data, so the positions have to come from the floats.
            const double x = mDrawnVerticesOnly ? double(mDrawnVertices[at]) : raw[at];
            const double y = mDrawnVerticesOnly ? double(mDrawnVertices[at + 1]) : raw[at + 1];
            a[k] = {matrix.a * x + matrix.c * y + matrix.tx, matrix.b * x + matrix.d * y + matrix.ty};
        }
        // The cuts use a and b in turn and finish in a. Each adds at most one corner, so a quad
        // grows from 4 to at most 8, the size of both arrays.
        int n = cutPolygon(a, 4, b, false, x1, 1);
        n = cutPolygon(b, n, a, false, x0, -1);
        n = cutPolygon(a, n, b, true, y1, 1);
        n = cutPolygon(b, n, a, true, y0, -1);
        // The cross products add up to twice the signed area. The sign depends on the winding,
        // which a mirroring matrix reverses, hence the absolute value. A quad cut away completely
        // has n 0 and adds nothing.
        double twice = 0;
        for (int i = 0; i < n; ++i) twice += a[i].x * a[(i + 1) % n].y - a[(i + 1) % n].x * a[i].y;
        total += std::abs(twice) / 2;
    }
    return total;
}

// Draws with the given matrix and alpha alone. The batch's own alpha is not read here, so callers
// multiply it in beforehand, as render does. An empty blendMode selects the batch's own.
void QuadBatch::renderCustom(const Matrix& mvpMatrix, double parentAlpha, std::string_view blendMode) {
    if (mNumQuads == 0) return;
    if (mTexture && mTexture->isDisposed()) {
        // Its GPU object is released: nothing to draw from.
        if (textures::ConcreteTexture* root = mTexture->root(); root && root->takeDisposedDrawWarning())
            platform::utils::trace("[Engine] A disposed texture cannot be drawn; its quads are skipped.");
        return;
    }
    // A page whose pixels are still to come gets them before it is drawn from.
    if (mTexture)
        if (textures::ConcreteTexture* root = mTexture->root()) root->preparePixels();
    if (mSyncRequired) syncBuffers();
    const bool pma = mVertexData.premultipliedAlpha();
    platform::gpu::GpuContext& context = requireContext();
    // A faded draw counts as tinted even when the vertices are plain, because the alpha has to be
    // applied to the picture.
    const bool tinted = mTinted || parentAlpha != 1.0;
    // With premultiplied alpha the colour must fade along with the alpha: 0.5 gives (0.5, 0.5,
    // 0.5, 0.5), otherwise (1, 1, 1, 0.5).
    const double a = pma ? parentAlpha : 1.0;
    sRenderAlpha[0] = sRenderAlpha[1] = sRenderAlpha[2] = a;
    sRenderAlpha[3] = parentAlpha;
    MatrixUtil::convertTo3D(mvpMatrix, sRenderMatrix);
    core::RenderSupport::setBlendFactors(pma, !blendMode.empty() ? blendMode : std::string_view(this->blendMode()));

    // The batch's own program once it is built or has paid for its building, until then the tinted
    // picture program (QuadBatch.h): the same pixels.
    // (requireContext: there is a current engine.)
    std::shared_ptr<platform::gpu::GpuProgram> program = core::Engine::current()->getProgram(ownProgramName(tinted));
    bool throughTinted = false;
    if (!program) {
        // Pixels drawn through the tinted picture program, by the own program's name, kept with
        // the engine's programs (a new engine builds its programs anew, so they pay anew).
        static ProgramPayback sWithoutContext;
        ProgramPayback* payback = core::currentContextObject<ProgramPayback>("QuadBatch.ownProgramPayback");
        if (!payback) payback = &sWithoutContext;
        // For a textured, tinted batch the tinted picture program is its own program, so a detour
        // would gain nothing and the payback is not asked. For the others, with a payback of 1000
        // pixels and draws of 400, the count goes to 400, 800 and 1200 over three draws, and the
        // fourth builds the own program.
        throughTinted = !(mTexture && tinted) &&
                        !payback->paid(ownProgramName(tinted), sOwnProgramPaybackPixels,
                                       [&] { return pixelsCovered(mvpMatrix); });
        program = throughTinted ? getTintedPictureProgram() : getProgram(tinted);
    }
    // The picture program samples a texture even for a batch without one, so such a batch needs a
    // texture and texture coordinates bound as well.
    const bool sampled = mTexture || throughTinted;
    context.setProgram(program.get());
    context.setProgramConstantsFromVector("vertex", 0, sRenderAlpha, 1);
    context.setProgramConstantsFromMatrix("vertex", 1, sRenderMatrix, true);
    context.setVertexBufferAt(0, mVertexBuffer.get(), engine::utils::VertexData::POSITION_OFFSET, "float2");
    // An untinted picture drawn with its own program does not take vertex colours, so that input
    // stays unbound.
    if (!mTexture || tinted || throughTinted)
        context.setVertexBufferAt(1, mVertexBuffer.get(), engine::utils::VertexData::COLOR_OFFSET, "float4");
    if (sampled) {
        // Sampling white leaves the vertex colour as it is, which gives an untextured batch the
        // same pixels as its own program.
        context.setTextureAt(0, mTexture ? mTexture->base() : whiteTexel(context));
        context.setVertexBufferAt(2, mVertexBuffer.get(), engine::utils::VertexData::TEXCOORD_OFFSET, "float2");
    }
    // Two triangles for each quad in use; the spare room in the buffers is not drawn.
    context.drawTriangles(*mIndexBuffer, 0, mNumQuads * 2);
    if (sampled) {
        // Bindings stay on the context after a draw, so they are cleared here; otherwise the next
        // program would find inputs it did not ask for.
        context.setTextureAt(0, nullptr);
        context.setVertexBufferAt(2, nullptr);
    }
    context.setVertexBufferAt(1, nullptr);
    context.setVertexBufferAt(0, nullptr);
}

// The reference points to a string kept for the whole run. ProgramPayback tells names apart by
// address, so returning a temporary or a copy would break its count.
const std::string& QuadBatch::ownProgramName(bool tinted) const {
    static const std::string quadProgramName(QUAD_PROGRAM_NAME);
    return mTexture ? getImageProgramName(tinted, mTexture->mipMapping(), mTexture->repeat(), mTexture->format(),
                                          mSmoothing)
                    : quadProgramName;
}

double QuadBatch::pixelsCovered(const Matrix& mvpMatrix) const {
    const core::Engine* engine = core::Engine::current();
    if (!engine) return 0;
    // The visible clip space runs from -1 to 1 both ways, an area of 4, so dividing by 4 gives the
    // covered share. An area of 1 on an 800 by 600 back buffer is 120000 pixels.
    return coveredArea(mvpMatrix, -1, -1, 1, 1) / 4.0 * engine->backBufferWidth() * engine->backBufferHeight();
}

namespace {

// The white texel of a context, kept in its surface's context data.
struct WhiteTexel {
    // Held weakly, so that this entry does not keep a replaced context alive.
    std::weak_ptr<platform::gpu::GpuContext> context;
    std::shared_ptr<platform::gpu::GpuTexture> texture;
};

constexpr std::string_view kWhiteTexelData = "QuadBatch.whiteTexel";

}  // namespace

// The returned pointer is owned by the slot and stays valid until the slot gets another texel.
platform::gpu::TextureBase* QuadBatch::whiteTexel(platform::gpu::GpuContext& context) {
    // Kept in the surface's context data, or here for a surface without any.
    static std::shared_ptr<void> sWithoutData;
    core::Engine* engine = core::Engine::current();
    core::Engine::ContextData* data = engine ? engine->contextData() : nullptr;
    std::shared_ptr<void>* at = &sWithoutData;
    if (data) {
        // Looked up first, so the key string is built just when the entry is missing.
        const auto found = data->find(kWhiteTexelData);
        at = found != data->end() ? &found->second : &(*data)[std::string(kWhiteTexelData)];
    }
    std::shared_ptr<void>& slot = *at;
    // The slot is untyped; the cast holds because this function stores nothing but a WhiteTexel
    // under this key.
    auto kept = std::static_pointer_cast<WhiteTexel>(slot);
    // A context made after a loss is another object: its texel is made again.
    if (kept && kept->texture && kept->context.lock().get() == &context) return kept->texture.get();
    kept = std::make_shared<WhiteTexel>();
    // For a context that is not the engine's own the reference stays empty, the check above does
    // not match, and the next call makes the texel again.
    if (engine && engine->instanceContext().get() == &context) kept->context = engine->instanceContext();
    kept->texture = context.createTexture(1, 1, "bgra", false);
    kept->texture->uploadFromBitmapData(platform::display::BitmapData(1, 1, true, 0xFFFFFFFF));
    slot = kept;
    return kept->texture.get();
}

// Empties the batch for reuse but keeps its capacity, arrays and GPU buffers, so refilling it
// needs no allocation. Blend mode and tint are left alone because the first quad added sets them.
void QuadBatch::reset() {
    mNumQuads = 0;
    mTexture = nullptr;
    assignSmoothing({});
    // Zero marks a batch that has taken no quad from a render state; addQuadForInGeneral stores
    // the change count plus one.
    mBlendModeChangesSeen = 0;
    mTexelsOnPixels = false;
    mSyncRequired = true;
}

void QuadBatch::checkRoom(int added) const {
    // The sum is formed in a wider type, so a large count cannot overflow before it is compared.
    if (added < 0 || static_cast<long long>(mNumQuads) + added > MAX_NUM_QUADS)
        throw platform::errors::RangeError("A quad batch holds at most " + std::to_string(MAX_NUM_QUADS) + " quads");
}

void QuadBatch::addImage(Image& image, double parentAlpha, const Matrix* modelViewMatrix,
                         std::string_view blendMode) {
    addQuad(image, parentAlpha, image.texture(), image.smoothing(), modelViewMatrix, blendMode);
}

// Appends without asking whether the quad fits the batch's state, so the caller has to check
// isStateChange first. A quad that differs would be drawn with the first quad's texture and blend
// mode.
void QuadBatch::addQuad(Quad& quad, double parentAlpha, const std::shared_ptr<textures::Texture>& texture,
                        std::string_view smoothing, const Matrix* modelViewMatrix, std::string_view blendMode) {
    if (mNumQuads >= MAX_NUM_QUADS) checkRoom(1);
    if (!modelViewMatrix) modelViewMatrix = &quad.transformationMatrix();
    const int vertexID = mNumQuads * 4;
    if (vertexID + 4 > mVertexData.numVertices()) expand();
    if (mNumQuads == 0) {
        // A pooled batch usually starts again as it was: the names are rewritten only when they differ.
        const std::string_view mode = !blendMode.empty() ? blendMode : std::string_view(quad.blendMode());
        if (!equalNames(this->blendMode(), mode)) setBlendMode(mode);
        mTexture = texture;
        // Without a texture the colours are used in any case, so the flag carries no information
        // and isStateChange does not look at it.
        mTinted = texture ? (quad.tinted() || parentAlpha != 1.0) : false;
        if (!equalNames(mSmoothing, smoothing)) assignSmoothing(smoothing);
        mVertexData.setPremultipliedAlpha(quad.premultipliedAlpha(), true);
    }
    quad.copyVertexDataTransformedTo(mVertexData, vertexID, modelViewMatrix);
    // The quad's alpha goes into its vertices, since quads with different alphas share one draw
    // call: a parent alpha of 0.5 and an own alpha of 0.5 scale the vertices by 0.25.
    const double alpha = parentAlpha * quad.alpha();
    if (alpha != 1.0) mVertexData.scaleAlpha(vertexID, alpha, 4);
    // Comes after the alpha is scaled, because it copies the finished values into the floats that
    // are uploaded.
    if (mDrawnVerticesOnly) storeDrawnVertices(vertexID, 4);
    mSyncRequired = true;
    ++mNumQuads;
}

// Appends another batch's quads in one copy, taking over its state when this batch is empty. As in
// addQuad, whether the states match is for the caller to check.
void QuadBatch::addQuadBatch(QuadBatch& quadBatch, double parentAlpha, const Matrix* modelViewMatrix,
                             std::string_view blendMode) {
    const int numQuads = quadBatch.numQuads();
    checkRoom(numQuads);
    if (!modelViewMatrix) modelViewMatrix = &quadBatch.transformationMatrix();
    const bool tinted = quadBatch.mTinted || parentAlpha != 1.0;
    const double alpha = parentAlpha * quadBatch.alpha();
    const int vertexID = mNumQuads * 4;
    // Grows to exactly the room needed, as the number of quads is known here.
    if (mNumQuads + numQuads > capacity()) setCapacity(mNumQuads + numQuads);
    if (mNumQuads == 0) {
        setBlendMode(!blendMode.empty() ? blendMode : std::string_view(quadBatch.blendMode()));
        mTexture = quadBatch.mTexture;
        assignSmoothing(quadBatch.mSmoothing);
        mTinted = tinted;
        mVertexData.setPremultipliedAlpha(quadBatch.mVertexData.premultipliedAlpha(), false);
    }
    quadBatch.mVertexData.copyTransformedTo(mVertexData, vertexID, modelViewMatrix, 0, numQuads * 4);
    if (alpha != 1.0) mVertexData.scaleAlpha(vertexID, alpha, numQuads * 4);
    if (mDrawnVerticesOnly) storeDrawnVertices(vertexID, numQuads * 4);
    mSyncRequired = true;
    mNumQuads += numQuads;
}

bool QuadBatch::isStateChange(bool tinted, double parentAlpha, const textures::Texture* texture,
                              std::string_view smoothing, std::string_view blendMode, int numQuads) const {
    // An empty batch takes on the state of whatever comes first, so nothing counts as a change.
    if (mNumQuads == 0) return false;
    // Lack of room is reported as a state change too, which makes callers move on to another batch
    // instead of running into checkRoom's error.
    if (static_cast<long long>(mNumQuads) + numQuads > MAX_NUM_QUADS) return true;
    const textures::Texture* own = mTexture.get();
    // With no texture on either side just the blend mode matters: smoothing has no effect, and the
    // colours are drawn in any case.
    if (!own) return texture || !equalNames(this->blendMode(), blendMode);
    if (!texture) return true;
    // The same texture object needs no look at its base and wrap mode.
    if (own != texture && (own->base() != texture->base() || own->repeat() != texture->repeat())) return true;
    // Tint belongs to the state because it decides which program a textured batch is drawn with.
    return mTinted != (tinted || parentAlpha != 1.0) || !equalNames(mSmoothing, smoothing) ||
           !equalNames(this->blendMode(), blendMode);
}

// isStateChange and addQuad for one quad, written out together so that the common case (a quad
// like the ones before it) costs a few comparisons and the vertex copy. Both must stay in step
// with this.
[[gnu::always_inline]] inline bool QuadBatch::tryAddQuad(Quad& quad, double parentAlpha, const std::shared_ptr<textures::Texture>& texture,
                                  std::string_view smoothing, const Matrix& modelViewMatrix,
                                  std::string_view blendMode) {
    const int numQuads = mNumQuads;
    if (numQuads == 0) {
        // The first quad sets the state, so there is nothing to compare. The qualified name calls
        // this class's addQuad directly.
        QuadBatch::addQuad(quad, parentAlpha, texture, smoothing, &modelViewMatrix, blendMode);
        return true;
    }
    if (numQuads >= MAX_NUM_QUADS) return false;
    const textures::Texture* own = mTexture.get();
    const textures::Texture* other = texture.get();
    // Different texture objects still share a batch when their base and wrap mode agree, such as
    // two regions of one atlas. Exactly one being null means a textured and an untextured quad,
    // which cannot mix.
    if (own != other && (!own || !other || own->base() != other->base() || own->repeat() != other->repeat()))
        return false;
    if (own && (mTinted != (quad.tinted() || parentAlpha != 1.0) || !sameSmoothing(smoothing))) return false;
    if (!equalNames(this->blendMode(), blendMode)) return false;

    const int vertexID = numQuads * 4;
    // Has to come before a pointer into mDrawnVertices is taken, since growing may move that
    // array.
    if (vertexID + 4 > mVertexData.numVertices()) expand();
    const double alpha = parentAlpha * quad.alpha();
    if (mDrawnVerticesOnly && alpha == 1.0) {
        // Straight into the floats the vertex buffer takes (an alpha to apply goes the general way).
        constexpr std::size_t kQuadValues = 4 * engine::utils::VertexData::ELEMENTS_PER_VERTEX;
        quad.copyVertexDataTransformedToFloats(
            std::span<float, kQuadValues>(mDrawnVertices.data() + std::size_t(numQuads) * kQuadValues, kQuadValues),
            modelViewMatrix);
    } else {
        // scaleAlpha works on the vertex data, so a faded quad is written there first and narrowed
        // to floats afterwards.
        quad.copyVertexDataTransformedTo(mVertexData, vertexID, &modelViewMatrix);
        if (alpha != 1.0) mVertexData.scaleAlpha(vertexID, alpha, 4);
        if (mDrawnVerticesOnly) storeDrawnVertices(vertexID, 4);
    }
    mSyncRequired = true;
    mNumQuads = numQuads + 1;
    // The returns of false above come before any change, so the caller can offer the same quad to
    // another batch.
    return true;
}

bool QuadBatch::addQuadUnlessStateChange(Quad& quad, double parentAlpha,
                                         const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing,
                                         const Matrix& modelViewMatrix, std::string_view blendMode) {
    return tryAddQuad(quad, parentAlpha, texture, smoothing, modelViewMatrix, blendMode);
}

void QuadBatch::addQuadFor(core::RenderSupport& support, Quad& quad, double parentAlpha,
                           const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing) {
    // The common case makes no call: a quad of this batch's texture (or none, as the batch), tint
    // and shared smoothing name, with nothing to fade, its drawn form up to date, room left, and the
    // render state's blend mode unchanged since this batch last took a quad from it (so still the
    // batch's own).
    const int numQuads = mNumQuads;
    const Quad::DrawnForm* form = quad.drawnFormIfReady();
    // Blend modes are compared by change count and smoothing by address, which saves comparing
    // strings. A failed test is not a refusal; it leads to the full comparison in
    // addQuadForInGeneral.
    if (numQuads != 0 && form && mDrawnVerticesOnly && mTexture.get() == texture.get() &&
        mBlendModeChangesSeen == support.blendModeChanges() + 1 && numQuads * 4 + 4 <= mVertexData.numVertices() &&
        parentAlpha == 1.0 && quad.alpha() == 1.0 &&
        (!texture || (mTinted == quad.tinted() && smoothing.data() == mSharedSmoothing.data() &&
                      smoothing.size() == mSharedSmoothing.size()))) {
        constexpr std::size_t kQuadValues = 4 * engine::utils::VertexData::ELEMENTS_PER_VERTEX;
        // A quad takes 32 floats, so quad 3 starts at float 96.
        float* target = mDrawnVertices.data() + std::size_t(numQuads) * kQuadValues;
        if (form->upright)
            engine::utils::transformUprightQuadToFloats(form->positions, form->values, support.modelViewMatrix(), target);
        else
            engine::utils::transformQuadToFloats(form->positions, form->values, support.modelViewMatrix(), target);
        mSyncRequired = true;
        mNumQuads = numQuads + 1;
        return;
    }
    addQuadForInGeneral(support, quad, parentAlpha, texture, smoothing);
}

void QuadBatch::addQuadForInGeneral(core::RenderSupport& support, Quad& quad, double parentAlpha,
                                    const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing) {
    if (tryAddQuad(quad, parentAlpha, texture, smoothing, support.modelViewMatrix(), support.blendMode())) {
        // Recorded after success alone: the blend mode has then been found equal, or was taken
        // over by an empty batch, and the quick path may rely on it until the count changes.
        mBlendModeChangesSeen = support.blendModeChanges() + 1;
        return;
    }
    // The quad does not fit here, so the render state puts it into its next batch.
    support.batchQuadInNextBatch(quad, parentAlpha, texture, smoothing);
}

// Keeps the name itself and a view of the shared string with the same text. addQuadFor compares
// that view's address, so both must be set together; assigning mSmoothing alone would leave the
// view on the old name.
void QuadBatch::assignSmoothing(std::string_view smoothing) {
    mSmoothing.assign(smoothing);
    const std::string* shared = textures::TextureSmoothing::sharedName(smoothing);
    mSharedSmoothing = shared ? std::string_view(*shared) : std::string_view();
}

// Switches uploads to the float array. The vertices present so far are converted here, because
// from now on the adding methods convert just what they append.
void QuadBatch::keepDrawnVerticesOnly() {
    mDrawnVerticesOnly = true;
    mDrawnVertices.resize(mVertexData.rawData().size());
    storeDrawnVertices(0, mVertexData.numVertices());
    mSyncRequired = true;
}

// Both arrays have the same layout, so one offset serves both: vertex 4 starts at four strides in
// each.
void QuadBatch::storeDrawnVertices(int vertexID, int count) {
    constexpr std::size_t kStride = engine::utils::VertexData::ELEMENTS_PER_VERTEX;
    platform::gpu::narrowToFloats(mVertexData.rawData().data() + std::size_t(vertexID) * kStride,
                                  mDrawnVertices.data() + std::size_t(vertexID) * kStride,
                                  std::size_t(count) * kStride);
}

// Changes the stored positions in place, so repeated calls accumulate.
void QuadBatch::transformQuad(int quadID, const Matrix& matrix) {
    mVertexData.transformVertex(quadID * 4, matrix, 4);
    mSyncRequired = true;
}

std::uint32_t QuadBatch::getVertexColor(int quadID, int vertexID) const {
    // Vertices lie four to a quad: corner 2 of quad 3 is vertex 14.
    return mVertexData.getColor(quadID * 4 + vertexID);
}

void QuadBatch::setVertexColor(int quadID, int vertexID, std::uint32_t color) {
    mVertexData.setColor(quadID * 4 + vertexID, color);
    mSyncRequired = true;
}

double QuadBatch::getVertexAlpha(int quadID, int vertexID) const {
    return mVertexData.getAlpha(quadID * 4 + vertexID);
}

void QuadBatch::setVertexAlpha(int quadID, int vertexID, double alpha) {
    mVertexData.setAlpha(quadID * 4 + vertexID, alpha);
    mSyncRequired = true;
}

// Corner 0 stands for the whole quad; corners with other colours are not reported.
std::uint32_t QuadBatch::getQuadColor(int quadID) const { return mVertexData.getColor(quadID * 4); }

void QuadBatch::setQuadColor(int quadID, std::uint32_t color) {
    for (int i = 0; i < 4; ++i) mVertexData.setColor(quadID * 4 + i, color);
    mSyncRequired = true;
}

// Read from corner 0, as the colour is.
double QuadBatch::getQuadAlpha(int quadID) const { return mVertexData.getAlpha(quadID * 4); }

void QuadBatch::setQuadAlpha(int quadID, double alpha) {
    for (int i = 0; i < 4; ++i) mVertexData.setAlpha(quadID * 4 + i, alpha);
    mSyncRequired = true;
}

QuadBatch::Rectangle QuadBatch::getQuadBounds(int quadID, const Matrix* transformationMatrix,
                                              Rectangle* resultRect) const {
    return mVertexData.getBounds(transformationMatrix, quadID * 4, 4, resultRect);
}

// Returns the program that multiplies a sampled texture by the vertex colours, building it on
// first use. It is registered under its name with the engine, so batches with the same texture
// options share it.
std::shared_ptr<platform::gpu::GpuProgram> QuadBatch::getTintedPictureProgram() {
    core::Engine* engine = core::Engine::current();
    if (!engine) throw errors::MissingContextError();
    const bool mipMap = mTexture && mTexture->mipMapping(), repeat = mTexture && mTexture->repeat();
    // A batch without a texture samples the white texel, which is created as "bgra" without
    // mipmaps, so these defaults have to agree with whiteTexel.
    const std::string_view format = mTexture ? mTexture->format() : std::string_view("bgra");
    const std::string_view smoothing = mTexture ? std::string_view(mSmoothing) : textures::TextureSmoothing::BILINEAR;
    const std::string& name = getImageProgramName(true, mipMap, repeat, format, smoothing);
    if (auto program = engine->getProgram(name)) return program;
    const auto source =
        QuadProgramSource::textured(true, mipMap, repeat, std::string(format), std::string(smoothing));
    return engine->registerProgramFromSource(name, source.vertex, source.fragment);
}

std::shared_ptr<platform::gpu::GpuProgram> QuadBatch::getProgram(bool tinted) {
    core::Engine* engine = core::Engine::current();
    if (!engine) throw errors::MissingContextError();
    // The same name renderCustom looks up, so a program built here is found directly at the next
    // draw.
    const std::string& name = ownProgramName(tinted);
    auto program = engine->getProgram(name);
    if (program) return program;
    // The choices must match those in ownProgramName; otherwise a program would be registered
    // under the name of another kind.
    const auto source = mTexture ? QuadProgramSource::textured(tinted, mTexture->mipMapping(), mTexture->repeat(),
                                                               std::string(mTexture->format()), mSmoothing)
                                 : QuadProgramSource::untextured();
    return engine->registerProgramFromSource(name, source.vertex, source.fragment);
}

// Packs the options into a number and uses it as the key, so each combination builds its name
// once.
const std::string& QuadBatch::getImageProgramName(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                                  std::string_view smoothing) {
    // An unordered_map does not move its elements when it grows, so references handed out earlier
    // stay valid; ownProgramName and ProgramPayback depend on that.
    static std::unordered_map<std::uint32_t, std::string> sProgramNameCache;
    const std::uint32_t bits = QuadProgramSource::imageProgramBits(tinted, mipMap, repeat, std::string(format),
                                                                   std::string(smoothing));
    auto it = sProgramNameCache.find(bits);
    if (it == sProgramNameCache.end())
        it = sProgramNameCache.emplace(bits, QuadProgramSource::imageProgramName(bits)).first;
    return it->second;
}

QuadBatch::Rectangle QuadBatch::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    // A null matrix leaves the positions as stored, which is right for the batch's own space.
    const Matrix* matrix = nullptr;
    if (targetSpace != this) {
        getTransformationMatrix(targetSpace, &sHelperMatrix);
        matrix = &sHelperMatrix;
    }
    // Limited to the quads in use; the spare vertices behind them would distort the bounds.
    return mVertexData.getBounds(matrix, 0, mNumQuads * 4, resultRect);
}

void QuadBatch::render(core::RenderSupport& support, double parentAlpha) {
    if (mNumQuads == 0) return;
    if (mBatchable) {
        // A batchable batch is merged into the render state's current batch instead of costing a
        // draw call of its own.
        support.batchQuadBatch(*this, parentAlpha);
        return;
    }
    // Quads collected so far belong beneath this batch, so they have to be drawn first.
    support.finishQuadBatch();
    support.raiseDrawCount();
    if (core::RenderSupport::countingFill()) support.countFill(*this, support.mvpMatrix());
    // The batch's own alpha is multiplied in here because renderCustom does not read it.
    renderCustom(support.mvpMatrix(), alpha() * parentAlpha, support.blendMode());
}

// Releases the GPU buffers at once and empties the arrays, which brings the capacity to 0. The
// listener goes first, so a new context no longer reaches this batch.
void QuadBatch::dispose() {
    removeContextListener();
    destroyBuffers();
    mVertexData.setNumVertices(0);
    mDrawnVertices.clear();
    mIndexData.clear();
    mNumQuads = 0;
    DisplayObject::dispose();
}

// ---- compiling display trees

void QuadBatch::compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches) {
    // The id -1 marks the root call. The identity matrix leaves the root's own position out, so
    // the batches are in the root's local coordinates.
    compileObject(object, quadBatches, -1, Matrix());
}

// Walks the tree depth first and appends to the batch at quadBatchID, opening the next one when
// the state changes. It returns the id of the batch last written, which the caller must pass on;
// otherwise later objects would go into an earlier batch and be drawn in the wrong order.
int QuadBatch::compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                             int quadBatchID, const Matrix& transformationMatrix, double alpha,
                             std::string_view blendMode, bool ignoreCurrentFilter) {
    bool isRootObject = false;
    double objectAlpha = object.alpha();
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    auto* quad = dynamic_cast<Quad*>(&object);
    auto* batch = dynamic_cast<QuadBatch*>(&object);
    const std::shared_ptr<filters::FragmentFilter> filter = object.filter();

    if (quadBatchID == -1) {
        isRootObject = true;
        quadBatchID = 0;
        // Keeps a root container's alpha out of its children's vertices; the root's own filter is
        // skipped as well.
        objectAlpha = 1.0;
        blendMode = object.blendMode();
        ignoreCurrentFilter = true;
        if (quadBatches.empty()) quadBatches.push_back(std::make_shared<QuadBatch>());
        else quadBatches[0]->reset();
    }

    if (filter && !ignoreCurrentFilter) {
        // What is compiled first is drawn beneath: "above" puts the object before the filter's
        // result and "below" puts it after, while other modes leave the result alone. The object's
        // own calls pass true for ignoreCurrentFilter, as they would otherwise come back here
        // without end.
        if (filter->mode() == "above")
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
        std::shared_ptr<QuadBatch> filtered = filter->compile(object);
        quadBatchID = compileObject(*filtered, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, false);
        if (filter->mode() == "below")
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
    } else if (container) {
        alpha *= objectAlpha;
        Matrix childMatrix;
        const int numChildren = container->numChildren();
        // Tests the count from the start and the present one, so children added during the walk
        // are left out and a list that shrinks is not read past its end.
        for (int i = 0; i < numChildren && i < container->numChildren(); ++i) {
            DisplayObject& child = *container->children()[std::size_t(i)];
            if (!child.hasVisibleArea()) continue;
            // "auto" takes the mode handed down by the parent, so a mode set on a container
            // reaches the children that do not choose their own.
            const std::string_view childBlendMode =
                child.blendMode() == "auto" ? blendMode : std::string_view(child.blendMode());
            // Started afresh from the parent's matrix for each child, since the next call changes
            // it in place and transforms would otherwise add up across siblings.
            childMatrix.copyFrom(transformationMatrix);
            core::RenderSupport::transformMatrixForObject(childMatrix, child);
            quadBatchID = compileObject(child, quadBatches, quadBatchID, childMatrix, alpha, childBlendMode, false);
        }
    } else if (quad || batch) {
        std::shared_ptr<textures::Texture> texture;
        std::string_view smoothing;
        bool tinted;
        int numQuads;
        if (quad) {
            if (auto* image = dynamic_cast<Image*>(quad)) {
                texture = image->texture();
                smoothing = image->smoothing();
            }
            tinted = quad->tinted();
            numQuads = 1;
        } else {
            texture = batch->mTexture;
            smoothing = batch->mSmoothing;
            tinted = batch->mTinted;
            numQuads = batch->mNumQuads;
        }
        QuadBatch* current = quadBatches[std::size_t(quadBatchID)].get();
        // The object's alpha is included here because fading makes it tinted, and that may call
        // for another batch.
        if (current->isStateChange(tinted, alpha * objectAlpha, texture.get(), smoothing, blendMode, numQuads)) {
            ++quadBatchID;
            // Batches from an earlier compile are reused; a new one is made when the list runs
            // out.
            if (quadBatches.size() <= std::size_t(quadBatchID)) quadBatches.push_back(std::make_shared<QuadBatch>());
            current = quadBatches[std::size_t(quadBatchID)].get();
            current->reset();
        }
        // Passes alpha without the object's own, because addQuad and addQuadBatch multiply that in
        // themselves; including it here would apply it twice.
        if (quad) current->addQuad(*quad, alpha, texture, smoothing, &transformationMatrix, blendMode);
        else current->addQuadBatch(*batch, alpha, &transformationMatrix, blendMode);
    } else {
        throw platform::errors::Error("Unsupported display object: " + platform::cppClassName(typeid(object)));
    }

    if (isRootObject) {
        // Drops batches left from an earlier, longer result: with 5 in the list and a last id of
        // 2, two are disposed and 3 remain. Nested calls must not do this, as the walk may still
        // need them.
        while (quadBatches.size() > std::size_t(quadBatchID) + 1) {
            quadBatches.back()->dispose();
            quadBatches.pop_back();
        }
    }
    return quadBatchID;
}

}  // namespace engine::display
