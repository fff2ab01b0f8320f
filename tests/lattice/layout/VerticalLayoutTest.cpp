/*
 * Feeds VerticalLayout boxes of known size and compares the resulting positions, sizes, content
 * bounds and scroll answers with values worked out by hand. A layout starts out virtual, so it
 * takes heights from the typical item or the height cache; tests that want each box's own height
 * call setUseVirtualLayout(false) first. Null entries stand for items that have not been created.
 * Where events matter, a ChangeCounter is attached after the setup, so it counts just the "change"
 * events of the calls under test.
 */
#include "lattice/layout/VerticalLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/layout/HorizontalLayoutData.h"
#include "lattice/layout/VerticalLayoutData.h"
#include "lattice/layout/support/LayoutBox.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"

namespace {

using lattice::layout::LayoutBoundsResult;
using lattice::layout::LayoutItems;
using lattice::layout::VerticalLayout;
using lattice::layout::VerticalLayoutData;
using lattice::layout::ViewPortBounds;
using layouttest::box;
using layouttest::ChangeCounter;
using layouttest::LayoutBox;
// Marks a gap, size or percentage as not set. NaN is unequal to itself, so results that may be NaN
// are tested with std::isnan and not with EXPECT_EQ.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Pass NaN for a side the test does not fix; the fields not set here keep the defaults of
// ViewPortBounds.
ViewPortBounds fixedBounds(double width, double height) {
    ViewPortBounds b;
    b.explicitWidth = width;
    b.explicitHeight = height;
    return b;
}

// ---- the layout pass, every item present

TEST(VerticalLayoutPass, NoEntriesSubtractTheTrailingGapAndClampTheViewPort) {
    // The height starts at 0 and the trailing gap of 10 is still taken off, which gives a content
    // height of -10. The view port is clamped, so it reports 0.
    VerticalLayout layout;
    layout.setGap(10);
    LayoutBoundsResult r = layout.layout({});
    EXPECT_EQ(r.contentHeight, -10);
    EXPECT_EQ(r.contentWidth, 0);
    EXPECT_EQ(r.viewPortHeight, 0);
    EXPECT_EQ(r.viewPortWidth, 0);
}

// Virtual layout is off so that the boxes keep their 50 pixels. With one item the content is 50 +
// 30 - 10 + 3 + 4 = 77. With two, b lands at 3 + 50 + 10 = 63, and with three the tops are 3, 73
// and 153.
TEST(VerticalLayoutPass, GapsFollowTheItemIndexRules) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setGap(10);
    layout.setPaddingTop(3);
    layout.setPaddingBottom(4);

    // One item: the first gap follows the only item, and the trailing gap subtracted is gap.
    layout.setFirstGap(30);
    auto a = box(20, 50);
    EXPECT_EQ(layout.layout({a}).contentHeight, 50 + 30 - 10 + 3 + 4);

    // Two items with only a last gap: it is never used.
    layout.setFirstGap(NaN);
    layout.setLastGap(99);
    auto b = box(20, 50);
    layout.layout({a, b});
    EXPECT_EQ(b->y(), a->y() + 50 + 10);

    // Three items with a first and a last gap.
    layout.setFirstGap(20);
    layout.setLastGap(30);
    auto c = box(20, 50);
    layout.layout({a, b, c});
    EXPECT_EQ(a->y(), 3);
    EXPECT_EQ(b->y(), a->y() + 50 + 20);
    EXPECT_EQ(c->y(), b->y() + 50 + 30);
}

// Five items come before the vector and each takes the typical 40, so the first present item
// starts at 7 + 5 * 40 = 207. Its own height of 33 is overwritten, because heights are fixed
// unless variable dimensions are switched on.
TEST(VerticalLayoutPass, ItemsBeforeTheVectorTakeTheirSpaceFromTheTypicalItem) {
    VerticalLayout layout;
    layout.setTypicalItem(box(100, 40));
    layout.setPaddingTop(7);
    layout.setBeforeVirtualizedItemCount(5);
    auto first = box(100, 33);
    layout.layout({first, nullptr});
    EXPECT_EQ(first->y(), 7 + 200);
    EXPECT_EQ(first->height(), 40);  // fixed heights: the typical height
}

