#pragma once
// The abstract base of every node of the display tree. Keeps the placement relative to the parent
// (position, pivot, scale, skew, rotation), alpha, visibility, touchability, blend mode, name,
// optional filter and the parent link; caches the transformation matrix and decomposes a matrix back
// into the placement; converts points and matrices between the spaces of any two nodes of one tree.
//
// Nodes are held by std::shared_ptr: a container owns its children, the parent link does not own.
// dispose() releases what the object holds; it is not destruction.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/utils/PropertyHolder.h"
#include "platform/Value.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::core { class RenderSupport; }
namespace engine::filters { class FragmentFilter; }
namespace engine::events { class TouchEvent; }

namespace engine::display {

class DisplayObjectContainer;
class Stage;

class DisplayObject : public events::EventDispatcher,
                      public platform::Object,
                      public utils::PropertyHolder,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    using Matrix = platform::geom::Matrix;
    using Point = platform::geom::Point;
    using Rectangle = platform::geom::Rectangle;

    static constexpr double TWO_PI = 6.283185307179586;

    ~DisplayObject() override;

    // Disposes the filter and removes every event listener; the object stays in its parent.
    virtual void dispose();
    // Removes the object from its parent (and disposes it when asked); without a parent it only
    // disposes when asked.
    virtual void removeFromParent(bool dispose = false);
    // The matrix from this object's space into targetSpace's (null: the space above the root).
    // Written into resultMatrix when given. Raises ArgumentError "Object not connected to target".
    virtual Matrix getTransformationMatrix(DisplayObject* targetSpace, Matrix* resultMatrix = nullptr);
    // Bounds in targetSpace; written into resultRect when given. Abstract here.
    virtual Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr);
    virtual DisplayObject* hitTest(const Point& localPoint, bool forTouch = false);
    // "Global" is the space of the tree's root, without the root's own transformation.
    virtual Point localToGlobal(const Point& localPoint, Point* resultPoint = nullptr);
    virtual Point globalToLocal(const Point& globalPoint, Point* resultPoint = nullptr);
    // Draws the object through the render state. Abstract here.
    virtual void render(core::RenderSupport& support, double parentAlpha);
    virtual bool hasVisibleArea() const;

    // What the drawing of the stage into the back buffer may know of where this object draws, so
    // that what nobody would see is left out (core::HiddenDrawing):
    //  - Unknown: it may draw anywhere, or its drawing does more than draw; it is always drawn, and
    //    so is every container holding it.
    //  - OwnCorners: it draws its quad's corners as they are (drawnVertexData of a Quad).
    //  - OwnBounds: it draws within drawnBounds(), in its own space.
    //  - Children: it draws its children, each with its transformation, in their order.
    //  - NearChildren: as Children, but the children may move by less than one point as it draws
    //    (snapping to pixels); none of them is left out by itself.
    enum class DrawnExtent { Unknown, OwnCorners, OwnBounds, Children, NearChildren };
    virtual DrawnExtent drawnExtent() const { return DrawnExtent::Unknown; }
    // Before the stage's drawing looks at an object whose extent is Unknown: does now what its render
    // would do first as it draws (a text field's redraw of its marked contents), after which its
    // extent may be known. By default nothing.
    virtual void prepareToDraw() {}
    // Where an object of the extent OwnBounds draws, in its own space: by default its bounds there.
    virtual Rectangle drawnBounds() { return getBounds(this); }
    // The stage's drawing pass that leaves this object out (HiddenDrawing); 0: none.
    std::uint64_t leftOutInPass() const noexcept { return mPassMark & kDrawnWithin ? 0 : mPassMark; }
    void setLeftOutInPass(std::uint64_t pass) noexcept { mPassMark = pass; }
    // The stage's drawing pass that draws this object only within one rectangle of the back buffer,
    // outside which what it draws is hidden (HiddenDrawing), and that rectangle's number in the pass
    // (RenderSupport::setPassAreas); 0: none.
    std::uint64_t drawnWithinInPass() const noexcept { return mPassMark & kDrawnWithin ? mPassMark & ~kDrawnWithin : 0; }
    int passArea() const noexcept { return mPassArea < 0 ? mPassArea : mPassArea & kAreaNumber; }
    // How many rectangles, numbered from passArea() on, the object is drawn within, once within each
    // (they share no pixel): 1 or more.
    int passAreaCount() const noexcept { return mPassArea < 0 ? 1 : (mPassArea >> kAreaCountShift) + 1; }
    void setDrawnWithinInPass(std::uint64_t pass, int area, int count = 1) noexcept {
        mPassMark = pass | kDrawnWithin;
        mPassArea = area < 0 ? -1 : (area & kAreaNumber) | ((std::clamp(count, 1, 64) - 1) << kAreaCountShift);
    }
    // Both marks in one word, for the containers' drawing: the pass number alone leaves the object
    // out; with kDrawnWithin it is drawn within its pass area.
    static constexpr std::uint64_t kDrawnWithin = std::uint64_t(1) << 63;
    std::uint64_t passMark() const noexcept { return mPassMark; }
    // Moves the pivot to the given alignment of the object's own bounds ("left", "center", "right";
    // "top", "center", "bottom").
    virtual void alignPivot(std::string_view hAlign = "center", std::string_view vAlign = "center");
    // Containers only: sets the parent link. Raises ArgumentError when value is this object or one
    // of its descendants.
    virtual void setParent(DisplayObjectContainer* value);

    // Numeric properties by name, for tweens (DisplayObjectProperties.cpp).
    const utils::PropertyTable& propertyTable() const override;

    static bool isEquivalent(double a, double b, double epsilon = 0.0001) noexcept;
    // An angle in (-pi, pi] (pi and -pi stay as they are).
    static double normalizeAngle(double angle) noexcept;

    void addEventListener(std::string_view type, const events::Listener& listener) override;
    void removeEventListener(std::string_view type, const events::Listener& listener) override;
    void removeEventListeners(std::string_view type = {}) override;
    // Drops "removedFromStage" while the object is not on a stage.
    void dispatchEvent(events::Event* event) override;

    // The object's own cached matrix (recomputed when the placement changed).
    virtual const Matrix& transformationMatrix();
    // Stores exactly m and decomposes it into position, scale, skew and rotation (pivot 0).
    virtual void setTransformationMatrix(const Matrix& matrix);
    virtual bool useHandCursor() const { return mUseHandCursor; }
    // True listens to the object's touches: the native stage's cursor is "button" while a touch
    // (hover included) is on the object or its descendants in any phase but "ended", else "auto".
    virtual void setUseHandCursor(bool value);

    // Bounds in the parent's space, as a new rectangle.
    virtual Rectangle bounds();
    virtual double width();
    virtual void setWidth(double value);
    virtual double height();
    virtual void setHeight(double value);

    double x() const noexcept { return mX; }
    virtual void setX(double value);
    double y() const noexcept { return mY; }
    virtual void setY(double value);
    double pivotX() const noexcept { return mPivotX; }
    virtual void setPivotX(double value);
    double pivotY() const noexcept { return mPivotY; }
    virtual void setPivotY(double value);
    double scaleX() const noexcept { return mScaleX; }
    virtual void setScaleX(double value);
    double scaleY() const noexcept { return mScaleY; }
    virtual void setScaleY(double value);
    double skewX() const noexcept { return mSkewX; }
    virtual void setSkewX(double value);
    double skewY() const noexcept { return mSkewY; }
    virtual void setSkewY(double value);
    double rotation() const noexcept { return mRotation; }
    virtual void setRotation(double value);
    double alpha() const noexcept { return mAlpha; }
    // Held within [0, 1] (NaN is stored as given).
    virtual void setAlpha(double value);
    bool visible() const noexcept { return mVisible; }
    virtual void setVisible(bool value) { mVisible = value; }
    bool touchable() const noexcept { return mTouchable; }
    virtual void setTouchable(bool value) { mTouchable = value; }
    const std::string& blendMode() const noexcept { return mBlendMode; }
    virtual void setBlendMode(std::string_view value) { mBlendMode.assign(value); }
    const std::string& name() const noexcept { return mName; }
    virtual void setName(std::string_view value) { mName.assign(value); }
    const std::shared_ptr<filters::FragmentFilter>& filter() const noexcept { return mFilter; }
    virtual void setFilter(std::shared_ptr<filters::FragmentFilter> value);

    DisplayObjectContainer* parent() const noexcept { return mParent; }
    // The topmost ancestor (this object when it has no parent).
    virtual DisplayObject* base();
    // The ancestor (or this object) whose parent is the stage; null off stage and for the stage.
    virtual DisplayObject* root();
    // The stage this object is on, or null.
    virtual Stage* stage();

