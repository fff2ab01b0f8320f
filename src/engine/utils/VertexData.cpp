/*
 * Keeps vertices in one flat array of doubles, eight per vertex, and edits, copies, transforms and
 * measures them there. Methods that take a vertex index first go through checkVertex, checkRange
 * or normalizeCount; the private colour helpers trust their callers to have done so. Colour and
 * alpha changes meet in writeColor, writeColorAndAlpha and readColor, which apply the alpha mode.
 * The array length must stay eight times mNumVertices, because the checks look only at the count
 * while the loops walk the array.
 */
#include "engine/utils/VertexData.h"

#include <cstdio>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/transformQuadToFloats.h"
#include "platform/Value.h"

namespace engine::utils {

namespace {

// Distance in doubles from one vertex to the next; vertex i starts at i * 8, so vertex 2 occupies
// elements 16 to 23.
constexpr int kStride = VertexData::ELEMENTS_PER_VERTEX;
static_assert(kStride == 8, "copyTransformedTo spells out the eight values of a vertex");
constexpr int kRed = VertexData::COLOR_OFFSET;
constexpr int kGreen = VertexData::COLOR_OFFSET + 1;
constexpr int kBlue = VertexData::COLOR_OFFSET + 2;
constexpr int kAlpha = VertexData::COLOR_OFFSET + 3;
constexpr int kU = VertexData::TEXCOORD_OFFSET;
constexpr int kV = VertexData::TEXCOORD_OFFSET + 1;
constexpr double kMaxValue = std::numeric_limits<double>::max();

// Takes a 64-bit index because callers report the sum of a start and a count, which may not fit an
// int.
[[noreturn]] void outOfRange(long long index, int size) {
    throw platform::errors::RangeError("The index " + std::to_string(index) + " is out of range " + std::to_string(size) + ".",
                             1125);
}

[[noreturn]] void negativeCount(int count) {
    throw platform::errors::ArgumentError("Invalid number of vertices: " + std::to_string(count));
}

// Applies `vertex` to each of `numVertices` vertices from `src` to `dst`; the four corners of one quad
// (every image and quad drawn, every frame) are spelled out.
template <class Out, class Vertex>
inline void eachVertex(const double* src, Out* dst, int numVertices, Vertex&& vertex) {
    if (numVertices == 4) {
        vertex(src, dst);
        vertex(src + kStride, dst + kStride);
        vertex(src + 2 * kStride, dst + 2 * kStride);
        vertex(src + 3 * kStride, dst + 3 * kStride);
        return;
    }
    // With a count of zero, src equals end at once and nothing is touched.
    for (const double* const end = src + std::size_t(numVertices) * kStride; src != end;
         src += kStride, dst += kStride)
        vertex(src, dst);
}

// The lower bound stays above zero so that a premultiplied colour can still be divided back out by
// readColor; at alpha 0 all three channels would be stored as 0 and the colour lost.
double clampAlpha(double alpha) noexcept {
    if (alpha < 0.001) return 0.001;
    if (alpha > 1.0) return 1.0;
    return alpha;
}

}  // namespace

// The count starts at 0 with an empty array, so setNumVertices treats every vertex as new and
// gives it alpha 1.
VertexData::VertexData(int numVertices, bool premultipliedAlpha) : mPremultipliedAlpha(premultipliedAlpha) {
    setNumVertices(numVertices);
}

void VertexData::checkVertex(int vertexID) const {
    if (vertexID < 0 || vertexID >= mNumVertices) outOfRange(vertexID, mNumVertices);
}

// Strict form for callers that need the exact count. The sum is taken in 64 bits so a huge count
// cannot wrap around and pass. With 4 vertices, start 2 and count 3 give 5 > 4, and index 4, the
// last one requested, is reported.
void VertexData::checkRange(int vertexID, int numVertices) const {
    if (numVertices < 0) negativeCount(numVertices);
    if (vertexID < 0) outOfRange(vertexID, mNumVertices);
    if (static_cast<long long>(vertexID) + numVertices > mNumVertices)
        outOfRange(static_cast<long long>(vertexID) + numVertices - 1, mNumVertices);
}

// Lenient form: a negative or overlong count is cut to what remains. With 4 vertices, start 1 and
// count -1 give 3. A start equal to the vertex count is accepted and gives an empty range, which
// lets an empty object be cloned or copied with the default arguments.
int VertexData::normalizeCount(int vertexID, int numVertices) const {
    if (vertexID < 0 || vertexID > mNumVertices) outOfRange(vertexID, mNumVertices);
    if (numVertices < 0 || static_cast<long long>(vertexID) + numVertices > mNumVertices)
        numVertices = mNumVertices - vertexID;
    return numVertices;
}

void VertexData::setNumVertices(int value) {
    if (value < 0) negativeCount(value);
    const std::size_t oldLength = mRawData.size();
    mRawData.resize(std::size_t(value) * kStride, 0.0);
    // Only vertices beyond the old end get alpha 1; existing ones keep theirs. Growing from 1 to 3
    // vertices starts at 8 + 5 = 13 and then sets 21. When shrinking, the start already lies past
    // the new end and the loop does not run.
    for (std::size_t i = oldLength + kAlpha; i < mRawData.size(); i += kStride) mRawData[i] = 1.0;
    mNumVertices = value;
}

VertexData VertexData::clone(int vertexID, int numVertices) const {
    numVertices = normalizeCount(vertexID, numVertices);
    // Starts empty and assigns the range directly, so no default vertices are filled in first. The
    // count has to be set by hand, since assign changes only the array.
    VertexData copy(0, mPremultipliedAlpha);
    const auto first = mRawData.begin() + std::ptrdiff_t(vertexID) * kStride;
    copy.mRawData.assign(first, first + std::ptrdiff_t(numVertices) * kStride);
    copy.mNumVertices = numVertices;
    return copy;
}

void VertexData::copyTo(VertexData& targetData, int targetVertexID, int vertexID, int numVertices) const {
    // A null matrix selects the plain block copy.
    copyTransformedTo(targetData, targetVertexID, nullptr, vertexID, numVertices);
}

void VertexData::copyTransformedTo(VertexData& targetData, int targetVertexID, const Matrix* matrix, int vertexID,
                                   int numVertices) const {
    numVertices = normalizeCount(vertexID, numVertices);
    // The source count is already cut to size, but the target range is strict: a target that is
    // too small raises an error before the first write.
    if (targetVertexID < 0) outOfRange(targetVertexID, targetData.mNumVertices);
    if (static_cast<long long>(targetVertexID) + numVertices > targetData.mNumVertices)
        outOfRange(static_cast<long long>(targetVertexID) + numVertices - 1, targetData.mNumVertices);

    const double* src = mRawData.data() + std::size_t(vertexID) * kStride;
    double* dst = targetData.mRawData.data() + std::size_t(targetVertexID) * kStride;
    const std::size_t count = std::size_t(numVertices) * kStride;
    if (!matrix) {
        // memmove rather than memcpy, because the target may be this same object with overlapping
        // ranges. The test for zero avoids passing the null pointers that empty vectors may
        // return.
        if (count) std::memmove(dst, src, count * sizeof(double));
        return;
    }
    const double a = matrix->a, b = matrix->b, c = matrix->c, d = matrix->d, tx = matrix->tx, ty = matrix->ty;
#if defined(__SSE2__)
    // Two values per step: (x', y') = (a·x + c·y, b·x + d·y) + (tx, ty), the same sums as the
    // scalar form below (where y' = d·y + b·x + ty: two products add up alike in either order).
    const __m128d ab = _mm_set_pd(b, a), cd = _mm_set_pd(d, c), t = _mm_set_pd(ty, tx);
    auto vertex = [&](const double* from, double* to) {
        // All of the vertex is read before any of it is written: a copy onto itself stays whole.
        const __m128d xy = _mm_loadu_pd(from);
        const __m128d rg = _mm_loadu_pd(from + 2), ba = _mm_loadu_pd(from + 4), uv = _mm_loadu_pd(from + 6);
        // Doubles each coordinate into both lanes, (x, x) and (y, y), so that one multiplication
        // with (a, b) and one with (c, d) yield the parts of x' and y' together. With a = d = 2, b
        // = c = 0, tx = 10 and ty = 0, the point (3, 4) becomes (16, 8).
        const __m128d x = _mm_unpacklo_pd(xy, xy), y = _mm_unpackhi_pd(xy, xy);
        _mm_storeu_pd(to, _mm_add_pd(_mm_add_pd(_mm_mul_pd(ab, x), _mm_mul_pd(cd, y)), t));
        _mm_storeu_pd(to + 2, rg);
        _mm_storeu_pd(to + 4, ba);
        _mm_storeu_pd(to + 6, uv);
    };
#else
    auto vertex = [&](const double* from, double* to) {
        // Everything is read into locals first, so source and target may be the same vertex.
        const double x = from[0], y = from[1], red = from[2], green = from[3], blue = from[4], alpha = from[5],
                     u = from[6], v = from[7];
        to[0] = a * x + c * y + tx;
        to[1] = d * y + b * x + ty;
        to[2] = red;
        to[3] = green;
        to[4] = blue;
        to[5] = alpha;
        to[6] = u;
        to[7] = v;
    };
#endif
    eachVertex(src, dst, numVertices, vertex);
}

void VertexData::copyTransformedToFloats(std::span<float> target, const Matrix& matrix, int vertexID,
                                         int numVertices) const {
    numVertices = normalizeCount(vertexID, numVertices);
    const std::size_t count = std::size_t(numVertices) * kStride;
    // The error counts whole vertices: 4 vertices need 32 floats, and a target of 20 reports index
    // 3 out of range 2.
    if (target.size() < count)
        outOfRange(static_cast<long long>(numVertices) - 1, static_cast<int>(target.size() / kStride));
    const double* src = mRawData.data() + std::size_t(vertexID) * kStride;
    float* dst = target.data();
    const double a = matrix.a, b = matrix.b, c = matrix.c, d = matrix.d, tx = matrix.tx, ty = matrix.ty;
#if defined(__SSE2__)
    // The position sums of copyTransformedTo, then each pair of values narrowed as an upload does.
    const __m128d ab = _mm_set_pd(b, a), cd = _mm_set_pd(d, c), t = _mm_set_pd(ty, tx);
    auto vertex = [&](const double* from, float* to) {
        const __m128d xy = _mm_loadu_pd(from);
        const __m128d x = _mm_unpacklo_pd(xy, xy), y = _mm_unpackhi_pd(xy, xy);
        const __m128d position = _mm_add_pd(_mm_add_pd(_mm_mul_pd(ab, x), _mm_mul_pd(cd, y)), t);
        // Each narrowing leaves two floats in the lower half of its register; movelh joins two
        // such halves. The low register holds x', y', red and green, the high one blue, alpha, u
        // and v.
        const __m128 low = _mm_movelh_ps(_mm_cvtpd_ps(position), _mm_cvtpd_ps(_mm_loadu_pd(from + 2)));
        const __m128 high = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(from + 4)), _mm_cvtpd_ps(_mm_loadu_pd(from + 6)));
        _mm_storeu_ps(to, low);
        _mm_storeu_ps(to + 4, high);
    };
