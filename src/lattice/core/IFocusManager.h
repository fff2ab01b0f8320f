#pragma once
// The focus manager a focus-enabled component is handed (the manager itself is built elsewhere).

namespace lattice::core {

class IFocusManager {
public:
    virtual ~IFocusManager() = default;
};

}  // namespace lattice::core
