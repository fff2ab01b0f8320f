#pragma once
// What a scroller knows of its content. The scroller tells the view port the size of its window
// (NaN: the view port chooses its own width or height within the limits) and where it is scrolled
// to; the view port lays its content out, takes the whole content's size as its own width and
// height (dispatching "resize" when that changes) and reports where the content begins and how far
// one scroll step goes. Every view port is also a UI control (a LatticeControl, which gives it its
// size, position, clip rectangle, enabled state, validation and "resize"); the contract holds only
// what it adds, so that a control class can take it on beside its control base.
//
// The limits refuse NaN ("minVisibleWidth cannot be NaN" ...); the visible sizes take NaN, two NaN
// counting as equal; the scroll positions take any value.


namespace lattice::controls::supportClasses {

class IViewPort {
public:
    virtual ~IViewPort() = default;

    virtual double visibleWidth() const noexcept = 0;
    virtual void setVisibleWidth(double value) = 0;
    virtual double minVisibleWidth() const noexcept = 0;
    virtual void setMinVisibleWidth(double value) = 0;
    virtual double maxVisibleWidth() const noexcept = 0;
    virtual void setMaxVisibleWidth(double value) = 0;
    virtual double visibleHeight() const noexcept = 0;
    virtual void setVisibleHeight(double value) = 0;
    virtual double minVisibleHeight() const noexcept = 0;
    virtual void setMinVisibleHeight(double value) = 0;
    virtual double maxVisibleHeight() const noexcept = 0;
    virtual void setMaxVisibleHeight(double value) = 0;
    virtual double contentX() const noexcept = 0;
    virtual double contentY() const noexcept = 0;
    virtual double horizontalScrollPosition() const noexcept = 0;
    virtual void setHorizontalScrollPosition(double value) = 0;
    virtual double verticalScrollPosition() const noexcept = 0;
    virtual void setVerticalScrollPosition(double value) = 0;
    virtual double horizontalScrollStep() const = 0;
    virtual double verticalScrollStep() const = 0;
};

}  // namespace lattice::controls::supportClasses
