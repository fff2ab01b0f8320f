/*
 * Checks how TiledRowsLayout fills a grid row by row, optionally split into pages that follow each
 * other sideways or downwards. The same tile size, column count and page size underlie four
 * operations: the layout pass, the list of visible indices, measuring and scroll positions. Each
 * gets its own group of tests, mostly with square tiles whose figures can be followed by hand.
 * Measuring is also compared with a plain walk over the tiles, across many combinations of paging,
 * tile size, height and item count. In virtual mode the tile comes from the typical item,
 * otherwise from the largest real item.
 */
#include "lattice/layout/TiledRowsLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/layout/support/LayoutBox.h"
#include "platform/Value.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using lattice::layout::LayoutBoundsResult;
using lattice::layout::LayoutItems;
using lattice::layout::TiledRowsLayout;
using lattice::layout::ViewPortBounds;
using layouttest::box;
using layouttest::ChangeCounter;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

ViewPortBounds fixedBounds(double width, double height) {
    ViewPortBounds b;
    b.explicitWidth = width;
    b.explicitHeight = height;
    return b;
}

// Each entry is a box of its own, so that every position can be checked separately.
LayoutItems boxes(int count, double width, double height) {
    LayoutItems items;
    for (int i = 0; i < count; ++i) items.push_back(box(width, height));
    return items;
}

// ---- the layout pass

TEST(TiledRowsLayoutPass, HorizontalPagesFollowEachOtherSideways) {
    TiledRowsLayout layout;
    layout.setTypicalItem(box(90, 90));
    layout.setGap(10);
    layout.setPaging(TiledRowsLayout::PAGING_HORIZONTAL);
    LayoutItems items = boxes(10, 90, 90);
    ViewPortBounds b = fixedBounds(300, 200);
    LayoutBoundsResult r = layout.layout(items, &b);
    // A page holds (300 + 10) / 100 = 3 columns and (200 + 10) / 100 = 2 rows, so item 6 opens the
    // second page at 300. The grid is 290 wide and centred in 300, which adds 5 to each x: item 9
    // is first in the second row of page two, at 305 and 100.
    const double xs[] = {5, 105, 205, 5, 105, 205, 305, 405, 505, 305};
    const double ys[] = {0, 0, 0, 100, 100, 100, 0, 0, 0, 100};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(items[std::size_t(i)]->x(), xs[i]) << i;
        EXPECT_EQ(items[std::size_t(i)]->y(), ys[i]) << i;
    }
    EXPECT_EQ(r.viewPortWidth, 300);
    EXPECT_EQ(r.viewPortHeight, 200);
    // Two full pages of 300 count, although the second one holds only four items.
    EXPECT_EQ(r.contentWidth, 600);
    EXPECT_EQ(r.contentHeight, 200);
}

TEST(TiledRowsLayoutPass, VerticalPagesFollowEachOtherDownwards) {
    TiledRowsLayout layout;
    layout.setTypicalItem(box(90, 90));
    layout.setGap(10);
    layout.setPaging(TiledRowsLayout::PAGING_VERTICAL);
    LayoutItems items = boxes(10, 90, 90);
    ViewPortBounds b = fixedBounds(300, 200);
    LayoutBoundsResult r = layout.layout(items, &b);
    EXPECT_EQ(items[6]->x(), 5);
    // The second page starts one view port height down, at 200, and its second row another 100
    // below, at 300.
    EXPECT_EQ(items[6]->y(), 200);
    EXPECT_EQ(items[8]->x(), 205);
    EXPECT_EQ(items[9]->x(), 5);
    EXPECT_EQ(items[9]->y(), 300);
    // Across the pages only the grid itself counts, 3 * 90 + 2 * 10 = 290, while along them two
    // whole pages give 400.
    EXPECT_EQ(r.contentWidth, 290);
    EXPECT_EQ(r.contentHeight, 400);
    EXPECT_EQ(r.viewPortWidth, 300);
    EXPECT_EQ(r.viewPortHeight, 200);
}

