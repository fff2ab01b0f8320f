/*
 * Lays items out in one line, along x when mHorizontal is true and along y otherwise, and works
 * out the view-port size. layout() prepares the typical item, validates the items, gives out
 * percentages or an equal size, walks the line to place the items, then aligns them along and
 * across it. The virtual operations estimate positions from the typical item's size and
 * mSizeCache, which the walk fills when item dimensions vary. _discoveredItemsCache is scratch
 * space that applyPercentSizes() and layout() use in turn, so each clears it before filling it.
 */
#include "lattice/layout/LineLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/IValidating.h"
#include "lattice/layout/ILayoutDisplayObject.h"
#include "platform/Value.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"

namespace lattice::layout {

namespace {

using engine::display::DisplayObject;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// These helpers map the two axes: with h true the main axis is x and width and the cross axis y
// and height, with h false the reverse. Code that goes through them serves rows and columns alike.
double mainPos(DisplayObject& o, bool h) { return h ? o.x() : o.y(); }
void setMainPos(DisplayObject& o, bool h, double v) { h ? o.setX(v) : o.setY(v); }
double mainSize(DisplayObject& o, bool h) { return h ? o.width() : o.height(); }
void setMainSize(DisplayObject& o, bool h, double v) { h ? o.setWidth(v) : o.setHeight(v); }
void setCrossPos(DisplayObject& o, bool h, double v) { h ? o.setY(v) : o.setX(v); }
double crossSize(DisplayObject& o, bool h) { return h ? o.height() : o.width(); }
void setCrossSize(DisplayObject& o, bool h, double v) { h ? o.setHeight(v) : o.setWidth(v); }

ILayoutDisplayObject* layoutObject(DisplayObject* item) { return dynamic_cast<ILayoutDisplayObject*>(item); }

bool isExcluded(DisplayObject* item) {
    auto* ldo = layoutObject(item);
    return ldo && !ldo->includeInLayout();
}

void validateItem(DisplayObject* item) {
    if (auto* validating = dynamic_cast<core::IValidating*>(item)) validating->validate();
}

// A size between the limits; the minimum is tested first.
double clampSize(double size, double minSize, double maxSize) {
    // Because the minimum comes first it wins over a smaller maximum: size 5 with limits 10 and 8
    // gives 10. A NaN size fails both tests and comes back as NaN.
    if (size < minSize) return minSize;
    if (size > maxSize) return maxSize;
    return size;
}

[[noreturn]] void notVirtual(const char* operation) {
    throw platform::errors::IllegalOperationError(std::string(operation) +
                                                  "() may be called only if useVirtualLayout is true.");
}

}  // namespace

LineLayout::LineLayout(bool horizontal, std::string_view scrollPositionAlign)
    : mHorizontal(horizontal),
      _firstGap(kNaN),
      _lastGap(kNaN),
      _typicalItemWidth(kNaN),
      _typicalItemHeight(kNaN),
      _scrollPositionAlign(scrollPositionAlign) {}

LineLayout::~LineLayout() = default;

void LineLayout::changed() { dispatchEventWith(engine::events::Event::CHANGE); }

// Each generated setter stores before it dispatches, so a listener that lays out at once reads the
// new value. Assigning NaN to a field that holds NaN passes the comparison and dispatches again.
#define LINE_LAYOUT_SETTER(Name, field, Type)          \
    void LineLayout::Name(Type value) {                \
        if (field == value) return;                    \
        field = value;                                 \
        changed();                                     \
    }

LINE_LAYOUT_SETTER(setGap, _gap, double)
LINE_LAYOUT_SETTER(setFirstGap, _firstGap, double)
LINE_LAYOUT_SETTER(setLastGap, _lastGap, double)
LINE_LAYOUT_SETTER(setPaddingTop, _paddingTop, double)
LINE_LAYOUT_SETTER(setPaddingRight, _paddingRight, double)
LINE_LAYOUT_SETTER(setPaddingBottom, _paddingBottom, double)
LINE_LAYOUT_SETTER(setPaddingLeft, _paddingLeft, double)
LINE_LAYOUT_SETTER(setVerticalAlign, _verticalAlign, std::string_view)
LINE_LAYOUT_SETTER(setHorizontalAlign, _horizontalAlign, std::string_view)
LINE_LAYOUT_SETTER(setUseVirtualLayout, _useVirtualLayout, bool)
LINE_LAYOUT_SETTER(setHasVariableItemDimensions, _hasVariableItemDimensions, bool)
LINE_LAYOUT_SETTER(setDistributeSizes, _distributeSizes, bool)
LINE_LAYOUT_SETTER(setManageVisibility, _manageVisibility, bool)
LINE_LAYOUT_SETTER(setBeforeVirtualizedItemCount, _beforeVirtualizedItemCount, int)
LINE_LAYOUT_SETTER(setAfterVirtualizedItemCount, _afterVirtualizedItemCount, int)
LINE_LAYOUT_SETTER(setResetTypicalItemDimensionsOnMeasure, _resetTypicalItemDimensionsOnMeasure, bool)
LINE_LAYOUT_SETTER(setTypicalItemWidth, _typicalItemWidth, double)
LINE_LAYOUT_SETTER(setTypicalItemHeight, _typicalItemHeight, double)

#undef LINE_LAYOUT_SETTER

void LineLayout::setPadding(double value) {
    // Each side goes through its own setter, so one call dispatches up to four events, and a
    // listener may run while some sides still hold their old padding.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void LineLayout::setTypicalItem(std::shared_ptr<engine::display::DisplayObject> value) {
    if (_typicalItem == value) return;
    _typicalItem = std::move(value);
    changed();
}

// Picks the space that follows an item from its index in the whole list. _lastGap needs an index
// above 0, hence at least three items; with two, _firstGap applies if set. Among five items the
// gaps run first, _gap, _gap, last, since index 3 equals 5 - 2.
double LineLayout::gapAfter(long long itemIndex, long long totalCount) const noexcept {
    if (!std::isnan(_firstGap) && itemIndex == 0) return _firstGap;
    if (!std::isnan(_lastGap) && itemIndex > 0 && itemIndex == totalCount - 2) return _lastGap;
    return _gap;
}

double LineLayout::cachedSizeAt(int index) const noexcept {
    if (index < 0 || std::size_t(index) >= mSizeCache.size()) return kNaN;
    return mSizeCache[std::size_t(index)];
}

// Grows the cache to reach the index and leaves NaN in the entries between: storing at 7 in a
// cache of 4 adds empty entries 4 to 6. A negative index is ignored.
void LineLayout::storeSize(int index, double value) {
    if (index < 0) return;
    if (std::size_t(index) >= mSizeCache.size()) mSizeCache.resize(std::size_t(index) + 1, kNaN);
    mSizeCache[std::size_t(index)] = value;
}

// Reads whatever size the typical item has now, so prepareTypicalItem() has to run first. With no
// typical item both sizes are 0, and an entry with neither display object nor remembered size then
// takes up only its gap.
void LineLayout::typicalSizes(double& mainSizeOut, double& crossSizeOut) {
    if (_typicalItem) {
        mainSizeOut = mainSize(*_typicalItem, mHorizontal);
        crossSizeOut = crossSize(*_typicalItem, mHorizontal);
    } else {
        mainSizeOut = 0;
        crossSizeOut = 0;
    }
}

// ---- helpers of the pass

void LineLayout::prepareTypicalItem(double justifySize) {
    // Brings the typical item to the size a real item would get before it is measured. When
    // justifying with a known cross size, that size wins over the reset value; a NaN justifySize
    // turns justification off here. In both orientations the width is set before the height.
    if (!_typicalItem) return;
    DisplayObject& typical = *_typicalItem;
    const bool justify = crossAlign() == "justify" && !std::isnan(justifySize);
    const bool reset = _resetTypicalItemDimensionsOnMeasure;
    if (mHorizontal) {
        if (reset) typical.setWidth(_typicalItemWidth);
        if (justify) typical.setHeight(justifySize);
        else if (reset) typical.setHeight(_typicalItemHeight);
    } else {
        if (justify) typical.setWidth(justifySize);
        else if (reset) typical.setWidth(_typicalItemWidth);
        if (reset) typical.setHeight(_typicalItemHeight);
    }
    validateItem(&typical);
}

// Validates the items that take part before the pass measures them. A known cross size for
// justification is set beforehand, so that validation already works with it.
void LineLayout::validateItems(const LayoutItems& items, double justifySize, double distributedSize) {
    const bool justify = crossAlign() == "justify" && !std::isnan(justifySize);
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        if (!item || isExcluded(item)) continue;
        // The width always before the height.
        if (mHorizontal) {
            if (_distributeSizes) item->setWidth(distributedSize);
            if (justify) item->setHeight(justifySize);
        } else {
            if (justify) item->setWidth(justifySize);
            if (_distributeSizes) item->setHeight(distributedSize);
        }
        validateItem(item);
    }
}

