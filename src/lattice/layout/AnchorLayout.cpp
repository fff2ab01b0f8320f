/*
 * Turns anchor data into positions and sizes in one pass: controls are validated, the view port is
 * measured if a side has no explicit size, the children are placed, and the content extent is read
 * from where they ended up. Measuring and placing both go through sweepAll, which repeats a sweep
 * over the children still waiting for an anchor. Both directions share one set of helpers that
 * take a flag, true for the horizontal axis. NaN means "not set", for distances as well as
 * explicit sizes, so the order of the steps and the isnan tests decide which rule applies to a
 * child.
 */
#include "lattice/layout/AnchorLayout.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/display/DisplayObject.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/layout/AnchorLayoutData.h"
#include "lattice/layout/ILayoutDisplayObject.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::layout {

namespace {

using engine::display::DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// The larger and the smaller of two numbers; NaN when either is NaN.
double maxOf(double a, double b) {
    // NaN is passed on explicitly because a comparison with NaN is false: without this test,
    // maxOf(NaN, 5) would return 5 and hide the unknown size.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a > b ? a : b;
}
double minOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return a < b ? a : b;
}

// Null for a null item, for an item that takes no layout data, and for layout data of another kind
// or none at all, so callers need only this one test.
AnchorLayoutData* anchorData(DisplayObject* item) {
    auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
    return ldo ? dynamic_cast<AnchorLayoutData*>(ldo->layoutData().get()) : nullptr;
}

double pos(DisplayObject& o, bool h) { return h ? o.x() : o.y(); }
void setPos(DisplayObject& o, bool h, double v) { h ? o.setX(v) : o.setY(v); }
double size(DisplayObject& o, bool h) { return h ? o.width() : o.height(); }
void setSize(DisplayObject& o, bool h, double v) { h ? o.setWidth(v) : o.setHeight(v); }

// The distances and anchors of one axis: near is left or top, far right or bottom.
struct AxisData {
    // Each number is NaN when the layout data does not set it. A null anchor means the distance
    // counts from the view port instead.
    double nearValue, farValue, centerValue, percent;
    // Held as shared pointers, so the anchors stay alive while the child's setters run.
    DisplayObjectPtr nearAnchor, farAnchor, centerAnchor;

    AxisData(const AnchorLayoutData& d, bool h)
        : nearValue(h ? d.left() : d.top()),
          farValue(h ? d.right() : d.bottom()),
          centerValue(h ? d.horizontalCenter() : d.verticalCenter()),
          percent(h ? d.percentWidth() : d.percentHeight()),
          nearAnchor(h ? d.leftAnchorDisplayObject() : d.topAnchorDisplayObject()),
          farAnchor(h ? d.rightAnchorDisplayObject() : d.bottomAnchorDisplayObject()),
          centerAnchor(h ? d.horizontalCenterAnchorDisplayObject() : d.verticalCenterAnchorDisplayObject()) {}
};

double minSizeOf(core::ILatticeControl& c, bool h) { return h ? c.minWidth() : c.minHeight(); }
double maxSizeOf(core::ILatticeControl& c, bool h) { return h ? c.maxWidth() : c.maxHeight(); }

// Compares by identity, starting at index from; a start past the end finds nothing.
bool contains(const LayoutItems& items, std::size_t from, const DisplayObject* object) {
    for (std::size_t i = from; i < items.size(); ++i)
        if (items[i].get() == object) return true;
    return false;
}

}  // namespace

platform::geom::Point AnchorLayout::HELPER_POINT;

AnchorLayout::AnchorLayout() = default;
AnchorLayout::~AnchorLayout() = default;

// Shared by the two cycle checks: sweepAll, for children that wait on each other, and offset, for
// a chain of anchors that returns to itself.
void AnchorLayout::circularReference() {
    throw platform::errors::IllegalOperationError(std::string(CIRCULAR_REFERENCE_ERROR));
}

// ---- the pass

