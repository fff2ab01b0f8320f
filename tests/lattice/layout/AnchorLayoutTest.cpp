/*
 * Runs AnchorLayout over LayoutBox children and checks the positions, sizes and bounds that
 * result. Constraints reach the layout through an AnchorLayoutData that anchor() attaches to a
 * child, while ViewPortBounds either fixes the size or leaves it to be measured. Two tables drive
 * the parameterized tests: one sets edge, centre and percent constraints in a width of 300, the
 * other builds circular anchor chains that have to fail with one fixed message. Anchor data does
 * not own the objects it names, so a test must keep each anchor alive until the pass is over.
 */
#include "lattice/layout/AnchorLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/layout/AnchorLayoutData.h"
#include "lattice/layout/support/LayoutBox.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using lattice::layout::AnchorLayout;
using lattice::layout::AnchorLayoutData;
using lattice::layout::LayoutBoundsResult;
using lattice::layout::LayoutItems;
using lattice::layout::ViewPortBounds;
using layouttest::box;
using layouttest::ChangeCounter;
using layouttest::LayoutBox;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const std::string kCircular =
    "It is impossible to create this layout due to a circular reference in the AnchorLayoutData.";

// Opens the offset calculations and the two helper lists of the base class to the tests. The cycle
// tests call waitingIsEmpty() to see that a pass ended by an exception left no child behind in
// either list.
class ProbedAnchorLayout : public AnchorLayout {
public:
    bool waitingIsEmpty() const { return _helperVector1.empty() && _helperVector2.empty(); }
    double leftOffset(engine::display::DisplayObject* item) { return getLeftOffset(item); }
    double rightOffset(engine::display::DisplayObject* item) { return getRightOffset(item); }
};

// The item and the caller share one data object, so constraints set through the returned pointer
// after the attachment still count in the next pass.
std::shared_ptr<AnchorLayoutData> anchor(std::shared_ptr<LayoutBox>& item) {
    auto data = std::make_shared<AnchorLayoutData>();
    item->setLayoutData(data);
    return data;
}

ViewPortBounds fixedBounds(double width, double height) {
    ViewPortBounds b;
    b.explicitWidth = width;
    b.explicitHeight = height;
    return b;
}

struct PlacementCase {
    const char* name;
    double childWidth;
    double minWidth;
    // Applied to a fresh AnchorLayoutData once the child has its width and minimum. The x and
    // width that follow are the expected results.
    std::function<void(AnchorLayoutData&)> set;
    double x, width;
};

class AnchorPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(AnchorPlacement, InA300WideViewPort) {
    const PlacementCase& c = GetParam();
    AnchorLayout layout;
    auto child = box(c.childWidth, 20);
    child->setMinWidth(c.minWidth);
    c.set(*anchor(child));
    ViewPortBounds b = fixedBounds(300, 100);
    layout.layout({child}, &b);
    EXPECT_EQ(child->x(), c.x);
    EXPECT_EQ(child->width(), c.width);
}

