/*
 * Places items in a grid of equal tiles, row by row, optionally cut into pages that follow one
 * another sideways or downward. The tile comes from the typical item in virtual mode and from the
 * largest width and height among the items otherwise; the bounds then decide how many columns and
 * rows fit. The layout pass positions items, shifts them as a block per page (or once without
 * paging) and can then set their visibility. Measuring and the visible-index search repeat the
 * same arithmetic from the typical item alone, so a change to the placement rules must be carried
 * into them too.
 */
#include "lattice/layout/TiledRowsLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"
#include "lattice/core/IValidating.h"
#include "lattice/layout/ILayoutDisplayObject.h"
#include "platform/Value.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::layout {

namespace {

using engine::display::DisplayObject;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An item takes part unless it implements ILayoutDisplayObject and opts out there; a plain display
// object always does. Null yields false, so callers test for null separately.
bool isExcluded(DisplayObject* item) {
    auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
    return ldo && !ldo->includeInLayout();
}

long long toInt(double value) { return platform::ToInt32(value); }

// Tiles along one dimension: from the explicit size, else from a bounded maximum; an unbounded
// dimension (NaN or infinite maximum) takes the fallback count and has no available size.
void countTiles(double explicitSize, double maxSize, double paddings, double tile, double gap, long long fallback,
                double& available, long long& count) {
    // One gap is added to the room because n tiles have n - 1 gaps between them. With a size of
    // 320, paddings of 20, a tile of 90 and a gap of 10 this gives (320 - 20 + 10) / 100 = 3.1, so
    // 3 tiles.
    if (!std::isnan(explicitSize)) {
        available = explicitSize;
        count = toInt((explicitSize - paddings + gap) / (tile + gap));
    } else if (std::isfinite(maxSize)) {
        available = maxSize;
        count = toInt((maxSize - paddings + gap) / (tile + gap));
    } else {
        available = kNaN;
        count = fallback;
    }
    // Holds even when the room is smaller than one tile or the fallback is 0. The callers divide
    // by the counts and take remainders with them, so a count of 0 must not get out.
    if (count < 1) count = 1;
}

// The minimum is tested first, so it wins when it exceeds the maximum. A NaN size fails both tests
// and comes back as NaN.
double clampSize(double size, double minSize, double maxSize) {
    if (size < minSize) return minSize;
    if (size > maxSize) return maxSize;
    return size;
}

[[noreturn]] void notVirtual(const char* operation) {
    throw platform::errors::IllegalOperationError(std::string(operation) +
                                                  "() may be called only if useVirtualLayout is true.");
}

}  // namespace

// Until they are set, both typical sizes are NaN, and prepareTypicalItem hands them to the item in
// that state when resetting is switched on.
TiledRowsLayout::TiledRowsLayout() : _typicalItemWidth(kNaN), _typicalItemHeight(kNaN) {}

TiledRowsLayout::~TiledRowsLayout() = default;

void TiledRowsLayout::changed() { dispatchEventWith(engine::events::Event::CHANGE); }

// An equal value returns before the store, so it dispatches nothing. NaN never equals itself, so
// writing NaN over NaN in a numeric field does dispatch a change.
#define TILED_SETTER(Name, field, Type)          \
    void TiledRowsLayout::Name(Type value) {     \
        if (field == value) return;              \
        field = value;                           \
        changed();                               \
    }

TILED_SETTER(setHorizontalGap, _horizontalGap, double)
TILED_SETTER(setVerticalGap, _verticalGap, double)
TILED_SETTER(setPaddingTop, _paddingTop, double)
TILED_SETTER(setPaddingRight, _paddingRight, double)
TILED_SETTER(setPaddingBottom, _paddingBottom, double)
TILED_SETTER(setPaddingLeft, _paddingLeft, double)
TILED_SETTER(setVerticalAlign, _verticalAlign, std::string_view)
TILED_SETTER(setHorizontalAlign, _horizontalAlign, std::string_view)
TILED_SETTER(setTileVerticalAlign, _tileVerticalAlign, std::string_view)
TILED_SETTER(setTileHorizontalAlign, _tileHorizontalAlign, std::string_view)
TILED_SETTER(setPaging, _paging, std::string_view)
TILED_SETTER(setUseSquareTiles, _useSquareTiles, bool)
TILED_SETTER(setManageVisibility, _manageVisibility, bool)
TILED_SETTER(setUseVirtualLayout, _useVirtualLayout, bool)
TILED_SETTER(setResetTypicalItemDimensionsOnMeasure, _resetTypicalItemDimensionsOnMeasure, bool)
TILED_SETTER(setTypicalItemWidth, _typicalItemWidth, double)
TILED_SETTER(setTypicalItemHeight, _typicalItemHeight, double)

