/*
 * Counts the steps up to the topmost object, the one without a parent; a null target gives -1,
 * like one off the stage.
 */
#include "lattice/utils/getDisplayObjectDepthFromStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace lattice::utils {

int getDisplayObjectDepthFromStage(engine::display::DisplayObject* target) {
    if (!target || !target->stage()) return -1;
    int count = 0;
    for (engine::display::DisplayObject* o = target; o->parent(); o = o->parent()) ++count;
    return count;
}

}  // namespace lattice::utils
