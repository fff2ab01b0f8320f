/*
 * Counts the set members of an alert's button group, and copies a button's argument list for its
 * callback after taking the keep-open marker out of the caller's own array.
 */
#include "com/pelvan/game/global/AlertButtonGroup.h"

namespace com::pelvan::game::global {

int AlertButtonGroup::elementNum() const {
    int n = 0;
    n += ok ? 1 : 0;
    n += no ? 1 : 0;
    n += append ? 1 : 0;
    // Only undefined counts as absent here, so a null argument list still adds one.
    n += okA.isUndefined() ? 0 : 1;
    n += noA.isUndefined() ? 0 : 1;
    n += appendA.isUndefined() ? 0 : 1;
    n += okUI ? 1 : 0;
    n += noUI ? 1 : 0;
    n += appendUI ? 1 : 0;
    n += closeA.isUndefined() ? 0 : 1;
    n += noClose.isUndefined() ? 0 : 1;
    n += close ? 1 : 0;
    n += res ? 1 : 0;
    n += aid ? 1 : 0;
    return n;
}

AlertCallback::Args AlertButtonGroup::takeArgs(const platform::Value& list, bool takeMarker, bool& keep) {
    keep = false;
    const platform::ArrayRef& array = list.array();
    if (!array) return {};
    if (takeMarker) {
        auto& items = array->items;
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->isString() && it->asString() == STATUS_NO_DEL_POP) {
                // Erasing invalidates the iterator, so the loop has to stop here; a second marker
                // stays in the list and reaches the callback.
                items.erase(it);
                keep = true;
                break;
            }
        }
    }
    return AlertCallback::Args(array->items.begin(), array->items.end());
}

}  // namespace com::pelvan::game::global