#undef TILED_SETTER

void TiledRowsLayout::setGap(double value) {
    // Each setter dispatches for itself, so one call here can raise two change events, and a
    // listener to the first still sees the old vertical gap.
    setHorizontalGap(value);
    setVerticalGap(value);
}

void TiledRowsLayout::setPadding(double value) {
    // As with the gap, up to four change events follow, one for each side whose value differs.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void TiledRowsLayout::setTypicalItem(std::shared_ptr<engine::display::DisplayObject> value) {
    // Compares the pointers, not the items: changing the size of the same item goes unnoticed here
    // and dispatches nothing.
    if (_typicalItem == value) return;
    _typicalItem = std::move(value);
    changed();
}

// ---- helpers

void TiledRowsLayout::validateItems(const LayoutItems& items) {
    // Has to run before widths and heights are read, since validating may change an item's size.
    // Null entries, which stand for items not created in virtual mode, are passed over.
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        if (!item || isExcluded(item)) continue;
        if (auto* validating = dynamic_cast<core::IValidating*>(item)) validating->validate();
    }
}

// Must come before each read of the typical item's size. The reset puts the configured size back
// first, so that validation starts from it and not from a size left by earlier use, such as a
// justified tile.
void TiledRowsLayout::prepareTypicalItem() {
    if (!_typicalItem) return;
    if (_resetTypicalItemDimensionsOnMeasure) {
        _typicalItem->setWidth(_typicalItemWidth);
        _typicalItem->setHeight(_typicalItemHeight);
    }
    if (auto* validating = dynamic_cast<core::IValidating*>(_typicalItem.get())) validating->validate();
}

// The floor is a lower bound of zero, not a rounding. Square tiles take the longer side so that
// neither dimension shrinks: 80 by 50 becomes 80 by 80.
void TiledRowsLayout::squareAndFloor(double& tileWidth, double& tileHeight) const {
    if (tileWidth < 0) tileWidth = 0;
    if (tileHeight < 0) tileHeight = 0;
    if (_useSquareTiles) {
        if (tileWidth > tileHeight) tileHeight = tileWidth;
        else if (tileHeight > tileWidth) tileWidth = tileHeight;
    }
}

// The tile size for the methods that see no items. Without a typical item the tile is 0 by 0, and
// the gaps alone then set the distance between tiles.
void TiledRowsLayout::typicalTileSize(double& tileWidth, double& tileHeight) {
    prepareTypicalItem();
    tileWidth = _typicalItem ? _typicalItem->width() : 0;
    tileHeight = _typicalItem ? _typicalItem->height() : 0;
    squareAndFloor(tileWidth, tileHeight);
}

// Moves the whole range by one shared offset, so it has to run once per placed range; a second run
// would add the offset again. Nothing moves when the content fills or exceeds the room. A value
// other than "left" or "right" centers: content of 310 in 320 moves by 5.
void TiledRowsLayout::applyHorizontalAlign(const LayoutItems& items, int startIndex, int endIndex,
                                           double totalItemWidth, double availableWidth) {
    if (totalItemWidth >= availableWidth) return;
    double offset;
    if (_horizontalAlign == "right") offset = availableWidth - totalItemWidth;
    else if (_horizontalAlign == "left") return;
    else offset = (availableWidth - totalItemWidth) / 2;
    if (offset == 0) return;
    // The end index is inclusive and is cut to the list, so an empty list gives -1 and the loop
    // does not run.
    const int last = std::min<long long>(endIndex, static_cast<long long>(items.size()) - 1);
    for (int i = std::max(0, startIndex); i <= last; ++i) {
        DisplayObject* item = items[std::size_t(i)].get();
        if (!item || isExcluded(item)) continue;
        item->setX(item->x() + offset);
    }
}

// The vertical counterpart of applyHorizontalAlign, with a different fallback: a value other than
// "bottom" or "middle" leaves the items at the top.
void TiledRowsLayout::applyVerticalAlign(const LayoutItems& items, int startIndex, int endIndex,
                                         double totalItemHeight, double availableHeight) {
    if (totalItemHeight >= availableHeight) return;
    double offset;
    if (_verticalAlign == "bottom") offset = availableHeight - totalItemHeight;
    else if (_verticalAlign == "middle") offset = (availableHeight - totalItemHeight) / 2;
    else return;
    if (offset == 0) return;
    const int last = std::min<long long>(endIndex, static_cast<long long>(items.size()) - 1);
    for (int i = std::max(0, startIndex); i <= last; ++i) {
        DisplayObject* item = items[std::size_t(i)].get();
        if (!item || isExcluded(item)) continue;
        item->setY(item->y() + offset);
    }
}

