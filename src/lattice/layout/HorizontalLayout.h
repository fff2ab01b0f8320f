#pragma once
// Places display objects side by side in a single row: the vertical layout with the axes exchanged.
// "left", "center" or "right" place the whole row when it is narrower than the view port; "top",
// "middle", "bottom" or "justify" (as high as the view port less the top and bottom paddings) place
// each item. Children with a HorizontalLayoutData take a percentage of the height, and outside
// virtual mode a share of the width the other items leave free. Its size cache holds widths; when
// scrolling to an item it fills only an empty cache entry and leaves a differing one to the pass.

#include <string_view>

#include "lattice/layout/LineLayout.h"

namespace lattice::layout {

class HorizontalLayout : public LineLayout {
public:
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view VERTICAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";

    HorizontalLayout();

    // Every item gets the same width, chosen so that the items fill the available width.
    bool distributeWidths() const noexcept { return distributeSizes(); }
    void setDistributeWidths(bool value) { setDistributeSizes(value); }
    // Where an item is shown when the container scrolls to it: "left", "center" or "right".
    // Stored without an event.
    const std::string& scrollPositionHorizontalAlign() const noexcept { return scrollPositionAlign(); }
    void setScrollPositionHorizontalAlign(std::string_view value) { setScrollPositionAlign(value); }

protected:
    bool percentsOf(const ILayoutDisplayObject* item, double& mainPercent, double& crossPercent) const override;
};

}  // namespace lattice::layout