// Edges alone give 300 - 10 - 10 = 280. A percentage is capped at 100, raised to the minimum (150
// becomes 200) and cut at the right edge: 150 starting at 200 would end at 350, so 100 remains. A
// centre combined with one edge fixes the width as twice their distance: the centre lies at 150 +
// 10 = 160, so left 100 gives 2 * 60 = 120, and right 20, an edge at 280, gives 2 * 120 = 240
// starting at 40.
INSTANTIATE_TEST_SUITE_P(
    EdgeList, AnchorPlacement,
    testing::Values(
        PlacementCase{"LeftAndRight", 50, 0, [](AnchorLayoutData& d) { d.setLeft(10), d.setRight(10); }, 10, 280},
        PlacementCase{"PercentAbove100", 50, 0, [](AnchorLayoutData& d) { d.setPercentWidth(150); }, 0, 300},
        PlacementCase{"PercentBelowMinimum", 50, 200, [](AnchorLayoutData& d) { d.setPercentWidth(50); }, 0, 200},
        PlacementCase{"PercentCutAtTheEdge", 50, 0,
                      [](AnchorLayoutData& d) { d.setPercentWidth(50), d.setLeft(200); }, 200, 100},
        PlacementCase{"RightAlone", 50, 0, [](AnchorLayoutData& d) { d.setRight(20); }, 230, 50},
        PlacementCase{"CentreAlone", 50, 0, [](AnchorLayoutData& d) { d.setHorizontalCenter(0); }, 125, 50},
        PlacementCase{"CentreAndLeft", 50, 0,
                      [](AnchorLayoutData& d) { d.setHorizontalCenter(10), d.setLeft(100); }, 100, 120},
        PlacementCase{"RightAndCentre", 50, 0,
                      [](AnchorLayoutData& d) { d.setRight(20), d.setHorizontalCenter(10); }, 40, 240}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(AnchorLayout, VerticalPlacementMirrorsTheHorizontal) {
    AnchorLayout layout;
    auto child = box(10, 50);
    auto data = anchor(child);
    data->setTop(10);
    data->setBottom(10);
    ViewPortBounds b = fixedBounds(100, 300);
    // The origin of the bounds moves the child to 5 + 10 = 15 but takes nothing from its height,
    // 300 - 10 - 10 = 280.
    b.y = 5;
    layout.layout({child}, &b);
    EXPECT_EQ(child->y(), 15);
    EXPECT_EQ(child->height(), 280);
}

TEST(AnchorLayout, AChildWaitsForALaterAnchor) {
    AnchorLayout layout;
    auto b = box(40, 10);
    auto a = box(60, 10);
    auto bData = anchor(b);
    bData->setLeft(5);
    bData->setLeftAnchorDisplayObject(a);
    anchor(a)->setLeft(30);
    ViewPortBounds bounds = fixedBounds(300, 100);
    // The order matters here: b comes first although its position depends on a, so it can only be
    // placed once a has its x.
    layout.layout({b, a}, &bounds);
    EXPECT_EQ(a->x(), 30);
    EXPECT_EQ(b->x(), 30 + 60 + 5);
}

TEST(AnchorLayout, ACentreAnchorToALaterChildWaitsForItsPlacement) {
    AnchorLayout layout;
    auto b = box(20, 10);
    auto a = box(60, 10);
    auto bData = anchor(b);
    bData->setHorizontalCenter(0);
    bData->setHorizontalCenterAnchorDisplayObject(a);
    anchor(a)->setLeft(100);
    ViewPortBounds bounds = fixedBounds(300, 100);
    layout.layout({b, a}, &bounds);
    // The centre of a is at 100 + 30 = 130, and half the width of b is taken off to get its left
    // edge, 120.
    EXPECT_EQ(b->x(), 100 + 30 - 10);
}

TEST(AnchorLayout, MeasuresTheRoomTheChildrenNeed) {
    AnchorLayout layout;
    auto child = box(100, 20);
    auto data = anchor(child);
    data->setLeft(10);
    data->setRight(20);
    // No explicit size is set, so the view port width comes from the child: 10 + 100 + 20 = 130.
    // Under a maximum of 120 the two edges still hold and the child shrinks to 120 - 30 = 90.
    ViewPortBounds b;
    LayoutBoundsResult r = layout.layout({child}, &b);
    EXPECT_EQ(r.viewPortWidth, 130);
    b.maxWidth = 120;
    r = layout.layout({child}, &b);
    EXPECT_EQ(r.viewPortWidth, 120);
    EXPECT_EQ(child->width(), 90);
}

TEST(AnchorLayout, OffsetsOfCentresAndAnchoredEdges) {
    ProbedAnchorLayout layout;
    auto other = box(50, 10);
    auto child = box(50, 10);
    auto data = anchor(child);
    // A child shifted from the centre needs twice the shift as extra room on one side. With 30 and
    // a width of 50 the content must be 60 + 50 = 110 wide: its centre is 55, the child's centre
    // 85, and the child spans 60 to 110. A negative shift moves that room to the right side.
    data->setHorizontalCenter(30);
    EXPECT_EQ(layout.leftOffset(child.get()), 60);
    EXPECT_EQ(layout.rightOffset(child.get()), 0);
    data->setHorizontalCenter(-30);
    EXPECT_EQ(layout.leftOffset(child.get()), 0);
    EXPECT_EQ(layout.rightOffset(child.get()), 60);
    // NaN unsets the centre, which leaves the edges to decide the offsets.
    data->setHorizontalCenter(NaN);
    data->setLeft(10);
    data->setRight(20);
    data->setRightAnchorDisplayObject(other);
    EXPECT_EQ(layout.leftOffset(child.get()), 10);
    EXPECT_EQ(layout.leftOffset(other.get()), 0);  // no layout data
}

TEST(AnchorLayout, ExcludedChildrenStayButWidenTheContent) {
    AnchorLayout layout;
    auto excluded = box(100, 10);
    excluded->setX(250);
    excluded->setIncludeInLayout(false);
    // Left 0 would move an included child to x 0. The excluded one stays at 250 and still counts
    // for the content, 250 + 100 = 350.
    anchor(excluded)->setLeft(0);
    ViewPortBounds b = fixedBounds(300, 100);
    LayoutBoundsResult r = layout.layout({excluded}, &b);
    EXPECT_EQ(excluded->x(), 250);
    EXPECT_EQ(r.contentWidth, 350);
    EXPECT_EQ(r.viewPortWidth, 300);
    EXPECT_FALSE(layout.requiresLayoutOnScroll());
    // Index 5 lies beyond the single item, and the answer is still the origin.
    platform::geom::Point p = layout.getScrollPositionForIndex(5, {excluded}, 1, 2, 3, 4);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

struct CycleCase {
    const char* name;
    bool measure;  // no explicit size: the sweeps of measuring meet the cycle first
    // Called inside the test body, so each run gets new boxes. The lambda's local pointers are
    // gone when the layout runs, and only boxes in the returned list or in keep are still there.
    std::function<LayoutItems()> build;
};

class AnchorCycles : public testing::TestWithParam<CycleCase> {};

TEST_P(AnchorCycles, FailWithTheCircularReferenceError) {
    ProbedAnchorLayout layout;
    LayoutItems items = GetParam().build();
    ViewPortBounds b = GetParam().measure ? ViewPortBounds() : fixedBounds(300, 300);
    try {
        layout.layout(items, &b);
        // FAIL() returns from the test at once, so the check of the waiting lists below runs only
        // after an exception was caught.
        FAIL() << "no error";
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), kCircular);
    }
    EXPECT_TRUE(layout.waitingIsEmpty());
}

std::vector<std::shared_ptr<LayoutBox>> keep;  // anchors outside the list live here

INSTANTIATE_TEST_SUITE_P(
    Table, AnchorCycles,
    testing::Values(
        CycleCase{"TwoLeftAnchors", false,
                  [] {
                      auto a = box(10, 10), b = box(10, 10);
                      auto da = anchor(a), db = anchor(b);
                      da->setLeft(1), da->setLeftAnchorDisplayObject(b);
                      db->setLeft(1), db->setLeftAnchorDisplayObject(a);
                      return LayoutItems{a, b};
                  }},
        CycleCase{"SelfAnchor", false,
                  [] {
                      auto a = box(10, 10);
                      auto da = anchor(a);
                      // Uses the vertical axis, so that cycles are not only met through left
                      // anchors and horizontal centres.
                      da->setTop(1), da->setTopAnchorDisplayObject(a);
                      return LayoutItems{a};
                  }},
        CycleCase{"SelfAnchorMeasured", true,
                  [] {
                      auto a = box(10, 10);
                      auto da = anchor(a);
                      da->setLeft(1), da->setLeftAnchorDisplayObject(a);
                      return LayoutItems{a};
                  }},
        CycleCase{"CentreAnchors", true,
                  [] {
                      auto a = box(10, 10), b = box(10, 10);
                      auto da = anchor(a), db = anchor(b);
                      da->setHorizontalCenter(0), da->setHorizontalCenterAnchorDisplayObject(b);
                      db->setHorizontalCenter(0), db->setHorizontalCenterAnchorDisplayObject(a);
                      return LayoutItems{a, b};
                  }},
        CycleCase{"ThroughAnObjectOutsideTheList", true,
                  [] {
                      auto a = box(10, 10), outside = box(10, 10);
                      // Without this the outside box would be destroyed when the lambda returns,
                      // the anchor of a would read as null, and there would be no cycle left to
                      // find.
                      keep.push_back(outside);
                      auto da = anchor(a), dOutside = anchor(outside);
                      da->setLeft(1), da->setLeftAnchorDisplayObject(outside);
                      dOutside->setLeft(1), dOutside->setLeftAnchorDisplayObject(a);
                      return LayoutItems{a};
                  }}),
    [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

TEST(AnchorLayoutData, SettersDispatchOnChangeAndAnchorsAreNotOwned) {
    AnchorLayoutData data(1, 2, 3, 4);
    EXPECT_EQ(data.top(), 1);
    EXPECT_EQ(data.left(), 4);
    ChangeCounter changes(data);
    data.setTop(1);
    EXPECT_EQ(changes.count, 0);
    // NaN is unequal to every value, itself included, so assigning it counts as a change whatever
    // was stored before.
    data.setVerticalCenter(NaN);
    EXPECT_EQ(changes.count, 1);
    auto a = box(1, 1);
    data.setLeftAnchorDisplayObject(a);
    data.setLeftAnchorDisplayObject(a);
    EXPECT_EQ(changes.count, 2);
    // Drops the last owner of the box; the data must then report null rather than a dangling
    // pointer.
    a.reset();
    EXPECT_EQ(data.leftAnchorDisplayObject(), nullptr);
}

}  // namespace