// Each of the two present items stores its height and sends one "change". The null entry stays NaN
// in the cache but still takes the typical 40, so b starts at 25 + 40 = 65. The second pass
// measures the same heights and must send nothing, or every pass would ask for another.
TEST(VerticalLayoutPass, VariableHeightsAreStoredOnceAndThenStaySilent) {
    VerticalLayout layout;
    layout.setHasVariableItemDimensions(true);
    layout.setTypicalItem(box(100, 40));
    auto a = box(100, 25);
    auto b = box(100, 60);
    ChangeCounter changes(layout);
    layout.layout({a, nullptr, b});
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(layout.cachedSizeAt(0), 25);
    EXPECT_TRUE(std::isnan(layout.cachedSizeAt(1)));
    EXPECT_EQ(layout.cachedSizeAt(2), 60);
    EXPECT_EQ(b->y(), 25 + 40);
    layout.layout({a, nullptr, b});
    EXPECT_EQ(changes.count, 2);
}

// A virtual layout with fixed heights forces the typical height on each present item. With no
// typical item that height is 0, so both boxes collapse onto y 0 and the content is empty.
TEST(VerticalLayoutPass, WithoutATypicalItemPresentItemsGetHeightZero) {
    VerticalLayout layout;
    auto a = box(100, 25);
    auto b = box(100, 60);
    LayoutBoundsResult r = layout.layout({a, b});
    EXPECT_EQ(a->height(), 0);
    EXPECT_EQ(b->height(), 0);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(r.contentHeight, 0);
}

// The width is 300 - 10 - 20 = 270 and the left edge is the bounds' x of 5 plus the left padding
// of 10. The 50 percent in the layout data must have no effect. The content width counts the
// paddings, so it equals the full 300.
TEST(VerticalLayoutPass, JustifyIgnoresPercentagesAndMakesTheContentAsWideAsTheViewPort) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setHorizontalAlign(VerticalLayout::HORIZONTAL_ALIGN_JUSTIFY);
    layout.setPaddingLeft(10);
    layout.setPaddingRight(20);
    auto a = box(500, 10);
    a->setLayoutData(std::make_shared<VerticalLayoutData>(50));
    ViewPortBounds b = fixedBounds(300, NaN);
    b.x = 5;
    LayoutBoundsResult r = layout.layout({a, box(40, 10)}, &b);
    EXPECT_EQ(a->x(), 15);
    EXPECT_EQ(a->width(), 270);
    EXPECT_EQ(r.contentWidth, 300);
    EXPECT_EQ(r.viewPortWidth, 300);
}

// 150 percent is cut to 100 and gives 200 pixels, and -5 is raised to 0. Layout data meant for a
// horizontal layout is ignored, so that box keeps its own width of 10.
TEST(VerticalLayoutPass, PercentWidthsAreClampedToTheRangeOfPercentages) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    auto wide = box(10, 10);
    wide->setLayoutData(std::make_shared<VerticalLayoutData>(150));
    auto negative = box(10, 10);
    negative->setLayoutData(std::make_shared<VerticalLayoutData>(-5));
    auto otherKind = box(10, 10);
    otherKind->setLayoutData(std::make_shared<lattice::layout::HorizontalLayoutData>(50));
    ViewPortBounds b = fixedBounds(200, NaN);
    layout.layout({wide, negative, otherKind}, &b);
    EXPECT_EQ(wide->width(), 200);
    EXPECT_EQ(negative->width(), 0);
    EXPECT_EQ(otherKind->width(), 10);
}

// In the first round both items get 50 percent of 400, which is 200. That is below the first
// item's minimum, so it is fixed at 300 and the remaining 100 goes to the second item in another
// round.
TEST(VerticalLayoutPass, PercentHeightsRespectMinimumsInASecondRound) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    auto first = box(10, 10);
    first->setMinHeight(300);
    first->setLayoutData(std::make_shared<VerticalLayoutData>(NaN, 50));
    std::vector<std::string> log;
    auto second = box(10, 10);
    second->setLayoutData(std::make_shared<VerticalLayoutData>(NaN, 50));
    // Attached after the box has its starting size, so the log holds only what the layout sets. It
    // proves that the second item is sized in both rounds, which the final height alone would not
    // show.
    second->log = &log;
    ViewPortBounds b = fixedBounds(NaN, 400);
    layout.layout({first, second}, &b);
    EXPECT_EQ(first->height(), 300);
    EXPECT_EQ(second->height(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"height 200", "height 100"}));
}