LayoutBoundsResult AnchorLayout::layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds,
                                        LayoutBoundsResult* result) {
    // Without bounds from the caller, the default values of ViewPortBounds apply.
    const ViewPortBounds defaults;
    const ViewPortBounds& b = viewPortBounds ? *viewPortBounds : defaults;
    double viewPortWidth = b.explicitWidth;
    double viewPortHeight = b.explicitHeight;
    if (!std::isnan(b.explicitWidth) && !std::isnan(b.explicitHeight)) {
        // With both sizes known nothing is measured, so only the controls whose own size affects
        // the placing need validating first.
        validateItems(items, false);
    } else {
        // Measuring reads the sizes of the children, so every control is validated beforehand.
        validateItems(items, true);
        measureViewPort(items, b.explicitWidth, b.explicitHeight, &HELPER_POINT);
        // Only a side without an explicit size takes the measured value, although both were
        // measured. The minimum is applied first and the maximum last, so the maximum wins if they
        // conflict: a measured 50 with minimum 80 and maximum 60 gives 60.
        if (std::isnan(b.explicitWidth)) viewPortWidth = minOf(b.maxWidth, maxOf(b.minWidth, HELPER_POINT.x));
        if (std::isnan(b.explicitHeight)) viewPortHeight = minOf(b.maxHeight, maxOf(b.minHeight, HELPER_POINT.y));
    }
    layoutWithBounds(items, b.x, b.y, viewPortWidth, viewPortHeight);
    // Must follow the placing, since it reads the final positions and sizes. It also reuses
    // HELPER_POINT, whose measured view port has been copied out by now.
    measureContent(items, viewPortWidth, viewPortHeight, HELPER_POINT);

    // Starting from the caller's result keeps the fields that are not set below.
    LayoutBoundsResult out = result ? *result : LayoutBoundsResult{};
    out.contentWidth = HELPER_POINT.x;
    out.contentHeight = HELPER_POINT.y;
    out.viewPortWidth = viewPortWidth;
    out.viewPortHeight = viewPortHeight;
    if (result) *result = out;
    return out;
}

platform::geom::Point AnchorLayout::getScrollPositionForIndex(int, const LayoutItems&, double, double, double,
                                                              double, platform::geom::Point* result) {
    platform::geom::Point out(0, 0);
    if (result) *result = out;
    return out;
}

// Without force, a control is validated only if placing will read its size: it is centred, it
// hangs from its right or bottom edge alone, or another child anchors to it. A child with left 10
// and no other distance is positioned without its size being known, so it is skipped unless it is
// an anchor.
void AnchorLayout::validateItems(const LayoutItems& items, bool force) {
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        auto* control = dynamic_cast<core::ILatticeControl*>(item);
        if (!control) continue;
        if (force) {
            control->validate();
            continue;
        }
        auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
        if (ldo && !ldo->includeInLayout()) continue;
        if (AnchorLayoutData* d = anchorData(item)) {
            if (!std::isnan(d->horizontalCenter()) || (!std::isnan(d->right()) && std::isnan(d->left())) ||
                !std::isnan(d->verticalCenter()) || (!std::isnan(d->bottom()) && std::isnan(d->top()))) {
                control->validate();
                continue;
            }
        }
        if (isReferenced(item, items)) control->validate();
    }
}

bool AnchorLayout::isReferenced(DisplayObject* item, const LayoutItems& items) {
    for (const auto& entry : items) {
        // An item anchored to itself does not count here; isReadyForLayout rejects that case.
        if (entry.get() == item) continue;
        AnchorLayoutData* d = anchorData(entry.get());
        if (!d) continue;
        if (d->leftAnchorDisplayObject().get() == item || d->horizontalCenterAnchorDisplayObject().get() == item ||
            d->rightAnchorDisplayObject().get() == item || d->topAnchorDisplayObject().get() == item ||
            d->verticalCenterAnchorDisplayObject().get() == item || d->bottomAnchorDisplayObject().get() == item)
            return true;
    }
    return false;
}

// An anchor found in neither list counts as settled. That covers children placed in an earlier
// sweep or earlier in this one, children left out of the layout once the first sweep has dropped
// them, and objects that are not in items at all.
bool AnchorLayout::isReadyForLayout(AnchorLayoutData* layoutData, int index, const LayoutItems& items,
                                    const LayoutItems& unpositionedItems) {
    const DisplayObject* self = items[std::size_t(index)].get();
    const DisplayObjectPtr anchors[] = {
        layoutData->leftAnchorDisplayObject(),  layoutData->rightAnchorDisplayObject(),
        layoutData->topAnchorDisplayObject(),   layoutData->bottomAnchorDisplayObject(),
        layoutData->horizontalCenterAnchorDisplayObject(), layoutData->verticalCenterAnchorDisplayObject()};
    for (const auto& anchor : anchors) {
        if (!anchor) continue;
        if (anchor.get() == self) return false;
        // Later in this sweep, so not reached yet.
        if (contains(items, std::size_t(index) + 1, anchor.get())) return false;
        // Earlier in this sweep, but put off itself.
        if (contains(unpositionedItems, 0, anchor.get())) return false;
    }
    return true;
}

