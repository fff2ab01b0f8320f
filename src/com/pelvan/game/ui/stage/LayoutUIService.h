#pragma once
// The sign-in layer: the title and server screen ("service_main") and the new-character screen
// ("service_masterName"). The first one made in a run also loads what the sign-in screens need
// (the shared nine-slice background, the main theme and the font folder of the art scale); one made
// while that load runs or after it completed (a re-login) loads nothing.

#include <memory>

#include "com/pelvan/game/ui/stage/LayoutUI.h"

namespace com::pelvan::game::ui::stage {

class LayoutUIService : public LayoutUI {
public:
    // The picture and slice grid of the shared dialog background.
    static constexpr const char* S9_UI_BG_TEXTURE = "UI_bg_0_9_0000";

    LayoutUIService();
    ~LayoutUIService() override;

    std::shared_ptr<engine::display::Sprite> mPanelServiceMain;
    std::shared_ptr<engine::display::Sprite> mPanelServiceMasterName;

    // Makes both screens, starts the sign-in load when none ran (see above) and shows
    // "service_main".
    void init() override;
    // Empties the layer, then puts the screen of "service_main" or "service_masterName" at index 0;
    // any other id leaves the layer empty.
    void showPanel(const std::string& _id, bool _isF = false, bool _noSave = false,
                   const platform::Value& _data = platform::Value::null(), bool closePopAll = false) override;
    // "update_PanelServiceMasterName" refreshes the new-character screen.
    virtual void onUPDATE(engine::events::Event* _event);
    // Tears both screens and the layer down and disposes the layer.
    virtual void clearAndRemove();
    // Starts the sign-in load again when none runs and none completed (one that could not start).
    void retrySignInLoad();

    // The share of the sign-in load done, 0 to 1 (the login's hand-over watches it move).
    static inline double s_loadRatio = 0;

private:
    void loadSignInAssets();
};

}  // namespace com::pelvan::game::ui::stage
