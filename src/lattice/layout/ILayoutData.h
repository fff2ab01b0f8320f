#pragma once
// A child's settings for the layout of its container. It dispatches "change" (not bubbling, no data)
// whenever one of its setters changes a stored value; the child answers with "layoutDataChange".
// A layout reads the kind it knows and treats any other kind as absent.

#include "engine/events/EventDispatcher.h"

namespace lattice::layout {

class ILayoutData : public engine::events::EventDispatcher {
public:
    ~ILayoutData() override = default;

protected:
    ILayoutData() = default;
};

}  // namespace lattice::layout
