/*
 * Stores the two percentages and announces each change only after the new value is in place, so a
 * listener already reads it.
 */
#include "lattice/layout/HorizontalLayoutData.h"

#include "engine/events/Event.h"

namespace lattice::layout {

void HorizontalLayoutData::setPercentWidth(double value) {
    if (_percentWidth == value) return;
    _percentWidth = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

void HorizontalLayoutData::setPercentHeight(double value) {
    if (_percentHeight == value) return;
    _percentHeight = value;
    dispatchEventWith(engine::events::Event::CHANGE);
}

}  // namespace lattice::layout