TEST(TiledRowsLayoutPass, NullEntriesTakeTilesAndExcludedItemsDoNot) {
    TiledRowsLayout layout;
    layout.setTypicalItem(box(50, 50));
    layout.setManageVisibility(true);
    auto a = box(50, 50);
    auto b = box(50, 50);
    ViewPortBounds bounds = fixedBounds(100, 60);
    // Two columns fit into 100. The null entries take tiles 1 and 2, so b gets tile 3, second
    // column of the second row.
    layout.layout({a, nullptr, nullptr, b}, &bounds);
    EXPECT_EQ(b->x(), 50);
    EXPECT_EQ(b->y(), 50);
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(b->visible());  // its top (50) is above the window's bottom (60)

    auto excluded = box(50, 50);
    excluded->setIncludeInLayout(false);
    excluded->setX(-7);
    // The excluded box uses up no tile, so b moves to tile 1, and its own x of -7 stays untouched.
    layout.layout({a, excluded, b}, &bounds);
    EXPECT_EQ(b->x(), 50);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(excluded->x(), -7);
}

TEST(TiledRowsLayoutPass, SquareTilesFromTheLargestItemAndACentredGrid) {
    TiledRowsLayout layout;
    layout.setUseVirtualLayout(false);
    auto a = box(50, 40);
    auto b = box(60, 30);
    auto c = box(40, 70);
    ViewPortBounds bounds = fixedBounds(160, 140);
    LayoutBoundsResult r = layout.layout({a, b, c}, &bounds);
    // The largest width is 60 and the largest height 70, so square tiles are 70. Two columns take
    // 140 of 160, which centres the grid at 10, and each item is centred in its tile: a at 10 +
    // (70 - 50) / 2 = 20, b at 80 + 5 = 85. The third item wraps to the second row at y 70.
    EXPECT_EQ(a->x(), 20);
    EXPECT_EQ(a->y(), 15);
    EXPECT_EQ(b->x(), 85);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(c->x(), 25);
    EXPECT_EQ(c->y(), 70);
    EXPECT_EQ(r.viewPortWidth, 160);
    EXPECT_EQ(r.viewPortHeight, 140);
    EXPECT_EQ(r.contentWidth, 140);
    EXPECT_EQ(r.contentHeight, 140);

    // Without the square rule the tile is 60 by 70, and justify on both axes stretches the item to
    // fill it.
    layout.setUseSquareTiles(false);
    layout.setTileHorizontalAlign("justify");
    layout.setTileVerticalAlign("justify");
    layout.layout({a, b, c}, &bounds);
    EXPECT_EQ(a->width(), 60);
    EXPECT_EQ(a->height(), 70);
}

TEST(TiledRowsLayoutPass, AnEmptyVectorGivesZerosAndTouchesNothing) {
    TiledRowsLayout layout;
    auto typical = box(10, 10);
    layout.setTypicalItem(typical);
    LayoutBoundsResult given;
    // A leftover value in the result passed in: it must be overwritten even when there is nothing
    // to lay out.
    given.contentX = 9;
    LayoutBoundsResult r = layout.layout({}, nullptr, &given);
    EXPECT_EQ(given.contentX, 0);
    EXPECT_EQ(given.viewPortWidth, 0);
    EXPECT_EQ(r.contentHeight, 0);
    // An empty list returns before the typical item is validated.
    EXPECT_EQ(typical->validations, 0);
}