// Shares the main-axis space that the other items, gaps and paddings leave among the items with a
// main percentage. One walk sorts the items and adds up the fixed space; then sizes are assigned
// repeatedly until no item runs into its minimum or maximum.
void LineLayout::applyPercentSizes(const LayoutItems& items, double explicitSize, double minSize, double maxSize) {
    _discoveredItemsCache.clear();
    double fixedSum = 0;
    double minSum = 0;
    double percentSum = 0;
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        if (!item) continue;
        auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
        if (ldo && !ldo->includeInLayout()) continue;
        double mainPercent = kNaN;
        double crossPercent = kNaN;
        if (percentsOf(ldo, mainPercent, crossPercent) && !std::isnan(mainPercent)) {
            if (auto* control = dynamic_cast<core::ILatticeControl*>(item))
                minSum += mHorizontal ? control->minWidth() : control->minHeight();
            _discoveredItemsCache.push_back(entry);
            percentSum += mainPercent;
        } else {
            fixedSum += mainSize(*item, mHorizontal);
        }
    }
    const double count = double(items.size());
    fixedSum += _gap * (count - 1);
    if (!std::isnan(_firstGap) && items.size() >= 2) fixedSum += _firstGap - _gap;
    if (!std::isnan(_lastGap) && items.size() >= 3) fixedSum += _lastGap - _gap;
    fixedSum += mainStartPadding() + mainEndPadding();

    double remaining = explicitSize;
    // Without an explicit size the line is taken to be as long as fixed items and minimums need,
    // within the limits. With fixedSum 200, minSum 60 and wide limits that gives 260, leaving 60
    // to share.
    if (std::isnan(remaining)) remaining = clampSize(fixedSum + minSum, minSize, maxSize);
    remaining -= fixedSum;
    if (remaining < 0) remaining = 0;
    // Percentages adding up to less than 100 leave space unused: one item at 50 gets half of it.
    // Above 100 they become proportions: 150 and 50 over 400 give 300 and 100.
    double divisor = percentSum < 100 ? 100 : percentSum;

    // A clamped item leaves the sharing with its fixed size, which alters the share of the others,
    // so they are sized again. With 300 left and two items at 50, one limited to 100, each is
    // first due 150; the limited one takes 100, leaving 200 over a divisor of 50, and the other
    // becomes 200.
    bool again = true;
    while (again) {
        again = false;
        const double perPercent = remaining / divisor;
        for (auto& slot : _discoveredItemsCache) {
            DisplayObject* item = slot.get();
            if (!item) continue;
            double mainPercent = kNaN;
            double crossPercent = kNaN;
            percentsOf(layoutObject(item), mainPercent, crossPercent);
            double size = perPercent * mainPercent;
            if (auto* control = dynamic_cast<core::ILatticeControl*>(item)) {
                const double itemMin = mHorizontal ? control->minWidth() : control->minHeight();
                const double itemMax = mHorizontal ? control->maxWidth() : control->maxHeight();
                bool clamped = false;
                if (size < itemMin) {
                    size = itemMin;
                    clamped = true;
                } else if (size > itemMax) {
                    size = itemMax;
                    clamped = true;
                }
                if (clamped) {
                    remaining -= size;
                    divisor -= mainPercent;
                    again = true;
                    setMainSize(*item, mHorizontal, size);
                    // The empty slot keeps the item from being counted twice. Each extra round
                    // follows the emptying of at least one slot, which ends the loop.
                    slot = nullptr;
                    continue;
                }
            }
            setMainSize(*item, mHorizontal, size);
        }
    }
    _discoveredItemsCache.clear();
}

