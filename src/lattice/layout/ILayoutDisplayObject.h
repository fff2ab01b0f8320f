#pragma once
// A display object that can be left out of layout and can carry layout data. Changing either
// dispatches "layoutDataChange" on the object, as does a "change" of its current layout data.
// Every UI component is one.

#include <memory>

namespace lattice::layout {

class ILayoutData;

class ILayoutDisplayObject {
public:
    virtual ~ILayoutDisplayObject() = default;

    virtual const std::shared_ptr<ILayoutData>& layoutData() const noexcept = 0;
    virtual void setLayoutData(std::shared_ptr<ILayoutData> value) = 0;
    // False takes the object out of every layout pass: it is neither moved nor resized.
    virtual bool includeInLayout() const noexcept = 0;
    virtual void setIncludeInLayout(bool value) = 0;
};

}  // namespace lattice::layout
