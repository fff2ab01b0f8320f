#pragma once
// Many quads in one vertex buffer and one index buffer, drawn with one draw call. Takes texture,
// smoothing, tint, blend mode and alpha mode from its first quad; callers ask isStateChange before
// adding quads that might differ. Programs are written in shader assembly, named by their options
// ("QB_q" untextured, "QB_i.<bits>" textured) and registered with the engine on first use. An
// untinted or untextured batch draws with its own program once that is built or has paid for its
// building (OWN_PROGRAM_PAYBACK_PIXELS), and until then with the tinted picture program of its
// texture, or, without one, of one white texel: an untinted picture's colour is white at full
// alpha, whose product with a texel is that texel, and the white texel's product with a colour is
// that colour, so the pixels are the same to the bit. The driver then builds one program for a
// start's first frames, where it built three. After a new GPU context the batch rebuilds its
// buffers from the data it keeps.
//
// A batch holds at most MAX_NUM_QUADS quads: adding past that raises RangeError before anything is
// written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/utils/VertexData.h"
#include "engine/utils/equalNames.h"
#include "platform/geom/Matrix3D.h"

namespace platform::gpu {
class GpuContext;
class GpuIndexBuffer;
class GpuProgram;
class GpuStage;
class GpuVertexBuffer;
class TextureBase;
}
namespace engine::textures { class Texture; }
namespace engine::core { class RenderSupport; }

namespace engine::display {

class Image;
class Quad;

class QuadBatch : public DisplayObject {
public:
    static constexpr int MAX_NUM_QUADS = 16383;
    static constexpr std::string_view QUAD_PROGRAM_NAME = "QB_q";

    QuadBatch();
    ~QuadBatch() override;

    // A batch of the first numQuads quads (capacity = numQuads), same texture, tint and blend mode.
    virtual std::shared_ptr<QuadBatch> clone();
    // Capacity 16 below 8, else twice the capacity (at most MAX_NUM_QUADS).
    virtual void expand();
    virtual void createBuffers();
    virtual void destroyBuffers();
    virtual void syncBuffers();
    // Draws all quads with the given model-view-projection matrix; blendMode empty: the batch's own.
    virtual void renderCustom(const Matrix& mvpMatrix, double parentAlpha = 1.0, std::string_view blendMode = {});
    // Empty for reuse; capacity, buffers, blend mode and tint stay.
    virtual void reset();
    virtual void addImage(Image& image, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                          std::string_view blendMode = {});
    virtual void addQuad(Quad& quad, double parentAlpha = 1.0,
                         const std::shared_ptr<textures::Texture>& texture = nullptr, std::string_view smoothing = {},
                         const Matrix* modelViewMatrix = nullptr, std::string_view blendMode = {});
    virtual void addQuadBatch(QuadBatch& quadBatch, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                              std::string_view blendMode = {});
    // True when numQuads quads of this kind must go into a new batch.
    virtual bool isStateChange(bool tinted, double parentAlpha, const textures::Texture* texture,
                               std::string_view smoothing, std::string_view blendMode, int numQuads = 1) const;
    // isStateChange for one quad, then addQuad, in one call, bound directly (not through the
    // virtual table): the render state's path for every quad it draws. False, with nothing added,
    // when the quad needs a new batch.
    bool addQuadUnlessStateChange(Quad& quad, double parentAlpha, const std::shared_ptr<textures::Texture>& texture,
                                  std::string_view smoothing, const Matrix& modelViewMatrix,
                                  std::string_view blendMode);
    virtual void transformQuad(int quadID, const Matrix& matrix);
    virtual std::uint32_t getVertexColor(int quadID, int vertexID) const;
    virtual void setVertexColor(int quadID, int vertexID, std::uint32_t color);
    virtual double getVertexAlpha(int quadID, int vertexID) const;
    virtual void setVertexAlpha(int quadID, int vertexID, double alpha);
    virtual std::uint32_t getQuadColor(int quadID) const;
    virtual void setQuadColor(int quadID, std::uint32_t color);
    virtual double getQuadAlpha(int quadID) const;
    virtual void setQuadAlpha(int quadID, double alpha);
    virtual Rectangle getQuadBounds(int quadID, const Matrix* transformationMatrix = nullptr,
                                    Rectangle* resultRect = nullptr) const;