#else
    auto vertex = [&](const double* from, float* to) {
        const double x = from[0], y = from[1];
        // The sum is formed in double and narrowed once at the end, so rounding to float happens
        // only on the finished coordinate.
        to[0] = static_cast<float>(a * x + c * y + tx);
        to[1] = static_cast<float>(d * y + b * x + ty);
        for (int i = 2; i < kStride; ++i) to[i] = static_cast<float>(from[i]);
    };
#endif
    eachVertex(src, dst, numVertices, vertex);
}

void VertexData::transformQuadToFloats(const double (&positions)[8], const float (&rest)[32], const Matrix& matrix,
                                       std::span<float, 32> target) noexcept {
    // The qualified name is required: inside the class the unqualified one finds this member and
    // hides the free function. The fixed span extent ensures the target has 32 floats.
    engine::utils::transformQuadToFloats(positions, rest, matrix, target.data());
}

void VertexData::append(const VertexData& data) {
    const int added = data.mNumVertices;
    if (&data == this) {
        const std::vector<double> copy(mRawData);  // a vector cannot insert a range of itself
        mRawData.insert(mRawData.end(), copy.begin(), copy.end());
    } else {
        mRawData.insert(mRawData.end(), data.mRawData.begin(), data.mRawData.end());
    }
    // Count and array grow together, which keeps the index checks valid for the appended vertices.
    mNumVertices += added;
}