protected:
    DisplayObject();

    events::EventDispatcher* bubbleParent() const noexcept override;
    std::shared_ptr<events::EventDispatcher> keepAlive() noexcept override;
    // Registers this object with its stage's enter-frame list / takes it off.
    void addEnterFrameListenerToStage();
    void removeEnterFrameListenerFromStage();

    // Class-wide scratch storage, shared by all display objects.
    static Rectangle sHelperRect;
    static Matrix sHelperMatrix;

private:
    void registerEnterFrameHooks();
    void unregisterEnterFrameHooks();

    bool mVisible = true;
    bool mTouchable = true;
    bool mUseHandCursor = false;
    void onTouch(events::TouchEvent* event);
    bool mOrientationChanged = false;
    // The first pass area's number and, above kAreaCountShift, the count of areas less one.
    static constexpr std::int32_t kAreaNumber = (1 << 24) - 1;
    static constexpr int kAreaCountShift = 24;
    std::int32_t mPassArea = -1;
    std::string mBlendMode = "auto";
    std::string mName;
    DisplayObjectContainer* mParent = nullptr;
    Matrix mTransformationMatrix;
    std::shared_ptr<filters::FragmentFilter> mFilter;
    double mX = 0, mY = 0;
    double mPivotX = 0, mPivotY = 0;
    double mScaleX = 1, mScaleY = 1;
    double mSkewX = 0, mSkewY = 0;
    double mRotation = 0;
    double mAlpha = 1;
    std::uint64_t mPassMark = 0;

    static std::vector<DisplayObject*> sAncestors;
};

}  // namespace engine::display