void TiledRowsLayout::applyVisible(const LayoutItems& items, int startIndex, int endIndex, double startX,
                                   double endX, double startY, double endY) {
    const int last = std::min<long long>(endIndex, static_cast<long long>(items.size()) - 1);
    for (int i = std::max(0, startIndex); i <= last; ++i) {
        DisplayObject* item = items[std::size_t(i)].get();
        if (!item || isExcluded(item)) continue;
        const double x = item->x();
        const double y = item->y();
        const double width = item->width();
        // The edges are treated differently: an item whose right edge lies exactly on startX still
        // counts as visible, one whose left edge lies exactly on endX does not. The vertical test
        // below works the same way.
        bool visible = startX <= x + width && x < endX;
        if (visible) {
            const double height = item->height();
            visible = startY <= y + height && y < endY;
        }
        item->setVisible(visible);
    }
}

// Completes one page after its tiles have been placed. Visibility must come last because it tests
// the positions that the two alignments have just moved.
void TiledRowsLayout::finishPage(const LayoutItems& range, int first, int last, double pageWidth,
                                 double availablePageWidth, double pageHeight, double availablePageHeight,
                                 double left, double right, double top, double bottom) {
    applyHorizontalAlign(range, first, last, pageWidth, availablePageWidth);
    applyVerticalAlign(range, first, last, pageHeight, availablePageHeight);
    if (manageVisibility()) applyVisible(range, first, last, left, right, top, bottom);
}

// ---- the pass

