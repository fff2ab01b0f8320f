#include "lattice/layout/HorizontalLayout.h"

#include "engine/display/DisplayObject.h"
#include "lattice/layout/HorizontalLayoutData.h"
#include "lattice/layout/ILayoutDisplayObject.h"

namespace lattice::layout {

HorizontalLayout::HorizontalLayout() : LineLayout(true, "center") {}

bool HorizontalLayout::percentsOf(engine::display::DisplayObject* item, double& mainPercent,
                                  double& crossPercent) const {
    auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
    auto* data = ldo ? dynamic_cast<HorizontalLayoutData*>(ldo->layoutData().get()) : nullptr;
    if (!data) return false;
    mainPercent = data->percentWidth();
    crossPercent = data->percentHeight();
    return true;
}

}  // namespace lattice::layout