// Finds the one main size that all items share. With an explicit size, 340 less paddings of 20 and
// two gaps of 10 leaves 300, so three items get 100 each. Without one, the largest item sets the
// size unless the resulting line breaks maxSize or minSize; then that limit is filled instead.
double LineLayout::calculateDistributedSize(const LayoutItems& items, double explicitSize, double minSize,
                                            double maxSize) {
    const double n = double(items.size());
    const double pads = mainStartPadding() + mainEndPadding();
    double fill = explicitSize;
    if (std::isnan(explicitSize)) {
        double largest = 0;
        for (const auto& entry : items) {
            if (!entry) continue;
            const double size = mainSize(*entry, mHorizontal);
            if (size > largest) largest = size;
        }
        const double total = n * largest + pads + _gap * (n - 1);
        if (total > maxSize) fill = maxSize;
        else if (total < minSize) fill = minSize;
        else return largest;
    }
    double space = fill - pads - _gap * (n - 1);
    if (items.size() > 1 && !std::isnan(_firstGap)) space += _gap - _firstGap;
    if (items.size() > 2 && !std::isnan(_lastGap)) space += _gap - _lastGap;
    return space / n;
}

// ---- the pass

LayoutBoundsResult LineLayout::layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds,
                                      LayoutBoundsResult* result) {
    const bool h = mHorizontal;
    const ViewPortBounds defaults;
    const ViewPortBounds& b = viewPortBounds ? *viewPortBounds : defaults;
    const double boundsMain = h ? b.x : b.y;
    const double boundsCross = h ? b.y : b.x;
    const double scrollMain = h ? b.scrollX : b.scrollY;
    const double minMain = h ? b.minWidth : b.minHeight;
    const double minCross = h ? b.minHeight : b.minWidth;
    const double maxMain = h ? b.maxWidth : b.maxHeight;
    const double maxCross = h ? b.maxHeight : b.maxWidth;
    const double explicitMain = h ? b.explicitWidth : b.explicitHeight;
    const double explicitCross = h ? b.explicitHeight : b.explicitWidth;
    const double crossPads = crossStartPadding() + crossEndPadding();
    // NaN when the cross size is not explicit. Justification then has to wait until the view port
    // is measured, and the last loop sets the cross sizes.
    const double justifySize = explicitCross - crossPads;
    const bool justify = crossAlign() == "justify";

    double typicalMain = kNaN;
    double typicalCross = kNaN;
    if (_useVirtualLayout) {
        prepareTypicalItem(justifySize);
        typicalSizes(typicalMain, typicalCross);
    }
    // Validation is skipped when the pass dictates both sizes anyway: fixed virtual items take
    // typicalMain along the line and the justified size across it.
    if (!(_useVirtualLayout && !_hasVariableItemDimensions && !_distributeSizes && justify &&
          !std::isnan(explicitCross)))
        validateItems(items, justifySize, explicitMain);
    // Must follow validation, because it sums the sizes of the items without a percentage, and
    // precede distribution, which measures the items in turn.
    if (!_useVirtualLayout) applyPercentSizes(items, explicitMain, minMain, maxMain);
    const double distributed =
        _distributeSizes ? calculateDistributedSize(items, explicitMain, minMain, maxMain) : kNaN;

    _discoveredItemsCache.clear();
    // Starting from the typical item keeps the cross size from falling below it when few or no
    // items have display objects.
    double largestCross = _useVirtualLayout ? typicalCross : 0;
    double position = boundsMain + mainStartPadding();
    long long indexOffset = 0;
    long long totalCount = static_cast<long long>(items.size());
    const bool fixedVirtual = _useVirtualLayout && !_hasVariableItemDimensions;
    const bool variableVirtual = _useVirtualLayout && _hasVariableItemDimensions;
    // Only the fixed virtual case takes the before and after counts into account. With 10 items
    // before, 5 passed and 10 after, totalCount is 25 and the first passed item has index 10,
    // which is what gapAfter() needs. With variable sizes the position in the vector is itself the
    // cache index.
    if (fixedVirtual) {
        indexOffset = _beforeVirtualizedItemCount;
        totalCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(
            items.size() + std::uint32_t(_beforeVirtualizedItemCount) + std::uint32_t(_afterVirtualizedItemCount)));
        // Skips the space of the items before the vector: 3 items of 20 with gap 5 take 75, and a
        // _firstGap of 10 makes it 80.
        position += _beforeVirtualizedItemCount * (typicalMain + _gap);
        if (!std::isnan(_firstGap) && _beforeVirtualizedItemCount > 0) position += _firstGap - _gap;
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        const long long itemIndex = static_cast<long long>(i) + indexOffset;
        const double gap = gapAfter(itemIndex, totalCount);
        const double cached = variableVirtual ? cachedSizeAt(static_cast<int>(itemIndex)) : kNaN;
        DisplayObject* item = items[i].get();
        if (_useVirtualLayout && !item) {
            position += (_hasVariableItemDimensions && !std::isnan(cached) ? cached : typicalMain) + gap;
            continue;
        }
        if (!item || isExcluded(item)) continue;
        setMainPos(*item, h, position);
        // The width is read or written before the height.
        double itemCross = h ? 0 : crossSize(*item, h);
        double itemMain;
        if (!std::isnan(distributed)) {
            setMainSize(*item, h, distributed);
            itemMain = distributed;
        } else {
            itemMain = mainSize(*item, h);
        }
        if (h) itemCross = crossSize(*item, h);
        if (_useVirtualLayout) {
            if (_hasVariableItemDimensions) {
                // A negated equality, so that an empty NaN entry also counts as different. The
                // size is stored before the event, so a pass started by it finds this entry up to
                // date; listeners run while the current pass is still under way.
                if (!(itemMain == cached)) {
                    storeSize(static_cast<int>(itemIndex), itemMain);
                    changed();
                }
            } else if (typicalMain >= 0) {
                // Fixed mode imposes the typical size on the real item, since the space of null
                // entries and the visible-index arithmetic assume it. A negative or NaN typical
                // size leaves the item alone.
                setMainSize(*item, h, typicalMain);
                itemMain = typicalMain;
            }
        }
        if (itemCross > largestCross) largestCross = itemCross;
        position += itemMain + gap;
        if (_useVirtualLayout) _discoveredItemsCache.push_back(items[i]);
    }
    if (fixedVirtual) {
        position += _afterVirtualizedItemCount * (typicalMain + _gap);
        if (!std::isnan(_lastGap) && _afterVirtualizedItemCount > 0) position += _lastGap - _gap;
    }

    const LayoutItems& placed = _useVirtualLayout ? _discoveredItemsCache : items;
    const double totalCross = largestCross + crossPads;
    const double viewPortCross = std::isnan(explicitCross) ? clampSize(totalCross, minCross, maxCross) : explicitCross;
    // The walk adds a gap after the last of several items too, which is taken off here, as is the
    // origin: three items of 20 with gap 5 and no paddings end at 75 and measure 70.
    const double totalMain = position - _gap + mainEndPadding() - boundsMain;
    const double viewPortMain = std::isnan(explicitMain) ? clampSize(totalMain, minMain, maxMain) : explicitMain;

    // Content shorter than the view port is moved as a block: 200 in 300 shifts by 100 at the far
    // end and by 50 when centred.
    if (totalMain < viewPortMain) {
        double offset = 0;
        if (mainAlign() == (h ? "right" : "bottom")) offset = viewPortMain - totalMain;
        else if (mainAlign() == (h ? "center" : "middle")) offset = (viewPortMain - totalMain) / 2;
        if (offset != 0) {
            for (const auto& entry : placed) {
                DisplayObject* item = entry.get();
                if (!item || isExcluded(item)) continue;
                setMainPos(*item, h, mainPos(*item, h) + offset);
            }
        }
    }

    const std::string& align = crossAlign();
    const double crossSpace = viewPortCross - crossPads;
    for (const auto& entry : placed) {
        DisplayObject* item = entry.get();
        if (!item) continue;
        const ILayoutDisplayObject* ldo = layoutObject(item);
        if (ldo && !ldo->includeInLayout()) continue;
        if (justify) {
            setCrossPos(*item, h, boundsCross + crossStartPadding());
            setCrossSize(*item, h, crossSpace);
        } else {
            double mainPercent = kNaN;
            double crossPercent = kNaN;
            // The percentage refers to the view port less the cross paddings: 50 in a view port of
            // 120 with paddings of 20 gives 50. A control's own limits come after and may override
            // that. The size is set before alignment because the position depends on it.
            if (percentsOf(ldo, mainPercent, crossPercent) && !std::isnan(crossPercent)) {
                if (crossPercent < 0) crossPercent = 0;
                else if (crossPercent > 100) crossPercent = 100;
                double size = crossPercent * crossSpace / 100;
                if (auto* control = dynamic_cast<core::ILatticeControl*>(item)) {
                    const double itemMin = h ? control->minHeight() : control->minWidth();
                    const double itemMax = h ? control->maxHeight() : control->maxWidth();
                    if (size < itemMin) size = itemMin;
                    else if (size > itemMax) size = itemMax;
                }
                setCrossSize(*item, h, size);
            }
            if (align == (h ? "bottom" : "right"))
                setCrossPos(*item, h, boundsCross + viewPortCross - crossEndPadding() - crossSize(*item, h));
            else if (align == (h ? "middle" : "center"))
                setCrossPos(*item, h, boundsCross + crossStartPadding() + (crossSpace - crossSize(*item, h)) / 2);
            else
                setCrossPos(*item, h, boundsCross + crossStartPadding());
        }
        if (_manageVisibility) {
            const double itemPos = mainPos(*item, h);
            item->setVisible(itemPos + mainSize(*item, h) >= boundsMain + scrollMain &&
                             itemPos < scrollMain + viewPortMain);
        }
    }
    // Drops the shared references so that the layout does not keep the items alive between passes;
    // placed may refer to this vector, so the loops must be over.
    _discoveredItemsCache.clear();

    // Starts from the given record so that its contentX and contentY survive; only the four sizes
    // are replaced.
    LayoutBoundsResult out = result ? *result : LayoutBoundsResult{};
    const double contentCross = justify ? viewPortCross : totalCross;
    out.viewPortWidth = h ? viewPortMain : viewPortCross;
    out.viewPortHeight = h ? viewPortCross : viewPortMain;
    out.contentWidth = h ? totalMain : contentCross;
    out.contentHeight = h ? contentCross : totalMain;
    if (result) *result = out;
    return out;
}

