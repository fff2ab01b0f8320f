/*
 * Wires the home screen, event hub and help hub into the rest of the game at start-up. One call
 * fills three kinds of table: factories that build a panel or row when its name is asked for,
 * hooks through which other modules reach the home screen, and logout resets that clear static
 * state. Nothing is built during the call, since the factories and hooks are lambdas that run
 * later. The hooks look the home screen up at the moment they run, so they hold no panel alive
 * between calls.
 */
#include "com/pelvan/game/ui/screen/HomeScreens.h"

#include <memory>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemActivity.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ItemTaskAward.h"
#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/screen/PanelBottomMain.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelCenterHelp.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace com::pelvan::game::ui::screen {

void HomeScreens::register_() {
    PanelRegistry::register_("PanelCenterMain", [](const platform::Value&) { return std::make_shared<PanelCenterMain>(); });
    PanelRegistry::register_("PanelCenterActivity", [](const platform::Value&) { return std::make_shared<PanelCenterActivity>(); });
    PanelRegistry::register_("PanelCenterHelp", [](const platform::Value&) { return std::make_shared<PanelCenterHelp>(); });
    // The event hub's panels built so far: the task hub and its rows.
    PanelCenterActivity::registerPanel("task", [] { return std::make_shared<PanelCenterTaskAward>(); });
    // The key is the activity name the event hub looks the panel up by.
    PanelCenterActivity::registerPanel("roulette", [] { return std::make_shared<panel::PanelActivityRoulette>(); });
    PanelCenterActivity::registerPanel("spend_rank", [] { return std::make_shared<panel::PanelActivitySpendRank>(); });
    // The row class is registered under the constant the task panel itself owns, so the two cannot
    // drift apart.
    element::ItemRowRegistry::register_(PanelCenterTaskAward::ROW_CLASS,
                                        [] { return std::make_shared<element::ItemTaskAward>(); });
    // The returned type is dropped here; the call is made for what it does on the way.
    element::ItemActivity::rowType();
    // With no home screen up the answer is null, which the caller has to expect.
    global::RuleHooks::get().getRoll = []() -> std::shared_ptr<engine::display::DisplayObject> {
        auto* home = PanelCenterMain::current();
        return home ? home->getRoll() : nullptr;
    };
    // The hook receives a PanelBase of whatever kind; the cast makes it do nothing for panels
    // other than the home screen.
    stage::ScreenRouterHooks::get().clearByManual = [](PanelBase& panel) {
        if (auto* home = dynamic_cast<PanelCenterMain*>(&panel)) home->clearByManual();
    };
    global::GlobalFunction::s_guidePromptHooks.gotoOpenActivityPanel = [](const std::string& activity) {
        PanelCenterMain::gotoOpenActivityPanel(activity);
    };
    // A badge refresh asked for while no home screen is up is dropped, not kept for later.
    PanelBottomMain::s_awardIcon = [] {
        if (auto* home = PanelCenterMain::current()) home->awardIcon();
    };
    // These values are static and outlive the panels, so without the resets the next login in the
    // same run would start with the previous player's state.
    global::LogoutResets::register_("broadcast ticker", [] { panel::PanelRollInfo::lastTime = 0; });
    global::LogoutResets::register_("event hub", [] { PanelCenterActivity::s_activityFunObj = platform::Value::null(); });
    global::LogoutResets::register_("spending ranking", [] { panel::PanelActivitySpendRank::resetState(); });
}

}  // namespace com::pelvan::game::ui::screen
