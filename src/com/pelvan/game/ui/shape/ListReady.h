#pragma once
// The busy spell of a list screen while it brings a new list in: isReady false (rows slide in) and
// isOut true (the router slides them out before it leaves), then isReady true again after 0.4 s
// on the game's juggler. The completion is guarded by the screen's subscriptions, so it does
// nothing once the screen left the stage.
//
//   void PanelEquipSelect::setList() {
//       shape::markListBusy(*this);
//       delList();
//       ...
//   }

namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::shape {

inline constexpr double LIST_READY_SECONDS = 0.4;

void markListBusy(screen::PanelBase& panel, double seconds = LIST_READY_SECONDS);

}  // namespace com::pelvan::game::ui::shape