// The percentages add up to 60, so they are taken of the whole height and not scaled up to fill
// it: 30 percent of 200 is 60 for each item, and 80 pixels stay empty below.
TEST(VerticalLayoutPass, PercentagesBelowAHundredLeaveSpaceFree) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    auto a = box(10, 10);
    a->setLayoutData(std::make_shared<VerticalLayoutData>(NaN, 30));
    auto b = box(10, 10);
    b->setLayoutData(std::make_shared<VerticalLayoutData>(NaN, 30));
    ViewPortBounds bounds = fixedBounds(NaN, 200);
    layout.layout({a, b}, &bounds);
    EXPECT_EQ(a->height(), 60);
    EXPECT_EQ(b->height(), 60);
    EXPECT_EQ(b->y(), 60);
}

// The free height is 301 - 100 = 201 and half of it, 100.5, is added to each item. An odd height
// is chosen on purpose, since an even one could not tell rounding apart.
TEST(VerticalLayoutPass, MiddleAlignmentIsNotRounded) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setVerticalAlign(VerticalLayout::VERTICAL_ALIGN_MIDDLE);
    auto a = box(10, 60);
    auto b = box(10, 40);
    ViewPortBounds bounds = fixedBounds(NaN, 301);
    layout.layout({a, b}, &bounds);
    EXPECT_EQ(a->y(), 100.5);
    EXPECT_EQ(b->y(), 160.5);
}

// The visible window runs from scrollY 100 to 300. An item that ends exactly at 100 still counts
// as visible, while one that starts exactly at 300 does not, so the two edges are treated
// differently.
TEST(VerticalLayoutPass, ManagedVisibilityUsesTheScrolledWindow) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setManageVisibility(true);
    ViewPortBounds bounds = fixedBounds(100, 200);
    bounds.scrollY = 100;
    auto endsAtTop = box(10, 100);
    auto middle = box(10, 190);
    auto reachesIn = box(10, 50);  // 290 .. 340
    layout.layout({endsAtTop, middle, reachesIn}, &bounds);
    EXPECT_TRUE(endsAtTop->visible());
    EXPECT_TRUE(reachesIn->visible());
    auto startsAtEnd = box(10, 10);
    // Growing the middle item from 190 to 200 moves the third one from 290 to exactly 300, the far
    // edge of the window.
    middle->setHeight(200);
    layout.layout({endsAtTop, middle, startsAtEnd}, &bounds);
    EXPECT_EQ(startsAtEnd->y(), 300);
    EXPECT_FALSE(startsAtEnd->visible());
}

// An excluded item takes no room either, so the next one starts at 0. When the caller passes a
// result object, the sizes are written into it but contentX and contentY stay as given, and the
// returned result carries the same content height.
TEST(VerticalLayoutPass, ExcludedItemsKeepPositionAndSizeAndAGivenResultKeepsItsOrigin) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    auto excluded = box(10, 10);
    excluded->setX(77);
    excluded->setY(88);
    excluded->setIncludeInLayout(false);
    auto a = box(10, 20);
    LayoutBoundsResult given;
    given.contentX = 3;
    given.contentY = 4;
    LayoutBoundsResult r = layout.layout({excluded, a}, nullptr, &given);
    EXPECT_EQ(excluded->x(), 77);
    EXPECT_EQ(excluded->y(), 88);
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(given.contentX, 3);
    EXPECT_EQ(given.contentY, 4);
    EXPECT_EQ(given.contentHeight, 20);
    EXPECT_EQ(r.contentHeight, 20);
}

// Setting the gap to 0 is silent because it is 0 already. Setting an unset first gap to NaN counts
// as a change, since NaN differs from itself. The scroll alignment is stored without an event, and
// setPadding sends one event for each of the four sides that changes.
TEST(VerticalLayoutProperties, SettersDispatchOnChangeOnlyAndNaNOverNaNCounts) {
    VerticalLayout layout;
    ChangeCounter changes(layout);
    layout.setGap(0);
    EXPECT_EQ(changes.count, 0);
    layout.setFirstGap(NaN);
    EXPECT_EQ(changes.count, 1);
    layout.setScrollPositionVerticalAlign("bottom");
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(layout.scrollPositionVerticalAlign(), "bottom");
    layout.setPadding(5);
    EXPECT_EQ(changes.count, 5);
    layout.setPadding(5);
    EXPECT_EQ(changes.count, 5);
    EXPECT_TRUE(layout.requiresLayoutOnScroll());
    layout.setUseVirtualLayout(false);
    EXPECT_FALSE(layout.requiresLayoutOnScroll());
}

// ---- virtual operations

struct VisibleCase {
    // Becomes the name of the test instance, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    bool variable;
    const char* verticalAlign;
    int itemCount;
    double typicalHeight;
    double scrollY;
    double height;
    std::vector<int> expected;
};

