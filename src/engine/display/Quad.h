#pragma once
// A rectangle whose four corners carry a colour and an alpha each: a block of colour or a gradient.
// Corners: 0 (0, 0), 1 (width, 0), 2 (0, height), 3 (width, height); a batch draws the triangles
// 0-1-2 and 1-3-2. A quad never talks to the GPU: render hands it to the render state's batching.

#include <cstdint>
#include <span>

#include "engine/display/DisplayObject.h"
#include "engine/utils/VertexData.h"

namespace engine::display {

class Quad : public DisplayObject {
public:
    // Raises ArgumentError "Invalid size: width and height must not be zero" (negative sizes are
    // accepted).
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF, bool premultipliedAlpha = true);
    ~Quad() override;

    virtual std::uint32_t getVertexColor(int vertexID) const;
    virtual void setVertexColor(int vertexID, std::uint32_t color);
    virtual double getVertexAlpha(int vertexID) const;
    virtual void setVertexAlpha(int vertexID, double alpha);
    // The colour of vertex 0.
    virtual std::uint32_t color() const;
    // Sets every vertex's colour (alphas untouched).
    virtual void setColor(std::uint32_t value);
    void setAlpha(double value) override;

    // The four corners as drawn: the quad's own (an image's as its texture adjusts them). Copying
    // and batching read them from here.
    virtual const engine::utils::VertexData& drawnVertexData() { return mVertexData; }
    // Copies the four corners into targetData at targetVertexID.
    virtual void copyVertexDataTo(engine::utils::VertexData& targetData, int targetVertexID = 0);
    // The same with positions transformed by matrix (unchanged when null).
    virtual void copyVertexDataTransformedTo(engine::utils::VertexData& targetData, int targetVertexID = 0,
                                             const Matrix* matrix = nullptr);
    // The four corners as drawn, positions transformed by matrix, in the form a vertex buffer holds
    // them (8 32-bit floats a vertex): the values copyVertexDataTransformedTo and an upload give.
    void copyVertexDataTransformedToFloats(std::span<float, 32> target, const Matrix& matrix);
    // The corners as drawn in the form the render state's batches read for every quad, every frame:
    // their positions, and all values of each vertex narrowed to the vertex buffer's floats (the
    // positions among them unused). Rebuilt from drawnVertexData after every change.
    struct DrawnForm {
        double positions[8];
        float values[32];
        // The corners are those of an upright rectangle: (x0, y0), (x1, y0), (x0, y1), (x1, y1).
        bool upright;
    };
    const DrawnForm& drawnForm() {
        if (mDrawnFormStale) refreshDrawnForm();
        return mDrawnForm;
    }
    // The drawn form when it is up to date, else null (drawnForm rebuilds it).
    const DrawnForm* drawnFormIfReady() const noexcept { return mDrawnFormStale ? nullptr : &mDrawnForm; }
    // Some vertex is not opaque white, or the quad's alpha is below 1.
    bool tinted() const noexcept { return mTinted; }
    // The stage's drawing pass in which this quad's texels fall on the back buffer's pixels one for
    // one, each pixel's centre on a texel's centre (core::HiddenDrawing), so that a bilinear sample
    // reads that texel alone and its batch may take the nearest texel instead; 0: none.
    std::uint64_t texelsOnPixelsInPass() const noexcept { return mTexelsOnPixelsInPass; }
    void setTexelsOnPixelsInPass(std::uint64_t pass) noexcept { mTexelsOnPixelsInPass = pass; }
    bool premultipliedAlpha() const noexcept { return mVertexData.premultipliedAlpha(); }

    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    DrawnExtent drawnExtent() const override { return DrawnExtent::OwnCorners; }

protected:
    // Every change of the corners as drawn comes here; overrides call this one too.
    virtual void onVertexDataChanged() { mDrawnFormStale = true; }

    bool mTinted;
    engine::utils::VertexData mVertexData;

    static Point sHelperPoint;
    static Matrix sHelperMatrix;

private:
    void refreshDrawnForm();

    bool mDrawnFormStale = true;
    DrawnForm mDrawnForm;
    std::uint64_t mTexelsOnPixelsInPass = 0;
};

}  // namespace engine::display
