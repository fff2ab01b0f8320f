/*
 * Checks how a vertical Scale3Image lays out its three slices as its size changes.
 */
#include "lattice/display/Scale3Image.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"

namespace {

using lattice::display::Scale3Image;
using lattice::textures::Scale3Textures;
using platform::geom::Rectangle;

TEST(Scale3Image, VerticalStretchesOnlyTheMiddle) {
    zavtest::RecordingEngine rec;
    Scale3Image image(Scale3Textures(rec.texture(rec.newBase(), 20, 30), 10, 10, "vertical"));
    image.setHeight(100);
    image.setWidth(40);
    const auto& s = image.slices();
    EXPECT_EQ(s[0]->bounds(), Rectangle(0, 0, 40, 10));
    // The ends keep their 10 points, so the middle gets 100 - 10 - 10 = 80.
    EXPECT_EQ(s[1]->bounds(), Rectangle(0, 10, 40, 80));
    EXPECT_EQ(s[2]->bounds(), Rectangle(0, 90, 40, 10));
    // Less than the 20 points both ends need: they shrink to 2 each and the middle is hidden.
    image.setHeight(4);
    EXPECT_EQ(s[0]->bounds(), Rectangle(0, 0, 40, 2));
    EXPECT_FALSE(s[1]->visible());
    EXPECT_EQ(s[2]->bounds(), Rectangle(0, 2, 40, 2));
}

}  // namespace
