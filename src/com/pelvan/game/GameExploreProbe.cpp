#include "com/pelvan/game/GameExploreProbe.h"

#include <algorithm>
#include <functional>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemHelp.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/ui/panel/PanelFightAward.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelBottomMain.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace com::pelvan::game {

namespace {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;

Game* root() { return global::GlobalData::s_mGameClassObject.get(); }

void visit(DisplayObject& object, const std::function<void(DisplayObject&)>& f) {
    f(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (const auto child = container->getChildAt(i)) visit(*child, f);
}

}  // namespace

namespace {

// The common dialog shown now when it lies outside the root: the pop-up layer over the game.
const DisplayObject* dialogOverRoot(const Game& game) {
    if (!game.mPopUpContentManager) return nullptr;
    const auto dialog = game.mPopUpContentManager->getContent();
    if (!dialog || !dialog->stage()) return nullptr;
    for (const DisplayObject* o = dialog.get(); o; o = o->parent())
        if (o == &game) return nullptr;
    return dialog.get();
}

}  // namespace

bool GameExploreProbe::touchLocked(engine::core::Engine&) const {
    Game* game = root();
    // A touch lock holds the root, and the common dialog lies over the root, where no lock reaches:
    // while one is shown the player answers it (a battle waiting for its answer is paused by it, its
    // doors' lock held). Once it is answered, a lock still held with nothing going on is found again.
    if (game && dialogOverRoot(*game)) return false;
    if (ui::shape::TouchLock::heldCount() > 0 || (game && !game->touchable())) return true;
    // A fight's result page takes no touches until its bonus has been shown (or skipped); while
    // the bonus is open over it, the bonus is what the player taps.
    const bool popUpOpen = game && game->mLayoutUIPop && !game->mLayoutUIPop->mArr.empty();
    // The bonus turns the card picked over before its Close takes a touch.
    if (popUpOpen)
        if (const auto* bonus = dynamic_cast<const ui::panel::PanelFightAward*>(game->mLayoutUIPop->mArr.back().get());
            bonus && bonus->_index >= 0 && bonus->_close && !bonus->_close->enabled())
            return true;
    if (game && game->mLayoutUICenter && !popUpOpen)
        for (const auto& child : game->mLayoutUICenter->children())
            if (dynamic_cast<const ui::panel::PanelGameEndAward*>(child.get()) && child->stage() && !child->touchable())
                return true;
    return false;
}

bool GameExploreProbe::fighting(engine::core::Engine& engine) const {
    const module::map::GameMap* map = module::map::GameMap::currentMap;
    if (!map) return false;
    // The common dialog over the game pauses the battle's clock (a result that differs from the
    // server's, told as the fight ends): the battle waits for the player's answer, not for its clock.
    if (const Game* game = root(); game && dialogOverRoot(*game) && !ui::map::GameMapLayer::isPlay) return false;
    if (map->isFight) return true;
    // A battle telling its story (before its first turn, or once it has ended), a page a tap, waits
    // for the player's taps, not for its clock.
    if (module::guide::GuideMaster::getOnlyExample().storyList().isArray()) return false;
    const GamePlayProbe probe;
    if (probe.shownScreen(engine) != "stage_game") return false;
    if (probe.battleState(engine) == "running") return true;
    // Ended: the result signs follow a pause and the overlay opens; only then does a touch lead on
    // (or the auto mode leave by itself). A player waits for them, unless a tutorial step leads on
    // first.
    if (!module::guide::GuideMaster::globalGuide().empty()) return false;
    const auto* scene = ui::map::GameMapLayer::getOnlyExample();
    return !(scene && scene->uiLayer && scene->uiLayer->endLeadsOn());
}

bool GameExploreProbe::atHome(engine::core::Engine& engine) const {
    const GamePlayProbe probe;
    return probe.shownScreen(engine) == ui::stage::PanelRoute::HOME_ID && probe.openPopups(engine).empty() &&
           !fighting(engine);
}

bool GameExploreProbe::homeExpected(engine::core::Engine& engine) const {
    // Signed out (the sign-in screens): home is a sign-in away, not a close or back.
    const std::string shown = GamePlayProbe().shownScreen(engine);
    if (shown == "service_main" || shown == "service_masterName") return false;
    return module::guide::GuideMaster::globalGuide().empty();
}

bool GameExploreProbe::leavingBattle(engine::core::Engine& engine) const {
    if (module::map::GameMap::currentMap)
        if (const auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->uiLayer && scene->uiLayer->endLeadsOn())
            return true;
    bool shown = false;
    if (engine.stage())
        visit(*engine.stage(), [&](DisplayObject& o) {
            shown = shown || dynamic_cast<ui::panel::PanelGameEndAward*>(&o) || dynamic_cast<ui::panel::PanelFightAward*>(&o);
        });
    return shown;
}

GameExploreProbe::Controls GameExploreProbe::homeControls(engine::core::Engine& engine) const {
    Controls out;
    if (!engine.stage()) return out;
    visit(*engine.stage(), [&](DisplayObject& o) {
        if (o.name() == ui::screen::PanelBottomMain::BUTTON_NAMES[0]) out.push_back(&o);
    });
    return out;
}

GameExploreProbe::Controls GameExploreProbe::closeControls(engine::core::Engine& engine) const {
    Controls out;
    Controls unanswering;   // the closes of questions answered by their "no" instead
    if (!engine.stage()) return out;
    visit(*engine.stage(), [&](DisplayObject& o) {
        // A fight's result page is left by its "Continue"; the assisting player's page that follows
        // it by a touch anywhere on it, or, for a stranger's invitation, by its "NO" (both of the
        // invitation's buttons leave).
        if (auto* result = dynamic_cast<ui::panel::PanelGameEndAward*>(&o)) {
            if (result->mBtn_next && result->mBtn_next->stage()) out.push_back(result->mBtn_next.get());
            else if (result->mBg_touch && result->mBg_touch->visible()) out.push_back(result->mBg_touch.get());
            else visit(*result, [&](DisplayObject& b) {
                if (b.name() == "NO") out.push_back(&b);
            });
        }
        // Its card-flip bonus is closed by its own button, once a card is picked.
        if (auto* bonus = dynamic_cast<ui::panel::PanelFightAward*>(&o); bonus && bonus->_close && bonus->_close->enabled())
            out.push_back(bonus->_close.get());
        if (auto* panel = dynamic_cast<ui::screen::PanelBase*>(&o)) {
            if (panel->mBtn_close) out.push_back(panel->mBtn_close.get());
            if (panel->mBtn_back) out.push_back(panel->mBtn_back.get());
        } else if (auto* pop = dynamic_cast<ui::panel::PanelPop*>(&o)) {
            // A question whose close runs nothing (the hunt-again question of a won fragment hunt)
            // is answered on the way back by its "no": its close leaves the player where the
            // question came from, which asks it again.
            const bool answerNo = pop->mBtn_no && pop->mFunCfg && pop->mFunCfg->no && !pop->mFunCfg->close &&
                                  !(pop->mFunCfg->noUI && *pop->mFunCfg->noUI == global::text(ui::element::ItemHelp::LEAVE_GAME_TEXT));
            if (answerNo) {
                out.push_back(pop->mBtn_no.get());
                if (pop->mBtn_close) unanswering.push_back(pop->mBtn_close.get());
            } else if (pop->mBtn_close) {
                out.push_back(pop->mBtn_close.get());
            }
        } else if (o.name() == ui::panel::PanelPop::BTN_NAME_CLOSE) {
            out.push_back(&o);
        } else if (o.name() == ui::stage::LayoutUIAnimation::REVEAL_CONTINUE) {
            // A hero reveal (after a draw, a morph) is left by its "Continue" once it has played.
            out.push_back(&o);
        }
    });
    // A close found by its name that belongs to such a question is not a way back either.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](DisplayObject* c) {
                                 return std::find(unanswering.begin(), unanswering.end(), c) != unanswering.end();
                             }),
              out.end());
    std::reverse(out.begin(), out.end());   // the last drawn lies on top
    // A finished battle is left by a touch on its end's overlay, back to where it was started.
    if (module::map::GameMap::currentMap)
        if (const auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->uiLayer && scene->uiLayer->endLeadsOn())
            out.push_back(scene->uiLayer->m_black.get());
    return out;
}

