#pragma once
// The status bar's layer. It stays at (0, 0); the root reads the bar through `mPanelTopMain` (for
// example to refresh it after the player record changed).

#include <memory>

#include "com/pelvan/game/ui/stage/LayoutUI.h"

namespace com::pelvan::game::ui::stage {

class LayoutUITop : public LayoutUI {
public:
    LayoutUITop();
    ~LayoutUITop() override;

    // The status bar (LayerPanels::makeTopMain), made by `init`; null after `clearListener`.
    std::shared_ptr<engine::display::Sprite> mPanelTopMain;

    // Makes the status bar and shows it ("top_main").
    void init() override;
    // Empties the layer; "top_main" puts the status bar back at index 0, any other id leaves the
    // layer empty.
    void showPanel(const std::string& _id, bool _isF = false, bool _noSave = false,
                   const platform::Value& _data = platform::Value::null(), bool closePopAll = false) override;
    // Tears the status bar down (its own clean-up, then its children disposed) and forgets it.
    // Without a status bar (never built, or already torn down) it does nothing.
    virtual void clearListener();
};

}  // namespace com::pelvan::game::ui::stage
