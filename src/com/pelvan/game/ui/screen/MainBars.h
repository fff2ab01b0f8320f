#pragma once
// The start-up registration of the two bars the stage layers hold: the status bar (top layer)
// and the navigation bar (bottom layer).

namespace com::pelvan::game::ui::screen {

class MainBars {
public:
    MainBars() = delete;
    // Fills LayerPanels::makeTopMain with PanelTopMain and makeBottomMain with PanelBottomMain.
    static void register_();
};

}  // namespace com::pelvan::game::ui::screen
