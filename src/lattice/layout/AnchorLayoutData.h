#pragma once
// A child's anchors for an AnchorLayout: distances of its edges or centre from the view port's
// edges or centre, or from those of another display object (its anchor), and percentages of the
// view-port size. An anchor object counts only while its distance is set; NaN means unset.
// Anchors are not owned: an anchor that has gone away counts as none. Every setter dispatches
// "change" when the value changes (NaN over NaN counts as a change; objects compare by identity).

#include <limits>
#include <memory>

#include "lattice/layout/ILayoutData.h"

namespace engine::display { class DisplayObject; }

namespace lattice::layout {

class AnchorLayoutData : public ILayoutData {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;

    explicit AnchorLayoutData(double top = std::numeric_limits<double>::quiet_NaN(),
                              double right = std::numeric_limits<double>::quiet_NaN(),
                              double bottom = std::numeric_limits<double>::quiet_NaN(),
                              double left = std::numeric_limits<double>::quiet_NaN(),
                              double horizontalCenter = std::numeric_limits<double>::quiet_NaN(),
                              double verticalCenter = std::numeric_limits<double>::quiet_NaN());
    ~AnchorLayoutData() override;

    // Above 100 counts as 100.
    double percentWidth() const noexcept { return _percentWidth; }
    void setPercentWidth(double value);
    double percentHeight() const noexcept { return _percentHeight; }
    void setPercentHeight(double value);
    // top is measured from this object's bottom edge.
    DisplayObjectPtr topAnchorDisplayObject() const noexcept { return _topAnchorDisplayObject.lock(); }
    void setTopAnchorDisplayObject(const DisplayObjectPtr& value);
    double top() const noexcept { return _top; }
    void setTop(double value);
    // right is measured from this object's left edge.
    DisplayObjectPtr rightAnchorDisplayObject() const noexcept { return _rightAnchorDisplayObject.lock(); }
    void setRightAnchorDisplayObject(const DisplayObjectPtr& value);
    double right() const noexcept { return _right; }
    void setRight(double value);
    // bottom is measured from this object's top edge.
    DisplayObjectPtr bottomAnchorDisplayObject() const noexcept { return _bottomAnchorDisplayObject.lock(); }
    void setBottomAnchorDisplayObject(const DisplayObjectPtr& value);
    double bottom() const noexcept { return _bottom; }
    void setBottom(double value);
    // left is measured from this object's right edge.
    DisplayObjectPtr leftAnchorDisplayObject() const noexcept { return _leftAnchorDisplayObject.lock(); }
    void setLeftAnchorDisplayObject(const DisplayObjectPtr& value);
    double left() const noexcept { return _left; }
    void setLeft(double value);
    // horizontalCenter is measured from this object's horizontal centre.
    DisplayObjectPtr horizontalCenterAnchorDisplayObject() const noexcept {
        return _horizontalCenterAnchorDisplayObject.lock();
    }
    void setHorizontalCenterAnchorDisplayObject(const DisplayObjectPtr& value);
    double horizontalCenter() const noexcept { return _horizontalCenter; }
    void setHorizontalCenter(double value);
    // verticalCenter is measured from this object's vertical centre.
    DisplayObjectPtr verticalCenterAnchorDisplayObject() const noexcept {
        return _verticalCenterAnchorDisplayObject.lock();
    }
    void setVerticalCenterAnchorDisplayObject(const DisplayObjectPtr& value);
    double verticalCenter() const noexcept { return _verticalCenter; }
    void setVerticalCenter(double value);

private:
    using WeakObject = std::weak_ptr<engine::display::DisplayObject>;
    void setAnchor(WeakObject& field, const DisplayObjectPtr& value);
    void setNumber(double& field, double value);

    double _percentWidth;
    double _percentHeight;
    WeakObject _topAnchorDisplayObject;
    double _top;
    WeakObject _rightAnchorDisplayObject;
    double _right;
    WeakObject _bottomAnchorDisplayObject;
    double _bottom;
    WeakObject _leftAnchorDisplayObject;
    double _left;
    WeakObject _horizontalCenterAnchorDisplayObject;
    double _horizontalCenter;
    WeakObject _verticalCenterAnchorDisplayObject;
    double _verticalCenter;
};

}  // namespace lattice::layout