// The sweep receives the children to handle and a list it must clear and fill with those it puts
// off. With A anchored to B, B to C, and the order A, B, C, the first sweep settles C, the second
// B and the third A, so the waiting count runs 2, 1, 0.
template <typename Sweep>
void AnchorLayout::sweepAll(const LayoutItems& items, Sweep sweep) {
    _helperVector1.clear();
    _helperVector2.clear();
    try {
        sweep(items, _helperVector1);
        std::size_t waiting = _helperVector1.size();
        LayoutItems* current = &_helperVector1;
        LayoutItems* next = &_helperVector2;
        while (waiting > 0) {
            sweep(*current, *next);
            const std::size_t stillWaiting = next->size();
            // What waits after a sweep is a subset of what went in, so an equal count means no
            // child was settled and further sweeps would change nothing. This also guarantees that
            // the loop ends.
            if (stillWaiting == waiting) circularReference();
            waiting = stillWaiting;
            // The two lists trade roles, because a sweep clears its output while it still reads
            // its input.
            std::swap(current, next);
        }
    } catch (...) {
        // The lists and the offset path outlive the call, so they are emptied before the error
        // leaves; otherwise the next pass would start with stale entries.
        _helperVector1.clear();
        _helperVector2.clear();
        mOffsetPath.clear();
        throw;
    }
    _helperVector1.clear();
    _helperVector2.clear();
}

void AnchorLayout::layoutWithBounds(const LayoutItems& items, double x, double y, double width, double height) {
    sweepAll(items, [&](const LayoutItems& in, LayoutItems& out) { layoutVector(in, out, x, y, width, height); });
}

void AnchorLayout::layoutVector(const LayoutItems& items, LayoutItems& unpositionedItems, double boundsX,
                                double boundsY, double viewPortWidth, double viewPortHeight) {
    unpositionedItems.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayObject* item = items[i].get();
        auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
        // Children left out of the layout, and below those without anchor data, keep the position
        // and size they have.
        if (!ldo || !ldo->includeInLayout()) continue;
        AnchorLayoutData* d = anchorData(item);
        if (!d) continue;
        if (isReadyForLayout(d, static_cast<int>(i), items, unpositionedItems)) {
            positionHorizontally(ldo, d, boundsX, boundsY, viewPortWidth, viewPortHeight);
            // Both axes are placed in the same step, which is why isReadyForLayout looks at the
            // anchors of both.
            positionVertically(ldo, d, boundsX, boundsY, viewPortWidth, viewPortHeight);
        } else {
            unpositionedItems.push_back(items[i]);
        }
    }
}

void AnchorLayout::positionHorizontally(ILayoutDisplayObject* item, AnchorLayoutData* layoutData, double boundsX,
                                        double, double viewPortWidth, double) {
    position(dynamic_cast<DisplayObject*>(item), layoutData, true, boundsX, viewPortWidth);
}

void AnchorLayout::positionVertically(ILayoutDisplayObject* item, AnchorLayoutData* layoutData, double,
                                      double boundsY, double, double viewPortHeight) {
    position(dynamic_cast<DisplayObject*>(item), layoutData, false, boundsY, viewPortHeight);
}

