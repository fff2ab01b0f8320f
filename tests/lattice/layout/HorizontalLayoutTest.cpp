/*
 * Checks HorizontalLayout in two modes: real items placed by layout(), and virtual layout, where a
 * typical item and a cache of widths stand in for items that are null. Most tests set the
 * properties, run a pass or a measurement with ViewPortBounds and compare positions with sums
 * worked out by hand. Others watch side effects: a log of the sizes a box receives shows their
 * order, and a ChangeCounter shows which calls announce a change.
 */
#include "lattice/layout/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/layout/HorizontalLayoutData.h"
#include "lattice/layout/VerticalLayoutData.h"
#include "lattice/layout/support/LayoutBox.h"

namespace {

using lattice::layout::HorizontalLayout;
using lattice::layout::HorizontalLayoutData;
using lattice::layout::LayoutBoundsResult;
using lattice::layout::LayoutItems;
using lattice::layout::ViewPortBounds;
using layouttest::box;
using layouttest::ChangeCounter;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(HorizontalLayout, PlacesLeftToRightAndScrollsToTheCentre) {
    HorizontalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setPaddingLeft(4);
    layout.setPaddingTop(6);
    layout.setGap(2);
    ViewPortBounds b;
    b.x = 10;
    b.y = 20;
    auto a = box(30, 10);
    auto c = box(40, 10);
    LayoutBoundsResult r = layout.layout({a, c}, &b);
    // The origin and the padding both move the items: 10 + 4 = 14, then 14 + 30 + 2 = 46. The
    // content size leaves the origin out, hence 76 and 6 + 10 = 16.
    EXPECT_EQ(a->x(), 14);
    EXPECT_EQ(c->x(), 46);
    EXPECT_EQ(a->y(), 26);
    EXPECT_EQ(r.contentWidth, 4 + 30 + 2 + 40);
    EXPECT_EQ(r.contentHeight, 16);
    platform::geom::Point p = layout.getScrollPositionForIndex(1, {a, c}, 0, 0, 100, 50);
    // The item starts at 36 within the content, and centring its width of 40 in 100 leaves 30 on
    // each side, so the scroll position is 6.
    EXPECT_EQ(p.x, 4 + 32 - (100 - 40) / 2.0);
    EXPECT_EQ(p.y, 0);
}

TEST(HorizontalLayout, RightAlignmentMovesTheWholeRow) {
    HorizontalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setGap(10);
    layout.setHorizontalAlign(HorizontalLayout::HORIZONTAL_ALIGN_RIGHT);
    auto a = box(100, 10);
    auto b = box(50, 10);
    auto c = box(80, 10);
    ViewPortBounds bounds;
    bounds.explicitWidth = 400;
    LayoutBoundsResult r = layout.layout({a, b, c}, &bounds);
    // The row needs 100 + 10 + 50 + 10 + 80 = 250, and the 150 left over out of 400 is added to
    // each x. The content width stays 250.
    EXPECT_EQ(a->x(), 150);
    EXPECT_EQ(b->x(), 260);
    EXPECT_EQ(c->x(), 320);
    EXPECT_EQ(r.contentWidth, 250);
}

TEST(HorizontalLayout, JustifyStretchesToTheViewPortHeight) {
    HorizontalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setVerticalAlign(HorizontalLayout::VERTICAL_ALIGN_JUSTIFY);
    layout.setPaddingTop(5);
    layout.setPaddingBottom(5);
    auto a = box(10, 30);
    auto b = box(10, 200);
    ViewPortBounds bounds;
    bounds.explicitHeight = 90;
    LayoutBoundsResult r = layout.layout({a, b}, &bounds);
    // One box is lower and one higher than the 90 - 5 - 5 = 80 available, so justify has to both
    // stretch and shrink.
    for (auto& item : {a, b}) {
        EXPECT_EQ(item->y(), 5);
        EXPECT_EQ(item->height(), 80);
    }
    EXPECT_EQ(r.contentHeight, 90);
}

TEST(HorizontalLayout, ItemsReceiveTheirWidthBeforeTheirHeight) {
    HorizontalLayout layout;
    layout.setUseVirtualLayout(false);
    layout.setDistributeWidths(true);
    layout.setVerticalAlign("justify");
    std::vector<std::string> log;
    auto a = box(10, 10);
    auto b = box(10, 10);
    ViewPortBounds bounds;
    bounds.explicitWidth = 200;
    bounds.explicitHeight = 50;
    // Attached just before the pass, so the log holds only what the layout itself sets.
    a->log = &log;
    layout.layout({a, b}, &bounds);
    // A fatal check, because the next lines index the log and would read past its end if it were
    // shorter.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "width 200");  // validation hands over the explicit width first...
    EXPECT_EQ(log[1], "height 50");
    EXPECT_EQ(a->width(), 100);       // ...and the pass then distributes it
    EXPECT_EQ(b->x(), 100);

    // The typical item likewise.
    HorizontalLayout virtualLayout;
    virtualLayout.setVerticalAlign("justify");
    virtualLayout.setResetTypicalItemDimensionsOnMeasure(true);
    virtualLayout.setTypicalItemWidth(33);
    std::vector<std::string> typicalLog;
    auto typical = box(10, 10);
    typical->log = &typicalLog;
    virtualLayout.setTypicalItem(typical);
    virtualLayout.measureViewPort(3, &bounds);
    bounds.explicitWidth = NaN;
    virtualLayout.measureViewPort(3, &bounds);
    // Compares the whole log: the two measurements together may leave just one pair of entries,
    // width first.
    EXPECT_EQ(typicalLog, (std::vector<std::string>{"width 33", "height 50"}));
}

TEST(HorizontalLayout, ScrollingToAnItemKeepsADifferingCachedWidthUntilTheNextPass) {
    HorizontalLayout layout;
    layout.setTypicalItem(box(50, 50));
    layout.setHasVariableItemDimensions(true);
    layout.addToVariableVirtualCacheAtIndex(0, box(60, 10).get());
    // Connected after the cache entry of 60 was put in, so that only changes made by the calls
    // below are counted.
    ChangeCounter changes(layout);
    auto item = box(70, 10);
    layout.getScrollPositionForIndex(0, {item}, 0, 0, 300, 100);
    EXPECT_EQ(layout.cachedSizeAt(0), 60);
    EXPECT_EQ(changes.count, 0);
    // An empty entry is filled.
    auto second = box(45, 10);
    layout.getScrollPositionForIndex(1, {item, second}, 0, 0, 300, 100);
    EXPECT_EQ(layout.cachedSizeAt(1), 45);
    EXPECT_EQ(changes.count, 1);
    // The pass replaces the stale 60 with the real 70. The entry for the second item already holds
    // 45 and adds no further change.
    layout.layout({item, second});
    EXPECT_EQ(layout.cachedSizeAt(0), 70);
    EXPECT_EQ(changes.count, 2);
}

TEST(HorizontalLayout, VariableWidthsIgnoreTheBeforeCount) {
    HorizontalLayout layout;
    layout.setTypicalItem(box(50, 50));
    layout.setHasVariableItemDimensions(true);
    layout.setBeforeVirtualizedItemCount(4);
    auto item = box(70, 10);
    // The null entry takes the typical width of 50, which puts the item at 50. Neither the cache
    // index nor the position is shifted by the count of 4.
    layout.layout({nullptr, item});
    EXPECT_EQ(layout.cachedSizeAt(1), 70);
    EXPECT_EQ(item->x(), 50);
}

TEST(HorizontalLayout, ReadsOnlyItsOwnLayoutData) {
    HorizontalLayout layout;
    layout.setUseVirtualLayout(false);
    auto vertical = box(40, 10);
    vertical->setLayoutData(std::make_shared<lattice::layout::VerticalLayoutData>(50));
    auto own = box(40, 10);
    // NaN leaves the width unset, and 50 percent of the height of 100 gives 50. The other box
    // carries data of a different type, so its width stays 40 despite it.
    own->setLayoutData(std::make_shared<HorizontalLayoutData>(NaN, 50));
    ViewPortBounds bounds;
    bounds.explicitWidth = 400;
    bounds.explicitHeight = 100;
    layout.layout({vertical, own}, &bounds);
    EXPECT_EQ(vertical->width(), 40);
    EXPECT_EQ(own->height(), 50);
}

TEST(HorizontalLayout, VirtualOperationsRunAlongX) {
    HorizontalLayout layout;
    layout.setTypicalItem(box(50, 30));
    // The window runs from 120 to 320; 120 / 50 falls in item 2 and 320 / 50 in item 6. The scroll
    // position of 999 and the height of 10 have no influence.
    EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(120, 999, 200, 10, 100), (std::vector<int>{2, 3, 4, 5, 6}));
    layout.setPadding(10);
    layout.setGap(5);
    platform::geom::Point p = layout.measureViewPort(10);
    // Ten items with their gaps make 550, less the gap after the last one, plus 10 of padding on
    // both sides: 565. The height is 30 + 20 = 50.
    EXPECT_EQ(p.x, 10 * 55 - 5 + 20);
    EXPECT_EQ(p.y, 50);
    layout.setScrollPositionHorizontalAlign("right");
    ChangeCounter changes(layout);
    layout.setScrollPositionHorizontalAlign("right");
    EXPECT_EQ(changes.count, 0);
}

}  // namespace
