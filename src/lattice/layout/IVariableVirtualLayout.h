#pragma once
// A virtual layout whose items may differ in size along its axis: it remembers each measured size by
// item index (the size cache) and uses the remembered size for an item without display object.

#include "lattice/layout/IVirtualLayout.h"

namespace lattice::layout {

class IVariableVirtualLayout : public virtual IVirtualLayout {
public:
    ~IVariableVirtualLayout() override = default;

    virtual bool hasVariableItemDimensions() const = 0;
    virtual void setHasVariableItemDimensions(bool value) = 0;
    // Forgets every remembered size.
    virtual void resetVariableVirtualCache() = 0;
    // Forgets the size remembered for index; with an item, remembers its size instead and
    // dispatches "change".
    virtual void resetVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item = nullptr) = 0;
    // Inserts an entry at index (the item's size, or an empty entry), moving later entries up.
    virtual void addToVariableVirtualCacheAtIndex(int index, engine::display::DisplayObject* item = nullptr) = 0;
    // Removes the entry at index, moving later entries down.
    virtual void removeFromVariableVirtualCacheAtIndex(int index) = 0;
};

}  // namespace lattice::layout
