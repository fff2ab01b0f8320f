/*
 * Drives the result screen after a fight, from its arrival on stage to its removal, with the
 * player's tap as the motor. A tap on the background or on Continue copies the flags into a
 * TapState, the tap table picks the first row that fits the mode and those flags, and runTapStep
 * carries it out. Steps lower or raise the flags, so the next tap finds a later row until the
 * screen is left. Arena and hunt can be left only after the fight award event has arrived; a story
 * fight has no such wait. initializeHandler has to run before update, because it creates the
 * background and boxes used there.
 */
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include <limits>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelLogin.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

const Value& fightResult() { return GlobalData::s_gameEndAwardObj["data"]; }

// A sign of 2 is a defeat and 1 a victory; with any other value both tests are false, so neither
// the defeat advice nor the arena's tutorial step comes up.
bool lostBySign() { return platform::LooseEquals(fightResult()["sign"], Value(2)); }

bool wonBySign() { return platform::LooseEquals(fightResult()["sign"], Value(1)); }

// ---- The rows of the tap table ----
bool always(const PanelGameEndAward::TapState&) { return true; }
bool repeating(const PanelGameEndAward::TapState& s) { return s.repeating; }
bool levelUp(const PanelGameEndAward::TapState& s) { return s.levelUp; }
// Due once per screen, as hasGuide is raised when it is shown, and left out after a random
// encounter.
bool storyAdviceDue(const PanelGameEndAward::TapState& s) { return !s.adviceGiven && s.lost && !s.randomEncounter; }
// Until the card flip is closed a lost hunt falls through to SpeakOrLeave, where outAndChangePanel
// refuses to leave, so the tap has no effect.
bool huntAdviceDue(const PanelGameEndAward::TapState& s) { return !s.adviceGiven && s.lost && s.cardFlipClosed; }

}  // namespace

// Order is the rule here: the first row that serves the mode and applies wins. If a story repeat
// is pending and a level was gained, the first tap stops the repeat and the second reaches the
// level-up row. The rows with always must stay last for their mode, or the rows below them would
// never be reached.
const std::vector<PanelGameEndAward::TapRule>& PanelGameEndAward::tapTable() {
    //                                      arena  hunt   story
    static const std::vector<TapRule> table = {
        {true, true, true, &repeating, TapStep::StopRepeat, "a repeat fight is pending: stop it"},
        {true, true, false, &levelUp, TapStep::DropLevelClip, "the level-up clip goes"},
        {false, true, false, &huntAdviceDue, TapStep::DefeatAdvice, "a lost hunt, the card flip closed: the advice"},
        {true, true, false, &always, TapStep::SpeakOrLeave, "the tutorial step, or leave"},
        {false, false, true, &levelUp, TapStep::LevelUpReveal, "the level-up dealt with: the reveal, or on"},
        {false, false, true, &storyAdviceDue, TapStep::DefeatAdvice, "a lost stage: the advice"},
        {false, false, true, &always, TapStep::Next, "on: the assisting player's page, or leave"},
    };
    return table;
}

// Decides from the given state alone and changes nothing, so the same state gives the same step.
// Every mode has an always row, which leaves the final return as a mere fallback.
PanelGameEndAward::TapStep PanelGameEndAward::tapStep(const TapState& _state) {
    for (const TapRule& rule : tapTable()) {
        const bool serves = (_state.mode == TapMode::Arena && rule.arena) ||
                            (_state.mode == TapMode::Fragment && rule.fragment) ||
                            (_state.mode == TapMode::Story && rule.story);
        if (serves && rule.applies(_state)) return rule.step;
    }
    return TapStep::Next;
}

const char* PanelGameEndAward::tapStepName(TapStep _step) {
    switch (_step) {
        case TapStep::StopRepeat: return "StopRepeat";
        case TapStep::DropLevelClip: return "DropLevelClip";
        case TapStep::LevelUpReveal: return "LevelUpReveal";
        case TapStep::DefeatAdvice: return "DefeatAdvice";
        case TapStep::SpeakOrLeave: return "SpeakOrLeave";
        case TapStep::Next: return "Next";
    }
    return "?";
}

// Anything but 1 and 2 counts as Story, so a new combat type would take the story road through
// taps, tutorial and leaving until it gets a case of its own.
PanelGameEndAward::TapMode PanelGameEndAward::currentMode() {
    if (GlobalData::s_combatType == 1) return TapMode::Arena;
    if (GlobalData::s_combatType == 2) return TapMode::Fragment;
    return TapMode::Story;
}

