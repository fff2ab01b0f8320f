#pragma once
// One touch point, a finger or the mouse (id 0): its phase, position and previous position in stage
// coordinates, tap count, input-clock time, pressure and contact size, the display object it was
// found on and that object's chain of ancestors (the bubble chain).
//
// The touch processor updates a touch between its passes; a listener that keeps one sees later
// values. A clone is frozen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace engine::display { class DisplayObject; }

namespace engine::events {

class TouchEvent;

class Touch {
public:
    using Point = platform::geom::Point;
    // The target followed by its parent, grandparent ... up to the root of its tree. The touch keeps
    // the objects alive while it refers to them.
    using BubbleChain = std::vector<std::shared_ptr<display::DisplayObject>>;

    explicit Touch(int id);
    virtual ~Touch();

    // The position in the space of `space` (the root of space's tree is taken as the global space).
    // Written into resultPoint when given.
    virtual Point getLocation(display::DisplayObject* space, Point* resultPoint = nullptr) const;
    virtual Point getPreviousLocation(display::DisplayObject* space, Point* resultPoint = nullptr) const;
    // Location minus previous location, in the space of `space`.
    virtual Point getMovement(display::DisplayObject* space, Point* resultPoint = nullptr) const;
    // Whether target is the touch's target or one of its ancestors (as they were when the target
    // was set).
    virtual bool isTouching(const display::DisplayObject* target) const;
    // "Touch <id>: globalX=<x>, globalY=<y>, phase=<phase>".
    virtual std::string toString() const;
    // A frozen copy with a chain of its own.
    virtual std::shared_ptr<Touch> clone() const;
    // Gives the event along the bubble chain when there is a target.
    virtual void dispatchEvent(TouchEvent* event);

    int id() const noexcept { return mID; }
    double globalX() const noexcept { return mGlobalX; }
    double globalY() const noexcept { return mGlobalY; }
    // The old value becomes the previous position (a first value is also the previous one).
    virtual void setGlobalX(double value);
    virtual void setGlobalY(double value);
    double previousGlobalX() const noexcept { return mPreviousGlobalX; }
    double previousGlobalY() const noexcept { return mPreviousGlobalY; }
    int tapCount() const noexcept { return mTapCount; }
    virtual void setTapCount(int value) { mTapCount = value; }
    const std::string& phase() const noexcept { return mPhase; }
    virtual void setPhase(std::string_view value) { mPhase.assign(value); }
    display::DisplayObject* target() const noexcept { return mTarget.get(); }
    // Another object than the current one rebuilds the bubble chain; null empties it.
    virtual void setTarget(display::DisplayObject* value);
    double timestamp() const noexcept { return mTimestamp; }
    virtual void setTimestamp(double value) { mTimestamp = value; }
    double pressure() const noexcept { return mPressure; }
    virtual void setPressure(double value) { mPressure = value; }
    double width() const noexcept { return mWidth; }
    virtual void setWidth(double value) { mWidth = value; }
    double height() const noexcept { return mHeight; }
    virtual void setHeight(double value) { mHeight = value; }
    // A copy of the chain.
    BubbleChain bubbleChain() const { return *mBubbleChain; }

protected:
    virtual void updateBubbleChain();

private:
    int mID;
    double mGlobalX, mGlobalY;
    double mPreviousGlobalX, mPreviousGlobalY;
    int mTapCount = 0;
    std::string mPhase;
    std::shared_ptr<display::DisplayObject> mTarget;
    double mTimestamp;
    double mPressure = 1.0;
    double mWidth = 1.0;
    double mHeight = 1.0;
    // Shared with a dispatch that runs over it: a new target while the dispatch runs builds a new
    // chain and leaves that one as it was.
    std::shared_ptr<BubbleChain> mBubbleChain = std::make_shared<BubbleChain>();

    static platform::geom::Matrix sHelperMatrix;
};

// The touches of one pass, newest state; shared by the processor and the events it dispatches.
using TouchList = std::vector<std::shared_ptr<Touch>>;

}  // namespace engine::events