LayoutBoundsResult TiledRowsLayout::layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds,
                                           LayoutBoundsResult* result) {
    LayoutBoundsResult out = result ? *result : LayoutBoundsResult{};
    if (items.empty()) {
        out = LayoutBoundsResult{0, 0, 0, 0, 0, 0};
        if (result) *result = out;
        return out;
    }
    const ViewPortBounds defaults;
    const ViewPortBounds& b = viewPortBounds ? *viewPortBounds : defaults;

    double tileWidth = 0;
    double tileHeight = 0;
    if (_useVirtualLayout) {
        // In virtual mode the tile has to come from the typical item, since entries may be null
        // and the present ones need not be representative.
        prepareTypicalItem();
        tileWidth = _typicalItem ? _typicalItem->width() : 0;
        tileHeight = _typicalItem ? _typicalItem->height() : 0;
    }
    validateItems(items);
    _discoveredItemsCache.clear();
    const long long itemCount = static_cast<long long>(items.size());
    if (!_useVirtualLayout) {
        // Outside virtual mode the tile takes the largest width and the largest height separately,
        // possibly from two different items: 90 by 20 and 40 by 60 give a tile of 90 by 60.
        for (const auto& entry : items) {
            DisplayObject* item = entry.get();
            if (!item || isExcluded(item)) continue;
            const double width = item->width();
            const double height = item->height();
            if (width > tileWidth) tileWidth = width;
            if (height > tileHeight) tileHeight = height;
        }
    }
    // Runs after both ways of finding the size, since the counts and positions below rely on tiles
    // that are not negative and, if asked for, square.
    squareAndFloor(tileWidth, tileHeight);

    double availableWidth;
    double availableHeight;
    long long columnCount;
    long long rowCount;
    // An unbounded width puts all items in one row (the fallback is the item count), while an
    // unbounded height falls back to a single row per page.
    countTiles(b.explicitWidth, b.maxWidth, _paddingLeft + _paddingRight, tileWidth, _horizontalGap, itemCount,
               availableWidth, columnCount);
    countTiles(b.explicitHeight, b.maxHeight, _paddingTop + _paddingBottom, tileHeight, _verticalGap, 1,
               availableHeight, rowCount);
    // A multiple of the column count, so each page starts at the beginning of a row. The loop
    // below depends on this when it handles the row break before the page break.
    const long long tilesPerPage = columnCount * rowCount;
    // The step counts a gap after each tile, so the last one is taken off again: 3 columns of 90
    // with gap 10 and paddings of 10 on both sides make 3 * 100 - 10 + 20 = 310.
    const double pageWidth = columnCount * (tileWidth + _horizontalGap) - _horizontalGap + _paddingLeft + _paddingRight;
    const double pageHeight = rowCount * (tileHeight + _verticalGap) - _verticalGap + _paddingTop + _paddingBottom;
    // An unbounded dimension is treated as exactly filled, so the alignment helpers find no free
    // room and leave the page where it is.
    const double availablePageWidth = std::isnan(availableWidth) ? pageWidth : availableWidth;
    const double availablePageHeight = std::isnan(availableHeight) ? pageHeight : availableHeight;
    const double windowLeft = b.x + b.scrollX;
    const double windowRight = b.scrollX + availableWidth;
    const double windowTop = b.y + b.scrollY;
    const double windowBottom = b.scrollY + availableHeight;
    const double originX = b.x + _paddingLeft;
    const double originY = b.y + _paddingTop;
    const bool pagingNone = _paging == "none";
    const bool pagingHorizontal = _paging == "horizontal";
    const bool pagingVertical = _paging == "vertical";

    double positionX = originX;
    double positionY = originY;
    double rowStartX = originX;
    long long tileNumber = 0;
    long long pageNumber = 0;
    long long nextPageStart = tilesPerPage;
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        // An excluded item takes no tile, so the next one moves up into its place. A null entry
        // goes on and uses up a tile, which keeps later items at their proper positions.
        if (item && isExcluded(item)) continue;
        if (tileNumber > 0 && tileNumber % columnCount == 0) {
            // Runs before the page check. At a page start, horizontal paging then overwrites this
            // row step with the top of the grid and vertical paging with the top of the new page;
            // without paging it simply stands.
            positionY += tileHeight + _verticalGap;
            positionX = rowStartX;
        }
        if (tileNumber == nextPageStart) {
            if (!pagingNone) {
                // The finished page is aligned before the next one is placed, since its offset
                // applies to its own items. In virtual mode the list of discovered items holds
                // just the present items of this page, so its whole range is passed.
                if (_useVirtualLayout)
                    finishPage(_discoveredItemsCache, 0, static_cast<int>(_discoveredItemsCache.size()) - 1, pageWidth,
                               availablePageWidth, pageHeight, availablePageHeight, windowLeft, windowRight,
                               windowTop, windowBottom);
                else
                    finishPage(items, static_cast<int>(toInt(double(tileNumber - tilesPerPage))),
                               static_cast<int>(tileNumber - 1), pageWidth, availablePageWidth, pageHeight,
                               availablePageHeight, windowLeft, windowRight, windowTop, windowBottom);
                // Without this the next page's alignment would shift these items a second time.
                _discoveredItemsCache.clear();
            }
            nextPageStart += tilesPerPage;
            ++pageNumber;
            if (pagingHorizontal) {
                // Pages are one available width apart, not one grid width: with 320 available,
                // page 2 starts at originX + 640. An unbounded width (NaN) does not get here,
                // because its single row holds all the items and no second page begins. The row
                // start moves along so that later rows begin on the same page.
                positionX = originX + pageNumber * availableWidth;
                rowStartX = positionX;
                positionY = originY;
            } else if (pagingVertical) {
                positionY = originY + pageNumber * availableHeight;
            }
        }
        if (item) {
            // Places the item inside its tile. "justify" also stretches it to the tile, and a
            // value other than the three named ones centers it: a 50 wide item in a 90 wide tile
            // is moved by 20.
            if (_tileHorizontalAlign == "justify") {
                item->setX(positionX);
                item->setWidth(tileWidth);
            } else if (_tileHorizontalAlign == "left") {
                item->setX(positionX);
            } else if (_tileHorizontalAlign == "right") {
                item->setX(positionX + tileWidth - item->width());
            } else {
                item->setX(positionX + (tileWidth - item->width()) / 2);
            }
            if (_tileVerticalAlign == "justify") {
                item->setY(positionY);
                item->setHeight(tileHeight);
            } else if (_tileVerticalAlign == "top") {
                item->setY(positionY);
            } else if (_tileVerticalAlign == "bottom") {
                item->setY(positionY + tileHeight - item->height());
            } else {
                item->setY(positionY + (tileHeight - item->height()) / 2);
            }
            if (_useVirtualLayout) _discoveredItemsCache.push_back(entry);
        }
        // Reached for null entries too, so tile numbers and positions advance even though nothing
        // was placed.
        ++tileNumber;
        positionX += tileWidth + _horizontalGap;
    }
    // The loop finishes a page when the next one begins, so the last page, full or not, is left
    // for here. With 6 tiles per page and 8 items, tiles 0 to 5 were finished in the loop and 6 to
    // 7 are finished now.
    if (!pagingNone) {
        if (_useVirtualLayout)
            finishPage(_discoveredItemsCache, 0, static_cast<int>(_discoveredItemsCache.size()) - 1, pageWidth,
                       availablePageWidth, pageHeight, availablePageHeight, windowLeft, windowRight, windowTop,
                       windowBottom);
        else
            finishPage(items, static_cast<int>(nextPageStart - tilesPerPage), static_cast<int>(itemCount - 1),
                       pageWidth, availablePageWidth, pageHeight, availablePageHeight, windowLeft, windowRight,
                       windowTop, windowBottom);
    }

    // A partly filled page counts as a whole one: 14 items at 6 per page make 3 pages, and with an
    // available width of 320 the paged content is 960 wide.
    const double pages = std::ceil(double(itemCount) / double(tilesPerPage));
    double contentWidth = pageWidth;
    if (!std::isnan(availableWidth) && pagingHorizontal) contentWidth = pages * availableWidth;
    // positionY still holds the top of the last row started, so one tile and the bottom padding
    // complete the height.
    double contentHeight = positionY + tileHeight + _paddingBottom;
    if (!std::isnan(availableHeight)) {
        if (pagingHorizontal) contentHeight = availableHeight;
        else if (pagingVertical) contentHeight = pages * availableHeight;
    }
    // A finite maximum becomes the viewport size here, even when the content is smaller; the
    // minimum can then only raise it.
    double viewPortWidth = std::isnan(availableWidth) ? contentWidth : availableWidth;
    if (viewPortWidth < b.minWidth) viewPortWidth = b.minWidth;
    double viewPortHeight = std::isnan(availableHeight) ? contentHeight : availableHeight;
    if (viewPortHeight < b.minHeight) viewPortHeight = b.minHeight;

    // Without paging the alignment has to wait until now, because the content height is known only
    // after the last row and the viewport may have grown to its minimum. It then runs once over
    // everything placed.
    if (pagingNone) {
        const LayoutItems& range = _useVirtualLayout ? _discoveredItemsCache : items;
        const int last = static_cast<int>(range.size()) - 1;
        applyHorizontalAlign(range, 0, last, contentWidth, viewPortWidth);
        applyVerticalAlign(range, 0, last, contentHeight, viewPortHeight);
        if (manageVisibility())
            applyVisible(range, 0, last, b.x + b.scrollX, b.scrollX + viewPortWidth, b.y + b.scrollY,
                         b.scrollY + viewPortHeight);
    }
    // The list is a scratch member; clearing it keeps this pass's items from being held until the
    // next one.
    _discoveredItemsCache.clear();

    out.contentX = 0;
    out.contentY = 0;
    out.viewPortWidth = viewPortWidth;
    out.viewPortHeight = viewPortHeight;
    out.contentWidth = contentWidth;
    out.contentHeight = contentHeight;
    if (result) *result = out;
    return out;
}