class VerticalVisibleIndices : public testing::TestWithParam<VisibleCase> {};

TEST_P(VerticalVisibleIndices, MatchTheWindow) {
    const VisibleCase& c = GetParam();
    VerticalLayout layout;
    layout.setTypicalItem(box(100, c.typicalHeight));
    layout.setHasVariableItemDimensions(c.variable);
    layout.setVerticalAlign(c.verticalAlign);
    // Starts with stale entries so that each case also proves the vector is emptied before it is
    // filled; the case without items shows this most clearly.
    std::vector<int> result = {42, 43};
    layout.getVisibleIndicesAtScrollPosition(0, c.scrollY, 300, c.height, c.itemCount, result);
    EXPECT_EQ(result, c.expected);
}

// FixedTop: the window 120 .. 320 starts in item 2 (120 / 50) and ends in item 6. FixedEnd: only
// items 98 and 99 are in view at 4900, yet the list is filled backwards to the same five indices.
// With variable heights, 100 / 40 rounds up to three. A position past the end finds nothing and
// answers the first three, or both items when there are only two.
INSTANTIATE_TEST_SUITE_P(
    Table, VerticalVisibleIndices,
    testing::Values(VisibleCase{"FixedTop", false, "top", 100, 50, 120, 200, {2, 3, 4, 5, 6}},
                    VisibleCase{"FixedEnd", false, "top", 100, 50, 4900, 200, {95, 96, 97, 98, 99}},
                    VisibleCase{"FixedBottomAligned", false, "bottom", 2, 50, 0, 400, {0, 1}},
                    VisibleCase{"VariableEmptyCache", true, "top", 10, 40, 0, 100, {0, 1, 2}},
                    VisibleCase{"VariablePastTheEnd", true, "top", 10, 40, 5000, 100, {0, 1, 2}},
                    VisibleCase{"VariablePastTheEndOfFew", true, "top", 2, 40, 5000, 100, {0, 1}},
                    VisibleCase{"NoItems", false, "top", 0, 40, 0, 100, {}}),
    [](const testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

TEST(VerticalVirtualLayout, VariableHeightsAddIndicesBeforeTheFirstFound) {
    VerticalLayout layout;
    layout.setTypicalItem(box(100, 40));
    layout.setHasVariableItemDimensions(true);
    // The box is a temporary that dies at the end of the statement, which is enough because the
    // cache stores its height and not the box. Items 0 to 4 take 40 each, which puts the top of
    // item 5 at 200. The minimum of three indices is 100 / 40 rounded up.
    for (int i = 0; i < 10; ++i) layout.addToVariableVirtualCacheAtIndex(i, box(10, i == 5 ? 300 : 40).get());
    // Item 5 spans 200 .. 500: the window 250 .. 350 finds it alone and adds the two before it.
    EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(0, 250, 300, 100, 10), (std::vector<int>{3, 4, 5}));
}

// Item 4 starts at 4 * (50 + 10) = 240, the answer for "top". "bottom" takes off the free 300 - 50
// and gives -10, and "middle" takes off half of that and gives 115. The negative answer shows that
// the position is not clamped to 0. All entries are null, so the typical item alone decides.
TEST(VerticalVirtualLayout, ScrollPositionsFollowTheAlignment) {
    VerticalLayout layout;
    layout.setTypicalItem(box(100, 50));
    layout.setGap(10);
    LayoutItems items(20);
    const struct {
        const char* align;
        double y;
    } cases[] = {{"middle", 115}, {"bottom", -10}, {"top", 240}};
    for (const auto& c : cases) {
        layout.setScrollPositionVerticalAlign(c.align);
        platform::geom::Point p = layout.getScrollPositionForIndex(4, items, 0, 0, 300, 300);
        EXPECT_EQ(p.x, 0) << c.align;
        EXPECT_EQ(p.y, c.y) << c.align;
    }
    layout.setGap(0);
    layout.setScrollPositionVerticalAlign("top");
    // Index 2 now lies among the five items before the vector and is placed by the typical height:
    // 2 * 50 = 100. The caller's point is overwritten in both coordinates.
    layout.setBeforeVirtualizedItemCount(5);
    platform::geom::Point given(7, 7);
    layout.getScrollPositionForIndex(2, items, 0, 0, 300, 300, &given);
    EXPECT_EQ(given.y, 100);
    EXPECT_EQ(given.x, 0);
}

// Asking for a scroll position can change the cache: the present item is 70 high, so it replaces
// the cached 60, sends one "change" and moves the top of item 1 to 70.
TEST(VerticalVirtualLayout, ScrollPositionMeasuresAndReplacesDifferingCachedHeights) {
    VerticalLayout layout;
    layout.setTypicalItem(box(100, 50));
    layout.setHasVariableItemDimensions(true);
    layout.setScrollPositionVerticalAlign("top");
    layout.addToVariableVirtualCacheAtIndex(0, box(10, 60).get());
    ChangeCounter changes(layout);
    auto present = box(10, 70);
    platform::geom::Point p = layout.getScrollPositionForIndex(1, {present, nullptr}, 0, 0, 300, 300);
    EXPECT_EQ(layout.cachedSizeAt(0), 70);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(p.y, 70);
}

// The index is checked against the vector when the layout is not virtual. The valid call shows the
// default alignment, middle: the top at 10 less half of the free 100 - 10 gives -35.
TEST(VerticalVirtualLayout, AnIndexBeyondThePassedItemsIsARangeError) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    EXPECT_THROW(layout.getScrollPositionForIndex(5, {box(10, 10), box(10, 10)}, 0, 0, 100, 100),
                 platform::errors::RangeError);
    EXPECT_EQ(layout.getScrollPositionForIndex(1, {box(10, 10), box(10, 10)}, 0, 0, 100, 100).y, 10 - 45);
}

