/*
 * Checks VertexData, which keeps its vertices in one flat array of doubles, eight per vertex: x,
 * y, then red, green, blue, alpha, then the two texture coordinates. Tests change it through its
 * methods and often read the raw array back, so that the stored form, premultiplied or straight,
 * is visible. Many comparisons of doubles are exact, so the order of arithmetic in the tested code
 * matters as well as its result. The last test covers the packing and splitting of colours in
 * Color.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "engine/utils/Color.h"
#include "engine/utils/VertexData.h"

using platform::errors::ArgumentError;
using platform::errors::RangeError;
using engine::utils::Color;
using engine::utils::VertexData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// Index of alpha within a vertex: red is at 2, so alpha is at 5.
constexpr int A = VertexData::COLOR_OFFSET + 3;

// Reads the stored value without going through the getters, which would divide a premultiplied
// colour by its alpha.
double at(const VertexData& d, int vertex, int element) {
    return d.rawData()[std::size_t(vertex * VertexData::ELEMENTS_PER_VERTEX + element)];
}

}  // namespace

TEST(VertexData, NewVerticesAreBlackOpaqueAtOriginAndGrowShrinkKeepsData) {
    VertexData d(4);
    for (int v = 0; v < 4; ++v) {
        for (int e = 0; e < 8; ++e) EXPECT_EQ(at(d, v, e), e == A ? 1.0 : 0.0);
    }
    // The default black already counts as a tint.
    EXPECT_TRUE(d.tinted());
    d.setPosition(3, 7, 8);
    d.setNumVertices(6);
    EXPECT_EQ(d.rawData().size(), 48u);
    EXPECT_EQ(at(d, 3, 0), 7);
    EXPECT_EQ(at(d, 4, A), 1.0);
    EXPECT_EQ(at(d, 5, 2), 0.0);
    d.setNumVertices(4);
    EXPECT_EQ(d.numVertices(), 4);
    EXPECT_EQ(d.rawData().size(), 32u);
    // The count is refused before anything is resized, so the four vertices remain.
    EXPECT_THROW(d.setNumVertices(-1), ArgumentError);
    EXPECT_EQ(d.numVertices(), 4);
}

TEST(VertexData, PremultipliedAndStraightColourEdges) {
    VertexData pma(1, true);
    // In premultiplied mode alpha 0 is stored as 0.001. With a true 0 the colour would be
    // multiplied away; this way getColor can divide by alpha and still return 0xFF8000.
    pma.setColorAndAlpha(0, 0xFF8000, 0.0);
    EXPECT_EQ(at(pma, 0, A), 0.001);
    EXPECT_EQ(at(pma, 0, 2), 1.0 * 0.001);
    EXPECT_EQ(at(pma, 0, 3), 128 / 255.0 * 0.001);
    EXPECT_EQ(at(pma, 0, 4), 0.0);
    EXPECT_EQ(pma.getColor(0), 0xFF8000u);

    VertexData straight(1);
    // In straight mode setAlpha stores the value as given, even above 1, whereas setColorAndAlpha
    // below limits the same 1.5 to 1.0.
    straight.setAlpha(0, 1.5);
    EXPECT_EQ(straight.getAlpha(0), 1.5);
    straight.setColorAndAlpha(0, 0x123456, 1.5);
    EXPECT_EQ(straight.getAlpha(0), 1.0);
    for (std::uint32_t c : {0x000000u, 0x010203u, 0x7F8081u, 0xFEFDFCu, 0xFFFFFFu}) {
        straight.setColor(0, c);
        EXPECT_EQ(straight.getColor(0), c);
    }

    // Truncation: red 0x07 at alpha 0.3 reads back as 0x06.
    VertexData trunc(1, true);
    trunc.setColorAndAlpha(0, 0x070000, 0.3);
    EXPECT_EQ(Color::getRed(trunc.getColor(0)), 6);

    // Premultiplied alpha setter re-premultiplies and clamps.
    pma.setColorAndAlpha(0, 0xFFFFFF, 1.0);
    pma.setAlpha(0, 0.5);
    EXPECT_EQ(at(pma, 0, 2), 0.5);
    pma.setAlpha(0, -3);
    EXPECT_EQ(pma.getAlpha(0), 0.001);
}

TEST(VertexData, SwitchingAlphaModeConvertsButKeepsZeroAlphaColours) {
    VertexData d(2, true);
    // Written raw because the setters raise alpha to at least 0.001 in this mode and could not
    // produce this state.
    d.rawData()[2] = 0.25;  // vertex 0: red 0.25 at alpha 0
    d.rawData()[A] = 0.0;
    d.setColorAndAlpha(1, 0xFF0000, 0.5);
    // Conversion divides each colour by its alpha: vertex 1 goes from 0.5 / 0.5 to 1.0. Vertex 0
    // has alpha 0, so it is skipped and keeps 0.25 instead of dividing by zero.
    d.setPremultipliedAlpha(false);
    EXPECT_FALSE(d.premultipliedAlpha());
    EXPECT_EQ(at(d, 0, 2), 0.25);
    EXPECT_EQ(at(d, 1, 2), 1.0);
    // With false as second argument the values are not converted; a conversion would have brought
    // the red back to 0.5.
    d.setPremultipliedAlpha(true, false);
    EXPECT_EQ(at(d, 1, 2), 1.0);  // flag only
}

TEST(VertexData, ScaleAlpha) {
    VertexData d(2);
    d.setAlpha(0, 1.5);
    // A factor of 1 must leave 1.5 as it is, not limit it to 1.
    d.scaleAlpha(0, 1.0, 2);
    EXPECT_EQ(d.getAlpha(0), 1.5);
    // A count of -1 means up to the last vertex. The results are 1.5 * 0.5 = 0.75 and 1.0 * 0.5 =
    // 0.5.
    d.scaleAlpha(0, 0.5, -1);
    EXPECT_EQ(d.getAlpha(0), 0.75);
    EXPECT_EQ(d.getAlpha(1), 0.5);
}

TEST(VertexData, BoundsCloneAndToString) {
    VertexData empty(0);
    EXPECT_EQ(empty.getBounds(), Rectangle(0, 0, 0, 0));
    Matrix translate(1, 0, 0, 1, 5, 7);
    // With no vertices the bounds are an empty rectangle at the origin, and the matrix moves that
    // origin to (5, 7).
    EXPECT_EQ(empty.getBounds(&translate), Rectangle(5, 7, 0, 0));

    VertexData d(4);
    d.setPosition(0, 0, 0);
    d.setPosition(1, 10, 0);
    d.setPosition(2, 0, 20);
    d.setPosition(3, 10, 20);
    Rectangle r;
    // The result is both returned and written to the rectangle passed in.
    Rectangle got = d.getBounds(&translate, 0, -1, &r);
    EXPECT_EQ(got, Rectangle(5, 7, 10, 20));
    EXPECT_EQ(r, got);

    VertexData part = d.clone(1, 2);
    EXPECT_EQ(part.numVertices(), 2);
    EXPECT_EQ(at(part, 0, 0), 10);
    EXPECT_EQ(at(part, 1, 1), 20);
    // clone shortens a count that runs past the end, here 10 to 4, where transformVertex throws. A
    // start beyond the data still throws.
    EXPECT_EQ(d.clone(0, 10).numVertices(), 4);

    VertexData one(1);
    one.setPosition(0, 1, 2);
    one.setColor(0, 0xFF0000);
    one.setTexCoords(0, 0, 1);
    EXPECT_EQ(one.toString(),
              "[VertexData \n  [Vertex 0: x=1.0, y=2.0, rgb=ff0000, a=1.00, u=0.0000, v=1.0000]\n]");
}

TEST(VertexData, CopyTransformedAndAppend) {
    VertexData src(2);
    src.setPosition(1, 3, 4);
    src.setTexCoords(1, 0.5, 0.25);
    VertexData dst(3);
    Matrix m(2, 0, 0, 3, 10, 20);
    // Source vertices 0 and 1 land on target vertices 1 and 2. Vertex 1 at (3, 4) becomes 2 * 3 +
    // 10 = 16 and 3 * 4 + 20 = 32; its texture coordinates are copied unchanged.
    src.copyTransformedTo(dst, 1, &m);
    EXPECT_EQ(at(dst, 1, 0), 10);
    EXPECT_EQ(at(dst, 2, 0), 16);
    EXPECT_EQ(at(dst, 2, 1), 32);
    EXPECT_EQ(at(dst, 2, 6), 0.5);
    // Source and target are the same object, so append must cope with its own storage growing
    // while it copies. Vertex 5 is the copy of vertex 2.
    dst.append(dst);
    EXPECT_EQ(dst.numVertices(), 6);
    EXPECT_EQ(at(dst, 5, 1), 32);
}

// The copy with a matrix gives, bit for bit, x' = a*x + c*y + tx and y' = d*y + b*x + ty with the
// other six values unchanged, for a quad's four vertices and for other counts, also onto itself.
TEST(VertexData, CopyTransformedComputesEveryVertexExactly) {
    // The identity, then matrices that mix very large, very small and inexact values, so that a
    // different order of additions would show in the last bits.
    const Matrix matrices[] = {Matrix(), Matrix(0.3, -1.7, 2.9, 0.1, 1e6 + 0.1, -3.3),
                               Matrix(1.0 / 3, 1e-9, -1e9, 7.0 / 3, 0.5, 1.0 / 7)};
    for (const Matrix& m : matrices) {
        for (int count : {1, 3, 4, 5, 9}) {
            // One spare vertex on each side of the copied range, which starts at 1, so an offset
            // error picks up wrong data.
            VertexData src(count + 2, true);
            for (std::size_t i = 0; i < src.rawData().size(); ++i) src.rawData()[i] = 0.1 + double(i) * 1.37;
            for (int v = 0; v < count + 2; ++v) src.setPosition(v, v * 1.1 - 7.3, 2.0 / (v + 3));
            VertexData dst(count + 3, true);
            src.copyTransformedTo(dst, 2, &m, 1, count);
            for (int v = 0; v < count; ++v) {
                const double x = at(src, v + 1, 0), y = at(src, v + 1, 1);
                // Compared exactly: the products are added in the order the copy must use, since
                // another order may round differently.
                EXPECT_EQ(at(dst, v + 2, 0), m.a * x + m.c * y + m.tx) << count << " " << v;
                EXPECT_EQ(at(dst, v + 2, 1), m.d * y + m.b * x + m.ty) << count << " " << v;
                for (int e = 2; e < VertexData::ELEMENTS_PER_VERTEX; ++e)
                    EXPECT_EQ(at(dst, v + 2, e), at(src, v + 1, e)) << count << " " << v << " " << e;
            }
            for (int e = 0; e < VertexData::ELEMENTS_PER_VERTEX; ++e) {
                EXPECT_EQ(at(dst, 0, e), e == A ? 1.0 : 0.0);  // the vertices around the range stay
                EXPECT_EQ(at(dst, 1, e), e == A ? 1.0 : 0.0);
            }

            VertexData self = src.clone();
            // Each vertex is overwritten in place, and the new y also needs the old x, so both
            // must be read before either is written. The untouched src supplies the expected
            // values.
            self.copyTransformedTo(self, 1, &m, 1, count);
            for (int v = 0; v < count; ++v) {
                const double x = at(src, v + 1, 0), y = at(src, v + 1, 1);
                EXPECT_EQ(at(self, v + 1, 0), m.a * x + m.c * y + m.tx);
                EXPECT_EQ(at(self, v + 1, 1), m.d * y + m.b * x + m.ty);
                EXPECT_EQ(at(self, v + 1, 6), at(src, v + 1, 6));
            }
        }
    }
}

// The vertex-buffer form written straight from the data: each float is what copying the range
// transformed and narrowing the copy (as an upload does) gives; both quad forms agree with it.
TEST(VertexData, TransformedFloatsAreTheNarrowedTransformedCopy) {
    const Matrix matrices[] = {Matrix(), Matrix(0.3, -1.7, 2.9, 0.1, 1e6 + 0.1, -3.3),
                               Matrix(1.0 / 3, 1e-9, -1e9, 7.0 / 3, 0.5, 1.0 / 7)};
    for (const Matrix& m : matrices) {
        for (int count : {1, 3, 4, 9}) {
            SCOPED_TRACE(count);
            VertexData src(count + 2, true);
            for (std::size_t i = 0; i < src.rawData().size(); ++i) src.rawData()[i] = 0.1 + double(i) * 1.37 / 3;
            for (int v = 0; v < count + 2; ++v) src.setPosition(v, v * 1.1 - 7.3, 2.0 / (v + 3));
            VertexData copy(count, true);
            src.copyTransformedTo(copy, 0, &m, 1, count);
            std::vector<float> expected(copy.rawData().begin(), copy.rawData().end());  // each value narrowed

            // Three floats more than needed, preset to -5, reveal a write past the end.
            std::vector<float> floats(std::size_t(count) * 8 + 3, -5.0f);
            src.copyTransformedToFloats(floats, m, 1, count);
            EXPECT_EQ(std::vector<float>(floats.begin(), floats.begin() + count * 8), expected);
            EXPECT_EQ(floats.back(), -5.0f);  // nothing past the range

            // The quad form takes exactly four vertices, so the other counts stop here.
            if (count != 4) continue;
            double positions[8];
            float rest[32];
            for (int v = 0; v < 4; ++v) {
                positions[2 * v] = at(src, v + 1, 0);
                positions[2 * v + 1] = at(src, v + 1, 1);
                // The first two floats of each vertex hold 99 as a marker: the transformed
                // position must replace them, or the comparison below fails.
                for (int e = 0; e < 8; ++e) rest[8 * v + e] = e < 2 ? 99.0f : static_cast<float>(at(src, v + 1, e));
            }
            float quad[32];
            VertexData::transformQuadToFloats(positions, rest, m, std::span<float, 32>(quad));
            EXPECT_EQ(std::vector<float>(quad, quad + 32), expected);
        }
    }

    // Too small a target, or a range outside the data: RangeError, nothing written.
    VertexData four(4);
    // Four vertices need 4 * 8 = 32 floats, so this is one short.
    std::vector<float> small(31, 2.0f);
    EXPECT_THROW(four.copyTransformedToFloats(small, Matrix()), RangeError);
    // One vertex would fit in the target; here the start, 5, lies outside the four vertices.
    EXPECT_THROW(four.copyTransformedToFloats(small, Matrix(), 5, 1), RangeError);
    EXPECT_EQ(small, std::vector<float>(31, 2.0f));
}

// Every operation checks its whole range before writing: nothing changes when it fails.
TEST(VertexData, OutOfRangeOperationsWriteNothing) {
    VertexData src(4);
    for (int v = 0; v < 4; ++v) src.setPosition(v, v + 1, v + 1);
    VertexData target(3);
    // Must be a copy; a reference would compare the data with itself and always match.
    const auto before = target.rawData();

    EXPECT_THROW(src.copyTo(target, 0), RangeError);           // 4 vertices into 3
    EXPECT_THROW(src.copyTo(target, 1, 0, 3), RangeError);     // vertex 3 does not exist in target
    EXPECT_THROW(src.copyTo(target, -1, 0, 1), RangeError);
    EXPECT_EQ(target.rawData(), before);

    const auto srcBefore = src.rawData();
    Matrix m(2, 0, 0, 2, 0, 0);
    EXPECT_THROW(src.transformVertex(2, m, 3), RangeError);    // vertices 2, 3, 4
    // Unlike in scaleAlpha and getBounds, a count of -1 does not mean "to the end" here but is an
    // error.
    EXPECT_THROW(src.transformVertex(0, m, -1), ArgumentError);
    EXPECT_THROW(src.setPosition(4, 0, 0), RangeError);
    EXPECT_THROW(src.setColor(-1, 0), RangeError);
    EXPECT_THROW(src.getColor(4), RangeError);
    EXPECT_THROW(src.scaleAlpha(5, 0.5, 1), RangeError);
    EXPECT_THROW(src.clone(5), RangeError);
    EXPECT_THROW(src.getBounds(nullptr, -1), RangeError);
    EXPECT_EQ(src.rawData(), srcBefore);
}

TEST(Color, SplitsAndBuildsWithoutMasking) {
    EXPECT_EQ(Color::getAlpha(0x80FF0000u), 128);
    EXPECT_EQ(Color::getRed(0x80FF0000u), 255);
    EXPECT_EQ(Color::getGreen(0x00123456u), 0x34);
    EXPECT_EQ(Color::getBlue(0x00123456u), 0x56);
    EXPECT_EQ(Color::rgb(1, 2, 3), 0x010203u);
    // Channels are shifted into place without masking, so 256 spills into the alpha byte. Callers
    // must keep each channel within 0 to 255.
    EXPECT_EQ(Color::rgb(256, 0, 0), 0x1000000u);
    EXPECT_EQ(Color::argb(0xFF, 1, 2, 3), 0xFF010203u);
}
