/*
 * Checks how a SubTexture turns its own coordinates from 0 to 1 into those of its parent, and how
 * it corrects vertices when it has a frame. The parents are solid-colour textures, since just
 * their sizes matter and no GPU is needed. A table covers the corners of a plain and a rotated
 * region; the other tests go through sizes, nesting, strides in a vertex list, frames and who
 * disposes of the parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/textures/SolidColorTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/utils/VertexData.h"
#include "platform/errors/ArgumentError.h"

using engine::textures::SolidColorTexture;
using engine::textures::SubTexture;
using platform::geom::Rectangle;

namespace {

// The two sides differ, so a mapping that divides by the wrong one gives a wrong number and can't
// pass by chance.
std::shared_ptr<SolidColorTexture> parent(double w = 100, double h = 200) {
    return std::make_shared<SolidColorTexture>(w, h, 0xFF0000, nullptr);
}

// Maps one (u, v) pair through the texture.
std::pair<double, double> map(SubTexture& t, double u, double v) {
    // adjustTexCoords changes the list in place; a list of two values is a single pair.
    std::vector<double> coords{u, v};
    t.adjustTexCoords(coords);
    return {coords[0], coords[1]};
}

struct MapCase {
    const char* name;
    bool rotated;
    double u, v;
    double expectU, expectV;
};

class SubTextureMapping : public testing::TestWithParam<MapCase> {};

TEST_P(SubTextureMapping, RegionOfA100x200Parent) {
    const MapCase& c = GetParam();
    // Covers x from 10 to 40 of 100 and y from 20 to 60 of 200, so u runs from 0.1 to 0.4 and v
    // from 0.1 to 0.3.
    const Rectangle region(10, 20, 30, 40);
    SubTexture t(parent(), &region, false, nullptr, c.rotated);
    auto [u, v] = map(t, c.u, c.v);
    EXPECT_NEAR(u, c.expectU, 1e-12);
    EXPECT_NEAR(v, c.expectV, 1e-12);
}

// The plain middle is (10 + 0.5 * 30) / 100 = 0.25 and (20 + 0.5 * 40) / 200 = 0.2. In a rotated
// region the axes change places and one runs backwards: parent u = (10 + 30 * (1 - v)) / 100 and
// parent v = (20 + 40 * u) / 200. For (1, 0) that gives 0.4 and 0.3.
INSTANTIATE_TEST_SUITE_P(Corners, SubTextureMapping,
                         testing::Values(MapCase{"PlainTopLeft", false, 0, 0, 0.1, 0.1},
                                         MapCase{"PlainBottomRight", false, 1, 1, 0.4, 0.3},
                                         MapCase{"PlainMiddle", false, 0.5, 0.5, 0.25, 0.2},
                                         // The texture's top-left is the region's top-right corner.
                                         MapCase{"RotatedTopLeft", true, 0, 0, 0.4, 0.1},
                                         MapCase{"RotatedTopRight", true, 1, 0, 0.4, 0.3},
                                         MapCase{"RotatedBottomLeft", true, 0, 1, 0.1, 0.1}),
                         [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(SubTexture, SizesClippingAndNativeSize) {
    const Rectangle region(10, 20, 30, 40);
    SubTexture plain(parent(), &region);
    EXPECT_EQ(plain.width(), 30);
    EXPECT_EQ(plain.height(), 40);
    // Clipping is the region as fractions of the parent: 30 / 100 = 0.3 wide and 40 / 200 = 0.2
    // high.
    const Rectangle clip = plain.clipping();
    EXPECT_NEAR(clip.x, 0.1, 1e-12);
    EXPECT_NEAR(clip.y, 0.1, 1e-12);
    EXPECT_NEAR(clip.width, 0.3, 1e-12);
    EXPECT_NEAR(clip.height, 0.2, 1e-12);

    // The region lies turned in the parent, so the sub-texture's own width is the region's height
    // and the other way round.
    SubTexture turned(parent(), &region, false, nullptr, true);
    EXPECT_EQ(turned.width(), 40);
    EXPECT_EQ(turned.height(), 30);
    // One axis of a rotated region runs backwards, so a plain difference of two corners could be
    // negative. The clipping has to come out with positive sides, still measured in the parent's
    // directions.
    EXPECT_GT(turned.clipping().width, 0);
    EXPECT_GT(turned.clipping().height, 0);
    EXPECT_NEAR(turned.clipping().width, 0.3, 1e-12);

    // Without a region the whole parent is used and coordinates pass through unchanged.
    SubTexture whole(parent());
    EXPECT_EQ(whole.width(), 100);
    auto [u, v] = map(whole, 0.7, 0.2);
    EXPECT_DOUBLE_EQ(u, 0.7);
    EXPECT_DOUBLE_EQ(v, 0.2);
}

TEST(SubTexture, NestedSubTexturesMapThroughBothInnerFirst) {
    const Rectangle outerRegion(10, 20, 30, 40);
    auto outer = std::make_shared<SubTexture>(parent(), &outerRegion);
    // Given in the outer texture's points, not the parent's. The order of mapping matters: with
    // the outer region first, (0, 0) would become (0.1, 0.1) and then (0.55, 0.05).
    const Rectangle innerRegion(15, 0, 15, 20);  // right half, top half of the outer region
    SubTexture inner(outer, &innerRegion);
    auto [u, v] = map(inner, 0, 0);
    EXPECT_NEAR(u, 0.25, 1e-12);  // (10 + 15) / 100
    EXPECT_NEAR(v, 0.1, 1e-12);   // 20 / 200
    std::tie(u, v) = map(inner, 1, 1);
    EXPECT_NEAR(u, 0.4, 1e-12);
    EXPECT_NEAR(v, 0.2, 1e-12);  // (20 + 20) / 200
}

TEST(SubTexture, AdjustTexCoordsCountsPairsFromStrideAndStart) {
    const Rectangle region(0, 0, 50, 100);  // halves u and v
    SubTexture t(parent(), &region);

    std::vector<double> packed{1, 1, 1, 1, 1, 1, 1, 1};
    t.adjustTexCoords(packed);  // count -1, stride 0: four pairs
    for (double value : packed) EXPECT_DOUBLE_EQ(value, 0.5);

    // Four vertices of 8 values with the pair at offset 6: stride 6 from index 6.
    std::vector<double> vertices(32, 1.0);
    t.adjustTexCoords(vertices, 6, 6);
    for (int i = 0; i < 32; ++i) {
        // The stride counts the values skipped between two pairs, so 2 + 6 = 8 leads from one
        // vertex to the next. The pairs begin at 6, 14, 22 and 30; the six values ahead of each
        // must stay 1.
        const bool coordinate = i % 8 >= 6;
        EXPECT_DOUBLE_EQ(vertices[std::size_t(i)], coordinate ? 0.5 : 1.0) << i;
    }

    std::vector<double> two{1, 1, 1, 1};
    t.adjustTexCoords(two, 0, 0, 1);  // only the first pair
    EXPECT_EQ(two, (std::vector<double>{0.5, 0.5, 1, 1}));
}

TEST(SubTexture, FrameMovesTheQuadCornersOntoTheTrimmedRegion) {
    const Rectangle region(0, 0, 40, 40);
    // The original picture was 50 x 50, and trimming took 5 pixels from each side. The negative
    // origin says how far the frame reaches out beyond the region's top-left corner.
    const Rectangle frame(-5, -5, 50, 50);
    SubTexture t(parent(), &region, false, &frame);
    ASSERT_NE(t.frame(), nullptr);
    EXPECT_NE(t.frame(), &frame);  // a copy

    engine::utils::VertexData quad(4);
    // The corners go top-left, top-right, bottom-left, bottom-right. The correction moves each
    // vertex according to its index, so it depends on this order.
    quad.setPosition(0, 0, 0);
    quad.setPosition(1, 50, 0);
    quad.setPosition(2, 0, 50);
    quad.setPosition(3, 50, 50);
    t.adjustVertexData(quad, 0, 4);
    platform::geom::Point p;
    quad.getPosition(0, p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    quad.getPosition(3, p);
    // The right and bottom edges move in by what was trimmed there: 50 - 5 - 40 = 5, which leaves
    // 45.
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 45);

    // The correction is defined for four corners, so with a frame a range of six vertices is
    // refused.
    engine::utils::VertexData six(6);
    try {
        t.adjustVertexData(six, 0, 6);
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Textures with a frame can only be used on quads");
    }
}

TEST(SubTexture, DisposesTheParentOnlyWhenItOwnsIt) {
    // Replaces dispose() with a counter. Both sub-textures below share this one parent, so the
    // count shows which of them passed the call on.
    struct Counting : SolidColorTexture {
        int* disposals;
        Counting(int* d) : SolidColorTexture(10, 10, 0, nullptr), disposals(d) {}
        void dispose() override { ++*disposals; }
    };
    int disposals = 0;
    auto p = std::make_shared<Counting>(&disposals);
    SubTexture borrowed(p);
    borrowed.dispose();
    EXPECT_EQ(disposals, 0);
    SubTexture owning(p, nullptr, true);
    owning.dispose();
    EXPECT_EQ(disposals, 1);
}
