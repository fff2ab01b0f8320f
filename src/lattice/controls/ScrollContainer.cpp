/*
 * Routes the ordinary child methods either to an inner LayoutViewPort or to the container's own
 * display list, depending on displayListBypassEnabled. The raw methods reach the own list by
 * switching that flag off for the length of a call through RawScope. Layout and declared content
 * take another path: their setters store the value and invalidate, and draw passes them on before
 * Scroller draws.
 */
#include "lattice/controls/ScrollContainer.h"

#include "lattice/controls/supportClasses/LayoutViewPort.h"
#include "lattice/layout/ILayout.h"
#include "lattice/layout/IVirtualLayout.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;

std::shared_ptr<skins::IStyleProvider> ScrollContainer::styleProvider;

// Switches the bypass off for one block and puts the earlier value back on every way out,
// exceptions included. Scopes can nest: an inner one saves false and restores false, and the outer
// one restores the original.
class ScrollContainer::RawScope {
public:
    explicit RawScope(const ScrollContainer& owner)
        : mOwner(const_cast<ScrollContainer&>(owner)), mSaved(owner.displayListBypassEnabled) {
        // Naming the base class in a call is not enough, since the base may in turn call child
        // methods overridden here. With the flag off, those stay on the container's own list too.
        mOwner.displayListBypassEnabled = false;
    }
    ~RawScope() { mOwner.displayListBypassEnabled = mSaved; }
    RawScope(const RawScope&) = delete;
    RawScope& operator=(const RawScope&) = delete;

private:
    ScrollContainer& mOwner;
    bool mSaved;
};

ScrollContainer::ScrollContainer() {
    // content() dereferences this pointer without a test, so it has to be set from construction
    // on.
    layoutViewPort = std::make_shared<supportClasses::LayoutViewPort>();
    setViewPort(layoutViewPort);
}

ScrollContainer::~ScrollContainer() = default;

DisplayObjectContainer& ScrollContainer::content() const { return *layoutViewPort; }

// ---- content

int ScrollContainer::numChildren() const {
    if (displayListBypassEnabled) return content().numChildren();
    return DisplayObjectContainer::numChildren();
}

ScrollContainer::DisplayObjectPtr ScrollContainer::getChildAt(int index) const {
    if (displayListBypassEnabled) return content().getChildAt(index);
    return DisplayObjectContainer::getChildAt(index);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::getChildByName(std::string_view name) const {
    if (displayListBypassEnabled) return content().getChildByName(name);
    return DisplayObjectContainer::getChildByName(name);
}

int ScrollContainer::getChildIndex(const DisplayObject* child) const {
    if (displayListBypassEnabled) return content().getChildIndex(child);
    return DisplayObjectContainer::getChildIndex(child);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::addChild(DisplayObjectPtr child) {
    // numChildren() follows the same flag as addChildAt, so the index is the end of whichever list
    // receives the child.
    return addChildAt(std::move(child), numChildren());
}

ScrollContainer::DisplayObjectPtr ScrollContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (displayListBypassEnabled) return content().addChildAt(std::move(child), index);
    return Scroller::addChildAt(std::move(child), index);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::removeChild(const DisplayObjectPtr& child, bool dispose) {
    const int index = getChildIndex(child.get());
    // Something that is not a child is ignored and simply returned.
    if (index != -1) removeChildAt(index, dispose);
    return child;
}

ScrollContainer::DisplayObjectPtr ScrollContainer::removeChildAt(int index, bool dispose) {
    if (displayListBypassEnabled) return content().removeChildAt(index, dispose);
    return Scroller::removeChildAt(index, dispose);
}

void ScrollContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    // A negative or too large endIndex means the last child. In an empty container it becomes -1,
    // so the loop does not run for a beginIndex of 0.
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Removes at beginIndex each time because the later children move down. With five children,
    // removeChildren(1, 3) removes index 1 three times and leaves the first and the last.
    for (int i = beginIndex; i <= endIndex; ++i) removeChildAt(beginIndex, dispose);
}

void ScrollContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    if (displayListBypassEnabled) content().setChildIndex(child, index);
    else Scroller::setChildIndex(child, index);
}

void ScrollContainer::swapChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2) {
    const int index1 = getChildIndex(child1.get());
    const int index2 = getChildIndex(child2.get());
    // Both lookups come before the swap, so a failed call leaves the order untouched.
    if (index1 == -1 || index2 == -1) throw platform::errors::ArgumentError("Not a child of this container");
    swapChildrenAt(index1, index2);
}

void ScrollContainer::swapChildrenAt(int index1, int index2) {
    if (displayListBypassEnabled) content().swapChildrenAt(index1, index2);
    else Scroller::swapChildrenAt(index1, index2);
}

void ScrollContainer::sortChildren(const CompareFunction& compareFunction) {
    if (displayListBypassEnabled) content().sortChildren(compareFunction);
    else Scroller::sortChildren(compareFunction);
}