void VertexData::setPosition(int vertexID, double x, double y) {
    checkVertex(vertexID);
    double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    v[0] = x;
    v[1] = y;
}

void VertexData::getPosition(int vertexID, Point& position) const {
    checkVertex(vertexID);
    const double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    position.x = v[0];
    position.y = v[1];
}

// Does no index check and leaves alpha alone. The multiplier is the vertex alpha in premultiplied
// mode, otherwise 1. Bits above the lower 24 are ignored. For 0xFF8000 and multiplier 0.5, red
// becomes 0.5, green about 0.251 and blue 0.
void VertexData::writeColor(int vertexID, std::uint32_t color, double multiplier) noexcept {
    double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    v[kRed] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
    v[kGreen] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
    v[kBlue] = (color & 0xFF) / 255.0 * multiplier;
}

void VertexData::writeColorAndAlpha(int vertexID, std::uint32_t color, double alpha) noexcept {
    // Clamped before use, so the colour is multiplied by the same alpha that is stored and
    // readColor can undo it.
    alpha = clampAlpha(alpha);
    writeColor(vertexID, color, mPremultipliedAlpha ? alpha : 1.0);
    mRawData[std::size_t(vertexID) * kStride + kAlpha] = alpha;
}

std::uint32_t VertexData::readColor(int vertexID) const noexcept {
    const double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    const double divisor = mPremultipliedAlpha ? v[kAlpha] : 1.0;
    // Premultiplied data with alpha 0 holds no recoverable colour, so black is returned instead of
    // dividing by zero.
    if (divisor == 0.0) return 0;
    // Undoes writeColor: red 0.5 at alpha 0.5 gives 0.5 / 0.5 * 255 = 255. The conversion to an
    // integer drops the fraction and does not round.
    const std::uint32_t red = static_cast<std::uint32_t>(platform::ToInt32(v[kRed] / divisor * 255));
    const std::uint32_t green = static_cast<std::uint32_t>(platform::ToInt32(v[kGreen] / divisor * 255));
    const std::uint32_t blue = static_cast<std::uint32_t>(platform::ToInt32(v[kBlue] / divisor * 255));
    return (red << 16) | (green << 8) | blue;
}

