#pragma once
// Sets the styles of a component when it is initialised.

namespace lattice::core { class ILatticeControl; }

namespace lattice::skins {

class IStyleProvider {
public:
    virtual ~IStyleProvider() = default;
    virtual void applyStyles(core::ILatticeControl* target) = 0;
};

}  // namespace lattice::skins
