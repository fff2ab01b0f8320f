#include "lattice/layout/VerticalLayoutData.h"

#include "engine/events/Event.h"

namespace lattice::layout {

void VerticalLayoutData::setPercentWidth(double value) {
    if (_percentWidth == value) return;
    _percentWidth = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

void VerticalLayoutData::setPercentHeight(double value) {
    if (_percentHeight == value) return;
    _percentHeight = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

}  // namespace lattice::layout
