#include "lattice/layout/VerticalLayout.h"

#include "engine/display/DisplayObject.h"
#include "lattice/layout/ILayoutDisplayObject.h"
#include "lattice/layout/VerticalLayoutData.h"

namespace lattice::layout {

VerticalLayout::VerticalLayout() : LineLayout(false, "middle") {}

bool VerticalLayout::percentsOf(engine::display::DisplayObject* item, double& mainPercent,
                                double& crossPercent) const {
    auto* ldo = dynamic_cast<ILayoutDisplayObject*>(item);
    auto* data = ldo ? dynamic_cast<VerticalLayoutData*>(ldo->layoutData().get()) : nullptr;
    if (!data) return false;
    mainPercent = data->percentHeight();
    crossPercent = data->percentWidth();
    return true;
}

}  // namespace lattice::layout
