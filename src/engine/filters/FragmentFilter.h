#pragma once
// The base of the engine's GPU image filters. A display object whose filter is set is drawn through
// the filter: the object goes into an off-screen pass texture, one or more full-rectangle shader
// passes run over it (alternating between two pass textures), and the last pass draws the result to
// the caller's render target, shifted by the offset and placed below the object, above it or in its
// place (the mode). The output can be cached as a quad batch so that the passes run once.
//
// The base owns the bounds, pass textures, the quad's buffers, the render-state bookkeeping, the
// cache and the recovery after a lost context; a concrete filter supplies its programs
// (createPrograms) and per-pass constants (activate). Concrete filters are made by their create()
// factories, which run createPrograms on the finished object and subscribe to the GPU stage's
// "gpuContextCreate" (a listener that neither keeps the filter alive nor outlives it).
//
// A render that fails (no stage, no context, filters stacked, an error in the object's own render
// or in activate) leaves the render support and the context's bindings as they were before it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utils/VertexData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace engine::core { class RenderSupport; }
namespace engine::display {
class DisplayObject;
class QuadBatch;
class Stage;
}
namespace engine::textures { class Texture; }
namespace platform::gpu {
class GpuContext;
class GpuIndexBuffer;
class GpuProgram;
class GpuStage;
class GpuVertexBuffer;
}

namespace engine::filters {

class FragmentFilter {
public:
    using Rectangle = platform::geom::Rectangle;
    using Matrix = platform::geom::Matrix;

    static constexpr int MIN_TEXTURE_SIZE = 64;

    FragmentFilter(const FragmentFilter&) = delete;
    FragmentFilter& operator=(const FragmentFilter&) = delete;
    virtual ~FragmentFilter();

    // Draws the object through the filter in place of its own drawing. The caller has set the
    // model-view matrix and blend mode of the object.
    virtual void render(display::DisplayObject& object, core::RenderSupport& support, double parentAlpha);
    // The filtered picture of the object as a quad batch in the object's own space: the cache when
    // there is one (the same object), otherwise a new batch. Error "Filtered object must be on the
    // stage." when the object has no stage.
    virtual std::shared_ptr<display::QuadBatch> compile(display::DisplayObject& object);
    // Releases buffers, pass textures and cache and ends the context subscription.
    virtual void dispose();

    // The next render stores its output and later renders draw it unchanged.
    void cache();
    void clearCache();
    bool isCached() const noexcept { return mCache != nullptr || mCacheRequested; }
    const std::shared_ptr<display::QuadBatch>& cachedBatch() const noexcept { return mCache; }

    double resolution() const noexcept { return mResolution; }
    // ArgumentError "Resolution must be > 0" for a value <= 0.
    void setResolution(double value);
    // "below", "above" or "replace" (any other value acts as "replace").
    std::string_view mode() const noexcept { return mMode; }
    void setMode(std::string_view value) { mMode.assign(value); }
    double offsetX() const noexcept { return mOffsetX; }
    void setOffsetX(double value) noexcept { mOffsetX = value; }
    double offsetY() const noexcept { return mOffsetY; }
    void setOffsetY(double value) noexcept { mOffsetY = value; }

    double marginX() const noexcept { return mMarginX; }
    double marginY() const noexcept { return mMarginY; }
    int numPasses() const noexcept { return mNumPasses; }
    // The pass textures currently held (empty before the first render and after release).
    const std::vector<std::shared_ptr<textures::Texture>>& passTextures() const noexcept { return mPassTextures; }

protected:
    static constexpr bool PMA = true;
    static const std::string STD_VERTEX_SHADER;
    static const std::string STD_FRAGMENT_SHADER;

    // ArgumentError "At least one pass is required." for numPasses < 1.
    explicit FragmentFilter(int numPasses = 1, double resolution = 1.0);

    // Runs createPrograms and subscribes to context creation; the factories call it once the object
    // is complete.
    template <class T>
    static std::shared_ptr<T> finish(std::shared_ptr<T> filter) {
        filter->initialize();
        return filter;
    }

    // The concrete filter's programs; the base raises Error "Method has to be implemented in subclass!".
    virtual void createPrograms();
    // Sets program and constants of a pass; the input texture is bound to baseTextureID.
    virtual void activate(int pass, platform::gpu::GpuContext& context, textures::Texture& texture);
    virtual void deactivate(int pass, platform::gpu::GpuContext& context, textures::Texture& texture);
    // A new program (not registered) of the two sources; an empty source stands for the standard one.
    std::shared_ptr<platform::gpu::GpuProgram> assembleAgal(const std::string& fragmentShader = {},
                                                            const std::string& vertexShader = {});

    void setMarginX(double value) noexcept { mMarginX = value; }
    void setMarginY(double value) noexcept { mMarginY = value; }
    // Any value is taken; with fewer than one pass the filter draws nothing of its own.
    void setNumPasses(int value) noexcept { mNumPasses = value; }
    int vertexPosAtID() const noexcept { return mVertexPosAtID; }
    void setVertexPosAtID(int value) noexcept { mVertexPosAtID = value; }
    int texCoordsAtID() const noexcept { return mTexCoordsAtID; }
    void setTexCoordsAtID(int value) noexcept { mTexCoordsAtID = value; }
    int baseTextureID() const noexcept { return mBaseTextureID; }
    void setBaseTextureID(int value) noexcept { mBaseTextureID = value; }
    int mvpConstantID() const noexcept { return mMvpConstantID; }
    void setMvpConstantID(int value) noexcept { mMvpConstantID = value; }

private:
    struct RenderGuard;

    void initialize();
    void removeContextListener();
    void onContextCreated();
    std::shared_ptr<display::QuadBatch> renderPasses(display::DisplayObject& object, core::RenderSupport& support,
                                                     double parentAlpha, bool intoCache = false);
    void updateBuffers(platform::gpu::GpuContext& context, const Rectangle& bounds);
    void updatePassTextures(int width, int height, double scale);
    textures::Texture& getPassTexture(int pass);
    void calculateBounds(display::DisplayObject& object, display::Stage& stage, double scale, bool intersectWithStage,
                         Rectangle& resultRect, Rectangle& resultPotRect);
    void disposePassTextures();
    void disposeCache();

    int mVertexPosAtID = 0;
    int mTexCoordsAtID = 1;
    int mBaseTextureID = 0;
    int mMvpConstantID = 0;
    int mNumPasses = 1;
    std::vector<std::shared_ptr<textures::Texture>> mPassTextures;
    std::string mMode = "replace";
    double mResolution = 1.0;
    double mMarginX = 0.0;
    double mMarginY = 0.0;
    double mOffsetX = 0.0;
    double mOffsetY = 0.0;
    utils::VertexData mVertexData;
    std::uint32_t mIndexData[6] = {0, 1, 2, 1, 3, 2};
    std::shared_ptr<platform::gpu::GpuVertexBuffer> mVertexBuffer;
    std::shared_ptr<platform::gpu::GpuIndexBuffer> mIndexBuffer;
    bool mCacheRequested = false;
    std::shared_ptr<display::QuadBatch> mCache;
    Matrix mProjMatrix;
    std::weak_ptr<platform::gpu::GpuStage> mGpuStage;
    std::uint64_t mContextListener = 0;

    static Rectangle sBounds;
    static Rectangle sBoundsPot;
    static Rectangle sStageBounds;
    static Matrix sTransformationMatrix;
};

}  // namespace engine::filters
