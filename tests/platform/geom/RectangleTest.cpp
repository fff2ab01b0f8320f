/*
 * Checks the rectangle and point types with tables of literal cases. A rectangle is stored as
 * position and size, while its right and bottom edges are derived, so the tests look at how edge
 * setters trade position against size. A width or height of zero or less makes it empty, and that
 * rule carries through containment, intersection and union. The point test covers length,
 * interpolation, polar construction and normalizing.
 */
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

TEST(Rectangle, ContainsExcludesRightAndBottomEdges) {
    const Rectangle r(10, 20, 30, 40);
    struct Case {
        Point p;
        bool inside;
    };
    // The rectangle spans x from 10 up to but not including 40, and y from 20 up to but not
    // including 60. NaN fails every ordered comparison, so a point with a NaN coordinate must
    // count as outside.
    const Case cases[] = {
        {{10, 20}, true},      // top-left corner
        {{39.999, 59.999}, true},
        {{40, 30}, false},     // right edge
        {{20, 60}, false},     // bottom edge
        {{40, 60}, false},     // bottom-right corner
        {{9.999, 30}, false},
        {{20, 19.999}, false},
        {{std::nan(""), 30}, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.p.x << "," << tc.p.y);
        EXPECT_EQ(r.containsPoint(tc.p), tc.inside);
        EXPECT_EQ(r.contains(tc.p.x, tc.p.y), tc.inside);
    }
    // With zero width even the left edge is outside, since x would have to be both at least 0 and
    // below 0.
    EXPECT_FALSE(Rectangle(0, 0, 0, 10).contains(0, 5));
    // Unlike a point, a contained rectangle may share the right and bottom edges; reaching 40.5
    // where the edge is 40 is too far.
    EXPECT_TRUE(r.containsRect(Rectangle(10, 20, 30, 40)));
    EXPECT_FALSE(r.containsRect(Rectangle(10, 20, 30.5, 40)));
}

TEST(Rectangle, EmptinessAndEdges) {
    EXPECT_TRUE(Rectangle().isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, 10, 0).isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, -1, 10).isEmpty());
    EXPECT_FALSE(Rectangle(0, 0, 0.001, 0.001).isEmpty());

    Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.right(), 40);
    EXPECT_EQ(r.bottom(), 60);
    // Setting the right or bottom edge keeps the position and changes the size: 50 - 10 = 40 and
    // 25 - 20 = 5.
    r.setRight(50);
    r.setBottom(25);
    EXPECT_EQ(r, Rectangle(10, 20, 40, 5));
    // Setting the left or top edge keeps the opposite edge in place, so the width grows to 50 and
    // the height to 25.
    r.setLeft(0);
    r.setTop(0);
    EXPECT_EQ(r, Rectangle(0, 0, 50, 25));
    // The amounts apply to both sides: x is 0 - 5 and the width 50 + 10, while -2 shrinks the
    // height by 4 and moves the top down to 2.
    r.inflate(5, -2);
    EXPECT_EQ(r, Rectangle(-5, 2, 60, 21));
    r.setEmpty();
    EXPECT_EQ(r, Rectangle());
}

TEST(Rectangle, IntersectionAndUnion) {
    struct Case {
        const char* name;
        Rectangle r1, r2, intersection, unionRect;
        bool intersects;
    };
    // An empty rectangle adds nothing to a union, not even its position: (1, 2, 3, 4) is not
    // stretched to the origin by the empty one there. Without a shared area the intersection is
    // all zeros, even for edges that touch at x = 10.
    const Case cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}, true},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}, true},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 5, 5}, {}, {0, 0, 25, 25}, false},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 5, 5}, {}, {0, 0, 15, 10}, false},
        {"first empty", {100, 100, 0, 0}, {1, 2, 3, 4}, {}, {1, 2, 3, 4}, false},
        {"second empty", {1, 2, 3, 4}, {0, 0, -5, 10}, {}, {1, 2, 3, 4}, false},
        {"both empty", {5, 5, 0, 3}, {7, 7, 3, 0}, {}, {}, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        EXPECT_EQ(tc.r1.intersection(tc.r2), tc.intersection);
        EXPECT_EQ(tc.r2.intersection(tc.r1), tc.intersection);
        EXPECT_EQ(tc.r1.union_(tc.r2), tc.unionRect);
        EXPECT_EQ(tc.r2.union_(tc.r1), tc.unionRect);
        EXPECT_EQ(tc.r1.intersects(tc.r2), tc.intersects);
    }
    // The nonzero start shows that an intersection without overlap still overwrites the out
    // argument.
    Rectangle out(9, 9, 9, 9);
    Rectangle(0, 0, 10, 10).intersection(Rectangle(20, 20, 1, 1), &out);
    EXPECT_EQ(out, Rectangle());
    Rectangle(0, 0, 10, 10).union_(Rectangle(5, 5, 10, 10), &out);
    EXPECT_EQ(out, Rectangle(0, 0, 15, 15));
}

TEST(Point, Operations) {
    const Point p(3, 4);
    EXPECT_EQ(p.length(), 5);
    EXPECT_EQ(p.add({1, 1}), Point(4, 5));
    EXPECT_EQ(p.subtract({1, 1}), Point(2, 3));
    EXPECT_EQ(Point::distance({0, 0}, p), 5);
    // The factor is the weight of the first point: 1 gives the first, 0 the second.
    EXPECT_EQ(Point::interpolate({10, 10}, {0, 0}, 1), Point(10, 10));
    EXPECT_EQ(Point::interpolate({10, 10}, {0, 0}, 0), Point(0, 0));
    EXPECT_EQ(Point::interpolate({10, 20}, {0, 0}, 0.5), Point(5, 10));
    const Point polar = Point::polar(2, 3.141592653589793 / 2);
    // The cosine of a rounded pi / 2 is tiny but not zero, hence the tolerance on x alone.
    EXPECT_NEAR(polar.x, 0, 1e-15);
    EXPECT_EQ(polar.y, 2);
    Point n(3, 4);
    n.normalize(10);
    EXPECT_EQ(n, Point(6, 8));
    // A zero vector has no direction to scale, so it stays at the origin instead of turning into
    // NaN.
    Point zero;
    zero.normalize(1);
    EXPECT_EQ(zero, Point());
    EXPECT_TRUE(p.equals(Point(3, 4)));
    // The comparison has no tolerance; a difference of 1e-7 is enough.
    EXPECT_FALSE(p.equals(Point(3, 4.0000001)));
}

}  // namespace
