/*
 * Draws a container either live or from quad batches compiled once, and lets a clip rectangle
 * narrow drawing, hits and bounds. flatten() only raises a flag; the next render() that gets past
 * the clip compiles the subtree, records the batches' bounds and draws them, and later renders
 * reuse them until unflatten() or dispose(). The static helpers are scratch space shared by all
 * sprites, without a lock, so nothing in them may be relied on after a call that could reach
 * another sprite.
 */
#include "engine/display/Sprite.h"

#include <algorithm>
#include <limits>

#include "engine/core/KeptCopy.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"

namespace engine::display {

using engine::utils::MatrixUtil;

Sprite::Matrix Sprite::sHelperMatrix;
Sprite::Point Sprite::sHelperPoint;
Sprite::Rectangle Sprite::sHelperRect;

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::flatten() {
    mFlattenRequested = true;
    broadcastEventWith(events::Event::FLATTEN);
}

void Sprite::unflatten() {
    mFlattenRequested = false;
    // Disposing leaves mFlattenRequested alone, so the flag is cleared separately above; otherwise
    // the next render would flatten again.
    disposeFlattenedContents();
}

void Sprite::setKeepsCopies(bool value) {
    mKeepsCopies = value;
    if (!value) mKeptCopies.clear();
}

void Sprite::disposeFlattenedContents() {
    // Copies belong to batches by index, so they go together with them.
    mKeptCopies.clear();
    if (!mFlattenedContents) return;
    for (auto& batch : *mFlattenedContents) batch->dispose();
    mFlattenedContents.reset();
}

void Sprite::setClipRect(const Rectangle* value) {
    // With a clip already set the stored rectangle is changed in place, so a pointer from
    // clipRect() stays good; removing the clip ends its life.
    if (mClipRect && value) mClipRect->setTo(value->x, value->y, value->width, value->height);
    else if (value) mClipRect = *value;
    else mClipRect.reset();
}

std::optional<Sprite::Rectangle> Sprite::getClipRect(DisplayObject* targetSpace, Rectangle* resultRect) {
    if (!mClipRect) return std::nullopt;
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    // All four corners are transformed, since a rotation can make any of them the extreme one.
    // With a matrix taking (x, y) to (-y, x), the clip (0, 0, 100, 50) becomes the box (-50, 0,
    // 50, 100).
    getTransformationMatrix(targetSpace, &sHelperMatrix);
    constexpr double kMax = std::numeric_limits<double>::max();
    // The limits start reversed so that the first corner replaces them all.
    double minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    const Rectangle& r = *mClipRect;
    const double xs[4] = {r.left(), r.left(), r.right(), r.right()};
    const double ys[4] = {r.top(), r.bottom(), r.top(), r.bottom()};
    for (int i = 0; i < 4; ++i) {
        MatrixUtil::transformCoords(sHelperMatrix, xs[i], ys[i], &sHelperPoint);
        if (minX > sHelperPoint.x) minX = sHelperPoint.x;
        if (maxX < sHelperPoint.x) maxX = sHelperPoint.x;
        if (minY > sHelperPoint.y) minY = sHelperPoint.y;
        if (maxY < sHelperPoint.y) maxY = sHelperPoint.y;
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
    return result;
}

Sprite::Rectangle Sprite::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    DisplayObjectContainer::getBounds(targetSpace, &result);
    if (mClipRect) {
        // Filled only after the base call has returned, because a clipped sprite among the
        // children would use the same sHelperRect.
        getClipRect(targetSpace, &sHelperRect);
        engine::utils::RectangleUtil::intersect(result, sHelperRect, &result);
    }
    return result;
}

Sprite::Rectangle Sprite::drawnBounds() {
    if (!mFlattenedContents) return getBounds(this);
    // While a new flatten is pending these are still the old batches' bounds; drawnExtent()
    // answers Unknown for that time.
    return mFlattenedBounds;
}

// Requires mFlattenedContents to be set. Boxes (10, 10, 20, 20) and (50, 0, 10, 5) give (10, 0,
// 50, 30).
Sprite::Rectangle Sprite::keptBatchesBounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& batch : *mFlattenedContents) {
        if (batch->numQuads() == 0) continue;
        const Rectangle r = batch->getBounds(batch.get());
        // The first batch with quads sets the box; merging it with the initial zeros would stretch
        // the result to the origin.
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            any = true;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
    }
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

DisplayObject* Sprite::hitTest(const Point& localPoint, bool forTouch) {
    // Point and clip are both in the sprite's own space, so no transformation is needed.
    if (mClipRect && !mClipRect->containsPoint(localPoint)) return nullptr;
    return DisplayObjectContainer::hitTest(localPoint, forTouch);
}

void Sprite::render(core::RenderSupport& support, double parentAlpha) {
    if (mClipRect) {
        const Rectangle& clip = support.pushClipRect(*getClipRect(stage(), &sHelperRect));
        if (clip.width <= 0 || clip.height <= 0) {
            // The push must be undone on this way out too. A pending flatten request survives it
            // and is served by a later render.
            support.popClipRect();
            return;
        }
    }
    if (mFlattenedContents || mFlattenRequested) {
        if (!mFlattenedContents) mFlattenedContents.emplace();
        if (mFlattenRequested) {
            QuadBatch::compile(*this, *mFlattenedContents);
            mFlattenedBounds = keptBatchesBounds();   // the batches stay as they are until flattened anew
            support.applyClipRect();
            // Cleared last, so that an exception from the compile leaves the request standing.
            mFlattenRequested = false;
        }
        const double alpha = parentAlpha * this->alpha();
        const std::size_t numBatches = mFlattenedContents->size();
        const Matrix& mvp = support.mvpMatrix();
        support.finishQuadBatch();
        support.raiseDrawCount(static_cast<unsigned>(numBatches));
        for (std::size_t i = 0; i < numBatches; ++i) {
            QuadBatch& batch = *(*mFlattenedContents)[i];
            // A batch marked "auto" takes the blend mode in force where the sprite is drawn, not
            // one fixed when it was compiled.
            const std::string& mode = batch.blendMode() != "auto" ? batch.blendMode() : support.blendMode();
            if (core::RenderSupport::countingFill()) support.countFill(batch, mvp);
            if (mKeepsCopies) {
                // Slots grow as batches are reached, and new ones are null until filled below.
                if (mKeptCopies.size() <= i) mKeptCopies.resize(i + 1);
                if (!mKeptCopies[i]) mKeptCopies[i] = std::make_unique<core::KeptCopy>();
                support.renderKept(batch, *mKeptCopies[i], mvp, alpha, mode);
            } else {
                support.renderFlattened(batch, mvp, alpha, mode);
            }
        }
    } else {
        DisplayObjectContainer::render(support, parentAlpha);
    }
    // Repeats the test that guarded the push, so the clip must not be set or removed while the
    // sprite renders.
    if (mClipRect) support.popClipRect();
}

void Sprite::dispose() {
    disposeFlattenedContents();
    DisplayObjectContainer::dispose();
}

}  // namespace engine::display
