#pragma once
// An object that the validation queue can validate.

namespace lattice::core {

class IValidating {
public:
    virtual ~IValidating() = default;
    // Brings the object up to date with every change made since the last validation.
    virtual void validate() = 0;
};

}  // namespace lattice::core