    int numQuads() const noexcept { return mNumQuads; }
    // The area its quads cover once the matrix has taken their corners (the batch's own coordinates)
    // elsewhere, each quad cut to the rectangle [x0, x1] x [y0, y1] there; overlapping quads count
    // each (the fill statistics of core::RenderSupport::countFill).
    double coveredArea(const Matrix& matrix, double x0, double y0, double x1, double y1) const;
    // The back buffer's pixels its quads cover through the matrix to clip space (coveredArea over
    // the 2 x 2 of clip space, in the current engine's back buffer; 0 without an engine).
    double pixelsCovered(const Matrix& mvpMatrix) const;
    bool tinted() const noexcept { return mTinted; }
    const std::shared_ptr<textures::Texture>& texture() const noexcept { return mTexture; }
    const std::string& smoothing() const noexcept { return mSmoothing; }
    bool premultipliedAlpha() const noexcept { return mVertexData.premultipliedAlpha(); }
    bool batchable() const noexcept { return mBatchable; }
    virtual void setBatchable(bool value) { mBatchable = value; }
    int capacity() const noexcept { return mVertexData.numVertices() / 4; }
    // Raises Error "Capacity must be > 0" for 0 or less (unless unchanged); above MAX_NUM_QUADS
    // becomes MAX_NUM_QUADS; fewer than numQuads drops the last quads.
    virtual void setCapacity(int value);
    // The batch's own program: the untextured one, or the picture program of its texture, sampler
    // flags and tint.
    virtual std::shared_ptr<platform::gpu::GpuProgram> getProgram(bool tinted);
    // The tinted picture program of the batch's texture and sampler flags; without a texture, that of
    // the white texel (unmipped, clamped, bilinear: the pictures' usual kind, so that the driver
    // builds one program for both).
    std::shared_ptr<platform::gpu::GpuProgram> getTintedPictureProgram();
    // One white texel of the context, which a batch without a texture samples through the tinted
    // picture program (made once a context, kept in the surface's context data).
    static platform::gpu::TextureBase* whiteTexel(platform::gpu::GpuContext& context);

    // Building a program takes the software driver some 35 ms of one core (its vertex, fragment and
    // set-up code), and drawing every untinted and untextured batch through the tinted picture
    // program costs the home screen some 2 ms a frame there (14.5 against 12.5 ms). So an untinted or
    // untextured batch takes its own program once it is built already, or once such batches have
    // drawn this many pixels (some 30 screens) through the tinted picture program, each own program
    // counting its own; until then the tinted one, whose pixels are the same. 0: at once.
    static constexpr double OWN_PROGRAM_PAYBACK_PIXELS = 2.0e7;
    static void setOwnProgramPaybackPixels(double pixels) noexcept { sOwnProgramPaybackPixels = pixels; }

    // The name of the textured program for these options ("QB_i." and the option bits in hex).
    static const std::string& getImageProgramName(bool tinted, bool mipMap = true, bool repeat = false,
                                                  std::string_view format = "bgra",
                                                  std::string_view smoothing = "bilinear");

    // Flattens a display tree into batches (reusing and trimming the list); see compileObject.
    static void compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches);
    // Adds object (in the space given by transformationMatrix, with the inherited alpha and blend
    // mode) to the batches from quadBatchID on; -1 marks the root call. Returns the batch in use.
    static int compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                             int quadBatchID, const Matrix& transformationMatrix, double alpha = 1.0,
                             std::string_view blendMode = {}, bool ignoreCurrentFilter = false);

    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    DrawnExtent drawnExtent() const override { return DrawnExtent::OwnBounds; }
    void dispose() override;

    // For tests and diagnostics.
    const engine::utils::VertexData& vertexData() const noexcept { return mVertexData; }
    const std::vector<std::uint32_t>& indexData() const noexcept { return mIndexData; }
    platform::gpu::GpuVertexBuffer* vertexBuffer() const noexcept { return mVertexBuffer.get(); }
    platform::gpu::GpuIndexBuffer* indexBuffer() const noexcept { return mIndexBuffer.get(); }