// The width is 300 plus 10 of padding on both sides. The height is 10 * 40 plus nine gaps of 5
// plus 20 of padding, which is 465. A maximum width caps the measured one, and an explicit height
// is answered as it is.
TEST(VerticalVirtualLayout, MeasureViewPortFromTheTypicalItem) {
    VerticalLayout layout;
    layout.setTypicalItem(box(300, 40));
    layout.setGap(5);
    layout.setPadding(10);
    platform::geom::Point p = layout.measureViewPort(10);
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 465);

    layout.setDistributeHeights(true);
    ViewPortBounds b;
    b.maxWidth = 100;
    EXPECT_EQ(layout.measureViewPort(10, &b).x, 100);
    b.explicitWidth = 11;
    b.explicitHeight = 12;
    EXPECT_EQ(layout.measureViewPort(10, &b).y, 12);
}

// The result vector is emptied before the exception is thrown, so a caller that catches it must
// not expect its old indices. The second call has no vector and checks only the message.
TEST(VerticalVirtualLayout, VirtualOnlyOperationsRefuseWhenNotVirtual) {
    VerticalLayout layout;
    layout.setUseVirtualLayout(false);
    std::vector<int> result = {1, 2};
    try {
        layout.getVisibleIndicesAtScrollPosition(0, 0, 10, 10, 5, result);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "getVisibleIndicesAtScrollPosition() may be called only if useVirtualLayout is true.");
    }
    EXPECT_TRUE(result.empty());
    try {
        layout.measureViewPort(5);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "measureViewPort() may be called only if useVirtualLayout is true.");
    }
}

// The cache starts as 10, 20, 30, 40, 50. Adding at 3 without an item inserts a NaN slot and
// pushes 40 to index 4; removing it moves 40 back. None of these calls sends an event, nor does a
// reset without an item. Only a reset that is given an item announces itself.
TEST(VerticalVirtualLayout, CacheOperationsShiftAndAnnounceAsDocumented) {
    VerticalLayout layout;
    for (int i = 0; i < 5; ++i) layout.addToVariableVirtualCacheAtIndex(i, box(10, 10 * (i + 1)).get());
    ChangeCounter changes(layout);
    layout.addToVariableVirtualCacheAtIndex(3);
    EXPECT_EQ(layout.sizeCacheLength(), 6u);
    EXPECT_TRUE(std::isnan(layout.cachedSizeAt(3)));
    EXPECT_EQ(layout.cachedSizeAt(4), 40);
    layout.removeFromVariableVirtualCacheAtIndex(3);
    EXPECT_EQ(layout.cachedSizeAt(3), 40);
    layout.resetVariableVirtualCacheAtIndex(1);
    EXPECT_TRUE(std::isnan(layout.cachedSizeAt(1)));
    EXPECT_EQ(changes.count, 0);
    layout.resetVariableVirtualCacheAtIndex(2, box(10, 30).get());
    EXPECT_EQ(changes.count, 1);  // even though the stored height did not change
    layout.resetVariableVirtualCache();
    EXPECT_EQ(layout.sizeCacheLength(), 0u);
    EXPECT_EQ(changes.count, 1);
}

}  // namespace
