/*
 * Keeps the state of one touch point and answers questions about it in the coordinates of a given
 * display object. Positions are stored as global values and converted on demand, through one
 * static matrix that the instances share. A change of target goes through setTarget, which
 * rebuilds the chain of ancestors; isTouching and dispatchEvent then work from that stored chain
 * and do not look at the display tree again.
 */
#include "engine/events/Touch.h"

#include <cmath>
#include <limits>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/formatString.h"

namespace engine::events {

namespace {

// Marks a coordinate or time that was never set. The position setters test for it with isnan, and
// since comparisons with NaN are false, a touch without a time cannot raise the timestamp of a
// TouchEvent.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A reference that keeps the object alive when it is shared-owned (every object in a live display
// tree is) and merely points at it otherwise.
std::shared_ptr<display::DisplayObject> keep(display::DisplayObject* object) {
    if (!object) return nullptr;
    if (auto owned = object->weak_from_this().lock()) return owned;
    // The aliasing constructor with an empty owner gives a non-null pointer with a use count of 0.
    // It deletes nothing and extends no lifetime, so the object must outlive this reference.
    return std::shared_ptr<display::DisplayObject>(std::shared_ptr<void>(), object);
}

}  // namespace

platform::geom::Matrix Touch::sHelperMatrix;

Touch::Touch(int id)
    : mID(id),
      mGlobalX(NaN),
      mGlobalY(NaN),
      mPreviousGlobalX(NaN),
      mPreviousGlobalY(NaN),
      mPhase(TouchPhase::HOVER),
      mTimestamp(NaN) {}

Touch::~Touch() = default;

Touch::Point Touch::getLocation(display::DisplayObject* space, Point* resultPoint) const {
    // The matrix is overwritten by each conversion of any touch, so its value is used up in the
    // very next statement. space is dereferenced here and must not be null.
    space->base()->getTransformationMatrix(space, &sHelperMatrix);
    return utils::MatrixUtil::transformCoords(sHelperMatrix, mGlobalX, mGlobalY, resultPoint);
}

Touch::Point Touch::getPreviousLocation(display::DisplayObject* space, Point* resultPoint) const {
    space->base()->getTransformationMatrix(space, &sHelperMatrix);
    return utils::MatrixUtil::transformCoords(sHelperMatrix, mPreviousGlobalX, mPreviousGlobalY, resultPoint);
}

Touch::Point Touch::getMovement(display::DisplayObject* space, Point* resultPoint) const {
    Point local;
    Point* result = resultPoint ? resultPoint : &local;
    getLocation(space, result);
    // The location is saved first because the second call writes into the same point. With a
    // location of (30, 20) and a previous one of (25, 24) the result is (5, -4).
    double x = result->x;
    double y = result->y;
    getPreviousLocation(space, result);
    result->setTo(x - result->x, y - result->y);
    return *result;
}

bool Touch::isTouching(const display::DisplayObject* target) const {
    for (const auto& element : *mBubbleChain) {
        if (element.get() == target) return true;
    }
    return false;
}

std::string Touch::toString() const {
    return utils::formatString("Touch {0}: globalX={1}, globalY={2}, phase={3}", mID, mGlobalX, mGlobalY, mPhase);
}

std::shared_ptr<Touch> Touch::clone() const {
    auto copy = std::make_shared<Touch>(mID);
    // The fields are copied directly: going through setGlobalX would also shift the previous
    // position.
    copy->mGlobalX = mGlobalX;
    copy->mGlobalY = mGlobalY;
    copy->mPreviousGlobalX = mPreviousGlobalX;
    copy->mPreviousGlobalY = mPreviousGlobalY;
    copy->mPhase = mPhase;
    copy->mTapCount = mTapCount;
    copy->mTimestamp = mTimestamp;
    copy->mPressure = mPressure;
    copy->mWidth = mWidth;
    copy->mHeight = mHeight;
    // Builds the copy's chain from the parents the target has now, which can differ from this
    // touch's chain if the tree changed since its target was set.
    copy->setTarget(mTarget.get());
    return copy;
}

void Touch::dispatchEvent(TouchEvent* event) {
    if (!mTarget) return;
    // Listeners may give this touch another target meanwhile (a nested pass does): the dispatch
    // keeps the chain it started with.
    const std::shared_ptr<const BubbleChain> chain = mBubbleChain;
    event->dispatch(*chain);
}

void Touch::setGlobalX(double value) {
    // On a new touch, setting 10 gives previous 10 and current 10, so there is no movement;
    // setting 14 next gives previous 10 and current 14. Setting 14 once more makes both 14, so
    // call this once per update.
    mPreviousGlobalX = std::isnan(mGlobalX) ? value : mGlobalX;
    mGlobalX = value;
}

void Touch::setGlobalY(double value) {
    mPreviousGlobalY = std::isnan(mGlobalY) ? value : mGlobalY;
    mGlobalY = value;
}

void Touch::setTarget(display::DisplayObject* value) {
    // Setting the same object again keeps the old chain, even if the object has moved to another
    // parent since.
    if (value == mTarget.get()) return;
    mTarget = keep(value);
    updateBubbleChain();
}

void Touch::updateBubbleChain() {
    if (mBubbleChain.use_count() == 1) {
        mBubbleChain->clear();  // nobody runs over it: reuse its storage
    } else {
        mBubbleChain = std::make_shared<BubbleChain>();
    }
    // Without a target the chain is left empty but never null, as isTouching and bubbleChain
    // dereference it unchecked.
    if (!mTarget) return;
    mBubbleChain->push_back(mTarget);
    for (display::DisplayObject* element = mTarget->parent(); element; element = element->parent()) {
        mBubbleChain->push_back(keep(element));
    }
}

}  // namespace engine::events