// ---- measuring

platform::geom::Point TiledRowsLayout::measureViewPort(int itemCount, const ViewPortBounds* viewPortBounds,
                                                       platform::geom::Point* result) {
    if (!_useVirtualLayout) notVirtual("measureViewPort");
    const double explicitWidth = viewPortBounds ? viewPortBounds->explicitWidth : kNaN;
    const double explicitHeight = viewPortBounds ? viewPortBounds->explicitHeight : kNaN;
    platform::geom::Point out;
    // With both sizes given there is nothing to compute, so the typical item is neither resized
    // nor validated.
    if (!std::isnan(explicitWidth) && !std::isnan(explicitHeight)) {
        out.setTo(explicitWidth, explicitHeight);
        if (result) *result = out;
        return out;
    }
    const double boundsY = viewPortBounds ? viewPortBounds->y : 0;
    const double minWidth = viewPortBounds ? viewPortBounds->minWidth : 0;
    const double minHeight = viewPortBounds ? viewPortBounds->minHeight : 0;
    const double maxWidth = viewPortBounds ? viewPortBounds->maxWidth : kInfinity;
    const double maxHeight = viewPortBounds ? viewPortBounds->maxHeight : kInfinity;

    double tileWidth;
    double tileHeight;
    typicalTileSize(tileWidth, tileHeight);
    double availableWidth;
    double availableHeight;
    long long columnCount;
    long long rowCount;
    countTiles(explicitWidth, maxWidth, _paddingLeft + _paddingRight, tileWidth, _horizontalGap, itemCount,
               availableWidth, columnCount);
    countTiles(explicitHeight, maxHeight, _paddingTop + _paddingBottom, tileHeight, _verticalGap, 1,
               availableHeight, rowCount);
    const long long tilesPerPage = columnCount * rowCount;
    double totalWidth = columnCount * (tileWidth + _horizontalGap) - _horizontalGap + _paddingLeft + _paddingRight;

    // Where a walk over every tile would leave the top of the last row: the rows it started, less
    // those of earlier pages when each page starts again at the top.
    const double rowStep = tileHeight + _verticalGap;
    double positionY = boundsY + _paddingTop;
    if (itemCount > 0) {
        const long long lastTile = itemCount - 1LL;
        // Replaces the walk with divisions. With 3 columns, 2 rows per page and 14 items, the last
        // tile is 13, so 4 row breaks and 2 page breaks have passed. That leaves 4 - 2 * 2 = 0
        // rows below the top of the third page.
        const long long rowsStarted = lastTile / columnCount;
        if (_paging == "horizontal" || _paging == "vertical") {
            const long long pages = lastTile / tilesPerPage;
            // The test for a later page matters when the height is unbounded: 0 * NaN would be NaN
            // and spoil the sum although everything fits on the first page.
            if (_paging == "vertical" && pages > 0) positionY += pages * availableHeight;
            positionY += (rowsStarted - pages * rowCount) * rowStep;
        } else {
            positionY += rowsStarted * rowStep;
        }
    }
    const double pages = std::ceil(double(itemCount) / double(tilesPerPage));
    if (!std::isnan(availableWidth) && _paging == "horizontal") totalWidth = pages * availableWidth;
    double totalHeight = positionY + tileHeight + _paddingBottom;
    if (!std::isnan(availableHeight)) {
        if (_paging == "horizontal") totalHeight = availableHeight;
        else if (_paging == "vertical") totalHeight = pages * availableHeight;
    }
    // A given size is returned as it is, without being held to the minimum and maximum; those
    // limit only a computed one.
    out.x = std::isnan(explicitWidth) ? clampSize(totalWidth, minWidth, maxWidth) : explicitWidth;
    out.y = std::isnan(explicitHeight) ? clampSize(totalHeight, minHeight, maxHeight) : explicitHeight;
    if (result) *result = out;
    return out;
}

