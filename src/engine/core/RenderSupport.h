#pragma once
// The state of one rendering pass, where all drawing of the display tree is funnelled: the
// projection, the model-view matrix with its stack, the blend mode, the render target, the clip
// rectangles (applied as the GPU scissor rectangle) and a pool of quad batches. Quads and images hand
// themselves to batchQuad, quad batches to batchQuadBatch; the geometry goes, already transformed, into
// the current batch, which is drawn in one call whenever the state changes in a way it cannot mix.
//
// The GPU context is the current engine instance's (Engine::context()).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/display/ProgramPayback.h"
#include "engine/utils/equalNames.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::gpu { class GpuProgram; }
namespace engine::display {
class DisplayObject;
class Quad;
class QuadBatch;
}
namespace engine::textures { class Texture; }
namespace gpu::utils { class ShaderAssembler; }

namespace engine::core {

class KeptCopy;

class RenderSupport {
public:
    using Matrix = platform::geom::Matrix;
    using Matrix3D = platform::geom::Matrix3D;
    using Rectangle = platform::geom::Rectangle;

    RenderSupport();
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;
    virtual ~RenderSupport();

    // Releases the GPU resources of every pooled batch.
    virtual void dispose();

    // The view corner (x, y) maps to clip space (-1, +1), (x + width, y + height) to (+1, -1).
    virtual void setOrthographicProjection(double x, double y, double width, double height);
    virtual void loadIdentity();
    // The prepend operations: the new transformation acts on points before the current model-view.
    virtual void translateMatrix(double dx, double dy);
    virtual void rotateMatrix(double angle);
    virtual void scaleMatrix(double sx, double sy);
    virtual void prependMatrix(const Matrix& matrix);
    virtual void transformMatrix(display::DisplayObject& object);
    virtual void pushMatrix();
    // Restores the last pushed model-view matrix. Raises IllegalOperationError (and changes nothing)
    // when nothing was pushed.
    virtual void popMatrix();
    virtual void resetMatrix();
    // The model-view matrix becomes `base` with `matrix` prepended (matrix acts on points first):
    // what loading base and calling prependMatrix(matrix) gives, value for value. Containers set
    // each child's matrix this way from their own.
    void setModelViewMatrix(const Matrix& base, const Matrix& matrix) noexcept {
#if defined(__SSE2__) && defined(__GNUC__)
        // Two values at a time, (a, b), (c, d) and (tx, ty): the same products and sums as below.
        using Pair = double __attribute__((vector_size(16)));
        const Pair ab = {base.a, base.b}, cd = {base.c, base.d}, t = {base.tx, base.ty};
        const Pair newAB = ab * matrix.a + cd * matrix.b;
        const Pair newCD = ab * matrix.c + cd * matrix.d;
        const Pair newT = t + ab * matrix.tx + cd * matrix.ty;
        mModelViewMatrix.a = newAB[0];
        mModelViewMatrix.b = newAB[1];
        mModelViewMatrix.c = newCD[0];
        mModelViewMatrix.d = newCD[1];
        mModelViewMatrix.tx = newT[0];
        mModelViewMatrix.ty = newT[1];
#else
        mModelViewMatrix.a = base.a * matrix.a + base.c * matrix.b;
        mModelViewMatrix.b = base.b * matrix.a + base.d * matrix.b;
        mModelViewMatrix.c = base.a * matrix.c + base.c * matrix.d;
        mModelViewMatrix.d = base.b * matrix.c + base.d * matrix.d;
        mModelViewMatrix.tx = base.tx + base.a * matrix.tx + base.c * matrix.ty;
        mModelViewMatrix.ty = base.ty + base.b * matrix.tx + base.d * matrix.ty;
#endif
    }

    // Model-view followed by projection; the same object on every call.
    const Matrix& mvpMatrix();
    const Matrix3D& mvpMatrix3D();
    const Matrix& modelViewMatrix() const noexcept { return mModelViewMatrix; }
    const Matrix& projectionMatrix() const noexcept { return mProjectionMatrix; }
    void setProjectionMatrix(const Matrix& value);

    virtual void applyBlendMode(bool premultipliedAlpha);
    const std::string& blendMode() const noexcept { return mBlendMode; }
    // "auto" keeps the mode in force. Containers call this for every child, so it stays inline.
    void setBlendMode(std::string_view value) {
        using engine::utils::equalNames;
        if (!equalNames(value, display::BlendMode::AUTO) && !equalNames(mBlendMode, value)) {
            mBlendMode.assign(value);
            ++mBlendModeChanges;
        }
    }
    // Counts the changes of the blend mode in force: while it stays the same, so does the mode, and
    // a container need not put its own mode back after a child.
    std::uint64_t blendModeChanges() const noexcept { return mBlendModeChanges; }

