/*
 * Keeps mItems, the child list handed to the layout, in step with the container, and sizes the
 * group from the result. Setters and child events raise invalidation flags, and draw later does
 * the work. A pass adds declared children, fills viewPortBounds, runs the layout or the manual
 * measurement, validates the children and finally refreshes the clip. _ignoreChildChanges is
 * raised while children are being placed or measured, so that the group does not react to resizes
 * it causes itself.
 */
#include "lattice/controls/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Event.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/IValidating.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/ILayoutDisplayObject.h"
#include "lattice/layout/IVirtualLayout.h"
#include "lattice/skins/IStyleProvider.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using lattice::events::LatticeEventType;

// Starts out null; defaultStyleProvider returns whatever is assigned here at the time it is asked.
std::shared_ptr<skins::IStyleProvider> LayoutGroup::styleProvider;

LayoutGroup::LayoutGroup() = default;

// Children are shared and may outlive the group, while their listeners are bound to this object,
// so each must be detached before the group is gone.
LayoutGroup::~LayoutGroup() {
    // mLayoutListener leaves the layout with the group.
    for (const auto& child : mItems)
        if (child) stopListeningTo(*child);
}

void LayoutGroup::setLayout(std::shared_ptr<layout::ILayout> value) {
    if (_layout == value) return;
    // Cancelled before the pointer changes, so a layout that lives on elsewhere no longer
    // invalidates this group.
    mLayoutListener.cancel();
    _layout = std::move(value);
    if (_layout) {
        // Switched before the subscription below is made, so a change event raised by the switch
        // itself does not reach the group.
        if (auto* virtualLayout = dynamic_cast<layout::IVirtualLayout*>(_layout.get()))
            virtualLayout->setUseVirtualLayout(false);
        mLayoutListener = engine::events::Subscription::listen(_layout, Event::CHANGE,
                                                               listen(this, &LayoutGroup::layout_changeHandler));
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::setDeclaredContent(DeclaredContent value) {
    // Compares the pointers, so editing the current list in place and setting it again has no
    // effect.
    if (_declaredContent == value) return;
    // Until refreshDeclaredContent has run, the old list was never added, so there is nothing to
    // remove.
    if (_declaredContent && _declaredContentIsReady) {
        for (const auto& child : *_declaredContent)
            if (child) removeChild(child, true);
    }
    _declaredContent = std::move(value);
    _declaredContentIsReady = false;
    invalidate(INVALIDATION_FLAG_DECLARED_CONTENT);
}

void LayoutGroup::setClipContent(bool value) {
    if (_clipContent == value) return;
    _clipContent = value;
    invalidate(INVALIDATION_FLAG_CLIPPING);
}

// Needed for changes that raise no event here, such as moving a child or resizing one that is not
// an ILatticeControl.
void LayoutGroup::readjustLayout() { invalidate(INVALIDATION_FLAG_LAYOUT); }

void LayoutGroup::dispose() {
    // Cancels the layout subscription and drops the shared layout before the base class is
    // disposed.
    setLayout(nullptr);
    core::LatticeControl::dispose();
}

// ---- children

void LayoutGroup::listenTo(DisplayObject& child) {
    // The two tests are independent: a child may get both listeners, one or none.
    if (dynamic_cast<core::ILatticeControl*>(&child))
        child.addEventListener(Event::RESIZE, listen(this, &LayoutGroup::child_resizeHandler));
    if (dynamic_cast<layout::ILayoutDisplayObject*>(&child))
        child.addEventListener(LatticeEventType::LAYOUT_DATA_CHANGE,
                               listen(this, &LayoutGroup::child_layoutDataChangeHandler));
}

// Mirrors listenTo, with the same casts and handlers; a listener added there needs its removal
// here.
void LayoutGroup::stopListeningTo(DisplayObject& child) {
    if (dynamic_cast<core::ILatticeControl*>(&child))
        child.removeEventListener(Event::RESIZE, listen(this, &LayoutGroup::child_resizeHandler));
    if (dynamic_cast<layout::ILayoutDisplayObject*>(&child))
        child.removeEventListener(LatticeEventType::LAYOUT_DATA_CHANGE,
                                  listen(this, &LayoutGroup::child_layoutDataChangeHandler));
}

LayoutGroup::DisplayObjectPtr LayoutGroup::addChildAt(DisplayObjectPtr child, int index) {
    // Everything the container would reject is rejected before anything changes.
    if (index < 0 || index > numChildren()) throw platform::errors::RangeError("Invalid child index");
    if (!child) throw platform::errors::ArgumentError("Child must not be null");
    // The walk starts at the group itself, so this one loop rejects both adding the group to
    // itself and adding any of its ancestors, which would make the tree circular.
    for (DisplayObject* ancestor = this; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child.get())
            throw platform::errors::ArgumentError(
                "An object cannot be added as a child to itself or one of its children "
                "(or children's children, etc.)");
    }
    listenTo(*child);
    const auto found = std::find(mItems.begin(), mItems.end(), child);
    // The position is kept as a number because erasing invalidates the iterator.
    const int old = found == mItems.end() ? -1 : static_cast<int>(found - mItems.begin());
    if (old == index) return child;
    if (old >= 0) mItems.erase(found);
    // The index counts positions after the child has been taken out. Moving A to 2 in [A, B, C]
    // first leaves [B, C]; 2 is then not below the size, so A is appended, giving [B, C, A].
    if (std::size_t(index) >= mItems.size()) mItems.push_back(child);
    else mItems.insert(mItems.begin() + index, child);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    // Comes last because child is moved away here; code that runs inside the base call already
    // finds the child in mItems.
    return core::LatticeControl::addChildAt(std::move(child), index);
}

LayoutGroup::DisplayObjectPtr LayoutGroup::removeChildAt(int index, bool dispose) {
    // The returned pointer keeps the child alive for the steps below, even when it has just been
    // disposed.
    DisplayObjectPtr child = core::LatticeControl::removeChildAt(index, dispose);
    stopListeningTo(*child);
    // Looked up by pointer, not by index, so an entry that is already gone from mItems does no
    // harm.
    const auto found = std::find(mItems.begin(), mItems.end(), child);
    if (found != mItems.end()) mItems.erase(found);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return child;
}

void LayoutGroup::setChildIndex(const DisplayObjectPtr& child, int index) {
    core::LatticeControl::setChildIndex(child, index);
    const auto found = std::find(mItems.begin(), mItems.end(), child);
    // mItems still has the old order here, so a match means the child did not move and no new
    // layout is needed.
    if (found != mItems.end() && found - mItems.begin() == index) return;
    mItems.assign(children().begin(), children().end());
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::swapChildrenAt(int index1, int index2) {
    core::LatticeControl::swapChildrenAt(index1, index2);
    mItems.assign(children().begin(), children().end());
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::sortChildren(const CompareFunction& compareFunction) {
    core::LatticeControl::sortChildren(compareFunction);
    // Copied from the container instead of sorted a second time, so both lists agree even on
    // children that compare as equal.
    mItems.assign(children().begin(), children().end());
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// ---- drawing

void LayoutGroup::initialize() { refreshDeclaredContent(); }

void LayoutGroup::draw() {
    // Done first so that new declared children are already in mItems when this same pass lays out.
    if (isInvalid(INVALIDATION_FLAG_DECLARED_CONTENT)) refreshDeclaredContent();
    bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool clippingInvalid = isInvalid(INVALIDATION_FLAG_CLIPPING);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    // Scrolling alone leads to a layout pass only if the layout asks for it.
    if (!layoutInvalid && scrollInvalid && _layout && _layout->requiresLayoutOnScroll()) layoutInvalid = true;

    if (sizeInvalid || layoutInvalid) {
        refreshViewPortBounds();
        if (_layout) {
            // The layout resizes children, and their events would otherwise invalidate the group
            // in the middle of its own pass. The flag is lowered on the exception path too, or
            // later child changes would go unnoticed.
            _ignoreChildChanges = true;
            try {
                _layout->layout(mItems, &viewPortBounds, &_layoutResult);
            } catch (...) {
                _ignoreChildChanges = false;
                throw;
            }
            _ignoreChildChanges = false;
            if (setSizeInternal(_layoutResult.contentWidth, _layoutResult.contentHeight, false)) sizeInvalid = true;
        } else if (handleManualLayout()) {
            sizeInvalid = true;
        }
        // Runs with _ignoreChildChanges lowered, so a control that changes size while validating
        // does request another layout.
        validateChildren();
    }
    if (sizeInvalid || clippingInvalid) refreshClipRect();
}

// The group has no scroll offset of its own, so origin and scroll are zero; the sizes and limits
// are copied afresh for each pass.
void LayoutGroup::refreshViewPortBounds() {
    viewPortBounds.x = 0;
    viewPortBounds.y = 0;
    viewPortBounds.scrollX = 0;
    viewPortBounds.scrollY = 0;
    viewPortBounds.explicitWidth = _explicitWidth;
    viewPortBounds.explicitHeight = _explicitHeight;
    viewPortBounds.minWidth = _minWidth;
    viewPortBounds.minHeight = _minHeight;
    viewPortBounds.maxWidth = _maxWidth;
    viewPortBounds.maxHeight = _maxHeight;
}

// The extent starts at the explicit size, or at 0 where that is NaN, and only grows. With no
// explicit width, children at x 10 with width 50 and at x 80 with width 30 give 110; with an
// explicit width of 200 it stays 200.
bool LayoutGroup::handleManualLayout() {
    double maxX = std::isnan(viewPortBounds.explicitWidth) ? 0 : viewPortBounds.explicitWidth;
    double maxY = std::isnan(viewPortBounds.explicitHeight) ? 0 : viewPortBounds.explicitHeight;
    _ignoreChildChanges = true;
    try {
        // A child's validation may add or remove items: the list is read by index (as many as it
        // held at the start, while they last) and each child is held while it is measured.
        const std::size_t count = mItems.size();
        for (std::size_t i = 0; i < count && i < mItems.size(); ++i) {
            const auto child = mItems[i];
            if (!child) continue;
            // Must come before the size is read, because a control may settle its width and height
            // only when validated.
            if (auto* validating = dynamic_cast<core::IValidating*>(child.get())) validating->validate();
            const double right = child->x() + child->width();
            const double bottom = child->y() + child->height();
            // A child whose position or size is still NaN is left out of the extent.
            if (!std::isnan(right) && right > maxX) maxX = right;
            if (!std::isnan(bottom) && bottom > maxY) maxY = bottom;
        }
    } catch (...) {
        _ignoreChildChanges = false;
        throw;
    }
    _ignoreChildChanges = false;
    return setSizeInternal(maxX, maxY, false);
}

void LayoutGroup::validateChildren() {
    const std::size_t count = mItems.size();
    for (std::size_t i = 0; i < count && i < mItems.size(); ++i) {
        const auto child = mItems[i];
        // The cast yields null for a null entry as well as for a plain display object, so both are
        // passed over.
        if (auto* validating = dynamic_cast<core::IValidating*>(child.get())) validating->validate();
    }
}

void LayoutGroup::refreshDeclaredContent() {
    // Called from initialize and from draw; the ready flag keeps the second call from adding the
    // same children again.
    if (!_declaredContent || _declaredContentIsReady) return;
    for (const auto& child : *_declaredContent)
        if (child) addChild(child);
    _declaredContentIsReady = true;
}

void LayoutGroup::refreshClipRect() {
    if (!_clipContent) {
        setClipRect(nullptr);
        return;
    }
    platform::geom::Rectangle rect = clipRect() ? *clipRect() : platform::geom::Rectangle();
    // All four values are overwritten, so nothing of the earlier rectangle remains; the clip
    // starts at the group's own origin and follows its actual size.
    rect.setTo(0, 0, _actualWidth, _actualHeight);
    setClipRect(&rect);
}

// ---- handlers

void LayoutGroup::layout_changeHandler(Event*) { invalidate(INVALIDATION_FLAG_LAYOUT); }

void LayoutGroup::child_resizeHandler(Event*) {
    // Set while the group itself is placing or measuring children; that pass already takes the new
    // sizes into account.
    if (_ignoreChildChanges) return;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::child_layoutDataChangeHandler(Event*) {
    if (_ignoreChildChanges) return;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

}  // namespace lattice::controls