// ---- visible indices

std::vector<int>& TiledRowsLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                     double height, int itemCount,
                                                                     std::vector<int>& result) {
    // The caller's vector is emptied and filled in place, so earlier contents are lost even when
    // the call then throws.
    result.clear();
    if (!_useVirtualLayout) notVirtual("getVisibleIndicesAtScrollPosition");
    if (_paging == "horizontal")
        getVisibleIndicesAtScrollPositionWithHorizontalPaging(scrollX, scrollY, width, height, itemCount, result);
    else if (_paging == "vertical")
        getVisibleIndicesAtScrollPositionWithVerticalPaging(scrollX, scrollY, width, height, itemCount, result);
    else
        getVisibleIndicesAtScrollPositionWithoutPaging(scrollX, scrollY, width, height, itemCount, result);
    return result;
}

void TiledRowsLayout::getVisibleIndicesAtScrollPositionWithoutPaging(double, double scrollY, double width,
                                                                     double height, int itemCount,
                                                                     std::vector<int>& result) {
    double tileWidth;
    double tileHeight;
    typicalTileSize(tileWidth, tileHeight);
    const double rowStep = tileHeight + _verticalGap;
    long long columnCount = toInt((width - _paddingLeft - _paddingRight + _horizontalGap) / (tileWidth + _horizontalGap));
    if (columnCount < 1) columnCount = 1;
    // Rounded up, and one more row is added to the count below, because a scrolled view can cut a
    // row at both ends. A height of 250 with top padding 10, gap 10 and step 100 gives 2.5, so 3
    // rows and then 4.
    const long long rowsInView = toInt(std::ceil((height - _paddingTop + _verticalGap) / rowStep));
    const double totalHeight = std::ceil(double(itemCount) / double(columnCount)) * rowStep - _verticalGap;
    long long alignRows = 0;
    // Short content aligned to the middle or bottom is pushed down by the layout pass, so the
    // first row is moved back by the rows this shift spans. With 310 free and a step of 100,
    // "bottom" gives 4 and "middle" gives 2.
    if (totalHeight < height) {
        if (_verticalAlign == "bottom") alignRows = toInt(std::ceil((height - totalHeight) / rowStep));
        else if (_verticalAlign == "middle") alignRows = toInt(std::ceil((height - totalHeight) / rowStep / 2));
    }
    const long long firstRow = toInt(std::floor((scrollY - _paddingTop + _verticalGap) / rowStep) - double(alignRows));
    const long long count = std::min<long long>(itemCount, columnCount * (rowsInView + 1));
    long long start = firstRow * columnCount;
    // The number of indices stays the same wherever the view is, and near the end the window
    // slides back instead of shrinking. With 20 items, a count of 12 and a start of 9, the end is
    // cut from 21 to 20 and the start becomes 8.
    long long end = std::max<long long>(start, 0) + count;
    end = std::min<long long>(end, itemCount);
    start = end - count;
    for (long long i = start; i < end; ++i) result.push_back(static_cast<int>(i));
}

