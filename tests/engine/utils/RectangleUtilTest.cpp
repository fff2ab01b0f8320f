/*
 * Checks the rectangle helpers with tables of input and expected output: fitting one rectangle
 * into another, snapping a scale factor, intersecting, normalizing and taking transformed bounds.
 * Several helpers both return their result and write it to an optional output rectangle. Tests
 * that check both start the output with unrelated values, so a missing write is noticed. The
 * pixel-perfect fits agree with the scale factor table, rounding down for showAll and up for
 * noBorder.
 */
#include "engine/utils/RectangleUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/errors/ArgumentError.h"

using engine::utils::RectangleUtil;
using platform::geom::Matrix;
using platform::geom::Rectangle;

namespace {

TEST(RectangleUtil, FitWithScaleModes) {
    struct Case {
        Rectangle rect, into;
        const char* mode;
        bool pixelPerfect;
        Rectangle want;
    };
    // The result is centred in the target. For 100x50 in 300x300 the ratios are 3 and 6: showAll
    // takes the smaller, giving 300x150 at y = (300 - 150) / 2 = 75, and noBorder the larger,
    // giving 600x300 at x = -150. Pixel perfect turns 2.5 into 2 for showAll and 3 for noBorder.
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 300, 300}, "showAll", false, {0, 75, 300, 150}},
        {{0, 0, 100, 50}, {0, 0, 300, 300}, "noBorder", false, {-150, 0, 600, 300}},
        {{0, 0, 100, 50}, {0, 0, 300, 300}, "none", false, {100, 125, 100, 50}},
        {{0, 0, 100, 100}, {0, 0, 250, 250}, "showAll", true, {25, 25, 200, 200}},
        {{0, 0, 100, 100}, {0, 0, 250, 250}, "noBorder", true, {-25, -25, 300, 300}},
        {{0, 0, 100, 100}, {0, 0, 250, 250}, "showAll", false, {0, 0, 250, 250}},
        // The position of the fitted rectangle plays no part; that of the target does.
        {{40, 40, 100, 50}, {10, 20, 300, 300}, "showAll", false, {10, 95, 300, 150}},
        // Shrinking, pixel perfect: 0.4 becomes 1/3.
        {{0, 0, 300, 300}, {0, 0, 120, 120}, "showAll", true, {10, 10, 100, 100}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string(tc.mode) + (tc.pixelPerfect ? " pixelPerfect" : ""));
        Rectangle out(1, 2, 3, 4);
        const Rectangle r = RectangleUtil::fit(tc.rect, tc.into, tc.mode, tc.pixelPerfect, &out);
        EXPECT_EQ(r, tc.want);
        EXPECT_EQ(out, tc.want);
    }
    // With the mode left out, the result is that of showAll.
    EXPECT_EQ(RectangleUtil::fit({0, 0, 100, 50}, {0, 0, 300, 300}), Rectangle(0, 75, 300, 150));
}

TEST(RectangleUtil, FitRejectsUnknownScaleModeBeforeTouchingTheResult) {
    Rectangle out(1, 2, 3, 4);
    for (const char* mode : {"stretch", "ShowAll", ""}) {
        try {
            RectangleUtil::fit({0, 0, 1, 1}, {0, 0, 2, 2}, mode, false, &out);
            // Reached only when fit does not throw; FAIL then leaves the whole test at once.
            FAIL() << "no error for " << mode;
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid scaleMode: ") + mode);
        }
    }
    // Nothing resets the output between the modes, so one check after the loop covers all the
    // failed calls.
    EXPECT_EQ(out, Rectangle(1, 2, 3, 4));
}