// ---- virtual operations

platform::geom::Point LineLayout::measureViewPort(int itemCount, const ViewPortBounds* viewPortBounds,
                                                  platform::geom::Point* result) {
    if (!_useVirtualLayout) notVirtual("measureViewPort");
    const bool h = mHorizontal;
    const double explicitWidth = viewPortBounds ? viewPortBounds->explicitWidth : kNaN;
    const double explicitHeight = viewPortBounds ? viewPortBounds->explicitHeight : kNaN;
    platform::geom::Point out;
    if (!std::isnan(explicitWidth) && !std::isnan(explicitHeight)) {
        out.setTo(explicitWidth, explicitHeight);
        if (result) *result = out;
        return out;
    }
    const double minWidth = viewPortBounds ? viewPortBounds->minWidth : 0;
    const double minHeight = viewPortBounds ? viewPortBounds->minHeight : 0;
    const double maxWidth = viewPortBounds ? viewPortBounds->maxWidth : kInfinity;
    const double maxHeight = viewPortBounds ? viewPortBounds->maxHeight : kInfinity;
    const double explicitMain = h ? explicitWidth : explicitHeight;
    const double explicitCross = h ? explicitHeight : explicitWidth;
    const double crossPads = crossStartPadding() + crossEndPadding();

    prepareTypicalItem(explicitCross - crossPads);
    double typicalMain = 0;
    double typicalCross = 0;
    typicalSizes(typicalMain, typicalCross);

    double content = 0;
    // Estimates the length of the whole list from the cache, with the typical size for items not
    // yet measured. When sizes are distributed all items are equal, so the cache plays no part.
    if (!_distributeSizes && _hasVariableItemDimensions) {
        for (int i = 0; i < itemCount; ++i) {
            const double cached = cachedSizeAt(i);
            content += (std::isnan(cached) ? typicalMain : cached) + _gap;
        }
    } else {
        content = itemCount * (typicalMain + _gap);
    }
    // Removes the gap after the last item: 10 items of 20 with gap 5 give 250, then 245; a
    // _firstGap of 10 brings it back to 250.
    content -= _gap;
    if (!std::isnan(_firstGap) && itemCount > 1) content += _firstGap - _gap;
    if (!std::isnan(_lastGap) && itemCount > 2) content += _lastGap - _gap;

    const double minMain = h ? minWidth : minHeight;
    const double maxMain = h ? maxWidth : maxHeight;
    const double minCross = h ? minHeight : minWidth;
    const double maxCross = h ? maxHeight : maxWidth;
    const double cross =
        std::isnan(explicitCross) ? clampSize(typicalCross + crossPads, minCross, maxCross) : explicitCross;
    const double main = std::isnan(explicitMain)
                            ? clampSize(content + mainStartPadding() + mainEndPadding(), minMain, maxMain)
                            : explicitMain;
    out.setTo(h ? main : cross, h ? cross : main);
    if (result) *result = out;
    return out;
}

