/*
 * Implements placement, coordinate conversion, stage registration and tree lookup for display
 * nodes. Placement setters only mark the cached matrix as stale; transformationMatrix() rebuilds
 * it on the next request, and getTransformationMatrix() chains those matrices along parent links
 * for point conversion. Enter-frame listeners make an object sign up with its stage, and hooks on
 * the added and removed events keep that registration in step with the tree. The static rectangle,
 * matrix and ancestor list are shared by all objects, so their contents last only until the next
 * call that uses them, and calls from several threads would clash.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/errors/AbstractMethodError.h"
#include "platform/errors/ArgumentError.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "platform/Host.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/MatrixUtil.h"

namespace engine::display {

using engine::utils::MatrixUtil;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;
}  // namespace

DisplayObject::Rectangle DisplayObject::sHelperRect;
DisplayObject::Matrix DisplayObject::sHelperMatrix;
std::vector<DisplayObject*> DisplayObject::sAncestors;

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// The filter pointer is kept after its disposal. Removing listeners without a type also ends the
// enter-frame registration.
void DisplayObject::dispose() {
    if (mFilter) mFilter->dispose();
    removeEventListeners();
}

void DisplayObject::removeFromParent(bool dispose) {
    // shared_from_this() needs the object to be held by a shared_ptr, and its temporary keeps the
    // object alive during the call even if the container held the last other reference.
    if (mParent) mParent->removeChild(shared_from_this(), dispose);
    else if (dispose) this->dispose();
}

DisplayObject::Matrix DisplayObject::getTransformationMatrix(DisplayObject* targetSpace, Matrix* resultMatrix) {
    Matrix local;
    // The result may be the caller's matrix, so it is reset first. It may be sHelperMatrix only
    // when the target is this object, its parent, the base or null, because the common-ancestor
    // path uses that matrix as scratch.
    Matrix& result = resultMatrix ? *resultMatrix : local;
    result.identity();

    if (targetSpace == this) return result;
    // A root asked for the null space gives its own matrix, as there is no parent to stop at.
    if (targetSpace == mParent || (!targetSpace && !mParent)) {
        result.copyFrom(transformationMatrix());
        return result;
    }
    if (!targetSpace || targetSpace == base()) {
        DisplayObject* current = this;
        // With a null target the walk also applies the root's matrix; with the base as target it
        // stops just before it.
        while (current != targetSpace) {
            result.concat(current->transformationMatrix());
            current = current->mParent;
        }
        return result;
    }
    // For a direct child the child's matrix into this space is already the inverse of the answer,
    // which saves the ancestor search.
    if (targetSpace->mParent == this) {
        targetSpace->getTransformationMatrix(this, &result);
        result.invert();
        return result;
    }

    // Find the common ancestor.
    for (DisplayObject* current = this; current; current = current->mParent) sAncestors.push_back(current);
    DisplayObject* commonParent = nullptr;
    // Climbing from the target makes the first match the nearest shared ancestor. It can be this
    // object itself when the target is a deeper descendant.
    for (DisplayObject* current = targetSpace; current; current = current->mParent) {
        bool found = false;
        for (DisplayObject* a : sAncestors)
            if (a == current) found = true;
        if (found) {
            commonParent = current;
            break;
        }
    }
    // Cleared before the throw, or the next search would match leftover pointers from this one.
    sAncestors.clear();
    if (!commonParent) throw platform::errors::ArgumentError("Object not connected to target");

    for (DisplayObject* current = this; current != commonParent; current = current->mParent)
        result.concat(current->transformationMatrix());
    if (commonParent == targetSpace) return result;

    // The target's path up is inverted to lead down into it. For an object at x 10 in a parent at
    // x 100, and a target at x 30 beside that parent, the result is 110 - 30 = 80.
    sHelperMatrix.identity();
    for (DisplayObject* current = targetSpace; current != commonParent; current = current->mParent)
        sHelperMatrix.concat(current->transformationMatrix());
    sHelperMatrix.invert();
    result.concat(sHelperMatrix);
    return result;
}

DisplayObject::Rectangle DisplayObject::getBounds(DisplayObject*, Rectangle*) {
    throw errors::AbstractMethodError();
}

DisplayObject* DisplayObject::hitTest(const Point& localPoint, bool forTouch) {
    // The flags count only for touches; a plain hit test also finds hidden or untouchable objects.
    if (forTouch && (!mVisible || !mTouchable)) return nullptr;
    getBounds(this, &sHelperRect);
    return sHelperRect.containsPoint(localPoint) ? this : nullptr;
}

DisplayObject::Point DisplayObject::localToGlobal(const Point& localPoint, Point* resultPoint) {
    // The base as target returns before the scratch matrix is needed inside, so it can serve as
    // the output here.
    getTransformationMatrix(base(), &sHelperMatrix);
    return MatrixUtil::transformCoords(sHelperMatrix, localPoint.x, localPoint.y, resultPoint);
}

DisplayObject::Point DisplayObject::globalToLocal(const Point& globalPoint, Point* resultPoint) {
    getTransformationMatrix(base(), &sHelperMatrix);
    sHelperMatrix.invert();
    return MatrixUtil::transformCoords(sHelperMatrix, globalPoint.x, globalPoint.y, resultPoint);
}

void DisplayObject::render(core::RenderSupport&, double) { throw errors::AbstractMethodError(); }

bool DisplayObject::hasVisibleArea() const {
    // Only exact zeros count, so a mirrored object with a negative scale still has a visible area.
    return mAlpha != 0.0 && mVisible && mScaleX != 0.0 && mScaleY != 0.0;
}

void DisplayObject::alignPivot(std::string_view hAlign, std::string_view vAlign) {
    // Bounds in the object's own space do not depend on the pivot. The position is not adjusted,
    // so the picture shifts: bounds from 0 to 50 centred give pivot 25, which draws the content 25
    // further left at scale 1 without rotation.
    const Rectangle b = getBounds(this);
    mOrientationChanged = true;
    if (hAlign == "left") mPivotX = b.x;
    else if (hAlign == "center") mPivotX = b.x + b.width / 2.0;
    else if (hAlign == "right") mPivotX = b.x + b.width;
    else throw platform::errors::ArgumentError("Invalid horizontal alignment: " + std::string(hAlign));

    if (vAlign == "top") mPivotY = b.y;
    else if (vAlign == "center") mPivotY = b.y + b.height / 2.0;
    else if (vAlign == "bottom") mPivotY = b.y + b.height;
    else throw platform::errors::ArgumentError("Invalid vertical alignment: " + std::string(vAlign));
}

void DisplayObject::setParent(DisplayObjectContainer* value) {
    // The walk starts at the new parent itself, which catches adding an object to itself. Null
    // skips the loop and just clears the link; the container's child list is not touched here.
    for (DisplayObject* ancestor = value; ancestor; ancestor = ancestor->mParent) {
        if (ancestor == this)
            throw platform::errors::ArgumentError(
                "An object cannot be added as a child to itself or one of its children "
                "(or children's children, etc.)");
    }
    mParent = value;
}

bool DisplayObject::isEquivalent(double a, double b, double epsilon) noexcept {
    // Both comparisons are strict, so a difference of epsilon does not count as equal, and neither
    // does NaN.
    return a - epsilon < b && a + epsilon > b;
}

double DisplayObject::normalizeAngle(double angle) noexcept {
    // fmod keeps the sign and leaves less than one full turn, so one correction is enough: 4.712
    // (270 degrees) becomes about -1.571.
    angle = std::fmod(angle, TWO_PI);
    if (angle < -kPi) angle += TWO_PI;
    if (angle > kPi) angle -= TWO_PI;
    return angle;
}

// ---- enter-frame registration

void DisplayObject::registerEnterFrameHooks() {
    // Calls the base class directly, as these hooks are internal and need none of the enter-frame
    // handling in the override.
    EventDispatcher::addEventListener(events::Event::ADDED_TO_STAGE,
                                      events::listen(this, &DisplayObject::addEnterFrameListenerToStage));
    EventDispatcher::addEventListener(events::Event::REMOVED_FROM_STAGE,
                                      events::listen(this, &DisplayObject::removeEnterFrameListenerFromStage));
}

void DisplayObject::unregisterEnterFrameHooks() {
    EventDispatcher::removeEventListener(events::Event::ADDED_TO_STAGE,
                                         events::listen(this, &DisplayObject::addEnterFrameListenerToStage));
    EventDispatcher::removeEventListener(events::Event::REMOVED_FROM_STAGE,
                                         events::listen(this, &DisplayObject::removeEnterFrameListenerFromStage));
}

void DisplayObject::addEventListener(std::string_view type, const events::Listener& listener) {
    // Checked before the listener is added, so only the first one installs the hooks. An object
    // already on a stage gets no added event for it and must register at once.
    if (type == events::Event::ENTER_FRAME && !hasEventListener(events::Event::ENTER_FRAME)) {
        registerEnterFrameHooks();
        if (stage()) addEnterFrameListenerToStage();
    }
    EventDispatcher::addEventListener(type, listener);
}

void DisplayObject::removeEventListener(std::string_view type, const events::Listener& listener) {
    // The listener goes first, so that the check below sees whether any enter-frame listener is
    // left.
    EventDispatcher::removeEventListener(type, listener);
    if (type == events::Event::ENTER_FRAME && !hasEventListener(events::Event::ENTER_FRAME)) {
        unregisterEnterFrameHooks();
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::removeEventListeners(std::string_view type) {
    EventDispatcher::removeEventListeners(type);
    if (type.empty() || type == events::Event::ENTER_FRAME) {
        unregisterEnterFrameHooks();
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::dispatchEvent(events::Event* event) {
    if (event && event->type() == events::Event::REMOVED_FROM_STAGE && !stage()) return;
    EventDispatcher::dispatchEvent(event);
}

// The stage this object is on keeps the enter-frame list (with one engine instance that is the
// engine's stage).
void DisplayObject::addEnterFrameListenerToStage() {
    if (Stage* s = stage()) s->addEnterFrameListener(this);
}

void DisplayObject::removeEnterFrameListenerFromStage() {
    // The stage is found through the parent chain, so this has to run while the object is still
    // attached; afterwards it does nothing.
    if (Stage* s = stage()) s->removeEnterFrameListener(this);
}

// ---- matrix

const DisplayObject::Matrix& DisplayObject::transformationMatrix() {
    if (!mOrientationChanged) return mTransformationMatrix;
    // The returned reference points at the cache, whose contents change on a later call after the
    // placement changed.
    mOrientationChanged = false;
    Matrix& m = mTransformationMatrix;
    if (mSkewX == 0.0 && mSkewY == 0.0) {
        if (mRotation == 0.0) {
            // Without rotation no trigonometry is needed. The offset puts the pivot on (x, y): x
            // 100, pivot 10 and scale 2 give tx 80, and 10 * 2 + 80 is 100 again.
            m.setTo(mScaleX, 0.0, 0.0, mScaleY, mX - mPivotX * mScaleX, mY - mPivotY * mScaleY);
        } else {
            const double cs = std::cos(mRotation);
            const double sn = std::sin(mRotation);
            const double a = mScaleX * cs;
            const double b = mScaleX * sn;
            const double c = mScaleY * -sn;
            const double d = mScaleY * cs;
            // The pivot is taken through the scaled and rotated axes before it is subtracted, so
            // the object turns about its pivot.
            const double tx = mX - mPivotX * a - mPivotY * c;
            const double ty = mY - mPivotX * b - mPivotY * d;
            m.setTo(a, b, c, d, tx, ty);
        }
    } else {
        m.identity();
        m.scale(mScaleX, mScaleY);
        MatrixUtil::skew(m, mSkewX, mSkewY);
        m.rotate(mRotation);
        m.translate(mX, mY);
        // Replaces the plain translation, since the pivot's offset depends on the finished a, b, c
        // and d.
        if (mPivotX != 0.0 || mPivotY != 0.0) {
            m.tx = mX - m.a * mPivotX - m.c * mPivotY;
            m.ty = mY - m.b * mPivotX - m.d * mPivotY;
        }
    }
    return m;
}

void DisplayObject::setUseHandCursor(bool value) {
    // Without this check, setting true twice would ask for the touch listener twice.
    if (value == mUseHandCursor) return;
    mUseHandCursor = value;
    if (value) {
        addEventListener(events::TouchEvent::TOUCH, events::listen(this, &DisplayObject::onTouch));
    } else {
        removeEventListener(events::TouchEvent::TOUCH, events::listen(this, &DisplayObject::onTouch));
    }
}

void DisplayObject::onTouch(events::TouchEvent* event) {
    core::Engine* engine = core::Engine::current();
    platform::Host* host = engine ? engine->nativeStage() : nullptr;
    if (host) host->setCursor(event->interactsWith(this) ? "button" : "auto");
}

void DisplayObject::setTransformationMatrix(const Matrix& matrix) {
    // Clearing the flag keeps the given matrix as the cached one; otherwise the next request would
    // rebuild it from the decomposed values, with rounding.
    mOrientationChanged = false;
    mTransformationMatrix.copyFrom(matrix);
    mPivotX = mPivotY = 0.0;
    mX = matrix.tx;
    mY = matrix.ty;
    mSkewX = std::atan(-matrix.c / matrix.d);
    mSkewY = std::atan(matrix.b / matrix.a);
    // A ratio of 0/0, as from a zero scale, gives NaN and is taken as no skew.
    if (std::isnan(mSkewX)) mSkewX = 0.0;
    if (std::isnan(mSkewY)) mSkewY = 0.0;
    // Divides by the cosine below 45 degrees and by the sine from there on, so the divisor never
    // comes near zero. For a quarter turn (a 0, b 1, c -1, d 0) both skews are pi/2 and both
    // scales come out as 1.
    mScaleY = (mSkewX > -kQuarterPi && mSkewX < kQuarterPi) ? matrix.d / std::cos(mSkewX)
                                                             : -matrix.c / std::sin(mSkewX);
    mScaleX = (mSkewY > -kQuarterPi && mSkewY < kQuarterPi) ? matrix.a / std::cos(mSkewY)
                                                             : matrix.b / std::sin(mSkewY);
    // Equal skews on both axes are a plain rotation. As atan covers only half a turn, a rotation
    // by pi comes back as scales of -1 and rotation 0.
    if (isEquivalent(mSkewX, mSkewY)) {
        mRotation = mSkewX;
        mSkewX = mSkewY = 0.0;
    } else {
        mRotation = 0.0;
    }
}

// ---- size

DisplayObject::Rectangle DisplayObject::bounds() { return getBounds(mParent); }

// Measured in the parent's space, so scale and rotation count.
double DisplayObject::width() { return getBounds(mParent, &sHelperRect).width; }

double DisplayObject::height() { return getBounds(mParent, &sHelperRect).height; }

void DisplayObject::setWidth(double value) {
    // Measures at scale 1 first, so the old scale, including its sign, has no influence: 50 wide
    // unscaled and a value of 100 give scale 2. With no width the scale stays 1, which avoids a
    // division by zero.
    setScaleX(1.0);
    const double actual = width();
    if (actual != 0.0) setScaleX(value / actual);
}

void DisplayObject::setHeight(double value) {
    setScaleY(1.0);
    const double actual = height();
    if (actual != 0.0) setScaleY(value / actual);
}

// ---- placement setters

#define ZAV_PLACEMENT_SETTER(Name, field)          \
    void DisplayObject::Name(double value) {       \
        if (field != value) {                      \
            field = value;                         \
            mOrientationChanged = true;            \
        }                                          \
    }
// An unchanged value leaves the cached matrix valid, so setting the same position every frame
// costs no rebuild.
ZAV_PLACEMENT_SETTER(setX, mX)
ZAV_PLACEMENT_SETTER(setY, mY)
ZAV_PLACEMENT_SETTER(setPivotX, mPivotX)
ZAV_PLACEMENT_SETTER(setPivotY, mPivotY)
ZAV_PLACEMENT_SETTER(setScaleX, mScaleX)
ZAV_PLACEMENT_SETTER(setScaleY, mScaleY)
#undef ZAV_PLACEMENT_SETTER

void DisplayObject::setSkewX(double value) {
    value = normalizeAngle(value);
    if (mSkewX != value) {
        mSkewX = value;
        mOrientationChanged = true;
    }
}

void DisplayObject::setSkewY(double value) {
    value = normalizeAngle(value);
    if (mSkewY != value) {
        mSkewY = value;
        mOrientationChanged = true;
    }
}

void DisplayObject::setRotation(double value) {
    // Normalized before comparing, so a full turn set on an unrotated object counts as no change.
    value = normalizeAngle(value);
    if (mRotation != value) {
        mRotation = value;
        mOrientationChanged = true;
    }
}

void DisplayObject::setAlpha(double value) {
    mAlpha = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

void DisplayObject::setFilter(std::shared_ptr<filters::FragmentFilter> value) { mFilter = std::move(value); }

// ---- tree

DisplayObject* DisplayObject::base() {
    DisplayObject* current = this;
    while (current->mParent) current = current->mParent;
    return current;
}

DisplayObject* DisplayObject::root() {
    for (DisplayObject* current = this; current->mParent; current = current->mParent) {
        // Tests the parent rather than the node, so the result is the stage's direct child, and
        // the stage itself falls through to null.
        if (dynamic_cast<Stage*>(current->mParent)) return current;
    }
    return nullptr;
}

// Looked up on each call and not cached, so it follows changes of the tree at once.
Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(base()); }

events::EventDispatcher* DisplayObject::bubbleParent() const noexcept { return mParent; }

// Unlike shared_from_this(), this gives null instead of throwing when no shared_ptr holds the
// object, as during construction.
std::shared_ptr<events::EventDispatcher> DisplayObject::keepAlive() noexcept { return weak_from_this().lock(); }

}  // namespace engine::display
