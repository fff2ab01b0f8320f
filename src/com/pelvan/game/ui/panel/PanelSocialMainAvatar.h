#pragma once
// The hero roster screen under the name the game rules use: they write the tab it opens on
// (1 enhance heroes, 4 sell heroes) before they open the roster; logging out sets 0.

#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"

namespace com::pelvan::game::ui::panel {

using PanelSocialMainAvatar = screen::PanelSocialMainAvatar;

}  // namespace com::pelvan::game::ui::panel