GameExploreProbe::Controls GameExploreProbe::steppingControls(engine::core::Engine& engine) const {
    Controls out;
    if (!engine.stage()) return out;
    // A result page whose fight raised the level shows the level-up first: its Continue (or a
    // touch on the page) then shows the rewards, and only the next one leaves.
    visit(*engine.stage(), [&](DisplayObject& o) {
        if (auto* result = dynamic_cast<ui::panel::PanelGameEndAward*>(&o); result && result->mStatus_up) {
            if (result->mBtn_next) out.push_back(result->mBtn_next.get());
            if (result->mBg_touch) out.push_back(result->mBg_touch.get());
        }
    });
    return out;
}

GameExploreProbe::Controls GameExploreProbe::leaveControls(engine::core::Engine& engine) const {
    Controls out;
    if (!engine.stage()) return out;
    // The help page's question "Log out" / "Leave game" (ItemHelp::quitDialog): its second button
    // ends the program.
    const std::string leave = global::text(ui::element::ItemHelp::LEAVE_GAME_TEXT);
    visit(*engine.stage(), [&](DisplayObject& o) {
        if (auto* pop = dynamic_cast<ui::panel::PanelPop*>(&o); pop && pop->mBtn_no && pop->mFunCfg &&
                                                                 pop->mFunCfg->noUI && *pop->mFunCfg->noUI == leave)
            out.push_back(pop->mBtn_no.get());
    });
    return out;
}

