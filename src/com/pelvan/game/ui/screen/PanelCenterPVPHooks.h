#pragma once
// What the PVP hub needs of parts built beside it or elsewhere: the fragment panel of its first
// tab, the rank-up pop-up and the tutorial's question whether the first arena fight is due. The
// providers fill the slots at start-up; empty slots: no fragment panel (an empty tab), no pop-up,
// and no arrow.
#include <functional>
#include <memory>

namespace engine::display { class Sprite; }

namespace com::pelvan::game::ui::screen {

struct PanelCenterPVPHooks {
    std::function<std::shared_ptr<engine::display::Sprite>()> makeFragmentPanel;
    std::function<void()> openRankUpPopup;
    std::function<bool()> shouldPVP;

    static PanelCenterPVPHooks& get();
    static void resetForTests();

    static std::shared_ptr<engine::display::Sprite> fragmentPanel();
    static void openRankUp();
    static bool shouldPointAtPvp();
};

}  // namespace com::pelvan::game::ui::screen
