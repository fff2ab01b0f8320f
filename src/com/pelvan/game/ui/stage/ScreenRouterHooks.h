#pragma once
// What the screen router reaches of the features around it, filled by those features at
// start-up (tests fill them with fakes). An empty slot does nothing (a debug build logs the call).
// Each slot is a row of the upward hooks (UpwardHooks.h).
//
// - extPF_bbs: the store channel's tool bar; 1 shows it, -1 hides it.
// - nextGuideStep: advances the running tutorial; an empty guide type advances any guide.
// - clearAnimationLayer: clears the tutorial overlay (its `clear` with true, then
//   `hideAnimationLayer`).
// - free_wager: a free draw of the point pool (false) or of the coin pool (true).
// - clearList: the list screen's own list clean-up, run on the hub's panel before it is torn down
//   (ScreenClasses::register_ fills it with PanelCenterMainAvatar::clearList).
// - payPopSetList, payPopAddList: the pay pop-up rebuilds its product list.
// - clearByManual: the home screen stops and removes its team strip and per-frame handler.

#include <functional>
#include <string>

namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::stage {

struct ScreenRouterHooks {
    using PanelAction = std::function<void(screen::PanelBase& panel)>;

    std::function<void(int type)> extPF_bbs;
    std::function<void(const std::string& guideType)> nextGuideStep;
    std::function<void()> clearAnimationLayer;
    std::function<void(bool coinPool)> free_wager;
    PanelAction clearList;
    PanelAction payPopSetList;
    PanelAction payPopAddList;
    PanelAction clearByManual;

    // The slots of the process.
    static ScreenRouterHooks& get();
    static void resetForTests();
    // Logs, in debug builds, that an empty slot was called.
    static void logEmpty(const char* slot);
};

}  // namespace com::pelvan::game::ui::stage