    const std::shared_ptr<textures::Texture>& renderTarget() const noexcept { return mRenderTarget; }
    void setRenderTarget(std::shared_ptr<textures::Texture> target) { setRenderTarget(std::move(target), 0); }
    // Switches the GPU render target (null: the back buffer); the pending batch is drawn first.
    virtual void setRenderTarget(std::shared_ptr<textures::Texture> target, int antiAliasing);

    // The stage's pass into the back buffer whose hidden objects are left out (HiddenDrawing), kept
    // while drawing goes into a texture and back; DisplayObjectContainer::kNoPass: none. A support
    // that draws into a texture while the stage draws (a filter's, a render texture's) leaves the
    // pass in force as it found it when it returns to the back buffer.
    void setStagePass(std::uint64_t pass);
    std::uint64_t stagePass() const noexcept { return mStagePass; }

    // The areas of the back buffer (pixels, rows from the top) that objects of the stage's pass are
    // drawn within (HiddenDrawing: what such an object draws outside its area is hidden by what is
    // drawn after it); none is in force until usePassArea.
    void setPassAreas(const std::vector<Rectangle>& areas);
    // The pass area in force: its number, or -1 (none).
    int passArea() const noexcept { return mPassArea; }
    // Puts the area in force (-1: none), the pending batch drawn first when it changes: while the
    // render target is the back buffer, drawing touches only pixels inside it and inside the clip in
    // force; into a texture, it is not in force.
    void usePassArea(int area);

    // Pushes a clip rectangle (view coordinates), intersected with the enclosing clips; returns the
    // clip now in force (possibly empty). The reference is valid until the matching pop.
    virtual const Rectangle& pushClipRect(const Rectangle& rectangle);
    // Drops the top clip; harmless on an empty stack.
    virtual void popClipRect();
    // Draws the pending batch and sets the GPU scissor rectangle for the clip in force.
    virtual void applyClipRect();

    virtual void batchQuad(display::Quad& quad, double parentAlpha,
                           const std::shared_ptr<textures::Texture>& texture = nullptr,
                           std::string_view smoothing = {});
    virtual void batchQuadBatch(display::QuadBatch& quadBatch, double parentAlpha);
    // Draws the current batch when it holds quads and moves on to the next one of the pool.
    virtual void finishQuadBatch();
    // Per-frame reset: matrix stack, batch index, blend mode "normal", draw count 0.
    virtual void nextFrame();
    // Disposes surplus pooled batches (when at least 16 and more than twice what was used).
    virtual void trimQuadBatches();
    virtual void raiseDrawCount(unsigned value = 1) { mDrawCount += static_cast<int>(value); }

    // Fill statistics. While counting, every batch drawn into the back buffer adds the share of the
    // stage its quads cover, within the clip in force (1.0: the stage's pixels once; a quad outside
    // the stage counts only its part inside): the render state's batches, whole batches and flattened
    // sprites. Not counted: what is drawn into a texture (a render target's pass), a filter's output
    // and particle systems, which draw by calls of their own. Off by default, since it reads every
    // vertex drawn.
    static void setCountingFill(bool value) noexcept { sCountingFill = value; }
    static bool countingFill() noexcept { return sCountingFill; }
    // The fill counted since the last call; the count starts again at 0.
    static double takeFill() noexcept {
        const double fill = sFill;
        sFill = 0;
        return fill;
    }
    // Adds the batch, drawn with this matrix (view to clip space), to the fill while counting.
    void countFill(const display::QuadBatch& batch, const Matrix& mvpMatrix);
    // Drawing the stage into the back buffer, the texels of every quad of the batch fall on pixels
    // one for one through the matrix (the batch's space to clip space): HiddenDrawing::texelsOnPixels.
    bool texelsOnPixels(const display::QuadBatch& batch, const Matrix& mvpMatrix) const;
    // Draws a batch of a flattened sprite (QuadBatch::renderCustom), with the nearest texels where
    // its texels fall on pixels one for one (and the nearest program has paid for itself, below): the
    // same pixels as its bilinear samples.
    void renderFlattened(display::QuadBatch& batch, const Matrix& mvpMatrix, double alpha, std::string_view blendMode);
    // Draws a batch of a flattened sprite as renderFlattened does, from the copy of its pixels kept
    // in `copy` (KeptCopy.h) while the copy holds what the batch would draw: the same pixels. A
    // batch that the copy cannot keep, or that draws into a texture, is drawn straight.
    void renderKept(display::QuadBatch& batch, KeptCopy& copy, const Matrix& mvpMatrix, double alpha,
                    std::string_view blendMode);
    // The driver compiles an image program's nearest variant when it is first drawn, about 20 ms of one
    // core, after which each pixel it draws costs about 3 ns less than a bilinear one. So a batch whose
    // texels fall on pixels takes the nearest texels once that program is made already, or once such
    // batches have drawn this many pixels with the bilinear one (its compile paid back in pixels); until
    // then they take their bilinear samples, which are the same pixels. 0: at once.
    static constexpr double NEAREST_PAYBACK_PIXELS = 6.0e6;
    static void setNearestPaybackPixels(double pixels) noexcept { sNearestPaybackPixels = pixels; }
    static double nearestPaybackPixels() noexcept { return sNearestPaybackPixels; }
    int drawCount() const noexcept { return mDrawCount; }
    // Number of pooled batches (for tests and statistics).
    std::size_t numQuadBatches() const noexcept { return mQuadBatches.size(); }

