#pragma once
// Places display objects one under the other in a single column: gaps, paddings, "top", "middle"
// or "bottom" for the whole column when it is shorter than the view port, and "left", "center",
// "right" or "justify" (as wide as the view port less the side paddings) for each item. Children
// with a VerticalLayoutData take a percentage of the width, and outside virtual mode a share of
// the height the other items leave free. Its size cache holds heights.

#include <string_view>

#include "lattice/layout/LineLayout.h"

namespace lattice::layout {

class VerticalLayout : public LineLayout {
public:
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view HORIZONTAL_ALIGN_JUSTIFY = "justify";

    VerticalLayout();

    // Every item gets the same height, chosen so that the items fill the available height.
    bool distributeHeights() const noexcept { return distributeSizes(); }
    void setDistributeHeights(bool value) { setDistributeSizes(value); }
    // Where an item is shown when the container scrolls to it: "top", "middle" or "bottom".
    // Stored without an event.
    const std::string& scrollPositionVerticalAlign() const noexcept { return scrollPositionAlign(); }
    void setScrollPositionVerticalAlign(std::string_view value) { setScrollPositionAlign(value); }

protected:
    bool percentsOf(const ILayoutDisplayObject* item, double& mainPercent, double& crossPercent) const override;
};

}  // namespace lattice::layout