// A snapshot taken afresh for each tap, since the previous step may have changed the members it
// copies.
PanelGameEndAward::TapState PanelGameEndAward::tapState() const {
    TapState s;
    s.mode = currentMode();
    s.repeating = map::GameMapLayer::isAuto_;
    s.levelUp = mStatus_up;
    s.friendPageNext = mStatus_award;
    s.adviceGiven = hasGuide;
    s.lost = lostBySign();
    s.randomEncounter = isRandom_avatars;
    // The same flag that guards leaving in outAndChangePanel; UPDATE_FIGHTAWARD raises it.
    s.cardFlipClosed = _isFightAward;
    return s;
}

PanelGameEndAward::PanelGameEndAward() {
    mLv_old = Value::null();
    mLv_new = Value::null();
    // Null reads as false in setClip_lv, which then leaves out the before and after rows until
    // real values are filled in.
    mBeforeEn = Value::null();
}

PanelGameEndAward::~PanelGameEndAward() = default;

// ---- Frame ----

void PanelGameEndAward::initializeHandler(Event*) {
    // The boxes are to be built once; with the listener still in place, another arrival on stage
    // would build a second set.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, EVENT_AUTO_OFF, listen(this, &PanelGameEndAward::autoOff));
    mBg_touch = GlobalFunction::createButtonEngine("UI_color_0x00000000");
    mBg_touch->setWidth(GlobalData::s_mStageWidth);
    mBg_touch->setHeight(GlobalData::s_mStageHeight);
    mBg_touch->setAlpha(0);
    // Added before the boxes and so lies beneath them: a tap on a button goes to the button, a tap
    // elsewhere to the background.
    addChild(mBg_touch);
    mBox = std::make_shared<engine::display::Sprite>();
    mBox_avatar = std::make_shared<engine::display::Sprite>();
    mBox_btn = std::make_shared<engine::display::Sprite>();
    addChild(mBox);
    addChild(mBox_avatar);
    addChild(mBox_btn);
    _isFightAward = false;
    subscriptions().listen(GlobalData::s_mEventDispatcher, EVENT_UPDATE_FIGHTAWARD,
                           listen(this, &PanelGameEndAward::UPDATE_FIGHTAWARD));
}

void PanelGameEndAward::update() {
    if (mBg_touch) {
        // Removing before adding keeps a single registration however often update runs. Two would
        // carry out two steps for one tap.
        mBg_touch->removeEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::onTRIGGERED_self));
        mBg_touch->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::onTRIGGERED_self));
        mBg_touch->setVisible(true);
    }
    setUIInfo();
    checkReplayAndNext();
}

// Opens the way out of arena and hunt results and makes the panel touchable again.
void PanelGameEndAward::UPDATE_FIGHTAWARD(Event*) {
    _isFightAward = true;
    setTouchable(true);
}

// ---- The tap flow ----

void PanelGameEndAward::onTRIGGERED_self(Event* _event) {
    // The caption of the drop reveal goes at any tap, before the step is chosen, because a reveal
    // started by this same tap creates its own.
    if (_txt) {
        _txt->removeFromParent(true);
        _txt = nullptr;
    }
    runTapStep(tapStep(tapState()), _event);
}

// Cases that return use up the tap; those that break go on to the Next part below the switch,
// within the same tap.
void PanelGameEndAward::runTapStep(TapStep _step, Event*) {
    const TapMode mode = currentMode();
    switch (_step) {
        case TapStep::StopRepeat:
            // Its "autoOff" brings the button row back.
            map::GameMapLayer::setAuto(false);
            return;
        case TapStep::DropLevelClip:
            // If this stayed up, the level-up row would match at every tap and the player could
            // never get past it.
            mStatus_up = false;
            delJuggler();
            return;
        case TapStep::LevelUpReveal:
            mStatus_up = false;
            // A reveal uses up the tap. With nothing to reveal the same tap goes on to the
            // helper's page or out of the screen.
            if (checkAwardAvatar()) return;
            break;
        case TapStep::DefeatAdvice:
            if (mode == TapMode::Fragment && checkSpeak()) return;
            GlobalFunction::popLoseGuide(mode == TapMode::Fragment);
            // Lets the next tap pass the advice row and reach the one that leads on.
            hasGuide = true;
            return;
        case TapStep::SpeakOrLeave:
            if (!checkSpeak()) outAndChangePanel();
            return;
        case TapStep::Next:
            break;
    }
    // Next.
    if (!mStatus_award) {
        outAndChangePanel();
        return;
    }
    // When a tutorial step takes over, mStatus_award stays up, so a later tap comes back here and
    // still shows the page.
    if (checkSpeak()) return;
    mStatus_award = false;
    setUIFriend();
}