protected:
    virtual void onContextCreated();
    virtual void onVertexDataChanged() { mSyncRequired = true; }

private:
    friend class core::RenderSupport;

    void checkRoom(int added) const;
    bool tryAddQuad(Quad& quad, double parentAlpha, const std::shared_ptr<textures::Texture>& texture,
                    std::string_view smoothing, const Matrix& modelViewMatrix, std::string_view blendMode);
    // The render state's batchQuad: the quad joins this batch, its current one, with the render
    // state's matrix and blend mode, or the render state draws this batch and starts the next.
    void addQuadFor(core::RenderSupport& support, Quad& quad, double parentAlpha,
                    const std::shared_ptr<textures::Texture>& texture, std::string_view smoothing);
    // addQuadFor's every other case, apart so that the common one needs no call.
    [[gnu::noinline]] void addQuadForInGeneral(core::RenderSupport& support, Quad& quad, double parentAlpha,
                                               const std::shared_ptr<textures::Texture>& texture,
                                               std::string_view smoothing);
    // Sets mSmoothing and mSharedSmoothing.
    void assignSmoothing(std::string_view smoothing);
    // Smoothings the same as this batch's: the shared name itself (one address compare, what images
    // pass), else the same characters.
    bool sameSmoothing(std::string_view smoothing) const noexcept {
        return (smoothing.data() == mSharedSmoothing.data() && smoothing.size() == mSharedSmoothing.size()) ||
               engine::utils::equalNames(mSmoothing, smoothing);
    }
    void removeContextListener();
    // The render state's own batches are filled, drawn and emptied again, and nothing else ever
    // holds them or reads their vertices back. Such a batch keeps the vertices it draws as the
    // 32-bit floats its vertex buffer takes (mDrawnVertices), written as each quad arrives, and
    // uploads only the quads it holds: no second pass over the frame's vertices. The general paths
    // (the first quad, faded quads, whole batches) still write mVertexData and copy what they wrote
    // across; the one-call path writes the floats alone, so mVertexData is not kept whole.
    void keepDrawnVerticesOnly();
    // Narrows the vertices [vertexID, vertexID + count) of mVertexData into mDrawnVertices.
    void storeDrawnVertices(int vertexID, int count);

    int mNumQuads = 0;
    bool mSyncRequired = false;
    bool mBatchable = false;
    bool mTinted = false;
    std::shared_ptr<textures::Texture> mTexture;
    std::string mSmoothing;
    std::string_view mSharedSmoothing;  // the shared string of mSmoothing's name (empty for none)
    // One more than the render state's count of blend mode changes (RenderSupport::blendModeChanges)
    // when this batch, its current one, last took a quad; 0 when unknown. While it matches, the
    // render state's blend mode is still this batch's.
    std::uint64_t mBlendModeChangesSeen = 0;
    // The render state's batches: the texels of every quad this batch holds fall on pixels one for
    // one (Quad::texelsOnPixelsInPass), so that its bilinear samples are its nearest texels.
    bool mTexelsOnPixels = false;
    std::shared_ptr<platform::gpu::GpuVertexBuffer> mVertexBuffer;
    std::vector<std::uint32_t> mIndexData;
    std::shared_ptr<platform::gpu::GpuIndexBuffer> mIndexBuffer;
    engine::utils::VertexData mVertexData;
    bool mDrawnVerticesOnly = false;
    std::vector<float> mDrawnVertices;  // capacity * 4 vertices when mDrawnVerticesOnly
    std::weak_ptr<platform::gpu::GpuStage> mGpuStage;
    std::uint64_t mContextListener = 0;

    const std::string& ownProgramName(bool tinted) const;

    static inline double sOwnProgramPaybackPixels = OWN_PROGRAM_PAYBACK_PIXELS;
    static Matrix sHelperMatrix;
    static double sRenderAlpha[4];
    static platform::geom::Matrix3D sRenderMatrix;
};

}  // namespace engine::display
