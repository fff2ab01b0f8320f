#pragma once
// How many parent links lead from the object up to its stage: 1 for a child of the stage, -1 for
// an object that is not on a stage.

namespace engine::display { class DisplayObject; }

namespace lattice::utils {

int getDisplayObjectDepthFromStage(engine::display::DisplayObject* target);

}  // namespace lattice::utils