// Continue acts like a tap on the background. hasGuide is raised after the step and not before, so
// on a lost stage the first press can still open the advice and the second goes on.
void PanelGameEndAward::close_Trigered(Event* _event) {
    onTRIGGERED_self(_event);
    hasGuide = true;
}

// True means that a tutorial step took the tap and the caller must not leave. A step is looked for
// only after a won arena fight or on a hard stage; the hunt has none.
bool PanelGameEndAward::checkSpeak() {
    std::string group;
    switch (currentMode()) {
        case TapMode::Arena:
            if (!wonBySign()) return false;
            group = "M5_2";
            break;
        case TapMode::Fragment:
            return false;
        case TapMode::Story:
            if (GlobalData::s_tempPVE_type != "status_pve_hard") return false;
            group = "M2_2";
            break;
    }
    return screen::PveHubHooks::check(group) != -1;
}

// ---- Leaving ----

void PanelGameEndAward::outAndChangePanel() {
    switch (currentMode()) {
        case TapMode::Arena:
            // Before the fight award event has come, the tap is dropped without a message and the
            // screen stays.
            if (!_isFightAward) return;
            GlobalFunction::showPanel_Center("center_pvp");
            GlobalData::s_setPVE();
            return;
        case TapMode::Fragment:
            if (!_isFightAward) return;
            leaveFragment();
            return;
        case TapMode::Story:
            // After a random encounter the stage is no longer chosen (the flag goes first, so the
            // removal that would clear it would find it down: clear the stage here).
            if (isRandom_avatars) {
                isRandom_avatars = false;
                GlobalData::s_tempPVE_combatID.clear();
            }
            GlobalFunction::showPanel_Center("center_pve");
            return;
    }
}

// Offers another hunt only after a victory with enough energy left and mFragment_ok down;
// otherwise it goes straight back. If the configured need were 10, an energy of 10 would bring the
// question and 9 would not.
void PanelGameEndAward::leaveFragment() {
    // Neither callback captures anything, so the dialog can call them even after this panel is
    // gone.
    auto huntAgain = [] {
        GlobalData::s_setFragment();
        GlobalFunction::showPanel_Center("center_pvp_fragment_embattle", false, true);
    };
    auto back = [] {
        GlobalData::s_setFragment();
        GlobalFunction::showPanel_Center("center_pvp");
    };
    if (mFragment_ok) {
        back();
        return;
    }
    const Value& capacity = GlobalData::s_mConfig_simple["capacity_config"];
    const double need = capacity.isArray() ? capacity[3].toNumber() : std::numeric_limits<double>::quiet_NaN();
    const double energy = GlobalFunction::getFragmentPower().energy;
    // A comparison with a missing number counts as below the need.
    if (wonBySign() && energy >= need) {
        AlertButtonGroup group;
        group.ok = huntAgain;
        group.no = back;
        GlobalFunction::popAlert("",
                                 utils::Tools::formatLineX(global::text(90165, platform::NumberToString(energy)),
                                                           global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                                 group, true);
        return;
    }
    back();
}

// ---- Removal ----

void PanelGameEndAward::onREMOVED_FROM_STAGE(Event* _event) {
    // First, so that no event reaches the panel while its parts are taken down below.
    subscriptions().clear();
    if (auto game = GlobalData::s_mGameClassObject; game && game->mLayoutUIBottom) game->mLayoutUIBottom->setVisible(true);
    GlobalData::s_isGameEndAward = false;
    utils::EngineTools::removeChildrenClear(mBox.get(), true);
    utils::EngineTools::removeChildrenClear(mBox_btn.get(), true);
    utils::EngineTools::removeChildrenClear(mBox_avatar.get(), true);
    // Has to read the flag before it is lowered a few lines further on. outAndChangePanel lowers
    // it itself and clears the stage there, so the clearing happens on either road.
    if (isRandom_avatars) GlobalData::s_tempPVE_combatID.clear();
    if (mAutoTF) mAutoTF->removeFromParent(false);
    mFragment_ok = false;
    isRandom_avatars = false;
    screen::removeAndDispose(mBg_touch, mBtn_pvp, mPanelLogin, _txt);
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // The pointers are let go last, because the clearing above still reaches into these boxes.
    screen::forget(mBox, mBox_avatar, mBox_btn, mAutoTF);
}

void PanelGameEndAward::check_isBinding(std::int32_t, std::int32_t) {}

}  // namespace com::pelvan::game::ui::panel
