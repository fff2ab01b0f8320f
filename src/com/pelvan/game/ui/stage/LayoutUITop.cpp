/*
 * Makes the status bar once in `init` and keeps it in `mPanelTopMain`, so `showPanel` can take it
 * off and put the same bar back.
 */
#include "com/pelvan/game/ui/stage/LayoutUITop.h"

#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/utils/EngineTools.h"

namespace com::pelvan::game::ui::stage {

LayoutUITop::LayoutUITop() = default;
LayoutUITop::~LayoutUITop() = default;

void LayoutUITop::init() {
    mPanelTopMain = LayerPanels::make(LayerPanels::get().makeTopMain);
    showPanel("top_main");
}

void LayoutUITop::showPanel(const std::string& _id, bool, bool, const platform::Value&, bool) {
    clear();
    if (_id == "top_main" && mPanelTopMain) addChildAt(mPanelTopMain, 0);
}

void LayoutUITop::clearListener() {
    if (!mPanelTopMain) return;
    // The bar's own clean-up comes before its children are disposed, and the pointer goes last
    // because both calls need it.
    LayerPanels::clear(mPanelTopMain.get());
    utils::EngineTools::removeChildrenClear(mPanelTopMain.get(), true, true);
    mPanelTopMain.reset();
}

}  // namespace com::pelvan::game::ui::stage