void VertexData::setColorAndAlpha(int vertexID, std::uint32_t color, double alpha) {
    checkVertex(vertexID);
    writeColorAndAlpha(vertexID, color, alpha);
}

void VertexData::setColor(int vertexID, std::uint32_t color) {
    checkVertex(vertexID);
    // Uses the alpha already stored, so in premultiplied mode a later change of alpha must rescale
    // the colour, as setAlpha does.
    writeColor(vertexID, color, mPremultipliedAlpha ? mRawData[std::size_t(vertexID) * kStride + kAlpha] : 1.0);
}

std::uint32_t VertexData::getColor(int vertexID) const {
    checkVertex(vertexID);
    return readColor(vertexID);
}

void VertexData::setAlpha(int vertexID, double alpha) {
    checkVertex(vertexID);
    // The colour is read with the old alpha before writeColorAndAlpha stores the new one; the
    // reverse order would divide by the wrong value. This path clamps alpha to 0.001 to 1, while
    // straight mode stores it as given.
    if (mPremultipliedAlpha) writeColorAndAlpha(vertexID, readColor(vertexID), alpha);
    else mRawData[std::size_t(vertexID) * kStride + kAlpha] = alpha;
}

double VertexData::getAlpha(int vertexID) const {
    checkVertex(vertexID);
    return mRawData[std::size_t(vertexID) * kStride + kAlpha];
}