std::vector<int>& LineLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                double height, int itemCount,
                                                                std::vector<int>& result) {
    result.clear();
    if (!_useVirtualLayout) notVirtual("getVisibleIndicesAtScrollPosition");
    const bool h = mHorizontal;
    const double scrollMain = h ? scrollX : scrollY;
    const double sizeMain = h ? width : height;
    const double sizeCross = h ? height : width;
    prepareTypicalItem(sizeCross - crossStartPadding() - crossEndPadding());
    double typicalMain = 0;
    double typicalCross = 0;
    typicalSizes(typicalMain, typicalCross);
    const double step = typicalMain + _gap;
    const long long visibleCount = platform::ToInt32(std::ceil(sizeMain / step));

    if (_hasVariableItemDimensions) {
        double position = mainStartPadding();
        const double windowEnd = scrollMain + sizeMain;
        for (int i = 0; i < itemCount; ++i) {
            const double cached = cachedSizeAt(i);
            const double next = position + (std::isnan(cached) ? typicalMain : cached) + gapAfter(i, itemCount);
            // next includes the trailing gap, so an item counts as visible while only its gap
            // still shows. The comparisons are strict: an item that merely touches an edge is left
            // out.
            if (scrollMain < next && position < windowEnd) result.push_back(i);
            if (windowEnd <= next) break;
            position = next;
        }
        // Items larger than the typical one can yield fewer than visibleCount indices. The list is
        // topped up with earlier items first: 6 and 7 with a count of 4 become 4 to 7.
        long long shortfall = visibleCount - static_cast<long long>(result.size());
        if (shortfall > 0 && !result.empty()) {
            const int first = result.front();
            const long long lowest = std::max<long long>(0, first - shortfall);
            if (lowest < first) {
                result.insert(result.begin(), std::size_t(first - lowest), 0);
                for (long long k = 0; k < first - lowest; ++k) result[std::size_t(k)] = static_cast<int>(lowest + k);
            }
        }
        // What is still lacking comes from later items: 0 and 1 with a count of 4 become 0 to 3.
        shortfall = visibleCount - static_cast<long long>(result.size());
        if (shortfall > 0) {
            const long long start = result.empty() ? 0 : result.back() + 1LL;
            const long long end = std::min<long long>(itemCount, start + shortfall);
            for (long long k = start; k < end; ++k) result.push_back(static_cast<int>(k));
        }
        return result;
    }

    double total = itemCount * step - _gap;
    if (!std::isnan(_firstGap) && itemCount > 1) total += _firstGap - _gap;
    if (!std::isnan(_lastGap) && itemCount > 2) total += _lastGap - _gap;
    // A short list may be shifted by the main alignment, as in layout(); the shift is turned into
    // whole items and taken off the end of the range.
    long long alignOffset = 0;
    if (total < sizeMain) {
        if (mainAlign() == (h ? "right" : "bottom")) alignOffset = platform::ToInt32(std::ceil((sizeMain - total) / step));
        else if (mainAlign() == (h ? "center" : "middle"))
            alignOffset = platform::ToInt32(std::ceil((sizeMain - total) / step / 2));
    }
    long long first = platform::ToInt32((scrollMain - mainStartPadding()) / step);
    if (first < 0) first = 0;
    // last is inclusive, so the range holds up to visibleCount + 1 items, enough for a partly
    // shown item at each end. Scrolled to 95 with step 25, size 100 and no padding, it runs from 3
    // to 7. If the list has only 6 items, last becomes 5 and first moves back to 1.
    long long last = first - alignOffset + visibleCount;
    if (last >= itemCount) last = itemCount - 1LL;
    first = last - visibleCount;
    if (first < 0) first = 0;
    for (long long i = first; i <= last; ++i) result.push_back(static_cast<int>(i));
    return result;
}