// Size and position for one axis. A percentage sets a first size, the near distance sets the
// position, and then a second distance or a centre may override either. If near and far are both
// set, the centre is ignored. The anchors must already be settled, since their current position
// and size are read directly.
void AnchorLayout::position(DisplayObject* item, AnchorLayoutData* data, bool h, double boundsStart,
                            double viewPortSize) {
    if (!item) return;
    DisplayObject& o = *item;
    auto* control = dynamic_cast<core::ILatticeControl*>(item);
    const AxisData a(*data, h);
    const double V = viewPortSize;
    // True only while the size comes from the percentage; a size derived from two distances clears
    // it and is not trimmed at the end.
    bool sizeCheck = false;
    if (!std::isnan(a.percent)) {
        // Anything above 100 percent counts as the whole view port.
        const double fraction = a.percent > 100 ? 1 : a.percent * 0.01;
        double s = fraction * V;
        if (control) {
            if (s < minSizeOf(*control, h)) s = minSizeOf(*control, h);
            else if (s > maxSizeOf(*control, h)) s = maxSizeOf(*control, h);
        }
        setSize(o, h, s);
        sizeCheck = true;
    }
    if (!std::isnan(a.nearValue)) {
        setPos(o, h,
               a.nearAnchor ? pos(*a.nearAnchor, h) + size(*a.nearAnchor, h) + a.nearValue : boundsStart + a.nearValue);
    }
    auto centre = [&] { return a.centerAnchor ? pos(*a.centerAnchor, h) + size(*a.centerAnchor, h) / 2 : V / 2; };
    if (!std::isnan(a.farValue)) {
        if (!std::isnan(a.nearValue)) {
            double available = a.farAnchor ? pos(*a.farAnchor, h) : V;
            if (a.nearAnchor) available -= pos(*a.nearAnchor, h) + size(*a.nearAnchor, h);
            // Near and far fix the size. In a view port of 400, near 10 and far 20 give 370;
            // between an anchor ending at 100 and one starting at 300 they give 300 - 100 - 20 -
            // 10 = 170.
            setSize(o, h, available - a.farValue - a.nearValue);
            sizeCheck = false;
        } else if (!std::isnan(a.centerValue)) {
            const double c = centre();
            const double edge = a.farAnchor ? pos(*a.farAnchor, h) : V;
            // The distance from centre to far edge is half the size. With a view port of 400, far
            // 50 and centre 0, that is 2 * (350 - 200) = 300, and the child starts at 350 - 300 =
            // 50.
            setSize(o, h, 2 * ((edge - a.farValue) - (c + a.centerValue)));
            // The size is read back from the object, so the far edge stays in place even if the
            // object holds a different size from the one requested.
            setPos(o, h, (edge - a.farValue) - size(o, h));
            sizeCheck = false;
        } else if (a.farAnchor) {
            setPos(o, h, pos(*a.farAnchor, h) - size(o, h) - a.farValue);
        } else {
            setPos(o, h, boundsStart + V - a.farValue - size(o, h));
        }
    } else if (!std::isnan(a.centerValue)) {
        const double c = centre();
        if (!std::isnan(a.nearValue)) {
            // The near edge was set above, so half the size runs from there to the centre: with a
            // view port of 400, near 100 and centre 0 give 2 * (200 - 100) = 200.
            setSize(o, h, 2 * ((c + a.centerValue) - pos(o, h)));
            sizeCheck = false;
        } else {
            setPos(o, h, (c + a.centerValue) - size(o, h) / 2);
        }
    }
    if (sizeCheck) {
        const double p = pos(o, h);
        double s = size(o, h);
        // Trims a percentage size that runs past the end: 100 percent of 400 with near 30 would
        // end at 430, so the size becomes 370. A control's minimum still holds, even if it then
        // overruns.
        if (p + s > V) {
            s = V - p;
            if (control && s < minSizeOf(*control, h)) s = minSizeOf(*control, h);
            setSize(o, h, s);
        }
    }
}

// ---- measuring

platform::geom::Point AnchorLayout::measureViewPort(const LayoutItems& items, double, double,
                                                    platform::geom::Point* result) {
    // The point accumulates a maximum over all sweeps, so it is reset once here and not in
    // measureVector.
    HELPER_POINT.setTo(0, 0);
    sweepAll(items, [&](const LayoutItems& in, LayoutItems& out) { measureVector(in, out, HELPER_POINT); });
    if (result) *result = HELPER_POINT;
    return HELPER_POINT;
}

void AnchorLayout::measureVector(const LayoutItems& items, LayoutItems& unpositionedItems,
                                 platform::geom::Point& result) {
    unpositionedItems.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayObject* item = items[i].get();
        if (!item) continue;
        auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
        // Unlike in layoutVector, a plain display object that takes no layout data is not skipped:
        // it still claims room by its position and size.
        if (ldo && !ldo->includeInLayout()) continue;
        AnchorLayoutData* d = anchorData(item);
        if (d && !isReadyForLayout(d, static_cast<int>(i), items, unpositionedItems)) {
            unpositionedItems.push_back(items[i]);
            continue;
        }
        measureItem(item, result);
    }
}

void AnchorLayout::measureItem(DisplayObject* item, platform::geom::Point& result) {
    if (AnchorLayoutData* d = anchorData(item)) {
        auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
        // maxOf passes NaN on, so one child of unknown size makes the whole measured side NaN.
        result.x = maxOf(result.x, measureItemHorizontally(ldo, d));
        result.y = maxOf(result.y, measureItemVertically(ldo, d));
    } else {
        result.x = maxOf(result.x, item->x() + item->width());
        result.y = maxOf(result.y, item->y() + item->height());
    }
}