// ---- raw children

int ScrollContainer::numRawChildren() const {
    RawScope raw(*this);
    return DisplayObjectContainer::numChildren();
}

ScrollContainer::DisplayObjectPtr ScrollContainer::getRawChildAt(int index) {
    RawScope raw(*this);
    return DisplayObjectContainer::getChildAt(index);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::getRawChildByName(std::string_view name) {
    RawScope raw(*this);
    return DisplayObjectContainer::getChildByName(name);
}

int ScrollContainer::getRawChildIndex(const DisplayObject* child) {
    RawScope raw(*this);
    return DisplayObjectContainer::getChildIndex(child);
}

void ScrollContainer::setRawChildIndex(const DisplayObjectPtr& child, int index) {
    RawScope raw(*this);
    Scroller::setChildIndex(child, index);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::addRawChild(DisplayObjectPtr child) {
    RawScope raw(*this);
    const int count = DisplayObjectContainer::numChildren();
    // A child already in the own list is moved to the end instead of being added again. The last
    // valid index is then count - 1: with three raw children it goes to 2.
    if (child && child->parent() == this) {
        Scroller::setChildIndex(child, count - 1);
        return child;
    }
    return Scroller::addChildAt(std::move(child), count);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::addRawChildAt(DisplayObjectPtr child, int index) {
    RawScope raw(*this);
    return Scroller::addChildAt(std::move(child), index);
}

ScrollContainer::DisplayObjectPtr ScrollContainer::removeRawChild(const DisplayObjectPtr& child, bool dispose) {
    RawScope raw(*this);
    const int index = DisplayObjectContainer::getChildIndex(child.get());
    if (index >= 0) Scroller::removeChildAt(index, dispose);
    return child;
}

ScrollContainer::DisplayObjectPtr ScrollContainer::removeRawChildAt(int index, bool dispose) {
    RawScope raw(*this);
    return Scroller::removeChildAt(index, dispose);
}

void ScrollContainer::swapRawChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2) {
    // No scope is needed in this method, as getRawChildIndex and swapRawChildrenAt each open their
    // own.
    const int index1 = getRawChildIndex(child1.get());
    const int index2 = getRawChildIndex(child2.get());
    if (index1 == -1 || index2 == -1) throw platform::errors::ArgumentError("Not a child of this container");
    swapRawChildrenAt(index1, index2);
}

void ScrollContainer::swapRawChildrenAt(int index1, int index2) {
    RawScope raw(*this);
    Scroller::swapChildrenAt(index1, index2);
}

void ScrollContainer::sortRawChildren(const CompareFunction& compareFunction) {
    RawScope raw(*this);
    Scroller::sortChildren(compareFunction);
}

// ---- layout and declared content

void ScrollContainer::setLayout(std::shared_ptr<layout::ILayout> value) {
    if (_layout == value) return;
    _layout = std::move(value);
    // The view port receives the layout in draw, so of several changes made before the next draw
    // just the last one is applied.
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ScrollContainer::setDeclaredContent(DeclaredContent value) {
    if (_declaredContent == value) return;
    // Only content that refreshDeclaredContent has already added is removed, and it is disposed
    // with it. Content replaced before that was never added and is left as it is.
    if (_declaredContent && _declaredContentIsReady) {
        for (const auto& child : *_declaredContent)
            if (child) removeChild(child, true);
    }
    _declaredContent = std::move(value);
    // Marks the new content as not yet added, which is what lets refreshDeclaredContent act on it.
    _declaredContentIsReady = false;
    invalidate(INVALIDATION_FLAG_DECLARED_CONTENT);
}

void ScrollContainer::readjustLayout() {
    layoutViewPort->readjustLayout();
    invalidate(INVALIDATION_FLAG_SIZE);
}

void ScrollContainer::refreshDeclaredContent() {
    // Both initialize and draw call this; the first call adds the children and the flag keeps the
    // second from adding them again. Null entries are skipped.
    if (!_declaredContent || _declaredContentIsReady) return;
    for (const auto& child : *_declaredContent)
        if (child) addChild(child);
    _declaredContentIsReady = true;
}

void ScrollContainer::initialize() {
    Scroller::initialize();
    refreshDeclaredContent();
}

void ScrollContainer::draw() {
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT);
    // Children and layout are brought up to date before Scroller::draw, so that the base class
    // works with the current content.
    if (isInvalid(INVALIDATION_FLAG_DECLARED_CONTENT)) refreshDeclaredContent();
    if (layoutInvalid) {
        // The view port holds real children added one by one, so a layout that supports virtual
        // items is told not to use them. A null layout fails the cast and is passed on as null.
        if (auto* virtualLayout = dynamic_cast<layout::IVirtualLayout*>(_layout.get()))
            virtualLayout->setUseVirtualLayout(false);
        layoutViewPort->setLayout(_layout);
    }
    Scroller::draw();
}

}  // namespace lattice::controls