// Walks past the item at index, steps back over it to find where it starts, then shifts by the
// scroll alignment. The result is not limited to the range in which the container can scroll.
platform::geom::Point LineLayout::getScrollPositionForIndex(int index, const LayoutItems& items, double x, double y,
                                                            double width, double height,
                                                            platform::geom::Point* result) {
    const bool h = mHorizontal;
    const double originMain = h ? x : y;
    const double sizeMain = h ? width : height;
    const double sizeCross = h ? height : width;
    double typicalMain = kNaN;
    if (_useVirtualLayout) {
        prepareTypicalItem(sizeCross - crossStartPadding() - crossEndPadding());
        double typicalCross = 0;
        typicalSizes(typicalMain, typicalCross);
    }
    double position = originMain + mainStartPadding();
    long long indexOffset = 0;
    long long afterCount = 0;
    double lastSize = 0;
    double lastGap = _gap;
    long long totalCount = static_cast<long long>(items.size());
    bool walk = true;
    const long long length = static_cast<long long>(items.size());
    if (_useVirtualLayout && !_hasVariableItemDimensions) {
        totalCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(
            items.size() + std::uint32_t(_beforeVirtualizedItemCount) + std::uint32_t(_afterVirtualizedItemCount)));
        // The item lies before the vector, so its position comes from the typical size alone. The
        // item itself is counted in, since the common step below subtracts one size and one gap.
        if (index < _beforeVirtualizedItemCount) {
            indexOffset = index + 1LL;
            lastSize = typicalMain;
            lastGap = _gap;
            position += (index + 1.0) * (typicalMain + _gap);
            walk = false;
        } else {
            // Counts the items behind the vector up to and including index. With 10 before, 5
            // passed and index 17 this is 3, and loopEnd becomes 4, the last passed item.
            afterCount = std::max<long long>(0, index - length - _beforeVirtualizedItemCount + 1LL);
            indexOffset = _beforeVirtualizedItemCount;
            position += afterCount * (typicalMain + _gap) + _beforeVirtualizedItemCount * (typicalMain + _gap);
        }
    }
    if (walk) {
        const long long loopEnd = platform::ToInt32(double(index - (indexOffset + afterCount)));
        // Guards the access to items below. In the fixed virtual case afterCount already holds
        // loopEnd under length, so this concerns the other cases.
        if (loopEnd >= length)
            throw platform::errors::RangeError("The index " + std::to_string(index) +
                                               " lies beyond the items passed to getScrollPositionForIndex().");
        for (long long i = 0; i <= loopEnd; ++i) {
            const long long itemIndex = indexOffset + i;
            const double gap = gapAfter(itemIndex, totalCount);
            const bool variable = _useVirtualLayout && _hasVariableItemDimensions;
            const double cached = variable ? cachedSizeAt(static_cast<int>(itemIndex)) : kNaN;
            DisplayObject* item = items[std::size_t(i)].get();
            double size;
            if (!item) {
                size = _useVirtualLayout ? (variable && !std::isnan(cached) ? cached : typicalMain) : 0;
            } else {
                size = mainSize(*item, h);
                if (variable) {
                    // The vertical layout replaces any differing value; the horizontal one fills
                    // only an empty entry.
                    const bool store = h ? std::isnan(cached) : !(size == cached);
                    if (store) {
                        storeSize(static_cast<int>(itemIndex), size);
                        changed();
                    }
                } else if (_useVirtualLayout && typicalMain >= 0) {
                    setMainSize(*item, h, typicalMain);
                    size = typicalMain;
                }
            }
            position += size + gap;
            lastSize = size;
            lastGap = gap;
        }
    }
    position -= lastSize + lastGap;
    // For an item of 40 starting at 200 in a view port of 100, centring gives 200 - 30 = 170 and
    // aligning to the far end 200 - 60 = 140. Any other value leaves the item at the start of the
    // view port.
    if (_scrollPositionAlign == (h ? "center" : "middle")) position -= (sizeMain - lastSize) / 2;
    else if (_scrollPositionAlign == (h ? "right" : "bottom")) position -= sizeMain - lastSize;

    platform::geom::Point out(h ? position : 0, h ? 0 : position);
    if (result) *result = out;
    return out;
}

