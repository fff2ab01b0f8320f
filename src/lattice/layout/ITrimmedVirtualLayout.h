#pragma once
// A virtual layout to which the container may pass only the middle of its list: the counts of the
// items before and after the passed vector, which then take the space of items without display
// object.

#include "lattice/layout/IVirtualLayout.h"

namespace lattice::layout {

class ITrimmedVirtualLayout : public virtual IVirtualLayout {
public:
    ~ITrimmedVirtualLayout() override = default;

    virtual int beforeVirtualizedItemCount() const = 0;
    virtual void setBeforeVirtualizedItemCount(int value) = 0;
    virtual int afterVirtualizedItemCount() const = 0;
    virtual void setAfterVirtualizedItemCount(int value) = 0;
};

}  // namespace lattice::layout
