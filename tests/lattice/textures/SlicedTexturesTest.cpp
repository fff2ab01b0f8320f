/*
 * Cuts one 30 x 30 or 40 x 20 texture into nine or three regions and checks the sizes, then checks
 * the wording of the errors for grids that leave no middle. The textures come from a recording
 * engine built anew in each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/support/RecordingEngine.h"
#include "lattice/textures/Scale3Textures.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/errors/ArgumentError.h"

namespace {

using lattice::textures::Scale3Textures;
using lattice::textures::Scale9Textures;
using platform::geom::Rectangle;

TEST(SlicedTextures, NineRegionsCutByTheGrid) {
    zavtest::RecordingEngine rec;
    auto texture = rec.texture(rec.newBase(), 30, 30);
    Scale9Textures t(texture, Rectangle(10, 10, 10, 10));
    for (const auto& region : t.regions()) {
        EXPECT_DOUBLE_EQ(region->width(), 10);
        EXPECT_DOUBLE_EQ(region->height(), 10);
    }
    // An off-centre grid tells the sides apart: columns 5, 20 and 30 - 5 - 20 = 5, rows 8, 4 and
    // 30 - 8 - 4 = 18.
    Scale9Textures wide(texture, Rectangle(5, 8, 20, 4));
    EXPECT_DOUBLE_EQ(wide.topLeft()->width(), 5);
    EXPECT_DOUBLE_EQ(wide.topCenter()->width(), 20);
    EXPECT_DOUBLE_EQ(wide.bottomRight()->width(), 5);
    EXPECT_DOUBLE_EQ(wide.bottomRight()->height(), 18);
}

TEST(SlicedTextures, ThreeRegionsAlongEitherDirection) {
    zavtest::RecordingEngine rec;
    auto texture = rec.texture(rec.newBase(), 40, 20);
    // Without a direction the cut runs along the width. The third region takes what is left, 40 -
    // 8 - 10 = 22, and keeps the full height of 20.
    Scale3Textures h(texture, 8, 10);
    EXPECT_DOUBLE_EQ(h.first()->width(), 8);
    EXPECT_DOUBLE_EQ(h.second()->width(), 10);
    EXPECT_DOUBLE_EQ(h.third()->width(), 22);
    EXPECT_DOUBLE_EQ(h.third()->height(), 20);
    // Here the height is cut, 20 - 5 - 6 = 9 for the last region, and the width stays whole.
    Scale3Textures v(texture, 5, 6, Scale3Textures::DIRECTION_VERTICAL);
    EXPECT_DOUBLE_EQ(v.first()->height(), 5);
    EXPECT_DOUBLE_EQ(v.third()->height(), 9);
    EXPECT_DOUBLE_EQ(v.third()->width(), 40);
}

TEST(SlicedTextures, BadGridsRaiseArgumentErrors) {
    zavtest::RecordingEngine rec;
    auto texture = rec.texture(rec.newBase(), 30, 30);
    // Hands back the error's text so that the exact wording can be compared; a constructor that
    // raises nothing yields "no error", which matches neither message.
    auto message = [](auto&& make) -> std::string {
        try {
            make();
        } catch (const platform::errors::ArgumentError& e) {
            return e.message();
        }
        return "no error";
    };
    const std::string grid = "The width and height of the scale9Grid must be greater than zero.";
    EXPECT_EQ(message([&] { Scale9Textures(texture, Rectangle(10, 10, 0, 10)); }), grid);
    EXPECT_EQ(message([&] { Scale9Textures(texture, Rectangle(10, 10, 10, -1)); }), grid);
    const std::string second = "The size of the second region must be greater than zero.";
    EXPECT_EQ(message([&] { Scale3Textures(texture, 10, 0); }), second);
    EXPECT_EQ(message([&] { Scale3Textures(texture, 10, -3, "vertical"); }), second);
}

}  // namespace
