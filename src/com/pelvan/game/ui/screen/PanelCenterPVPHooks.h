#pragma once
// What the PVP hub needs of parts built beside it: the fragment panel of its first tab and the
// rank-up pop-up. The providers fill the slots at start-up; empty slots: no fragment panel (an
// empty tab) and no pop-up.
#include <functional>
#include <memory>

namespace engine::display { class Sprite; }

namespace com::pelvan::game::ui::screen {

struct PanelCenterPVPHooks {
    std::function<std::shared_ptr<engine::display::Sprite>()> makeFragmentPanel;
    std::function<void()> openRankUpPopup;

    static PanelCenterPVPHooks& get();
    static void resetForTests();

    static std::shared_ptr<engine::display::Sprite> fragmentPanel();
    static void openRankUp();
};

}  // namespace com::pelvan::game::ui::screen
