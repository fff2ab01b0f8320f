/*
 * Connects the tutorial controller and the screens through callbacks in both directions. The
 * callbacks capture nothing and look up the scene, the game object or the controller when they are
 * called, so install can run before a map scene or a layout exists. Until then the panel callbacks
 * do nothing and the battle root is null.
 */
#include "com/pelvan/game/ui/stage/GuideScreens.h"

#include <memory>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace com::pelvan::game::ui::stage {

using global::GlobalData;
using module::guide::GuideMaster;

void GuideScreens::install() {
    auto& screens = module::guide::GuideScreenHooks::get();
    screens.battleRoot = []() -> std::shared_ptr<engine::display::DisplayObject> {
        const auto* scene = map::GameMapLayer::getOnlyExample();
        return scene ? scene->mapStage : nullptr;
    };
    screens.hasDoneGuideType = [](const std::string& group) { return GuideTools::hasDoneGuideType(group); };
    // Adding the maximum finishes the group in one call whatever was recorded: 40 + 100 is capped
    // at 100, which hasDoneGuideType reads as done.
    screens.finishModuleGuide = [](const std::string& group) { GuideTools::doModuleGuide(group, GuideTools::DO_GUIDE_MAX); };
    screens.selectDrawTab = [] { panel::PanelCenterShopVIP::s_selectType = 0; };
    screens.showServicePanel = [](const std::string& id) {
        const auto& game = GlobalData::s_mGameClassObject;
        if (game && game->mLayoutUIService) game->mLayoutUIService->showPanel(id);
    };
    GuideMaster::showScreen = [](const std::string& id) {
        const auto& game = GlobalData::s_mGameClassObject;
        if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id);
    };

    ScreenRouterHooks::get().nextGuideStep = [](const std::string& type) {
        GuideMaster::getOnlyExample().nextGuideStep(type);
    };
    auto& hub = screen::PveHubHooks::get();
    // Leaves the reset argument at its default, true, so each call decides afresh and refreshes
    // the kept type instead of answering with an older one.
    hub.guideType = [] { return GuideTools::checkGuideType(); };
    hub.checkGuide = [](const std::string& group) { return GuideMaster::getOnlyExample().checkGuide(group); };
}

}  // namespace com::pelvan::game::ui::stage
