/*
 * Keeps one table of the slots through which lower code calls up into features, and answers which
 * of them are filled at the moment of asking. Each row pairs a slot's name with the number of the
 * subsystem that fills it, a text for what happens while it is empty, and a small probe. The table
 * is built once, but the probes run again on each query, so a slot filled or cleared later changes
 * the next answer. The name list, the lookup and the log all read that same table and change no
 * slot themselves.
 */
#include "com/pelvan/game/UpwardHooks.h"

#include <algorithm>
#include <map>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/DisplayHandles.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/module/guide/GuideStage.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/screen/PanelBottomMain.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game {

namespace {

using global::AwardHooks;
using global::GlobalFunction;
using global::RuleHooks;
using ui::element::HeroCardHooks;
using ui::element::WidgetHooks;
using ui::screen::PveHubHooks;
using ui::stage::LayerPanels;
using ui::stage::OverlayHooks;
using ui::stage::ScreenRouterHooks;

// Serves as the probe for the logout rows at the end of the table. A logout reset has no slot of
// its own to test; it counts as filled once an entry with its name is registered. The name passed
// here is the bare one, such as "event hub", while the row's own name carries the prefix and the
// quotes: LogoutResets "event hub".
bool hasLogoutReset(const char* name) {
    // Held in a local because begin and end below must come from the same container, whatever
    // names() hands back.
    const auto names = global::LogoutResets::names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Slots whose empty default is the whole behaviour (GameHooks::popAlert and
// makePopUpContentManager, AwardHooks' VIP, tip, award, detail and rating slots, TaskRowHooks'
// rating prompt) are overrides for tests, not hooks. StageHooks is no slot: it fills GameHooks.
std::vector<UpwardHook> makeTable() {
    // The row order is what emptyNow returns, and it also orders the log lines within one
    // subsystem. The probes capture nothing and look their slot up when called, so building the
    // table reads no slot and may happen before any feature has registered. The kind of probe
    // follows the kind of slot: a callable is converted to bool, a registry is asked for a class
    // name, an interface is asked whether one is installed, and a logout reset is searched by
    // name. A row's name need not be what its probe reads: shape::s_teamListInfoBuilt asks
    // PanelRegistry for "PanelTeamListInfo".
    return {
        // ---- The screen router (ScreenRouterHooks) ----
        {"ScreenRouterHooks::extPF_bbs", 17, "the channel's tool bar is neither shown nor hidden",
         [] { return bool(ScreenRouterHooks::get().extPF_bbs); }},
        {"ScreenRouterHooks::nextGuideStep", 41, "no tutorial step", [] { return bool(ScreenRouterHooks::get().nextGuideStep); }},
        {"ScreenRouterHooks::clearAnimationLayer", 41, "the tutorial overlay is not cleared",
         [] { return bool(ScreenRouterHooks::get().clearAnimationLayer); }},
        {"ScreenRouterHooks::free_wager", 30, "no free draw", [] { return bool(ScreenRouterHooks::get().free_wager); }},
        {"ScreenRouterHooks::clearList", 9, "the hub's list is not cleaned up", [] { return bool(ScreenRouterHooks::get().clearList); }},
        {"ScreenRouterHooks::payPopSetList", 33, "the pay pop-up keeps its list", [] { return bool(ScreenRouterHooks::get().payPopSetList); }},
        {"ScreenRouterHooks::payPopAddList", 33, "the pay pop-up keeps its list", [] { return bool(ScreenRouterHooks::get().payPopAddList); }},
        {"ScreenRouterHooks::clearByManual", 18, "the home screen's team strip is not stopped",
         [] { return bool(ScreenRouterHooks::get().clearByManual); }},

        // ---- The list rows and the screens the rules open by class name ----
        {"ItemRowRegistry \"ItemAvatar\"", 21, "placeholder rows in the hero list",
         [] { return ui::element::ItemRowRegistry::has("ItemAvatar"); }},
        {"ItemRowRegistry \"ItemPVEcombat\"", 19, "placeholder rows in the hub's stage list",
         [] { return ui::element::ItemRowRegistry::has("ItemPVEcombat"); }},
        {"ItemRowRegistry \"ItemAvatarForTeam\"", 24, "placeholder tiles in the hero choice for a team slot",
         [] { return ui::element::ItemRowRegistry::has("ItemAvatarForTeam"); }},
        {"ItemRowRegistry \"ItemEditTeam\"", 24, "placeholder rows in the team editor",
         [] { return ui::element::ItemRowRegistry::has("ItemEditTeam"); }},
        {"shape::s_teamListInfoBuilt", 24, "closing an equipment function pop-up never clears the tutorial overlay",
         [] { return ui::screen::PanelRegistry::has("PanelTeamListInfo"); }},

        // ---- The panels the stage layers hold (LayerPanels) ----
        {"LayerPanels::makeTopMain", 18, "a plain sprite for the status bar", [] { return bool(LayerPanels::get().makeTopMain); }},
        {"LayerPanels::makeBottomMain", 18, "a plain sprite for the navigation bar", [] { return bool(LayerPanels::get().makeBottomMain); }},
        {"LayerPanels::makeServiceMain", 16, "a plain sprite for the title screen", [] { return bool(LayerPanels::get().makeServiceMain); }},
        {"LayerPanels::makeServiceMasterName", 16, "a plain sprite for the new-character screen",
         [] { return bool(LayerPanels::get().makeServiceMasterName); }},
        {"LayerPanels::clearPanel", 18, "nothing: every panel of the layers is a game panel whose own clear runs", [] { return bool(LayerPanels::get().clearPanel); }},
        {"LayerPanels::updatePanel", 16, "the new-character screen gets no refresh", [] { return bool(LayerPanels::get().updatePanel); }},
        {"PanelBottomMain::s_awardIcon", 18, "the home button does not refresh the home screen's event badge",
         [] { return bool(ui::screen::PanelBottomMain::s_awardIcon); }},

        // ---- The top overlay (OverlayHooks), for every caller ----
        {"OverlayHooks::popWords", 41, "no banner", [] { return bool(OverlayHooks::get().popWords); }},
        {"OverlayHooks::popCasino", 41, "no hero reveal", [] { return bool(OverlayHooks::get().popCasino); }},
        {"OverlayHooks::clearAnimationLayer", 41, "nothing to clear", [] { return bool(OverlayHooks::get().clearAnimationLayer); }},
        {"OverlayHooks::popSuperWord", 41, "no big word", [] { return bool(OverlayHooks::get().popSuperWord); }},
        {"OverlayHooks::popStars", 41, "no star row", [] { return bool(OverlayHooks::get().popStars); }},
        {"OverlayHooks::popEffect", 41, "no effect clip over the stage", [] { return bool(OverlayHooks::get().popEffect); }},
        {"BossOverlay::get", 41, "the zone boss plays no number or sound of the overlay's clock",
         [] { return ui::panel::BossOverlay::get() != nullptr; }},
        {"ExVerticalCenteredPopUpContentManager::s_overlayPlay", 41, "the overlay's clocks are not held under a dialog",
         [] { return bool(display::ExVerticalCenteredPopUpContentManager::s_overlayPlay); }},
        {"ExVerticalCenteredPopUpContentManager::s_battlePlay", 15, "the battle clock is not held under a dialog",
         [] { return bool(display::ExVerticalCenteredPopUpContentManager::s_battlePlay); }},
        {"ExVerticalCenteredPopUpContentManager::s_openNext", 4, "a closed dialog leaves the root's waiting list waiting",
         [] { return bool(display::ExVerticalCenteredPopUpContentManager::s_openNext); }},

        // ---- The root screen (GameHooks) ----
        {"GameHooks::setLoading", 9, "a translucent quad", [] { return bool(GameHooks::get().setLoading); }},
        {"GameHooks::delLoading", 9, "the quad goes", [] { return bool(GameHooks::get().delLoading); }},
        {"GameHooks::closePopAll", 9, "nothing closes", [] { return bool(GameHooks::get().closePopAll); }},
        {"GameHooks::initUILayout", 9, "no first screen", [] { return bool(GameHooks::get().initUILayout); }},
        {"GameHooks::quitGame", 12, "no way back to login", [] { return bool(GameHooks::get().quitGame); }},
        {"GameHooks::setAuto", 15, "the battle's automatic play stays", [] { return bool(GameHooks::get().setAuto); }},
        {"GameHooks::sendLoginService", 16, "no new login after a lost session", [] { return bool(GameHooks::get().sendLoginService); }},
        {"GameHooks::checkIsLogout", 17, "false: back to login", [] { return bool(GameHooks::get().checkIsLogout); }},
        {"GameHooks::extPF_login", 17, "the continuation runs at once", [] { return bool(GameHooks::get().extPF_login); }},
        {"GameHooks::skipGuide", 41, "no tutorial to end", [] { return bool(GameHooks::get().skipGuide); }},
        {"GameHooks::startGuide", 41, "Game::firstMap shows the new-character screen at once, as the end of group B does",
         [] { return bool(GameHooks::get().startGuide); }},
        {"GameHooks::stageBuilt", 41, "the game stage starts no main tutorial", [] { return bool(GameHooks::get().stageBuilt); }},
        {"GuideOverlayHooks::addMaskAndStory", 41, "no tutorial step is drawn",
         [] { return bool(module::guide::GuideOverlayHooks::get().addMaskAndStory); }},
        {"GuideOverlayHooks::addStory", 41, "no story page is drawn", [] { return bool(module::guide::GuideOverlayHooks::get().addStory); }},
        {"GuideOverlayHooks::addCartoon", 41, "no comic page is drawn", [] { return bool(module::guide::GuideOverlayHooks::get().addCartoon); }},
        {"GuideOverlayHooks::clear", 41, "the tutorial overlay is not cleared", [] { return bool(module::guide::GuideOverlayHooks::get().clear); }},
        {"GuideOverlayHooks::cartoonNextPage", 41, "the comic does not turn its page",
         [] { return bool(module::guide::GuideOverlayHooks::get().cartoonNextPage); }},
        {"GuideStage", 41, "the bare stage: the tutorial clears, lays over, lays out, opens and shows nothing",
         [] { return module::guide::GuideStage::installed(); }},
        {"GuideScreenHooks::battleRoot", 41, "no battle scene: the intro battle shows none, clearing keeps nothing",
         [] { return bool(module::guide::GuideScreenHooks::get().battleRoot); }},
        {"GuideScreenHooks::hasDoneGuideType", 41, "no module tutorial is done",
         [] { return bool(module::guide::GuideScreenHooks::get().hasDoneGuideType); }},
        {"GuideScreenHooks::finishModuleGuide", 41, "a finished module tutorial is not recorded",
         [] { return bool(module::guide::GuideScreenHooks::get().finishModuleGuide); }},
        {"GuideScreenHooks::selectDrawTab", 41, "the draw screen opens on the tab it shows",
         [] { return bool(module::guide::GuideScreenHooks::get().selectDrawTab); }},
        {"GuideScreenHooks::showServicePanel", 41, "the new-character screen is not shown after the tutorial",
         [] { return bool(module::guide::GuideScreenHooks::get().showServicePanel); }},

        // ---- The game rules (the player's view, RuleHooks, GlobalFunction's loose slots) ----
        {"PlayerView", 12, "the silent view: the rules' dialogs, awards, status bar refreshes and screens show nothing",
         [] { return global::PlayerView::installed(); }},
        {"DisplayHandles", 12, "the bare handles: no hero card or fragment picture, no dialog to take back",
         [] { return global::DisplayHandles::installed(); }},
        {"RuleHooks::popError", 12, "the root screen's plain alert", [] { return bool(RuleHooks::get().popError); }},
        {"RuleHooks::nextGuideStep", 41, "no tutorial step", [] { return bool(RuleHooks::get().nextGuideStep); }},
        {"RuleHooks::checkGuide", 41, "no tutorial group starts", [] { return bool(RuleHooks::get().checkGuide); }},
        {"RuleHooks::addArrowhead", 41, "no tutorial arrow", [] { return bool(RuleHooks::get().addArrowhead); }},
        {"RuleHooks::clearAnimation", 41, "nothing to clear", [] { return bool(RuleHooks::get().clearAnimation); }},
        {"RuleHooks::getRoll", 18, "no broadcast ticker", [] { return bool(RuleHooks::get().getRoll); }},
        {"GlobalFunction::s_guidePromptHooks.guideWait", 41, "no tutorial wait",
         [] { return bool(GlobalFunction::s_guidePromptHooks.guideWait); }},
        {"GlobalFunction::s_guidePromptHooks.startGuide", 41, "no tutorial start",
         [] { return bool(GlobalFunction::s_guidePromptHooks.startGuide); }},
        {"GlobalFunction::s_guidePromptHooks.finishGuide", 41, "no tutorial end",
         [] { return bool(GlobalFunction::s_guidePromptHooks.finishGuide); }},
        {"GlobalFunction::s_guidePromptHooks.gotoOpenActivityPanel", 18, "the event hub does not open",
         [] { return bool(GlobalFunction::s_guidePromptHooks.gotoOpenActivityPanel); }},
        {"GlobalFunction::s_guidePromptHooks.setRosterTab", 21, "the roster opens on its first tab",
         [] { return bool(GlobalFunction::s_guidePromptHooks.setRosterTab); }},

        {"SendAndSelect::s_deviceAnswer", 41, "every command goes to the server",
         [] { return bool(net::SendAndSelect::s_deviceAnswer); }},
        {"Tools::s_pictureByName", 4, "a sliced image of a named picture has no picture",
         [] { return bool(utils::Tools::s_pictureByName); }},
        {"SendAndSelect::s_consoleLine", 4, "the traffic is not written to the debug console",
         [] { return bool(net::SendAndSelect::s_consoleLine); }},
        {"SendAndSelect::s_playerRecord", 4, "the record trace writes null for the record",
         [] { return bool(net::SendAndSelect::s_playerRecord); }},

        // ---- Rewards, cards and widgets (AwardHooks, HeroCardHooks, WidgetHooks) ----
        {"AwardHooks::heroCard", 13, "the hero's portrait", [] { return bool(AwardHooks::get().heroCard); }},
        {"AwardHooks::fragmentPicture", 13, "the whole equipment picture", [] { return bool(AwardHooks::get().fragmentPicture); }},
        {"HeroCardHooks::getAvatarRes", 13, "an empty sprite", [] { return bool(HeroCardHooks::get().getAvatarRes); }},
        {"HeroCardHooks::clearUI", 13, "nothing released", [] { return bool(HeroCardHooks::get().clearUI); }},
        {"WidgetHooks::isBattleFastest", 15, "false", [] { return bool(WidgetHooks::get().isBattleFastest); }},
        {"WidgetHooks::effectJuggler", 41, "the engine's default juggler", [] { return bool(WidgetHooks::get().effectJuggler); }},

        // ---- The PVP hub (PanelCenterPVPHooks) ----
        {"PanelCenterPVPHooks::makeFragmentPanel", 26, "the hub's fragment tab is empty",
         [] { return bool(ui::screen::PanelCenterPVPHooks::get().makeFragmentPanel); }},
        {"PanelCenterPVPHooks::openRankUpPopup", 26, "a rise in arena title opens no pop-up",
         [] { return bool(ui::screen::PanelCenterPVPHooks::get().openRankUpPopup); }},
        // ---- The PVE hub (PveHubHooks) ----
        {"PveHubHooks::guideType", 41, "no tutorial due", [] { return bool(PveHubHooks::get().guideType); }},
        {"PveHubHooks::checkGuide", 41, "-1: the step is not running", [] { return bool(PveHubHooks::get().checkGuide); }},

        // ---- The hero model, the tutorial's stand-ins, sound ----
        {"Avatar::guideStepData", 41, "no step data: no hero may be picked up", [] { return bool(module::avatar::Avatar::guideStepData); }},
        {"GameMapLayer::figureOf", 15, "heroes show no figure", [] { return bool(ui::map::GameMapLayer::figureOf); }},
        {"SoundManager::setSceneJugglerSource", 15, "a juggler of its own",
         [] { return sound::SoundManager::hasSceneJugglerSource(); }},

        // ---- The battle's host: methods GameBattleHost leaves to the base (nothing) or a log line ----
        {"GameBattleHost::nextGuideStep", 41, "a debug log line", [] { return bool(GameBattleHost::guideHooks().nextGuideStep); }},
        {"GameBattleHost::clearOverlay", 41, "nothing", [] { return bool(GameBattleHost::guideHooks().clearOverlay); }},
        {"GameBattleHost::playStory", 41, "nothing: no story pages", [] { return bool(GameBattleHost::guideHooks().playStory); }},
        {"GameBattleHost::skipGuide", 41, "nothing", [] { return bool(GameBattleHost::guideHooks().skipGuide); }},
        {"GameBattleHost::addBlack", 41, "the tutorial step only, no black fade", [] { return bool(GameBattleHost::guideHooks().addBlack); }},

        // ---- What logging out still has to reset (LogoutResets, by name) ----
        {"LogoutResets \"broadcast ticker\"", 18, "PanelRollInfo's last poll time stays", [] { return hasLogoutReset("broadcast ticker"); }},
        {"LogoutResets \"event hub\"", 18, "PanelCenterActivity's kept object stays", [] { return hasLogoutReset("event hub"); }},
        {"LogoutResets \"PanelCenterPVP tab\"", 25, "the arena's tab stays", [] { return hasLogoutReset("PanelCenterPVP tab"); }},
        {"LogoutResets \"PanelBetterSelect tab\"", 31, "the tab stays", [] { return hasLogoutReset("PanelBetterSelect tab"); }},
        {"LogoutResets \"PanelAvatarSell tab\"", 21, "the tab stays", [] { return hasLogoutReset("PanelAvatarSell tab"); }},
        {"LogoutResets \"PanelTeamAvatar tab\"", 24, "the tab stays", [] { return hasLogoutReset("PanelTeamAvatar tab"); }},
        {"LogoutResets \"PanelAvatarBetter tab\"", 21, "the tab stays", [] { return hasLogoutReset("PanelAvatarBetter tab"); }},
        {"LogoutResets \"PanelAvatarStarUp tab\"", 21, "the tab stays", [] { return hasLogoutReset("PanelAvatarStarUp tab"); }},
        {"LogoutResets \"tutorial overlay\"", 41, "the overlay's layers stay", [] { return hasLogoutReset("tutorial overlay"); }},
        {"LogoutResets \"tutorial replies\"", 41, "GuideData's canned replies stay", [] { return hasLogoutReset("tutorial replies"); }},
    };
}

}  // namespace

// Gives out the single shared table by reference. The rows are const and the vector never grows
// after it is built, so pointers and references to rows stay valid until the program's statics are
// destroyed. Both find, which returns such a pointer, and logEmpty, which gathers them, depend on
// this.
const std::vector<UpwardHook>& UpwardHooks::all() {
    // Built on the first call and kept. Being a function static, it does not depend on the
    // initialisation order of other source files, and the language makes a first call from two
    // threads build it only once. Only names, numbers, texts and probes are stored here, not the
    // state of the slots.
    static const std::vector<UpwardHook> table = makeTable();
    return table;
}

// Runs the probes afresh, so the result is a snapshot: a list taken before the subsystems are
// installed can be longer than one taken afterwards. Names come out in table order, which lets a
// caller compare the list with a fixed expected one.
std::vector<std::string> UpwardHooks::emptyNow() {
    std::vector<std::string> names;
    // A row without a probe counts as empty, and the test for it has to come first, since the
    // probe is called right after. logEmpty applies the same condition turned round; the two must
    // change together, or the log and this list would disagree.
    for (const UpwardHook& hook : all())
        if (!hook.filled || !hook.filled()) names.emplace_back(hook.name);
    // An empty list means that each row has a probe and that each probe answered true.
    return names;
}

// Matches the whole name exactly, including the struct's prefix and any quotes inside it.
// find("PveHubHooks::checkGuide") gives the row of subsystem 41, while find("checkGuide") gives
// null; the prefix also tells that row from RuleHooks::checkGuide. The pointer refers to the
// shared table, so the caller must not delete it. The probe is not run: a row that is found may be
// filled or empty.
const UpwardHook* UpwardHooks::find(const std::string& name) {
    // A plain scan that stops at the first match, so a second row under the same name could not be
    // reached from here, though emptyNow and logEmpty would still treat it as a row of its own.
    for (const UpwardHook& hook : all())
        if (name == hook.name) return &hook;
    // Reached for an unknown name, the empty string included, since no row has an empty name.
    // Callers have to test for null before reading the row.
    return nullptr;
}

// Works in two passes: the first runs the probes, counts the empty slots and groups them; the
// second prints the groups. The total can therefore stand in the heading, ahead of the lines it
// counts.
void UpwardHooks::logEmpty() {
    // An ordered map, so the log runs by rising subsystem number rather than by table order: the
    // lines of subsystem 4 come before those of 12, and 41 follows both. It holds pointers into
    // the shared table, not copies of the rows.
    std::map<int, std::vector<const UpwardHook*>> bySubsystem;
    std::size_t count = 0;
    for (const UpwardHook& hook : all()) {
        // Skips a row only if it has a probe and the probe answers true; a row without one falls
        // through and is reported. Each probe runs once per call, so the count and the printed
        // lines rest on the same answers.
        if (hook.filled && hook.filled()) continue;
        // The first empty row of a subsystem creates its group, so a subsystem with nothing empty
        // has no entry and prints no line. Appending keeps table order inside a group: for 15,
        // s_battlePlay is listed before GameHooks::setAuto.
        bySubsystem[hook.subsystem].push_back(&hook);
        ++count;
    }
    // Written even when nothing is empty, and then reads "0 of" the table's size with no lines
    // after it. The second number counts rows, so it moves with the table by itself.
    platform::utils::trace("[UpwardHooks] " + std::to_string(count) + " of " + std::to_string(all().size()) +
                           " calls into the features' slots are empty:");
    // No probe runs in this pass; it prints what the first one gathered, one trace call for each
    // empty slot.
    for (const auto& [subsystem, hooks] : bySubsystem) {
        for (const UpwardHook* hook : hooks) {
            // A subsystem number of 0 or less stands for a slot with no single owner and prints as
            // "several subsystems". The map's order would put such lines ahead of the numbered
            // ones.
            const std::string who = subsystem > 0 ? "subsystem " + std::to_string(subsystem) : "several subsystems";
            platform::utils::trace("[UpwardHooks]   " + who + ": " + hook->name + " (while empty: " + hook->standIn + ")");
        }
    }
}

}  // namespace com::pelvan::game
