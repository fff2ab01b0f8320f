#pragma once
// A native object whose numeric properties can be read and written by name (see PropertyTable.h).

#include "engine/utils/PropertyTable.h"

namespace engine::utils {

class PropertyHolder {
public:
    virtual ~PropertyHolder() = default;
    // The table of the object's most derived class.
    virtual const PropertyTable& propertyTable() const = 0;
};

}  // namespace engine::utils