// ---- size cache

void LineLayout::resetVariableVirtualCache() { mSizeCache.clear(); }

// Without an item the entry is emptied silently, and the next pass that meets the item measures it
// anew. With one, the event goes out even if the size is the same as before.
void LineLayout::resetVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item) {
    if (index >= 0 && std::size_t(index) < mSizeCache.size()) mSizeCache[std::size_t(index)] = kNaN;
    if (item) {
        storeSize(index, mainSize(*item, mHorizontal));
        changed();
    }
}

// Never dispatches. An index beyond the end first fills the hole with empty entries, as insert
// needs a valid position: index 5 in a cache of 3 leaves 6 entries.
void LineLayout::addToVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item) {
    if (index < 0) return;
    if (std::size_t(index) > mSizeCache.size()) mSizeCache.resize(std::size_t(index), kNaN);
    mSizeCache.insert(mSizeCache.begin() + index, item ? mainSize(*item, mHorizontal) : kNaN);
}

void LineLayout::removeFromVariableVirtualCacheAtIndex(int index) {
    // Entries beyond the cache are unmeasured already, and nothing lies after them that would have
    // to move.
    if (index < 0 || std::size_t(index) >= mSizeCache.size()) return;
    mSizeCache.erase(mSizeCache.begin() + index);
}

}  // namespace lattice::layout