void VertexData::setTexCoords(int vertexID, double u, double v) {
    checkVertex(vertexID);
    double* p = mRawData.data() + std::size_t(vertexID) * kStride;
    p[kU] = u;
    p[kV] = v;
}

void VertexData::getTexCoords(int vertexID, Point& texCoords) const {
    checkVertex(vertexID);
    const double* p = mRawData.data() + std::size_t(vertexID) * kStride;
    texCoords.x = p[kU];
    texCoords.y = p[kV];
}

void VertexData::translateVertex(int vertexID, double deltaX, double deltaY) {
    checkVertex(vertexID);
    double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    v[0] += deltaX;
    v[1] += deltaY;
}

void VertexData::transformVertex(int vertexID, const Matrix& matrix, int numVertices) {
    // The whole range is checked up front, so an error cannot leave some vertices transformed and
    // others not.
    checkRange(vertexID, numVertices);
    double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    for (int i = 0; i < numVertices; ++i, v += kStride) {
        // Both old coordinates are kept, because v[0] is overwritten before the new y, which also
        // needs the old x, is computed.
        const double x = v[0];
        const double y = v[1];
        v[0] = matrix.a * x + matrix.c * y + matrix.tx;
        v[1] = matrix.d * y + matrix.b * x + matrix.ty;
    }
}

void VertexData::setUniformColor(std::uint32_t color) {
    // Each vertex is scaled by its own alpha, so differing alphas survive a uniform colour.
    for (int i = 0; i < mNumVertices; ++i)
        writeColor(i, color, mPremultipliedAlpha ? mRawData[std::size_t(i) * kStride + kAlpha] : 1.0);
}

void VertexData::setUniformAlpha(double alpha) {
    for (int i = 0; i < mNumVertices; ++i) {
        // Same mode split as setAlpha, without the index check, since i stays within the count.
        if (mPremultipliedAlpha) writeColorAndAlpha(i, readColor(i), alpha);
        else mRawData[std::size_t(i) * kStride + kAlpha] = alpha;
    }
}

void VertexData::scaleAlpha(int vertexID, double factor, int numVertices) {
    numVertices = normalizeCount(vertexID, numVertices);
    // Comes after the range check, so a bad index raises an error even when the factor would
    // change nothing.
    if (factor == 1.0) return;
    for (int i = vertexID; i < vertexID + numVertices; ++i) {
        double& alpha = mRawData[std::size_t(i) * kStride + kAlpha];
        // The product is passed by value and computed before the call, so writing through the same
        // element inside is harmless. Alpha 0.5 with factor 0.5 stores 0.25 and rescales the
        // colour to match; results outside 0.001 to 1 are clamped in this mode only.
        if (mPremultipliedAlpha) writeColorAndAlpha(i, readColor(i), alpha * factor);
        else alpha *= factor;
    }
}

