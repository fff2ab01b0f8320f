#pragma once
// A container with focusable objects placed before and after its children in the focus order.

#include <memory>
#include <vector>

namespace engine::display { class DisplayObject; }

namespace lattice::core {

class IFocusExtras {
public:
    virtual ~IFocusExtras() = default;
    virtual const std::vector<std::shared_ptr<engine::display::DisplayObject>>& focusExtrasBefore() const = 0;
    virtual const std::vector<std::shared_ptr<engine::display::DisplayObject>>& focusExtrasAfter() const = 0;
};

}  // namespace lattice::core