void TiledRowsLayout::getVisibleIndicesAtScrollPositionWithHorizontalPaging(double scrollX, double, double width,
                                                                            double height, int itemCount,
                                                                            std::vector<int>& result) {
    double tileWidth;
    double tileHeight;
    typicalTileSize(tileWidth, tileHeight);
    const double columnStep = tileWidth + _horizontalGap;
    long long columnCount = toInt((width - _paddingLeft - _paddingRight + _horizontalGap) / columnStep);
    long long rowCount = toInt((height - _paddingTop - _paddingBottom + _verticalGap) / (tileHeight + _verticalGap));
    if (columnCount < 1) columnCount = 1;
    if (rowCount < 1) rowCount = 1;
    const long long tilesPerPage = columnCount * rowCount;
    // A full page plus one extra column on each side, for the columns cut by the edges in the
    // middle of a page change.
    const long long count = std::min<long long>(itemCount, toInt(double(tilesPerPage + 2 * rowCount)));
    // Rounds to the nearest page, so partial below is the signed distance from it: with a width of
    // 320, a scroll of 200 gives page 1 and -120, a scroll of 100 gives page 0 and 100.
    const long long page = toInt(std::floor(scrollX / width + 0.5));
    const double rowWidth = columnCount * columnStep - _horizontalGap;
    double leftOffset = 0;
    double rightOffset = 0;
    if (rowWidth < width) {
        const double free = width - _paddingLeft - _paddingRight - rowWidth;
        if (_horizontalAlign == "right") {
            leftOffset = free;
        } else if (_horizontalAlign == "center") {
            leftOffset = free / 2;
            rightOffset = free / 2;
        } else if (_horizontalAlign == "left") {
            rightOffset = free;
        }
    }
    const double partial = scrollX - page * width;
    long long start = page * tilesPerPage;
    long long columnShift = 0;
    // The end of the previous page still shows. Here hidden counts its whole columns in view, past
    // the right padding and offset, and one is added for a cut column. With 120 showing, padding
    // 10, offset 10 and step 100 the shift is -2; at 3 columns and 6 tiles per page, page 1 starts
    // from 6 - 6 + 3 - 2 = 1.
    if (partial < 0) {
        const long long hidden =
            toInt(std::floor(std::max(0.0, -partial - _paddingRight - rightOffset) / columnStep));
        columnShift = -(hidden + 1);
        start = toInt(double(start - tilesPerPage + columnCount + columnShift));
    } else if (partial > 0) {
        // Here hidden counts the columns that have left the view on the left, after the left
        // padding and the alignment offset have scrolled away.
        const long long hidden = toInt(std::floor(std::max(0.0, partial - _paddingLeft - leftOffset) / columnStep));
        columnShift = hidden;
        start += hidden;
    }
    const long long first = start < 0 ? 0 : start;
    // Near the end of the list the last count indices are returned in plain order, so the number
    // does not drop on a partly filled last page.
    if (itemCount <= first + count) {
        for (long long i = itemCount - count; i < itemCount; ++i) result.push_back(static_cast<int>(i));
        return;
    }
    // Adding the column count first brings a negative shift into range, as C++ remainders keep the
    // sign: (3 - 2) % 3 is column 1.
    long long column = (columnCount + (start < 0 ? 0 : columnShift)) % columnCount;
    if (column < 0) column += columnCount;
    long long pageStart = (first / tilesPerPage) * tilesPerPage;
    long long row = 0;
    long long index = first;
    // Walks down each column before moving right, since columns enter the view one at a time. With
    // 3 columns, 2 rows and first 1 the order is 1, 4, 2, 5, then 6, 9, 7, 10 on the next page, so
    // the result is not ascending. Gaps in a partly filled page are skipped, and the walk ends
    // once pageStart passes the list.
    do {
        if (index >= 0 && index < itemCount) result.push_back(static_cast<int>(index));
        ++row;
        if (row == rowCount) {
            row = 0;
            ++column;
            if (column == columnCount) {
                column = 0;
                pageStart += tilesPerPage;
            }
            index = pageStart + column - columnCount;
        }
        index += columnCount;
    } while (static_cast<long long>(result.size()) < count && pageStart < itemCount);
}

