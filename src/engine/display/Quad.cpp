/*
 * Keeps a quad's corner positions, colours and alphas and serves them to batches and bounds
 * queries. The setters write the vertex data, call onVertexDataChanged, which marks the drawn form
 * stale, and then work out the tint flag again. The drawn form is rebuilt from drawnVertexData at
 * the next drawnForm call, so several changes in a row cost one rebuild. Copies also go through
 * drawnVertexData, which a subclass may replace, while getBounds reads the quad's own corners.
 */
#include "engine/display/Quad.h"

#include <bit>
#include <cstdint>

#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/utils/transformQuadToFloats.h"
#include "platform/errors/ArgumentError.h"
#include "platform/gpu/narrowToFloats.h"

namespace engine::display {

// Scratch values shared by all quads; getBounds overwrites them, so nothing may rely on them after
// another bounds query.
Quad::Point Quad::sHelperPoint;
Quad::Matrix Quad::sHelperMatrix;

Quad::Quad(double width, double height, std::uint32_t color, bool premultipliedAlpha)
    : mTinted(color != 0xFFFFFF), mVertexData(4, premultipliedAlpha) {
    if (width == 0.0 || height == 0.0)
        throw platform::errors::ArgumentError("Invalid size: width and height must not be zero");
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, width, 0.0);
    mVertexData.setPosition(2, 0.0, height);
    mVertexData.setPosition(3, width, height);
    mVertexData.setUniformColor(color);
    // During construction this reaches Quad's own version, not a subclass override, so a subclass
    // has to start with its own caches marked stale.
    onVertexDataChanged();
}

Quad::~Quad() = default;

std::uint32_t Quad::getVertexColor(int vertexID) const { return mVertexData.getColor(vertexID); }

void Quad::setVertexColor(int vertexID, std::uint32_t color) {
    mVertexData.setColor(vertexID, color);
    onVertexDataChanged();
    // A non-white colour or a faded quad settles the flag at once. Otherwise the corners are
    // examined, because making corner 0 white says nothing about a red corner 3.
    mTinted = color != 0xFFFFFF || alpha() != 1.0 ? true : mVertexData.tinted();
}

double Quad::getVertexAlpha(int vertexID) const { return mVertexData.getAlpha(vertexID); }

void Quad::setVertexAlpha(int vertexID, double value) {
    mVertexData.setAlpha(vertexID, value);
    onVertexDataChanged();
    mTinted = value != 1.0 || alpha() != 1.0 ? true : mVertexData.tinted();
}

std::uint32_t Quad::color() const { return mVertexData.getColor(0); }

void Quad::setColor(std::uint32_t value) {
    mVertexData.setUniformColor(value);
    onVertexDataChanged();
    mTinted = value != 0xFFFFFF || alpha() != 1.0 ? true : mVertexData.tinted();
}

void Quad::setAlpha(double value) {
    DisplayObject::setAlpha(value);
    // Returning to full alpha does not clear the flag by itself, since coloured or faded corners
    // still need tinting.
    mTinted = value < 1.0 ? true : mVertexData.tinted();
}

void Quad::copyVertexDataTo(engine::utils::VertexData& targetData, int targetVertexID) {
    drawnVertexData().copyTo(targetData, targetVertexID);
}

void Quad::copyVertexDataTransformedTo(engine::utils::VertexData& targetData, int targetVertexID,
                                       const Matrix* matrix) {
    drawnVertexData().copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

void Quad::copyVertexDataTransformedToFloats(std::span<float, 32> target, const Matrix& matrix) {
    const DrawnForm& form = drawnForm();
    // The flag describes the corners before the matrix is applied, so a rectangle that the matrix
    // rotates still takes the upright path.
    if (form.upright) engine::utils::transformUprightQuadToFloats(form.positions, form.values, matrix, target.data());
    else engine::utils::transformQuadToFloats(form.positions, form.values, matrix, target.data());
}

void Quad::refreshDrawnForm() {
    const engine::utils::VertexData& drawn = drawnVertexData();
    const double* raw = drawn.rawData().data();
    constexpr int kStride = engine::utils::VertexData::ELEMENTS_PER_VERTEX;
    for (int i = 0; i < 4; ++i) {
        // Relies on x and y being the first two values of each vertex.
        mDrawnForm.positions[2 * i] = raw[kStride * i];
        mDrawnForm.positions[2 * i + 1] = raw[kStride * i + 1];
    }
    platform::gpu::narrowToFloats(raw, mDrawnForm.values, 4 * kStride);
    // Compared bit for bit: a rectangle's corners must give each product the shortcut reuses exactly.
    const double* p = mDrawnForm.positions;
    // Stricter than ==: 0.0 and -0.0 count as different.
    auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    // Corners 0 and 2 must share x, as must 1 and 3; corners 0 and 1 must share y, as must 2 and
    // 3.
    mDrawnForm.upright = same(p[4], p[0]) && same(p[6], p[2]) && same(p[3], p[1]) && same(p[7], p[5]);
    mDrawnFormStale = false;
}

Quad::Rectangle Quad::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    if (targetSpace == this) {
        // Corner 3 holds (width, height), so the quad's own space needs no matrix.
        mVertexData.getPosition(3, sHelperPoint);
        result.setTo(0.0, 0.0, sHelperPoint.x, sHelperPoint.y);
    } else if (targetSpace == static_cast<DisplayObject*>(parent()) && rotation() == 0.0) {
        const double sx = scaleX();
        const double sy = scaleY();
        mVertexData.getPosition(3, sHelperPoint);
        // Without rotation the corners need no transforming: x 10, pivot 4, scale 2 and width 50
        // give a left edge of 2 and a width of 100.
        result.setTo(x() - pivotX() * sx, y() - pivotY() * sy, sHelperPoint.x * sx, sHelperPoint.y * sy);
        // A negative scale mirrors the quad to the other side of its origin. With x 10, pivot 0,
        // scale -1 and width 50, the width -50 becomes 50 and x becomes -40.
        if (sx < 0) {
            result.width *= -1;
            result.x -= result.width;
        }
        if (sy < 0) {
            result.height *= -1;
            result.y -= result.height;
        }
    } else {
        getTransformationMatrix(targetSpace, &sHelperMatrix);
        mVertexData.getBounds(&sHelperMatrix, 0, 4, &result);
    }
    return result;
}

void Quad::render(core::RenderSupport& support, double parentAlpha) { support.batchQuad(*this, parentAlpha); }

}  // namespace engine::display
