/*
 * Checks the layout of a Scale9Image's nine slices, numbered row by row from the top left, and how
 * many draw calls many such images need. Sizes are set on the image and the resulting bounds read
 * from its slices.
 */
#include "lattice/display/Scale9Image.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"

namespace {

using lattice::display::Scale9Image;
using lattice::textures::Scale9Textures;
using platform::geom::Rectangle;

TEST(Scale9Image, StretchesOnlyTheMiddleAndShrinksCornersBelowTheirSize) {
    zavtest::RecordingEngine rec;
    Scale9Image image(Scale9Textures(rec.texture(rec.newBase(), 30, 30), Rectangle(10, 10, 10, 10)));
    EXPECT_DOUBLE_EQ(image.width(), 30);
    image.setWidth(100);
    image.setHeight(50);
    const auto& s = image.slices();
    EXPECT_EQ(s[0]->bounds(), Rectangle(0, 0, 10, 10));
    EXPECT_EQ(s[4]->bounds(), Rectangle(10, 10, 80, 30));
    EXPECT_EQ(s[8]->bounds(), Rectangle(90, 40, 10, 10));
    image.setWidth(10);  // below the two 10-point corners
    // The two corners share the 10 points equally, and each keeps its full height of 10.
    EXPECT_EQ(s[0]->bounds(), Rectangle(0, 0, 5, 10));
    EXPECT_FALSE(s[1]->visible());
    EXPECT_EQ(s[2]->bounds(), Rectangle(5, 0, 5, 10));
    EXPECT_GE(s[2]->scaleX(), 0);
    // The middle must regain its 80 points even though its current width is zero, which no scale
    // factor could enlarge.
    image.setWidth(100);  // back from a zero-width middle
    EXPECT_EQ(s[4]->bounds(), Rectangle(10, 10, 80, 30));
    EXPECT_TRUE(s[4]->visible());
}

TEST(Scale9Image, AGridOnTheTexturesCornerLeavesTheSlicesBeforeItWithoutImages) {
    zavtest::RecordingEngine rec;
    Scale9Image image(Scale9Textures(rec.texture(rec.newBase(), 30, 30), Rectangle(0, 0, 1, 1)));
    image.setWidth(540);
    image.setHeight(90);
    const auto& s = image.slices();
    // The grid starts at 0,0, so the left column and top row have no area and their entries stay
    // empty.
    for (const int k : {0, 1, 2, 3, 6}) EXPECT_FALSE(s[std::size_t(k)]) << k;
    ASSERT_TRUE(s[4] && s[5] && s[7] && s[8]);
    // The right and bottom parts are 30 - 1 = 29 points, leaving 540 - 29 = 511 by 90 - 29 = 61.
    EXPECT_EQ(s[4]->bounds(), Rectangle(0, 0, 511, 61));
    EXPECT_EQ(s[8]->bounds(), Rectangle(511, 61, 29, 29));
    EXPECT_DOUBLE_EQ(image.width(), 540);
}

TEST(Scale9Image, FiveHundredImagesOfOneAtlasDrawInOneCall) {
    zavtest::RecordingEngine rec;
    const auto atlas = rec.newBase();
    // Two skins cut from the same atlas, alternating.
    const Scale9Textures skins[] = {
        Scale9Textures(rec.texture(atlas, 30, 30), Rectangle(10, 10, 10, 10)),
        Scale9Textures(rec.texture(atlas, 20, 40), Rectangle(5, 5, 10, 30)),
    };
    auto& root = static_cast<engine::display::Sprite&>(*rec.engine->root());
    // Twenty columns and 25 rows: the last starts at 342, 264, so nothing reaches beyond 388 x
    // 289.
    for (int i = 0; i < 500; ++i) {
        auto image = std::make_shared<Scale9Image>(skins[i % 2]);
        // All of them on the 400 x 300 stage: what lies wholly outside it is not drawn.
        image->setX(i % 20 * 18);
        image->setY(i / 20 * 11);
        image->setWidth(40 + i % 7);
        image->setHeight(25);
        root.addChild(image);
    }
    // Drops what was logged during setup, so the counts cover one render.
    rec.log().clear();
    rec.engine->render();
    EXPECT_EQ(rec.log().countOf("drawTriangles"), 1u);
    // Nine slices of two triangles for each image, 9000 in total, show that none was skipped.
    EXPECT_EQ(rec.log().counters().trianglesDrawn, 500 * 9 * 2);
}

}  // namespace
