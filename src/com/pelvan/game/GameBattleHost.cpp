/*
 * Connects a battle to the rest of the running game, so that battle code calls one host object and
 * reaches servers, dialogs, sound and tutorial through it. Requests go to the matching entry of
 * the sender table, dialogs and the battle scene go to the root object held in GlobalData, and
 * music goes to the one sound manager. Tutorial calls look at a hook slot at the moment of the
 * call, so a slot filled later takes effect from the next call on. The host keeps no battle state;
 * what lasts between calls is the hook slots, the door lock and the global root. Calls that need
 * the root check for it first and show nothing without it.
 */
#include "com/pelvan/game/GameBattleHost.h"

#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using net::SendServiceRPCFun;
using sound::SoundManager;

namespace {

void debugLog(const std::string& line) {
    if (com::pelvan::global::MainConfig::s_isDebug) platform::utils::trace(line);
}

}  // namespace

GameBattleHost& GameBattleHost::instance() {
    static GameBattleHost host;
    return host;
}

// Searches the table in order and stops at the first entry with the same name. The reply function
// is moved only on that match, just before the return, so the loop never uses an emptied one. For
// an unknown command it is dropped without being called.
void GameBattleHost::send(const std::string& _command, const platform::Value& _params, Reply _reply) {
    for (const auto& c : SendServiceRPCFun::commands) {
        if (c.command != _command) continue;
        c.send(std::move(_reply), _params);
        return;
    }
    platform::utils::trace("battle: unknown server command \"" + _command + "\" not sent");
}

// Without a root the OK action is discarded, neither run nor kept for later, so the battle gets no
// answer.
void GameBattleHost::confirm(const std::string& _text, const std::string& _aid, Action _onOk) {
    if (!GlobalData::s_mGameClassObject) {
        platform::utils::trace("battle: no root screen for the confirmation");
        return;
    }
    GlobalFunction::AlertButtonGroup buttons;
    buttons.ok = std::move(_onOk);
    buttons.no = &GlobalFunction::functionNull;
    buttons.aid = _aid;
    GlobalFunction::popAlert(
        "", utils::Tools::formatLineX(_text, global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
        std::move(buttons), true);
}

void GameBattleHost::popWords(const std::string& _text, double _time, double _heightShare, double _delay) {
    ui::stage::OverlayHooks::words(_text, _time, _heightShare, _delay);
}

void GameBattleHost::closePopForPanel(std::int32_t _index) {
    if (GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->closePopForPanel(_index);
}

void GameBattleHost::nextGuideStep() {
    if (guideHooks().nextGuideStep) guideHooks().nextGuideStep();
    else debugLog("battle: tutorial step");
}

void GameBattleHost::playStory(const platform::Value& _story) {
    if (guideHooks().playStory) guideHooks().playStory(_story);
    else BattleHost::playStory(_story);
}

// This and doPreStory test the playStory slot, not slots of their own, so playing a story, asking
// whether it was told and marking it as told switch together between the tutorial tools and the
// base class.
bool GameBattleHost::hasDonePreStory(const std::string& _id) {
    return guideHooks().playStory ? ui::stage::GuideTools::hasDonePreStory(_id) : BattleHost::hasDonePreStory(_id);
}

void GameBattleHost::doPreStory(const std::string& _id) {
    if (guideHooks().playStory) ui::stage::GuideTools::doPreStory(_id);
    else BattleHost::doPreStory(_id);
}

void GameBattleHost::skipGuide() {
    if (guideHooks().skipGuide) guideHooks().skipGuide();
    else BattleHost::skipGuide();
}

void GameBattleHost::clearOverlay() {
    if (guideHooks().clearOverlay) guideHooks().clearOverlay();
    else BattleHost::clearOverlay();
}

void GameBattleHost::addBlack() {
    if (guideHooks().addBlack) guideHooks().addBlack();
    else BattleHost::addBlack();
}

std::int32_t GameBattleHost::checkPassCombat(const std::string& _id, std::int32_t _diff) {
    return GlobalFunction::check_pass_combat(_id, _diff);
}

std::string GameBattleHost::combatMusic(std::int32_t _track) {
    switch (_track) {
        case 0: return SoundManager::SOUND_COMBAT_0;
        case 1: return SoundManager::SOUND_COMBAT_1;
        case 2: return SoundManager::SOUND_COMBAT_2;
        case 3: return SoundManager::SOUND_COMBAT_3;
        // For example, track 4 gives an empty name, which playMusic turns into silence.
        default: return {};
    }
}

void GameBattleHost::playMusic(const std::string& _name) {
    // A stage without music of its own is silent: the music playing stops and is forgotten (a
    // stage's own track takes the place of the one playing by itself).
    if (_name.empty()) SoundManager::getOnlyExample().setAllMusic(false, true);
    else SoundManager::getOnlyExample().playMusic(_name, 0.8);
}

// Unlike a stage's track, the main theme starts only after the current music has been explicitly
// stopped and forgotten.
void GameBattleHost::playMainMusic() {
    SoundManager::getOnlyExample().setAllMusic(false, true);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_MAIN, 0.8);
}

void GameBattleHost::fadeMusic() { SoundManager::getOnlyExample().fadeMusic(); }

void GameBattleHost::alert(const std::string& _text) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game) {
        platform::utils::trace("battle: no root screen for the dialog: " + _text);
        return;
    }
    game->popAlert(GlobalLanguageStr::getLanguageStr(90010), _text, GlobalLanguageStr::getLanguageStr(20021));
}

namespace {

// Kept for the whole process (never destroyed, so no release runs after the root is gone).
ui::shape::TouchLock& doorLock() {
    static auto* lock = new ui::shape::TouchLock();
    return *lock;
}

}  // namespace

// Both directions use the same lock object, so the release gives back the token taken when the
// doors began to close.
void GameBattleHost::setTouchable(bool _touchable) {
    if (_touchable) doorLock().release();
    else doorLock().take();
}

void GameBattleHost::showBattleScene() {
    const auto& root = global::GlobalData::s_mGameClassObject;
    if (!root) return;
    // With a background and four layers, children 1 to 4 go and child 0 stays. The count check
    // skips the call when there is nothing above the background.
    if (root->numChildren() > 1) root->removeChildren(1, -1, false);
    // The scene is added after the removal, so it becomes the last child, directly above the
    // background. Without a scene or its stage, nothing is added.
    if (auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->mapStage) root->addChild(scene->mapStage);
}

}  // namespace com::pelvan::game
