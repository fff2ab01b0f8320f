#pragma once
// A display object with an ordered list of children: index 0 is drawn first (at the back), hit tests
// run front to back. Adds, removes, reorders, swaps and sorts children and tells them with events:
// "added" and "removed" bubble, "addedToStage" and "removedFromStage" go to whole subtrees. The
// container owns its children; disposing it disposes them (without removing them).
//
// addChildAt, removeChildAt, setChildIndex, swapChildrenAt and sortChildren are the virtual
// primitives: addChild, removeChild, removeChildren and swapChildren go through them.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine::display {

class DisplayObjectContainer : public DisplayObject {
public:
    using DisplayObjectPtr = std::shared_ptr<DisplayObject>;
    // Returns a number <= 0 to keep a before b (NaN counts as > 0).
    using CompareFunction = std::function<double(DisplayObject* a, DisplayObject* b)>;

    ~DisplayObjectContainer() override;

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    virtual DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Does nothing when child is not a child; returns child in both cases.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
    virtual DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Virtual, so a container whose children are another list (such as a scroll container's
    // content) empties that list also when called through a plain container.
    virtual void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const noexcept;
    virtual void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2);
    virtual void swapChildrenAt(int index1, int index2);
    // A stable sort of the children; must not be nested in another container's sort.
    virtual void sortChildren(const CompareFunction& compareFunction);
    bool contains(const DisplayObject* child) const noexcept;
    int numChildren() const noexcept { return static_cast<int>(mChildren.size()); }
    bool touchGroup() const noexcept { return mTouchGroup; }
    virtual void setTouchGroup(bool value) { mTouchGroup = value; }

    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    DrawnExtent drawnExtent() const override { return DrawnExtent::Children; }
    void dispose() override;

    // Dispatches a non-bubbling event to every object of the subtree that listens for it, each
    // before its children. Raises ArgumentError for a bubbling event.
    virtual void broadcastEvent(events::Event* event);
    virtual void broadcastEventWith(std::string_view type, platform::Value data = nullptr);

    // The stage's drawing pass in progress whose hidden objects are left out (HiddenDrawing), or
    // kNoPass; an object marked with this pass is not drawn.
    static constexpr std::uint64_t kNoPass = ~std::uint64_t(0);
    static void setPassLeavingOut(std::uint64_t pass) noexcept { sPassLeavingOut = pass; }
    static std::uint64_t passLeavingOut() noexcept { return sPassLeavingOut; }

    // The children in drawing order (for the engine's own walks; change them only through the
    // operations above).
    const std::vector<DisplayObjectPtr>& children() const noexcept { return mChildren; }

protected:
    DisplayObjectContainer();

    // Appends object (when it listens for eventType) and then its subtree to listeners.
    virtual void getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                        std::vector<DisplayObjectPtr>& listeners);

    static void mergeSort(std::vector<DisplayObjectPtr>& input, const CompareFunction& compareFunction,
                          int startIndex, int length, std::vector<DisplayObjectPtr>& buffer);

private:
    bool mTouchGroup = false;
    std::vector<DisplayObjectPtr> mChildren;

    static Matrix sHelperMatrix;
    static Point sHelperPoint;
    static std::vector<DisplayObjectPtr> sBroadcastListeners;
    static std::vector<DisplayObjectPtr> sSortBuffer;
    static inline std::uint64_t sPassLeavingOut = kNoPass;
};

}  // namespace engine::display
