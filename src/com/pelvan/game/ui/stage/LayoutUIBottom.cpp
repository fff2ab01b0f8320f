/*
 * Puts the layer at the foot of the stage and swaps its one panel in by id. The panel exists from
 * init on, so a showPanel call before that leaves the layer empty.
 */
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/utils/EngineTools.h"

namespace com::pelvan::game::ui::stage {

using global::GlobalData;

LayoutUIBottom::LayoutUIBottom() = default;
LayoutUIBottom::~LayoutUIBottom() = default;

void LayoutUIBottom::init() {
    layoutSelf(platform::Value::newObject({{"x", 0}, {"y", GlobalData::s_mStageHeight - BAR_HEIGHT}}));
    mPanelBottomMain = LayerPanels::make(LayerPanels::get().makeBottomMain);
    showPanel("bottom_main");
}

void LayoutUIBottom::showPanel(const std::string& _id, bool, bool, const platform::Value&, bool) {
    // Comes before the id is looked at, so an unknown id empties the layer too.
    clear();
    if (_id == "bottom_main" && mPanelBottomMain) addChildAt(mPanelBottomMain, 0);
}

void LayoutUIBottom::clearListener() {
    if (!mPanelBottomMain) return;
    LayerPanels::clear(mPanelBottomMain.get());
    utils::EngineTools::removeChildrenClear(mPanelBottomMain.get(), true, true);
    mPanelBottomMain->dispose();
}

}  // namespace com::pelvan::game::ui::stage