// Without an explicit size and with the default (infinite) maximum the grid is unbounded: one row
// of every item, a view port as large as the content, and finite positions.
TEST(TiledRowsLayoutPass, AnUnboundedWidthTakesEveryItemIntoOneRow) {
    // Five items need 5 * 90 + 4 * 10 = 490. They all lie on one page, so horizontal paging has to
    // give the same figures as no paging.
    for (const char* paging : {"none", "horizontal"}) {
        TiledRowsLayout layout;
        layout.setTypicalItem(box(90, 90));
        layout.setGap(10);
        layout.setPaging(paging);
        LayoutItems items = boxes(5, 90, 90);
        LayoutBoundsResult r = layout.layout(items);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[std::size_t(i)]->x(), i * 100) << paging;
            EXPECT_EQ(items[std::size_t(i)]->y(), 0) << paging;
        }
        EXPECT_EQ(r.contentWidth, 490) << paging;
        EXPECT_EQ(r.viewPortWidth, 490) << paging;
        EXPECT_EQ(r.contentHeight, 90) << paging;
        EXPECT_EQ(r.viewPortHeight, 90) << paging;
        platform::geom::Point p = layout.measureViewPort(5);
        EXPECT_EQ(p.x, 490) << paging;
        EXPECT_EQ(p.y, 90) << paging;
    }
}

TEST(TiledRowsLayoutPass, ManagedVisibilityHidesTilesOutsideTheWindow) {
    TiledRowsLayout layout;
    layout.setTypicalItem(box(100, 100));
    layout.setManageVisibility(true);
    layout.setHorizontalAlign("left");
    LayoutItems items = boxes(9, 100, 100);
    ViewPortBounds b = fixedBounds(300, 100);
    // The window covers 100 to 200, which is exactly the second row. The edges are not treated
    // alike: a tile that only touches the top stays visible, while one that only touches the
    // bottom is hidden.
    b.scrollY = 100;
    layout.layout(items, &b);
    EXPECT_TRUE(items[0]->visible());  // its bottom edge touches the window's top
    EXPECT_TRUE(items[3]->visible());
    EXPECT_FALSE(items[6]->visible());  // starts at the window's bottom
}

TEST(TiledRowsLayoutProperties, ShortcutsCallTheIndividualSetters) {
    TiledRowsLayout layout;
    ChangeCounter changes(layout);
    layout.setHorizontalGap(5);
    // Clears the change caused by the horizontal gap. The shortcut then finds that gap already at
    // 5, and only the vertical one adds a change.
    changes.count = 0;
    layout.setGap(5);
    EXPECT_EQ(changes.count, 1);
    // NaN never equals the stored value, so both calls count and the total goes from 1 to 3.
    layout.setTypicalItemWidth(NaN);
    layout.setTypicalItemWidth(NaN);
    EXPECT_EQ(changes.count, 3);
    layout.setPadding(2);
    // The padding shortcut changes four sides, and each announces its own change: 3 + 4 = 7.
    EXPECT_EQ(changes.count, 7);
    EXPECT_TRUE(layout.requiresLayoutOnScroll());
}

// ---- visible indices

struct VisibleCase {
    const char* name;
    const char* paging;
    const char* verticalAlign;
    double tile;
    double gap;
    double scrollX, scrollY, width, height;
    int itemCount;
    // Compared in order, not as a set: horizontal paging lists a page column by column, such as 0,
    // 3, 1, 4, 2, 5.
    std::vector<int> expected;
};

class TiledVisibleIndices : public testing::TestWithParam<VisibleCase> {};

TEST_P(TiledVisibleIndices, MatchTheExamples) {
    const VisibleCase& c = GetParam();
    TiledRowsLayout layout;
    layout.setTypicalItem(box(c.tile, c.tile));
    layout.setGap(c.gap);
    layout.setPaging(c.paging);
    layout.setVerticalAlign(c.verticalAlign);
    // Starts with an invalid index to show that the vector is emptied first, which matters most in
    // the case without items.
    std::vector<int> result = {-1};
    layout.getVisibleIndicesAtScrollPosition(c.scrollX, c.scrollY, c.width, c.height, c.itemCount, result);
    EXPECT_EQ(result, c.expected);
}