    // ---- class-level helpers
    static void transformMatrixForObject(Matrix& matrix, display::DisplayObject& object);
    static void setDefaultBlendFactors(bool premultipliedAlpha);
    static void setBlendFactors(bool premultipliedAlpha, std::string_view blendMode = "normal");
    // Clears the current render target of the GPU context with the colour (0xRRGGBB) and alpha.
    static void clear(std::uint32_t rgb = 0, double alpha = 0.0);
    // Assembles both shader sources and uploads them into resultProgram (a new program of the current
    // context when null; MissingContextError when there is none).
    static std::shared_ptr<platform::gpu::GpuProgram> assembleAgal(
        const std::string& vertexShader, const std::string& fragmentShader,
        std::shared_ptr<platform::gpu::GpuProgram> resultProgram = nullptr);
    // Sampler flags of a shader tex instruction, e.g. "<2d,clamp,linear,mipnone>".
    static std::string getTextureLookupFlags(std::string_view format, bool mipMapping, bool repeat = false,
                                             std::string_view smoothing = "bilinear");

private:
    friend class display::QuadBatch;

    void addPooledBatch();
    // The quad did not fit the current batch: draws it and adds the quad to the next.
    void batchQuadInNextBatch(display::Quad& quad, double parentAlpha,
                              const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing);
    // The batch, whose texels fall on pixels through the matrix, may take the nearest program of its
    // kind (tinted or not) now; otherwise its pixels count towards that program's payback.
    bool nearestPaidFor(const display::QuadBatch& batch, const Matrix& mvpMatrix, bool tinted);
    // The scissor rectangle of the clip in force alone (no pass area), in the target's pixels, into
    // sScissorRect; false without a clip.
    bool clipScissor(int width, int height);
    // The batch's pixels would replace what is under them, in the back buffer: what KeptCopy keeps.
    bool keepable(const display::QuadBatch& batch, const Matrix& mvpMatrix, double alpha,
                  std::string_view blendMode) const;

    Matrix mProjectionMatrix;
    Matrix mModelViewMatrix;
    Matrix mMvpMatrix;
    Matrix3D mMvpMatrix3D;
    std::vector<Matrix> mMatrixStack;
    int mMatrixStackSize = 0;
    int mDrawCount = 0;
    std::string mBlendMode = "normal";
    std::uint64_t mBlendModeChanges = 0;
    // mBlendModeChanges when the current batch last took quads: while both agree, the batch's blend
    // mode is the one in force and need not be compared again.
    std::uint64_t mBatchBlendModeChanges = 0;
    std::shared_ptr<textures::Texture> mRenderTarget;
    std::vector<Rectangle> mClipRectStack;
    int mClipRectStackSize = 0;
    std::vector<std::shared_ptr<display::QuadBatch>> mQuadBatches;
    int mCurrentQuadBatchID = 0;
    std::uint64_t mStagePass = ~std::uint64_t(0);
    std::vector<Rectangle> mPassAreas;
    int mPassArea = -1;
    // Pixels drawn bilinear by batches that could have taken the nearest texels, by the name of the
    // nearest program they would have taken.
    display::ProgramPayback mNearestPayback;

    static inline bool sCountingFill = false;
    static inline double sFill = 0;
    static inline double sNearestPaybackPixels = NEAREST_PAYBACK_PIXELS;
    static platform::geom::Point sPoint;
    static Rectangle sClipRect;
    static Rectangle sBufferRect;
    static Rectangle sScissorRect;
};

}  // namespace engine::core