void TiledRowsLayout::getVisibleIndicesAtScrollPositionWithVerticalPaging(double, double scrollY, double width,
                                                                          double height, int itemCount,
                                                                          std::vector<int>& result) {
    double tileWidth;
    double tileHeight;
    typicalTileSize(tileWidth, tileHeight);
    const double rowStep = tileHeight + _verticalGap;
    long long columnCount = toInt((width - _paddingLeft - _paddingRight + _horizontalGap) / (tileWidth + _horizontalGap));
    long long rowCount = toInt((height - _paddingTop - _paddingBottom + _verticalGap) / rowStep);
    if (columnCount < 1) columnCount = 1;
    if (rowCount < 1) rowCount = 1;
    const long long tilesPerPage = columnCount * rowCount;
    // A full page plus one extra row at the top and one at the bottom. Rows follow each other in
    // index order even across pages, so a plain range is enough here and no column walk is needed.
    const long long count = std::min<long long>(itemCount, toInt(double(tilesPerPage + 2 * columnCount)));
    const long long page = toInt(std::floor(scrollY / height + 0.5));
    const double columnHeight = rowCount * rowStep - _verticalGap;
    double topOffset = 0;
    double bottomOffset = 0;
    if (columnHeight < height) {
        const double free = height - _paddingTop - _paddingBottom - columnHeight;
        if (_verticalAlign == "bottom") {
            topOffset = free;
        } else if (_verticalAlign == "middle") {
            topOffset = free / 2;
            bottomOffset = free / 2;
        } else if (_verticalAlign == "top") {
            bottomOffset = free;
        }
    }
    const double partial = scrollY - page * height;
    long long start = columnCount * (rowCount * page);
    // Steps back into the previous page by its whole rows in view plus one cut row. With a height
    // of 220, scroll 150, paddings 10, bottom offset 10 and step 100, partial is -70 and hidden is
    // 0; at 3 columns and 2 rows the start is 6 - 3 = 3, the last row of page 0.
    if (partial < 0) {
        const long long hidden = toInt(std::floor(std::max(0.0, -partial - _paddingBottom - bottomOffset) / rowStep));
        start = toInt(double(start - columnCount * (hidden + 1)));
    } else if (partial > 0) {
        const long long hidden = toInt(std::floor(std::max(0.0, partial - _paddingTop - topOffset) / rowStep));
        start = toInt(double(start + columnCount * hidden));
    }
    // The same sliding window as without paging: a start before the list is raised to 0 and the
    // end is cut to the item count, with the count kept.
    long long end = std::max<long long>(start, 0) + count;
    end = std::min<long long>(end, itemCount);
    start = end - count;
    for (long long i = start; i < end; ++i) result.push_back(static_cast<int>(i));
}

// ---- scroll position

platform::geom::Point TiledRowsLayout::getScrollPositionForIndex(int index, const LayoutItems& items, double, double,
                                                                 double width, double height,
                                                                 platform::geom::Point* result) {
    double tileWidth = 0;
    double tileHeight = 0;
    if (_useVirtualLayout) {
        prepareTypicalItem();
        tileWidth = _typicalItem ? _typicalItem->width() : 0;
        tileHeight = _typicalItem ? _typicalItem->height() : 0;
    } else {
        // Uses the sizes as they stand; unlike the layout pass, this does not validate the items
        // first.
        for (const auto& entry : items) {
            DisplayObject* item = entry.get();
            if (!item || isExcluded(item)) continue;
            const double itemWidth = item->width();
            const double itemHeight = item->height();
            if (itemWidth > tileWidth) tileWidth = itemWidth;
            if (itemHeight > tileHeight) tileHeight = itemHeight;
        }
    }
    squareAndFloor(tileWidth, tileHeight);
    long long columnCount = toInt((width - _paddingLeft - _paddingRight + _horizontalGap) / (tileWidth + _horizontalGap));
    if (columnCount < 1) columnCount = 1;
    platform::geom::Point out;
    if (_paging == "none") {
        const long long row = toInt(double(index) / double(columnCount));
        // Centers the item's row in the view. Index 7 at 3 columns is row 2; with top padding 10,
        // step 100, tile 90 and height 250 this gives 10 + 200 - 80 = 130. The result is not
        // limited to the scroll range, so the first rows can give a negative value.
        out.setTo(0, _paddingTop + row * (tileHeight + _verticalGap) - (height - tileHeight) / 2);
    } else {
        long long rowCount =
            toInt((height - _paddingTop - _paddingBottom + _verticalGap) / (tileHeight + _verticalGap));
        if (rowCount < 1) rowCount = 1;
        const long long page = toInt(double(index) / double(columnCount * rowCount));
        // With paging the target is the start of the page that holds the index, not the item
        // itself: index 7 at 6 tiles per page is on page 1, one view size along.
        if (_paging == "horizontal") out.setTo(page * width, 0);
        else out.setTo(0, page * height);
    }
    if (result) *result = out;
    return out;
}

}  // namespace lattice::layout
