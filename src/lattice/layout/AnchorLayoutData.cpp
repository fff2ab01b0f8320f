/*
 * Holds the distances, percentages and anchors that the anchor layout reads for one child, and
 * announces each change with a CHANGE event. The setters all pass through setNumber or setAnchor,
 * which compare, store and then dispatch.
 */
#include "lattice/layout/AnchorLayoutData.h"

#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"

namespace lattice::layout {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// The fields must be NaN before the setters run, because setNumber compares with the old value.
// The percentages and anchors are not parameters; the percentages stay NaN until set.
AnchorLayoutData::AnchorLayoutData(double top, double right, double bottom, double left, double horizontalCenter,
                                   double verticalCenter)
    : _percentWidth(kNaN),
      _percentHeight(kNaN),
      _top(kNaN),
      _right(kNaN),
      _bottom(kNaN),
      _left(kNaN),
      _horizontalCenter(kNaN),
      _verticalCenter(kNaN) {
    // Nobody listens yet, so the setters' events reach no one.
    setTop(top);
    setRight(right);
    setBottom(bottom);
    setLeft(left);
    setHorizontalCenter(horizontalCenter);
    setVerticalCenter(verticalCenter);
}

AnchorLayoutData::~AnchorLayoutData() = default;

// Stores before dispatching, so listeners read the new value. NaN never equals itself, so setting
// NaN over NaN still dispatches, while setting 10 over 10 does not.
void AnchorLayoutData::setNumber(double& field, double value) {
    if (field == value) return;
    field = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

// The anchor is held weakly, so this data does not keep it alive. An anchor that has been
// destroyed locks to null, so setting null afterwards counts as no change and sends no event.
void AnchorLayoutData::setAnchor(WeakObject& field, const DisplayObjectPtr& value) {
    if (field.lock() == value) return;
    field = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

void AnchorLayoutData::setPercentWidth(double value) { setNumber(_percentWidth, value); }
void AnchorLayoutData::setPercentHeight(double value) { setNumber(_percentHeight, value); }
void AnchorLayoutData::setTop(double value) { setNumber(_top, value); }
void AnchorLayoutData::setRight(double value) { setNumber(_right, value); }
void AnchorLayoutData::setBottom(double value) { setNumber(_bottom, value); }
void AnchorLayoutData::setLeft(double value) { setNumber(_left, value); }
void AnchorLayoutData::setHorizontalCenter(double value) { setNumber(_horizontalCenter, value); }
void AnchorLayoutData::setVerticalCenter(double value) { setNumber(_verticalCenter, value); }
void AnchorLayoutData::setTopAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_topAnchorDisplayObject, value);
}
void AnchorLayoutData::setRightAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_rightAnchorDisplayObject, value);
}
void AnchorLayoutData::setBottomAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_bottomAnchorDisplayObject, value);
}
void AnchorLayoutData::setLeftAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_leftAnchorDisplayObject, value);
}
void AnchorLayoutData::setHorizontalCenterAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_horizontalCenterAnchorDisplayObject, value);
}
void AnchorLayoutData::setVerticalCenterAnchorDisplayObject(const DisplayObjectPtr& value) {
    setAnchor(_verticalCenterAnchorDisplayObject, value);
}

}  // namespace lattice::layout
