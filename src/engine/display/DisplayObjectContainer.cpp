/*
 * Keeps an ordered list of children and runs tree changes, bounds, hit tests, drawing and
 * broadcasts over it by recursing into the children. Adding sets the parent link before announcing
 * the change, while removing announces first and unlinks afterwards, so bubbling events can pass
 * through the parent in both cases. Listeners run in the middle of these operations and can change
 * the list, so sizes and indices are read again after them. Static scratch storage is shared by
 * all containers, which ties this work to one thread.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/RenderSupport.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "engine/events/Event.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/MatrixUtil.h"

namespace engine::display {

using engine::utils::MatrixUtil;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

[[noreturn]] void invalidIndex() { throw platform::errors::RangeError("Invalid child index"); }

[[noreturn]] void notAChild() { throw platform::errors::ArgumentError("Not a child of this container"); }

}  // namespace

// Scratch values for every container: nested bounds and hit tests overwrite them, so they hold
// good only until the next call into a child.
DisplayObjectContainer::Matrix DisplayObjectContainer::sHelperMatrix;
DisplayObjectContainer::Point DisplayObjectContainer::sHelperPoint;
// Works as a stack: a broadcast started by a listener puts its targets above those of the
// broadcast still running.
std::vector<DisplayObjectContainer::DisplayObjectPtr> DisplayObjectContainer::sBroadcastListeners;
std::vector<DisplayObjectContainer::DisplayObjectPtr> DisplayObjectContainer::sSortBuffer;

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children outlive the container only when someone else holds them: they lose their parent.
    for (auto& child : mChildren)
        if (child && child->parent() == this) child->setParent(nullptr);
}

DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    const int n = numChildren();
    if (index < 0 || index > n) invalidIndex();
    if (!child) throw platform::errors::ArgumentError("Child must not be null");

    // A child already here is only moved, without events. With three children, adding the first
    // again passes index 3; setChildIndex takes it out, leaving two, and clamps the position to 2,
    // the end.
    if (child->parent() == this) {
        setChildIndex(child, index);
        return child;
    }
    // Starting at this container refuses adding it to itself, and walking to the root refuses an
    // ancestor. A cycle would make upward walks such as contains endless.
    for (DisplayObject* ancestor = this; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child.get())
            throw platform::errors::ArgumentError(
                "An object cannot be added as a child to itself or one of its children "
                "(or children's children, etc.)");
    }

    child->removeFromParent(false);
    // Listeners of the old container may have changed this one: insert where it is still valid.
    if (index > numChildren()) index = numChildren();
    if (index == numChildren()) mChildren.push_back(child);
    else mChildren.insert(mChildren.begin() + index, child);
    // Must come before ADDED is sent, since a bubbling event travels up through the parent.
    child->setParent(this);
    child->dispatchEventWith(events::Event::ADDED, true);

    // A container tells its whole subtree, all of which reaches the stage with it; another object
    // has only itself to tell.
    if (stage()) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
            container->broadcastEventWith(events::Event::ADDED_TO_STAGE);
        else
            child->dispatchEventWith(events::Event::ADDED_TO_STAGE);
    }
    return child;
}

DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child,
                                                                             bool dispose) {
    const int index = getChildIndex(child.get());
    if (index != -1) removeChildAt(index, dispose);
    return child;
}

DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) invalidIndex();
    // This reference keeps the child alive after the list drops its own, through dispose and the
    // return.
    DisplayObjectPtr child = mChildren[std::size_t(index)];
    // Sent while the child is still linked and listed, so the event can bubble through this
    // container.
    child->dispatchEventWith(events::Event::REMOVED, true);

    if (stage()) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
            container->broadcastEventWith(events::Event::REMOVED_FROM_STAGE);
        else
            child->dispatchEventWith(events::Event::REMOVED_FROM_STAGE);
    }
    child->setParent(nullptr);
    // Listeners may have moved or removed the child meanwhile.
    const int now = getChildIndex(child.get());
    if (now != -1) mChildren.erase(mChildren.begin() + now);
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    // An end out of range, including the default -1, means the last child. An empty container gets
    // -1, so a loop from 0 does nothing.
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Each removal moves the later children down, so the same index is used again: for 1 to 3,
    // index 1 is removed three times.
    for (int i = beginIndex; i <= endIndex; ++i) removeChildAt(beginIndex, dispose);
}

DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) invalidIndex();
    return mChildren[std::size_t(index)];
}

// The first match in drawing order wins when names repeat; without a match the result is null.
DisplayObjectContainer::DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : mChildren)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const noexcept {
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    const int old = getChildIndex(child.get());
    if (old == index) return;
    if (old == -1) notAChild();
    // The child parameter may refer to an element of this very list, which erase shifts; this copy
    // still names the right object.
    DisplayObjectPtr keep = mChildren[std::size_t(old)];
    mChildren.erase(mChildren.begin() + old);
    const int length = numChildren();
    int position = index;
    // Negative positions count from the end of the list without the child: with four children, -1
    // gives 3 - 1 = 2, just before the last, and -9 stops at 0.
    if (position < 0) position = std::max(0, length + index);
    if (position > length) position = length;
    mChildren.insert(mChildren.begin() + position, std::move(keep));
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2) {
    const int index1 = getChildIndex(child1.get());
    const int index2 = getChildIndex(child2.get());
    if (index1 == -1 || index2 == -1) notAChild();
    swapChildrenAt(index1, index2);
}

void DisplayObjectContainer::swapChildrenAt(int index1, int index2) {
    // Both indices are checked before anything is written, so a bad one leaves the order as it
    // was. Equal indices put the same child back.
    DisplayObjectPtr child1 = getChildAt(index1);
    DisplayObjectPtr child2 = getChildAt(index2);
    mChildren[std::size_t(index1)] = std::move(child2);
    mChildren[std::size_t(index2)] = std::move(child1);
}

void DisplayObjectContainer::sortChildren(const CompareFunction& compareFunction) {
    sSortBuffer.resize(mChildren.size());
    try {
        mergeSort(mChildren, compareFunction, 0, numChildren(), sSortBuffer);
    } catch (...) {
        // An exception in mid-merge leaves copied pointers here; clearing drops them so that they
        // keep no child alive.
        sSortBuffer.clear();
        throw;
    }
    sSortBuffer.clear();
}

// Sorts each half, then merges the two; a length of 5 splits into 2 and 3. Both halves are
// finished before their merge writes to the buffer, so every level can use it from index 0.
void DisplayObjectContainer::mergeSort(std::vector<DisplayObjectPtr>& input, const CompareFunction& compareFunction,
                                       int startIndex, int length, std::vector<DisplayObjectPtr>& buffer) {
    if (length <= 1) return;
    const int half = length / 2;
    const int endIndex = startIndex + length;
    int l = startIndex;
    int r = startIndex + half;
    mergeSort(input, compareFunction, startIndex, half, buffer);
    mergeSort(input, compareFunction, startIndex + half, length - half, buffer);
    for (int i = 0; i < length; ++i) {
        bool takeLeft = false;
        if (l < startIndex + half) {
            if (r == endIndex) {
                takeLeft = true;
            } else {
                const double c = compareFunction(input[std::size_t(l)].get(), input[std::size_t(r)].get());
                takeLeft = c <= 0.0;  // NaN takes the right element
            }
        }
        // Copied, not moved: if a later comparison throws, input still holds every child, just
        // partly sorted.
        if (takeLeft) buffer[std::size_t(i)] = input[std::size_t(l++)];
        else buffer[std::size_t(i)] = input[std::size_t(r++)];
    }
    for (int i = 0; i < length; ++i) input[std::size_t(startIndex + i)] = std::move(buffer[std::size_t(i)]);
}

// Climbs from child towards the root, so the cost is its depth and not the size of this subtree.
// The container contains itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* child) const noexcept {
    for (const DisplayObject* current = child; current; current = current->parent())
        if (current == this) return true;
    return false;
}

DisplayObjectContainer::Rectangle DisplayObjectContainer::getBounds(DisplayObject* targetSpace,
                                                                    Rectangle* resultRect) {
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    const std::size_t n = mChildren.size();
    // Without children the result is a box of zero size at this container's origin, expressed in
    // the target space.
    if (n == 0) {
        getTransformationMatrix(targetSpace, &sHelperMatrix);
        MatrixUtil::transformCoords(sHelperMatrix, 0.0, 0.0, &sHelperPoint);
        result.setTo(sHelperPoint.x, sHelperPoint.y, 0, 0);
        return result;
    }
    if (n == 1) {
        result = mChildren[0]->getBounds(targetSpace, &result);
        return result;
    }
    // Starts inverted so that the first child's box replaces all four. Children spanning x 10 to
    // 30 and -5 to 15 give minX -5, maxX 30 and a width of 35.
    double minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    for (std::size_t i = 0; i < n; ++i) {
        mChildren[i]->getBounds(targetSpace, &result);
        minX = std::min(minX, result.x);
        maxX = std::max(maxX, result.right());
        minY = std::min(minY, result.y);
        maxY = std::max(maxY, result.bottom());
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
    return result;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // Copied because localPoint may be sHelperPoint itself, passed down by a parent container, and
    // the transformation below overwrites that.
    const double localX = localPoint.x;
    const double localY = localPoint.y;
    for (int i = numChildren() - 1; i >= 0; --i) {
        // A child's test may have shortened the list, so indices now past its end are skipped.
        if (i >= numChildren()) continue;
        DisplayObject* child = mChildren[std::size_t(i)].get();
        getTransformationMatrix(child, &sHelperMatrix);
        MatrixUtil::transformCoords(sHelperMatrix, localX, localY, &sHelperPoint);
        // Going from the last child down makes the first hit the frontmost. With mTouchGroup set,
        // a touch test reports this container in its place.
        if (DisplayObject* target = child->hitTest(sHelperPoint, forTouch))
            return forTouch && mTouchGroup ? this : target;
    }
    return nullptr;
}

void DisplayObjectContainer::render(core::RenderSupport& support, double parentAlpha) {
    const double alpha = parentAlpha * this->alpha();
    const std::size_t n = mChildren.size();
    const std::string saved = support.blendMode();
    // Each child draws with this container's model-view matrix and its own transformation
    // prepended; this container's comes back at the end.
    support.pushMatrix();
    const Matrix matrix = support.modelViewMatrix();
    // The pass area this container is drawn within, which its children are too unless one has a
    // smaller one of its own.
    const int area = support.passArea();
    // The mark of a child that has pass areas of its own. Under kNoPass all bits are already set,
    // so this equals sPassLeavingOut and the skip test below takes such a child first.
    const std::uint64_t drawnWithin = sPassLeavingOut | kDrawnWithin;
    constexpr std::size_t kAhead = 4;
    // Children appended while drawing wait for the next pass, and the second test stops the loop
    // if the list shrinks.
    for (std::size_t i = 0; i < n && i < mChildren.size(); ++i) {
        DisplayObject* child = mChildren[i].get();
        // Children live apart on the heap: asking early for the one kAhead places on hides the
        // memory's latency when thousands are drawn (the first 576 bytes: an image's fields that
        // drawing reads, with its drawn form and texture at the end). They are asked into the second
        // level cache, which takes more requests at once than the first: nine lines per child
        // would fill the first level's queue.
        if (i + kAhead < n && i + kAhead < mChildren.size()) {
            const char* ahead = reinterpret_cast<const char*>(mChildren[i + kAhead].get());
            // A prefetch does not fault, even where an object is shorter than the range asked for.
            for (int line = 0; line < 9; ++line) __builtin_prefetch(ahead + 64 * line, 0, 2);
        }
        const std::uint64_t mark = child->passMark();
        if (!child->hasVisibleArea() || mark == sPassLeavingOut) continue;
        // A child with three areas starting at 5 is drawn in 5, 6 and 7; an unmarked one is drawn
        // once, in this container's area.
        const int childArea = mark == drawnWithin ? child->passArea() : area;
        // Drawn within several areas (which share no pixel), it is drawn once within each.
        const int areas = mark == drawnWithin ? child->passAreaCount() : 1;
        for (int k = 0; k < areas; ++k) {
            if (childArea + k != support.passArea()) support.usePassArea(childArea + k);
            // Built from the saved matrix each time, so one child's transformation does not add to
            // the next one's.
            support.setModelViewMatrix(matrix, child->transformationMatrix());
            // Read before the child's mode is set, so the comparison below notices that change as
            // well as those made while it draws.
            const std::uint64_t changes = support.blendModeChanges();
            support.setBlendMode(child->blendMode());
            if (const auto& filter = child->filter()) filter->render(*child, support, alpha);
            else child->render(support, alpha);
            // Untouched (the child's mode is "auto" and nothing it drew changed it), the mode is still ours.
            if (support.blendModeChanges() != changes) support.setBlendMode(saved);
        }
    }
    // The last child drawn may have left its own area in use.
    if (support.passArea() != area) support.usePassArea(area);
    support.popMatrix();
}

void DisplayObjectContainer::dispose() {
    // Runs from the last child to the first. The children stay in the list, and their dispose must
    // not alter it, as that would invalidate the iterators.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) (*it)->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(events::Event* event) {
    if (event->bubbles()) throw platform::errors::ArgumentError("Broadcast of bubbling events is prohibited");
    // If the running broadcast has 3 entries and a nested one adds 2, the nested one handles
    // indices 3 and 4, then cuts the list back to 3. The destructor does this even when a listener
    // throws.
    const std::size_t from = sBroadcastListeners.size();
    struct Truncate {
        std::size_t size;
        ~Truncate() {
            if (sBroadcastListeners.size() > size) sBroadcastListeners.resize(size);
        }
    } truncate{from};
    getChildEventListeners(this, event->type(), sBroadcastListeners);
    // The targets are settled here: objects added later are not called, while those removed
    // meanwhile still are, kept alive by the list.
    const std::size_t to = sBroadcastListeners.size();
    for (std::size_t i = from; i < to; ++i) {
        DisplayObjectPtr listener = sBroadcastListeners[i];  // the list may grow while it runs
        listener->dispatchEvent(event);
    }
}

void DisplayObjectContainer::broadcastEventWith(std::string_view type, platform::Value data) {
    events::Event::Pooled event = events::Event::fromPool(type, false, std::move(data));
    broadcastEvent(event.get());
}

// The recursion calls the override of the container that broadcasts, not that of each nested
// container.
void DisplayObjectContainer::getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                                    std::vector<DisplayObjectPtr>& listeners) {
    // A listening object must be owned by a shared_ptr, or shared_from_this fails.
    if (object->hasEventListener(eventType)) listeners.push_back(object->shared_from_this());
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object)) {
        const std::size_t n = container->mChildren.size();
        for (std::size_t i = 0; i < n && i < container->mChildren.size(); ++i)
            getChildEventListeners(container->mChildren[i].get(), eventType, listeners);
    }
}

}  // namespace engine::display
