#pragma once
// A component that a screen navigator can show: it carries the identifier it is shown under and
// the navigator that shows it. The navigator sets both when it shows the screen and clears them
// when the screen leaves. Screens are components too (ILatticeControl), through their control base
// class: this contract adds only the two properties, so a component implements the component
// contract once.

#include <string>

namespace lattice::controls {

class ScreenNavigator;

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual const std::string& screenID() const noexcept = 0;
    virtual void setScreenID(std::string value) = 0;
    // Not owned: the navigator holds its screens, not the other way round.
    virtual ScreenNavigator* owner() const noexcept = 0;
    virtual void setOwner(ScreenNavigator* value) = 0;
};

}  // namespace lattice::controls
