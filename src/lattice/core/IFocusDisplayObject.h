#pragma once
// Marks a component that takes part in focus management. Its members (focusManager,
// isFocusEnabled, nextTabFocus, previousTabFocus, showFocus, hideFocus) are LatticeControl's own:
// a component opts in by deriving from this interface as well.

namespace lattice::core {

class IFocusDisplayObject {
public:
    virtual ~IFocusDisplayObject() = default;
};

}  // namespace lattice::core
