/*
 * Anchors the interface's virtual destructor out of line, in one place.
 */
#include "com/pelvan/game/module/map/BattleView.h"

namespace com::pelvan::game::module::map {

BattleView::~BattleView() = default;

}  // namespace com::pelvan::game::module::map
