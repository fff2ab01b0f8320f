/*
 * Maps a region's own 0-to-1 coordinates into those of its parent through one matrix per level,
 * which initialize builds from the region rectangle. adjustTexCoords joins the matrices up the
 * parent chain, so nested regions end in root coordinates, while clipping looks at one level. The
 * scratch objects are shared by all instances, so mapping must stay on one thread.
 */
#include "engine/textures/SubTexture.h"

#include <numbers>

#include "engine/textures/ConcreteTexture.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/VertexData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Point.h"

namespace engine::textures {

namespace {
// Scratch objects of the texture-coordinate mapping (one thread).
platform::geom::Matrix sMatrix;
platform::geom::Point sTexCoords;
}  // namespace

SubTexture::SubTexture(std::shared_ptr<Texture> parentTexture, const platform::geom::Rectangle* region,
                       bool ownsParent, const platform::geom::Rectangle* frame, bool rotated) {
    initialize(std::move(parentTexture), region, ownsParent, frame, rotated);
}

SubTexture::~SubTexture() = default;

void SubTexture::initialize(std::shared_ptr<Texture> parentTexture, const platform::geom::Rectangle* region,
                            bool ownsParent, const platform::geom::Rectangle* frame, bool rotated) {
    // Must come first, because the parent's size is read next and most getters later forward to
    // mParent unchecked.
    if (!parentTexture) throw platform::errors::ArgumentError("Texture cannot be null");
    const double parentWidth = parentTexture->width();
    const double parentHeight = parentTexture->height();
    const platform::geom::Rectangle whole(0.0, 0.0, parentWidth, parentHeight);
    const platform::geom::Rectangle& r = region ? *region : whole;

    mParent = std::move(parentTexture);
    if (frame) mFrame = *frame;
    else mFrame.reset();
    mOwnsParent = ownsParent;
    mRotated = rotated;
    // A turned region is measured upright: 32x64 in the parent shows as 64 wide and 32 high.
    mWidth = rotated ? r.height : r.width;
    mHeight = rotated ? r.width : r.height;

    mTransformationMatrix.identity();
    if (rotated) {
        // Together these two steps send (u, v) to (1 - v, u), which stays inside the unit square;
        // turning without the shift would leave it.
        mTransformationMatrix.translate(0.0, -1.0);
        mTransformationMatrix.rotate(std::numbers::pi / 2.0);
    }
    // Uses the region's sides as stored in the parent, since the turn is already applied. A 64x32
    // region at (32, 0) of a 128x128 parent scales by 0.5 and 0.25, then shifts by 0.25.
    mTransformationMatrix.scale(r.width / parentWidth, r.height / parentHeight);
    mTransformationMatrix.translate(r.x / parentWidth, r.y / parentHeight);
}

void SubTexture::dispose() {
    // mParent is kept, because isDisposed, base and others still ask it afterwards.
    if (mOwnsParent && mParent) mParent->dispose();
}

void SubTexture::adjustVertexData(engine::utils::VertexData& vertexData, int vertexID, int count) {
    using engine::utils::VertexData;
    adjustTexCoords(vertexData.rawData(), vertexID * VertexData::ELEMENTS_PER_VERTEX + VertexData::TEXCOORD_OFFSET,
                    VertexData::ELEMENTS_PER_VERTEX - 2, count);
    if (mFrame) {
        if (count != 4) throw platform::errors::ArgumentError("Textures with a frame can only be used on quads");
        // Corners arrive at the frame's edges and move inwards. With frame x -10, frame width 100
        // and region width 60, the left side moves by 10 and the right by -30, leaving 60.
        const double deltaRight = mFrame->width + mFrame->x - mWidth;
        const double deltaBottom = mFrame->height + mFrame->y - mHeight;
        vertexData.translateVertex(vertexID, -mFrame->x, -mFrame->y);
        vertexData.translateVertex(vertexID + 1, -deltaRight, -mFrame->y);
        vertexData.translateVertex(vertexID + 2, -mFrame->x, -deltaBottom);
        vertexData.translateVertex(vertexID + 3, -deltaRight, -deltaBottom);
    }
}

void SubTexture::adjustTexCoords(std::vector<double>& texCoords, int startIndex, int stride, int count) {
    if (stride + 2 <= 0) return;
    // Counts the complete pairs that fit: 16 values from index 0 with stride 2 give 14 / 4 + 1 =
    // 4.
    if (count < 0) count = (int(texCoords.size()) - startIndex - 2) / (stride + 2) + 1;
    const long long endIndex = startIndex + static_cast<long long>(count) * (stride + 2);

    sMatrix.identity();
    for (Texture* texture = this; auto* sub = dynamic_cast<SubTexture*>(texture); texture = sub->mParent.get())
        sMatrix.concat(sub->mTransformationMatrix);

    // Pairs beyond the array are left alone.
    const long long last = static_cast<long long>(texCoords.size()) - 1;
    for (long long i = startIndex; i < endIndex && i < last; i += stride + 2) {
        if (i < 0) continue;
        engine::utils::MatrixUtil::transformCoords(sMatrix, texCoords[std::size_t(i)], texCoords[std::size_t(i) + 1],
                                                   &sTexCoords);
        texCoords[std::size_t(i)] = sTexCoords.x;
        texCoords[std::size_t(i) + 1] = sTexCoords.y;
    }
}

platform::geom::Rectangle SubTexture::clipping() const {
    const platform::geom::Point topLeft = engine::utils::MatrixUtil::transformCoords(mTransformationMatrix, 0.0, 0.0);
    const platform::geom::Point bottomRight =
        engine::utils::MatrixUtil::transformCoords(mTransformationMatrix, 1.0, 1.0);
    platform::geom::Rectangle result(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    // A turned region maps (0, 0) to its right edge, so the width comes out negative until this
    // call.
    engine::utils::RectangleUtil::normalize(result);
    return result;
}

}  // namespace engine::textures