// Without paging, 250 of height needs three rows and one more for partial scrolling, so 4 * 3 = 12
// indices. Near the end the count is kept and the list is moved back: 50 - 12 = 38, in the middle
// of a row. With horizontal pages of 3 by 2, five columns give ten indices, and at 450 the list
// begins with the second column of page two, 7 and 10. With vertical pages a scroll of 300 would
// begin at 9 and run past 19, so it begins at 8.
INSTANTIATE_TEST_SUITE_P(
    Table, TiledVisibleIndices,
    testing::Values(
        VisibleCase{"NoPagingTop", "none", "top", 100, 0, 0, 0, 300, 250, 50, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        VisibleCase{"NoPagingEnd", "none", "top", 100, 0, 0, 1650, 300, 250, 50,
                    {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
        VisibleCase{"NoPagingBottomAligned", "none", "bottom", 100, 0, 0, 0, 300, 500, 4, {0, 1, 2, 3}},
        VisibleCase{"NoPagingMiddleAligned", "none", "middle", 100, 0, 0, 0, 300, 500, 4, {0, 1, 2, 3}},
        VisibleCase{"HorizontalAt0", "horizontal", "top", 90, 10, 0, 0, 300, 200, 20, {0, 3, 1, 4, 2, 5, 6, 9, 7, 10}},
        VisibleCase{"HorizontalAt100", "horizontal", "top", 90, 10, 100, 0, 300, 200, 20,
                    {0, 3, 1, 4, 2, 5, 6, 9, 7, 10}},
        VisibleCase{"HorizontalAt300", "horizontal", "top", 90, 10, 300, 0, 300, 200, 20,
                    {6, 9, 7, 10, 8, 11, 12, 15, 13, 16}},
        VisibleCase{"HorizontalAt450", "horizontal", "top", 90, 10, 450, 0, 300, 200, 20,
                    {7, 10, 8, 11, 12, 15, 13, 16, 14, 17}},
        VisibleCase{"HorizontalAt900", "horizontal", "top", 90, 10, 900, 0, 300, 200, 20,
                    {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        VisibleCase{"VerticalAt0", "vertical", "top", 90, 10, 0, 0, 300, 200, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        VisibleCase{"VerticalAt250", "vertical", "top", 90, 10, 0, 250, 300, 200, 20,
                    {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        VisibleCase{"VerticalAt300", "vertical", "top", 90, 10, 0, 300, 300, 200, 20,
                    {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        VisibleCase{"ZeroSizeViewPort", "horizontal", "top", 90, 10, 0, 0, 0, 0, 3, {0, 1, 2}},
        VisibleCase{"NoItems", "vertical", "top", 90, 10, 0, 0, 300, 200, 0, {}}),
    [](const testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

// ---- measuring

struct MeasureCase {
    const char* name;
    const char* paging;
    double explicitWidth, explicitHeight, maxWidth, maxHeight;
    int itemCount;
    // When false, a null pointer is passed in place of the bounds, and the four sizes above have
    // no effect.
    bool withBounds;
    double x, y;
};

class TiledMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(TiledMeasure, MatchesTheExamples) {
    const MeasureCase& c = GetParam();
    TiledRowsLayout layout;
    layout.setTypicalItem(box(90, 90));
    layout.setGap(10);
    layout.setPaging(c.paging);
    ViewPortBounds b;
    b.explicitWidth = c.explicitWidth;
    b.explicitHeight = c.explicitHeight;
    b.maxWidth = c.maxWidth;
    b.maxHeight = c.maxHeight;
    platform::geom::Point given;
    // The result is both returned and written to the point passed in.
    platform::geom::Point p = layout.measureViewPort(c.itemCount, c.withBounds ? &b : nullptr, &given);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(given.x, c.x);
}

// Three columns turn 20 items into 7 rows: 7 * 90 + 6 * 10 = 690, below the maximum of 1000. With
// paging the size is made of whole pages: ten rows or ten columns fit into 1000, one page holds
// all 20 items, and the result is 1000. Without bounds there is one row of 20 * 100 - 10 = 1990.
// No items still measure one tile in height, 90.
INSTANTIATE_TEST_SUITE_P(
    Table, TiledMeasure,
    testing::Values(MeasureCase{"ExplicitBoth", "none", 300, 200, Inf, Inf, 20, true, 300, 200},
                    MeasureCase{"RowsUnderAMaximum", "none", 300, NaN, Inf, 1000, 20, true, 300, 690},
                    MeasureCase{"VerticalPages", "vertical", 300, NaN, Inf, 1000, 20, true, 300, 1000},
                    MeasureCase{"HorizontalPages", "horizontal", NaN, 200, 1000, Inf, 20, true, 1000, 200},
                    MeasureCase{"NoBoundsOneRowOfAll", "none", NaN, NaN, Inf, Inf, 20, false, 1990, 90},
                    MeasureCase{"NoItems", "none", 300, NaN, Inf, Inf, 0, true, 300, 90}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

// The literal walk over every tile that measuring replaces with arithmetic.
double walkedTotalHeight(const TiledRowsLayout& layout, int itemCount, double boundsY, double tileHeight,
                         long long columnCount, long long tilesPerPage, double availableHeight) {
    double positionY = boundsY + layout.paddingTop();
    long long pageNumber = 0;
    long long nextPageStart = tilesPerPage;
    for (long long tile = 0; tile < itemCount; ++tile) {
        // The step to the next row comes before the page check, because the first tile of a page
        // also begins a row and its position must then be replaced, not increased.
        if (tile > 0 && tile % columnCount == 0) positionY += tileHeight + layout.verticalGap();
        if (tile == nextPageStart) {
            nextPageStart += tilesPerPage;
            ++pageNumber;
            if (layout.paging() == "horizontal") positionY = boundsY + layout.paddingTop();
            else if (layout.paging() == "vertical")
                positionY = boundsY + layout.paddingTop() + pageNumber * availableHeight;
        }
    }
    // The walk ends on the last row, so one tile height is added. With no items the position never
    // moved, and the total still includes one tile.
    double total = positionY + tileHeight + layout.paddingBottom();
    // With a known height, paging replaces the walked total by whole pages: one for horizontal, as
    // many as the items need for vertical, and so 0 for no items.
    if (!std::isnan(availableHeight)) {
        if (layout.paging() == "horizontal") total = availableHeight;
        else if (layout.paging() == "vertical")
            total = std::ceil(double(itemCount) / double(tilesPerPage)) * availableHeight;
    }
    return total;
}

TEST(TiledMeasure, ArithmeticMatchesTheWalkOverEveryTile) {
    // Chosen around full rows and pages. A tile of 90 with a height of 205 gives 3 columns and 2
    // rows, so 6, 12 and 60 fill pages exactly, and their neighbours fall one short or start a new
    // one.
    const int counts[] = {0, 1, 2, 5, 6, 7, 11, 12, 13, 59, 60, 61, 997};
    const double tiles[] = {30, 37.5, 90};
    // The last entry is no known paging value and has to behave like "none", as neither branch of
    // the walk matches it.
    const char* pagings[] = {"none", "horizontal", "vertical", "other"};
    const double heights[] = {NaN, 205, 1000};
    for (const char* paging : pagings)
        for (double tile : tiles)
            for (double height : heights)
                for (int count : counts) {
                    TiledRowsLayout layout;
                    layout.setTypicalItem(box(tile, tile));
                    layout.setHorizontalGap(10);
                    layout.setVerticalGap(7.25);
                    layout.setPaddingTop(3);
                    layout.setPaddingBottom(4);
                    layout.setPaging(paging);
                    ViewPortBounds b;
                    b.y = 11;
                    b.explicitWidth = 310;
                    b.maxHeight = height;
                    const double y = layout.measureViewPort(count, &b).y;
                    // One gap is added to the width because the last column needs none after it:
                    // (310 + 10) / (30 + 10) = 8. The fraction is dropped and at least one column
                    // remains.
                    const long long columns = std::max(1, platform::ToInt32((310 + 10) / (tile + 10)));
                    const long long rows =
                        std::isnan(height) ? 1 : std::max(1, platform::ToInt32((height - 7 + 7.25) / (tile + 7.25)));
                    const double expected =
                        walkedTotalHeight(layout, count, 11, tile, columns, columns * rows, height);
                    // Arises with vertical pages and a height of NaN once a second page begins,
                    // for instance 5 items in 3 columns and 1 row. NaN is unequal to itself and
                    // would fail any comparison, so it is tested separately.
                    if (std::isnan(expected)) {
                        EXPECT_TRUE(std::isnan(y)) << paging << " " << tile << " " << height << " " << count;
                    } else {
                        // The walk knows no maximum, so its total is limited here as measuring
                        // does. The tolerance scales with the expected value and is zero when that
                        // is zero, as with vertical pages and no items.
                        EXPECT_NEAR(y, std::min(expected, std::isnan(height) ? Inf : height), 1e-9 * std::abs(expected))
                            << paging << " " << tile << " " << height << " " << count;
                    }
                }
}

TEST(TiledMeasure, VirtualOnlyOperationsRefuseWhenNotVirtual) {
    TiledRowsLayout layout;
    layout.setUseVirtualLayout(false);
    EXPECT_THROW(layout.measureViewPort(3), platform::errors::IllegalOperationError);
    std::vector<int> result = {1};
    EXPECT_THROW(layout.getVisibleIndicesAtScrollPosition(0, 0, 10, 10, 3, result),
                 platform::errors::IllegalOperationError);
    // The vector was filled before the call, so this shows that it is cleared before the exception
    // is thrown.
    EXPECT_TRUE(result.empty());
}

// ---- scroll positions

TEST(TiledScrollPosition, CentresTheRowOrPicksThePage) {
    TiledRowsLayout layout;
    layout.setTypicalItem(box(100, 100));
    layout.setGap(10);
    layout.setPaddingTop(5);
    // Twenty null entries are enough in virtual mode, since the tile size comes from the typical
    // item.
    LayoutItems items(20);
    platform::geom::Point p = layout.getScrollPositionForIndex(7, items, 0, 0, 330, 250);
    EXPECT_EQ(p.x, 0);
    // With 3 columns, index 7 is in the third row, whose top is at 5 + 2 * 110 = 225. Centring a
    // tile of 100 in 250 takes off 75, which leaves 150.
    EXPECT_EQ(p.y, 150);

    layout.setGap(0);
    layout.setPaddingTop(0);
    layout.setPaging("horizontal");
    // Six tiles fit on a page, so index 13 is on page 13 / 6 = 2, counted from 0. The position is
    // the start of that page, 2 * 300 sideways or 2 * 200 downwards, without centring the row.
    p = layout.getScrollPositionForIndex(13, items, 0, 0, 300, 200);
    EXPECT_EQ(p.x, 600);
    EXPECT_EQ(p.y, 0);
    layout.setPaging("vertical");
    p = layout.getScrollPositionForIndex(13, items, 0, 0, 300, 200);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 400);

    // Not virtual: the tile comes from the items.
    layout.setUseVirtualLayout(false);
    layout.setPaging("none");
    // Larger than the typical item on purpose. Tiles of 150 give 2 columns and put index 3 in the
    // second row at 150, where the view port height equals the tile and centring adds nothing.
    // Tiles of 100 would give 100 - 25 = 75.
    LayoutItems real = boxes(6, 150, 150);
    p = layout.getScrollPositionForIndex(3, real, 0, 0, 300, 150);
    EXPECT_EQ(p.y, 150);
}

}  // namespace