VertexData::Rectangle VertexData::getBounds(const Matrix* transformationMatrix, int vertexID, int numVertices,
                                            Rectangle* resultRect) const {
    numVertices = normalizeCount(vertexID, numVertices);
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    // Without this case the extreme start values below would end up in the result. An empty range
    // gives a rectangle of no size at the origin, or where the matrix moves the origin.
    if (numVertices == 0) {
        if (!transformationMatrix) {
            result.setTo(0, 0, 0, 0);
        } else {
            Point p;
            MatrixUtil::transformCoords(*transformationMatrix, 0, 0, &p);
            result.setTo(p.x, p.y, 0, 0);
        }
        return result;
    }
    // Starts inverted, so the first finite point replaces all four limits. The points (1, 5) and
    // (3, 2) give x 1, y 2, width 2 and height 3.
    double minX = kMaxValue, maxX = -kMaxValue, minY = kMaxValue, maxY = -kMaxValue;
    const double* v = mRawData.data() + std::size_t(vertexID) * kStride;
    Point p;
    for (int i = 0; i < numVertices; ++i, v += kStride) {
        if (transformationMatrix) {
            MatrixUtil::transformCoords(*transformationMatrix, v[0], v[1], &p);
        } else {
            p.x = v[0];
            p.y = v[1];
        }
        if (minX > p.x) minX = p.x;
        if (maxX < p.x) maxX = p.x;
        if (minY > p.y) minY = p.y;
        if (maxY < p.y) maxY = p.y;
    }
    // When resultRect is given it is filled and a copy of it is returned as well.
    result.setTo(minX, minY, maxX - minX, maxY - minY);
    return result;
}

std::string VertexData::toString() const {
    std::string out = "[VertexData \n";
    for (int i = 0; i < mNumVertices; ++i) {
        const double* v = mRawData.data() + std::size_t(i) * kStride;
        char hex[16];
        // Leading zeros are not printed: pure blue appears as "ff". Eight hex digits and the
        // terminator fit the buffer, whatever 32-bit value comes back.
        std::snprintf(hex, sizeof hex, "%x", readColor(i));
        out += "  [Vertex " + std::to_string(i) + ": x=" + platform::NumberToFixed(v[0], 1) +
               ", y=" + platform::NumberToFixed(v[1], 1) + ", rgb=" + hex +
               ", a=" + platform::NumberToFixed(v[kAlpha], 2) + ", u=" + platform::NumberToFixed(v[kU], 4) +
               ", v=" + platform::NumberToFixed(v[kV], 4) + "]";
        out += i + 1 < mNumVertices ? ",\n" : "\n";
    }
    out += "]";
    return out;
}

bool VertexData::tinted() const noexcept {
    // Compares stored values whatever the alpha mode is. The inner loop relies on red, green, blue
    // and alpha being neighbours.
    for (std::size_t i = 0; i < mRawData.size(); i += kStride)
        for (int e = kRed; e <= kAlpha; ++e)
            if (mRawData[i + std::size_t(e)] != 1.0) return true;
    return false;
}

void VertexData::setPremultipliedAlpha(bool value, bool updateData) {
    if (value == mPremultipliedAlpha) return;
    // Without updateData only the flag changes, and the same numbers are read in the new mode from
    // then on.
    if (updateData) {
        for (std::size_t i = 0; i < mRawData.size(); i += kStride) {
            const double alpha = mRawData[i + kAlpha];
            // As the modes differ here, just one of divisor and multiplier is alpha. Straight red
            // 1 at alpha 0.5 becomes 1 / 1 * 0.5 = 0.5; going back gives 0.5 / 0.5 * 1 = 1. A
            // premultiplied vertex with alpha 0 keeps its stored colour, as there is nothing to
            // divide by.
            const double divisor = mPremultipliedAlpha ? alpha : 1.0;
            const double multiplier = value ? alpha : 1.0;
            if (divisor != 0.0) {
                for (int e = kRed; e <= kBlue; ++e)
                    mRawData[i + std::size_t(e)] = mRawData[i + std::size_t(e)] / divisor * multiplier;
            }
        }
    }
    mPremultipliedAlpha = value;
}

}  // namespace engine::utils