TEST(RectangleUtil, NextSuitableScaleFactor) {
    struct Case {
        double factor;
        bool up;
        double want;
    };
    // Suitable factors are whole numbers and one divided by a whole number. Rounding down keeps
    // 0.5 and 0.25, while rounding up moves even these to the next larger step, 1 and 1/3; whole
    // numbers stay put. NaN gives 1, and zero and negative factors come back unchanged.
    const Case cases[] = {
        {0.5, true, 1}, {0.25, true, 1.0 / 3}, {2, true, 2}, {2.1, true, 3}, {0.2, true, 0.25},
        {0.5, false, 0.5}, {0.3, false, 0.25}, {2.9, false, 2}, {1, false, 1}, {0.25, false, 0.25},
        {0.999, false, 0.5}, {1e-6, false, 1e-6}, {1e-6, true, 1.0 / 999999},
        {std::nan(""), true, 1}, {std::nan(""), false, 1},
        {0, true, 0}, {-2, false, -2},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.factor << (tc.up ? " up" : " down"));
        EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(tc.factor, tc.up), tc.want);
    }
    EXPECT_EQ(RectangleUtil::nextSuitableScaleFactor(std::numeric_limits<double>::infinity(), true),
              std::numeric_limits<double>::infinity());
}

TEST(RectangleUtil, IntersectKeepsZeroSizeOverlaps) {
    struct Case {
        Rectangle r1, r2, want;
    };
    // Rectangles that are apart give all zeros, but touching ones keep their position: the shared
    // edge at x = 10 has width 0 and height 5. An empty rectangle inside another also keeps its
    // place.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},
        {{3, 3, 0, 0}, {0, 0, 10, 10}, {3, 3, 0, 0}},
    };
    for (const Case& tc : cases) {
        Rectangle out(7, 7, 7, 7);
        EXPECT_EQ(RectangleUtil::intersect(tc.r1, tc.r2, &out), tc.want);
        EXPECT_EQ(out, tc.want);
        // Swapping the operands must not change the result.
        EXPECT_EQ(RectangleUtil::intersect(tc.r2, tc.r1), tc.want);
    }
    // In place, as the clip stack uses it.
    Rectangle clip(0, 0, 100, 100);
    // The output is also the second operand, so all edges must be read before any field is
    // written. If x became 50 first, the right edge of clip would be taken as 150 and the width
    // would come out as 100.
    RectangleUtil::intersect(Rectangle(50, 50, 100, 100), clip, &clip);
    EXPECT_EQ(clip, Rectangle(50, 50, 50, 50));
}

TEST(RectangleUtil, NormalizeAndGetBounds) {
    // A negative size means the rectangle extends left and up from its position, so the corner
    // moves to 10 - 4 = 6 and 10 - 6 = 4 and the area covered stays the same.
    Rectangle r(10, 10, -4, -6);
    RectangleUtil::normalize(r);
    EXPECT_EQ(r, Rectangle(6, 4, 4, 6));
    Rectangle positive(1, 2, 3, 4);
    RectangleUtil::normalize(positive);
    EXPECT_EQ(positive, Rectangle(1, 2, 3, 4));

    // Only the size of the input counts: its position of 5, 5 is ignored and the corners start at
    // 0, 0.
    EXPECT_EQ(RectangleUtil::getBounds({5, 5, 10, 20}, Matrix()), Rectangle(0, 0, 10, 20));
    Rectangle out;
    // Rotated by 90 degrees and moved: x' = -y + 100, y' = x.
    RectangleUtil::getBounds({0, 0, 10, 20}, Matrix(0, 1, -1, 0, 100, 0), &out);
    // With y from 0 to 20, x' runs from 100 down to 80, and y' follows x from 0 to 10, so width
    // and height trade places.
    EXPECT_EQ(out, Rectangle(80, 0, 20, 10));
    // Mirroring puts the far corner at x = -20; the bounds start there and keep a positive width.
    EXPECT_EQ(RectangleUtil::getBounds({0, 0, 10, 20}, Matrix(-2, 0, 0, 1, 0, 0)), Rectangle(-20, 0, 20, 20));
}

}  // namespace
