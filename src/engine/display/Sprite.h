#pragma once
// The plain concrete container. Flattening: on request the subtree is compiled once into quad
// batches that are drawn in its place every frame until the sprite is unflattened or flattened again.
// Clipping: an optional rectangle in the sprite's own space limits what is drawn (as a scissor
// rectangle), what is hit and what the bounds report.

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::core { class KeptCopy; }

namespace engine::display {

class QuadBatch;

class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    // Requests a compile at the next render and sends "flatten" to the subtree at once.
    virtual void flatten();
    // Draws the children live again and disposes the batches.
    virtual void unflatten();
    virtual bool isFlattened() const noexcept { return mFlattenedContents.has_value() || mFlattenRequested; }
    virtual void disposeFlattenedContents();
    // A flattened sprite that keeps copies draws each of its batches whose pixels replace what is
    // under them (an opaque picture) from a copy of those pixels kept in a texture of the back
    // buffer's size, texel on pixel, while they stay the same (core::KeptCopy): the same pixels,
    // without resampling the picture every frame; worth a texture for a large picture drawn
    // stretched. Off by default.
    void setKeepsCopies(bool value);
    bool keepsCopies() const noexcept { return mKeepsCopies; }
    // The kept copies, one for each batch drawn so far (for tests); empty when none are kept.
    const std::vector<std::unique_ptr<core::KeptCopy>>& keptCopies() const noexcept { return mKeptCopies; }

    // The stored clip rectangle itself (changing it changes the clip), or null.
    platform::geom::Rectangle* clipRect() noexcept { return mClipRect ? &*mClipRect : nullptr; }
    // Copies the value (the caller's object is never stored); null removes the clip.
    virtual void setClipRect(const Rectangle* value);
    // The clip rectangle's bounding box in targetSpace (written into resultRect too when given), or
    // nothing without a clip rectangle. Each call answers a rectangle of its own.
    virtual std::optional<Rectangle> getClipRect(DisplayObject* targetSpace, Rectangle* resultRect = nullptr);

    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    // A flattened sprite draws what it kept, which need not be what its children are now: within
    // the kept batches' bounds (drawnBounds), or, until the batches are made, anywhere.
    DrawnExtent drawnExtent() const override {
        if (!isFlattened()) return DrawnExtent::Children;
        return mFlattenRequested || !mFlattenedContents ? DrawnExtent::Unknown : DrawnExtent::OwnBounds;
    }
    // Flattened: the bounding box of every kept batch's quads (empty without any).
    Rectangle drawnBounds() override;
    void dispose() override;

    // The compiled batches (for tests); empty when not flattened.
    const std::vector<std::shared_ptr<QuadBatch>>* flattenedContents() const noexcept {
        return mFlattenedContents ? &*mFlattenedContents : nullptr;
    }

private:
    bool mFlattenRequested = false;
    std::optional<std::vector<std::shared_ptr<QuadBatch>>> mFlattenedContents;
    Rectangle mFlattenedBounds;   // the kept batches' bounds, taken when they are made
    Rectangle keptBatchesBounds() const;
    std::optional<Rectangle> mClipRect;
    bool mKeepsCopies = false;
    std::vector<std::unique_ptr<core::KeptCopy>> mKeptCopies;

    static Matrix sHelperMatrix;
    static Point sHelperPoint;
    static Rectangle sHelperRect;
};

}  // namespace engine::display