double AnchorLayout::measureItemHorizontally(ILayoutDisplayObject* item, AnchorLayoutData* layoutData) {
    auto* object = dynamic_cast<DisplayObject*>(item);
    auto* control = dynamic_cast<core::ILatticeControl*>(item);
    // A percentage size depends on the view port being measured, so such a control counts with its
    // minimum. Other children count with their current width: 100 wide with left 10 and right 20
    // needs 130.
    const double own = control && !std::isnan(layoutData->percentWidth()) ? control->minWidth() : object->width();
    return own + getLeftOffset(object) + getRightOffset(object);
}

double AnchorLayout::measureItemVertically(ILayoutDisplayObject* item, AnchorLayoutData* layoutData) {
    auto* object = dynamic_cast<DisplayObject*>(item);
    auto* control = dynamic_cast<core::ILatticeControl*>(item);
    const double own = control && !std::isnan(layoutData->percentHeight()) ? control->minHeight() : object->height();
    return own + getTopOffset(object) + getBottomOffset(object);
}

double AnchorLayout::getTopOffset(DisplayObject* item) { return offset(item, false, true); }
double AnchorLayout::getRightOffset(DisplayObject* item) { return offset(item, true, false); }
double AnchorLayout::getBottomOffset(DisplayObject* item) { return offset(item, false, false); }
double AnchorLayout::getLeftOffset(DisplayObject* item) { return offset(item, true, true); }

// Follows the chain of anchors recursively, adding distances and anchor sizes until it meets a
// view port edge or an object without anchor data, which contributes 0.
double AnchorLayout::offset(DisplayObject* item, bool h, bool near) {
    AnchorLayoutData* d = anchorData(item);
    if (!d) return 0;
    // The sweeps only see anchors that are in their lists; a loop through an object outside them
    // shows up here, where it would otherwise recurse without end.
    for (DisplayObject* visited : mOffsetPath)
        if (visited == item) {
            mOffsetPath.clear();
            circularReference();
        }
    // The path holds only the chain now being followed, and each call removes its own entry on
    // return, so reaching one anchor by two separate routes is not a cycle.
    mOffsetPath.push_back(item);
    struct Pop {
        std::vector<DisplayObject*>& path;
        ~Pop() {
            // The path may already be empty when an error unwinds through here, because the cycle
            // check clears it before throwing.
            if (!path.empty()) path.pop_back();
        }
    } pop{mOffsetPath};

    const AxisData a(*d, h);
    const double mine = near ? a.nearValue : a.farValue;
    const DisplayObjectPtr& mineAnchor = near ? a.nearAnchor : a.farAnchor;
    const double other = near ? a.farValue : a.nearValue;
    const DisplayObjectPtr& otherAnchor = near ? a.farAnchor : a.nearAnchor;

    double result = 0;
    if (!std::isnan(mine)) {
        // A distance to the view port's own edge settles this side; no other rule is considered.
        if (!mineAnchor) return mine;
        result = mine + size(*mineAnchor, h) + offset(mineAnchor.get(), h, near);
    }
    if (!std::isnan(other) && otherAnchor)
        result = maxOf(result, -size(*otherAnchor, h) - other + offset(otherAnchor.get(), h, near));
    if (std::isnan(a.centerValue)) return result;
    if (a.centerAnchor) {
        // Half the size difference is how far the child sits inside its anchor: 40 centred on 100
        // starts (40 - 100) / -2 = 30 after the anchor's start, plus the anchor's own offset.
        return maxOf(result, (near ? a.centerValue : -a.centerValue) +
                                 (size(*item, h) - size(*a.centerAnchor, h)) / -2 +
                                 offset(a.centerAnchor.get(), h, near));
    }
    // Moving off the centre by n needs 2n more room on the side it moves away from: a child of 100
    // with centre 15 needs 30 + 100 = 130, and in 130 it runs from 30 to 130.
    if (near) return a.centerValue > 0 ? 2 * a.centerValue : result;
    return a.centerValue < 0 ? -2 * a.centerValue : result;
}

// Starts from the view port, so the content is never reported smaller than it; a child that
// reaches past the right or bottom edge enlarges it. Children with a NaN edge are ignored.
platform::geom::Point& AnchorLayout::measureContent(const LayoutItems& items, double viewPortWidth,
                                                    double viewPortHeight, platform::geom::Point& result) {
    double width = viewPortWidth;
    double height = viewPortHeight;
    for (const auto& entry : items) {
        DisplayObject* item = entry.get();
        if (!item) continue;
        const double right = item->x() + item->width();
        const double bottom = item->y() + item->height();
        if (!std::isnan(right) && right > width) width = right;
        if (!std::isnan(bottom) && bottom > height) height = bottom;
    }
    result.setTo(width, height);
    return result;
}

}  // namespace lattice::layout
