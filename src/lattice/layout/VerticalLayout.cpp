#include "lattice/layout/VerticalLayout.h"

#include "lattice/layout/ILayoutDisplayObject.h"
#include "lattice/layout/VerticalLayoutData.h"

namespace lattice::layout {

VerticalLayout::VerticalLayout() : LineLayout(false, "middle") {}

bool VerticalLayout::percentsOf(const ILayoutDisplayObject* item, double& mainPercent,
                                    double& crossPercent) const {
    auto* data = item ? dynamic_cast<VerticalLayoutData*>(item->layoutData().get()) : nullptr;
    if (!data) return false;
    mainPercent = data->percentHeight();
    crossPercent = data->percentWidth();
    return true;
}

}  // namespace lattice::layout