GameExploreProbe::Controls GameExploreProbe::testerControls(engine::core::Engine&) const {
    // The test build's buttons over the tutorial's overlay (next step, again, the test battle, clear
    // the store) and over a battle (load, replay, back, pause and report): a player never meets
    // them, and the test battle they lead to has no enemies, so it never ends by itself.
    Controls out;
    if (ui::stage::LayoutUIAnimation::exists())
        for (auto* button : ui::stage::LayoutUIAnimation::getOnlyExample().testerButtons()) out.push_back(button);
    if (const auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->uiLayer)
        for (const auto& button : scene->uiLayer->testButtons())
            if (button) out.push_back(button.get());
    return out;
}

bool GameExploreProbe::escapeLeaves(engine::core::Engine& engine) const {
    // The title screen hears Escape after every pop-up and control: with none open it leaves the
    // program (PanelServiceMain::listenForEscape).
    Game* game = root();
    if (!game || GamePlayProbe().shownScreen(engine) != "service_main") return false;
    return !game->isPopUp_Open() && !(game->mLayoutUIPop && !game->mLayoutUIPop->mArr.empty());
}

DisplayObject* GameExploreProbe::modal(engine::core::Engine&) const {
    Game* game = root();
    if (!game) return nullptr;
    if (game->mPopUpContentManager)
        if (const auto dialog = game->mPopUpContentManager->getContent(); dialog && dialog->stage()) {
            const auto* pop = dynamic_cast<const ui::panel::PanelPop*>(dialog.get());
            if (pop) {
                // A message box without buttons is a tip that any tap on the stage dismisses.
                if (!pop->mBtn_ok && !pop->mBtn_no && !pop->mBtn_append && !pop->mBtn_close) return nullptr;
                return dialog.get();
            }
            if (dynamic_cast<const display::ExVerticalCenteredPopUpContentManager::ITapToClose*>(dialog.get()))
                return nullptr;
            const auto* manager =
                dynamic_cast<const display::ExVerticalCenteredPopUpContentManager*>(game->mPopUpContentManager.get());
            if (manager && manager->isRandomTouchClose) return nullptr;
            return dialog.get();
        }
    if (const auto& layer = game->mLayoutUIPop; layer && layer->stage() && !layer->mArr.empty() && layer->mArr.back())
        return layer->mArr.back().get();
    return nullptr;
}

}  // namespace com::pelvan::game
