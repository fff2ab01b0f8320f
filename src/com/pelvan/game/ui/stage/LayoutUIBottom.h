#pragma once
// The navigation bar's layer, at the foot of the stage: (0, stage height - 121), set when it first
// reaches the stage.

#include <memory>

#include "com/pelvan/game/ui/stage/LayoutUI.h"

namespace com::pelvan::game::ui::stage {

class LayoutUIBottom : public LayoutUI {
public:
    // How far above the foot of the stage the layer starts.
    static constexpr double BAR_HEIGHT = 121;

    LayoutUIBottom();
    ~LayoutUIBottom() override;

    // The navigation bar (LayerPanels::makeBottomMain), made by `init`.
    std::shared_ptr<engine::display::Sprite> mPanelBottomMain;

    // Places the layer, makes the navigation bar and shows it ("bottom_main").
    void init() override;
    // Empties the layer; "bottom_main" puts the navigation bar back at index 0.
    void showPanel(const std::string& _id, bool _isF = false, bool _noSave = false,
                   const platform::Value& _data = platform::Value::null(), bool closePopAll = false) override;
    // Tears the navigation bar down (its own clean-up, its children disposed, then itself
    // disposed); the field keeps it, since the root drops the layer right afterwards.
    virtual void clearListener();
};

}  // namespace com::pelvan::game::ui::stage
