/*
 * Binds the shared line layout to the x axis and tells it how to read percentages from a
 * HorizontalLayoutData.
 */
#include "lattice/layout/HorizontalLayout.h"

#include "lattice/layout/HorizontalLayoutData.h"
#include "lattice/layout/ILayoutDisplayObject.h"

namespace lattice::layout {

HorizontalLayout::HorizontalLayout() : LineLayout(true, "center") {}

bool HorizontalLayout::percentsOf(const ILayoutDisplayObject* item, double& mainPercent,
                                      double& crossPercent) const {
    auto* data = item ? dynamic_cast<HorizontalLayoutData*>(item->layoutData().get()) : nullptr;
    // Any other kind of layout data, or none, leaves both outputs untouched.
    if (!data) return false;
    mainPercent = data->percentWidth();
    crossPercent = data->percentHeight();
    return true;
}

}  // namespace lattice::layout
