// The button row of the result screen (replay, fight again, continue, share), replay and fight
// again, and the automatic repeat fights: after the checks pass, the same fight request goes out
// again 2.5 s later and its reply plays through the root's "auto" road.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using module::map::GameMap;
using module::map::Position;
using platform::Value;

namespace {

// Counted in seconds by the juggler. It is also the time the player has to tap and stop the
// repeat, because toAutoFight reads isAuto_ again once the wait is over.
constexpr double kRepeatDelay = 2.5;

// The index into a stage's energy cost and daily limits: 1 for the hard type, 0 for other types,
// activities included.
int difficulty() { return GlobalData::s_tempPVE_type == "status_pve_hard" ? 1 : 0; }

// May be null when the manager has no record for the stage id, so callers test the result before
// they read cost or limit from it.
std::shared_ptr<command::map::GameMapData> stageRecord() {
    return command::map::GameMapManager::getOnlyExample()->getData(GlobalData::s_tempPVE_combatID);
}

// The player's level against element `index` of start_lv; a missing level or limit is below.
bool levelReaches(std::size_t index) {
    const Value& startLv = GlobalData::s_mConfig_simple["start_lv"];
    if (!startLv.isArray()) return false;
    return platform::ToNumber(GlobalData::s_userData()["lv"]) >= platform::ToNumber(startLv[index]);
}

// The fights left today on the stage just fought.
double attemptsLeft(const command::map::GameMapData& stage) {
    // With a limit of 3 and 2 fights used this gives 1: a repeat may still go out and the fight
    // again button is offered. At 0 neither happens.
    const double limit = platform::ToNumber(stage.limit[static_cast<std::size_t>(difficulty())]);
    return limit - GlobalFunction::getUserCombat(GlobalData::s_tempPVE_type, GlobalData::s_tempPVE_combatID);
}

std::int32_t countOf(const Value& v) { return utils::Tools::getElementNum(v); }

// Reaching the limit already counts as full: 50 heroes with an avatar_len of 50 stop a new fight,
// 49 do not.
bool bagFull() {
    return countOf(GlobalData::s_userData()["avatars"]) >= platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]);
}

// Equipment space matters on hard stages alone; on other types, or without the config array, this
// answers false and no dialog opens.
bool equipmentFull() {
    const Value& config = GlobalData::s_mConfig_simple["equip_config"];
    return difficulty() == 1 && config.isArray() &&
           countOf(GlobalData::s_userData()["my_equips"]) >= platform::ToNumber(config[0]);
}

}  // namespace

std::shared_ptr<element::ZAV_Scale9Button> PanelGameEndAward::rowButton(int _textId) {
    return std::make_shared<element::ZAV_Scale9Button>(global::text(_textId), 150, 70,
                                                       element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
}

// Runs at the end of update. The first half decides whether a pending repeat goes on, the second
// builds the button row in either case. The row has to exist even while a repeat hides it, since
// stopping the repeat merely makes mBox_btn visible again.
void PanelGameEndAward::checkReplayAndNext() {
    if (map::GameMapLayer::isAuto_) {
        GlobalData::s_userData_avatarNum(countOf(GlobalData::s_userData()["avatars"]));
        if (bagFull())
            GlobalFunction::popAvatarLen();
        else if (equipmentFull())
            GlobalFunction::popEquipFull();
        // The energy and the attempts are checked also after a bag dialog, which has already
        // ended the repeat: each shortage the player has opens its dialog.
        if (GlobalData::s_combatType == 1 || GlobalData::s_combatType == 2) {
            // Arena and hunt fights are not repeated from here, so the mode is switched off before
            // a stage record is looked up.
            map::GameMapLayer::setAuto(false);
        } else {
            const auto stage = stageRecord();
            if (!stage) {
                // No record of the stage just fought: nothing to measure a repeat against.
                map::GameMapLayer::setAuto(false);
            } else if (GlobalFunction::getEnergy().energy < stage->getEnergy(difficulty())) {
                GlobalFunction::popEnergy();
            } else if (attemptsLeft(*stage) < 1) {
                GlobalFunction::popError(global::text(90031));
            }
        }
        // Read a second time because the checks above can have switched the repeat off. Only a
        // repeat that is still on gets the timer and the notice.
        if (map::GameMapLayer::isAuto_) {
            // The callback holds a bare this, so it is wrapped by the panel's subscriptions, which
            // onREMOVED_FROM_STAGE clears.
            if (auto* juggler = global::gameJuggler())
                juggler->delayCall(engine::utils::Callback(std::function<void()>(
                                       subscriptions().guard([this] { toAutoFight(); }))),
                                   kRepeatDelay);
            // Added to the panel itself and not to mBox_btn, which is hidden just below; inside
            // that box the notice would vanish with the buttons.
            mAutoTF = map::EffectLayer::newTextField(global::text(32006), "", 25, 0xFFFFFF, 0, 0, 260, 50);
            mAutoTF->setX(Position::SCREEN_WIDTH * 0.5);
            mAutoTF->setY(Position::SCREEN_HEIGHT * 0.66 + 60);
            addChild(mAutoTF);
            if (mBox_btn) mBox_btn->setVisible(false);
        }
    }

    // x is the place of the next button and count the number of buttons before Continue. With
    // replay and fight again present they stand at 0 and 200, Continue at 400, and count is 2;
    // with neither, Continue stands at 0 and count is 0.
    auto row = std::make_shared<engine::display::Sprite>();
    double x = 0;
    std::int32_t count = 0;
    const Value& lastRe = GameMap::lastRe;
    // The forced tutorial leads on through Continue only: its record stands at the level where
    // replay and fight again are offered, but a fight again there would open the helper choice
    // under a guide that points elsewhere, with no way on.
    const bool canReplay =
        lastRe.toBoolean() && !lastRe["data"]["random_av"].toBoolean() && !GlobalData::s_isForceGuide();
    if (canReplay && levelReaches(14)) {
        auto replay = rowButton(20464);
        replay->setX(x);
        replay->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::rePlay));
        row->addChild(replay);
        count = 1;
        x = 200;
    }
    // Levels for replay and fight again are separate entries of start_lv, so either button can
    // appear without the other. If replay is missing, x is still 0 and this button takes the first
    // place.
    if (canReplay && levelReaches(15) && GlobalData::s_combatType != 1 && GlobalData::s_combatType != 2) {
        const auto stage = stageRecord();
        if (stage && attemptsLeft(*stage) > 0) {
            auto again = rowButton(20295);
            again->setX(x);
            again->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::reFight));
            row->addChild(again);
            count += 1;
            x += 200;
        }
    }
    // Added without a condition, so the row has a way on even when no other button qualifies.
    auto next = rowButton(20465);
    next->setX(x);
    next->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::close_Trigered));
    row->addChild(next);
    mBtn_next = next;
    // Has to come before the row is centred, because a share button placed beside Continue widens
    // the row.
    checkShare_VQM(count, row.get(), x + 200, 200);
    row->setX(Position::SCREEN_WIDTH * 0.5);
    row->setY(Position::SCREEN_HEIGHT * 0.66 + 80);
    // Half the finished width as pivot puts the middle of the row on the middle of the screen. A
    // button added to the right after this line would leave the row off centre.
    row->setPivotX(row->width() * 0.5);
    if (mBox_btn) mBox_btn->addChild(row);
}

// Adds the share button on two channels only, and when sharing is switched on and a result exists.
// num counts the buttons before Continue: with 0 or 1 the share button follows Continue at X, for
// example 400 when num is 1. With 2 it would land at 600, so it drops to a second line at x 200
// instead.
void PanelGameEndAward::checkShare_VQM(std::int32_t num, engine::display::Sprite* sp, double X, double space) {
    const std::string& channel = global::GlobalLocalStore::s_pf_type_curr;
    if (!sp || !GlobalData::isShow_ShareBtn || (channel != "vqmios" && channel != "vqmad") ||
        !GlobalData::s_gameEndAwardObj.toBoolean())
        return;
    auto share = rowButton(95020);
    if (num > 1) {
        share->setX(space);
        share->setY(share->height());
    } else {
        share->setX(X);
    }
    share->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::shareTriggered));
    sp->addChild(share);
}

void PanelGameEndAward::shareTriggered(Event*) { game::global::GlobalPFExt::pfShare(4, ""); }

// Answers EVENT_AUTO_OFF and undoes what checkReplayAndNext hid and showed. The delayed call is
// not cancelled here; it finds isAuto_ down and sends nothing.
void PanelGameEndAward::autoOff(Event*) {
    if (mBox_btn) mBox_btn->setVisible(true);
    if (mAutoTF) mAutoTF->setVisible(false);
}

void PanelGameEndAward::rePlay(Event*) {
    // Story fights can be replayed at once; in other modes the request is ignored until
    // UPDATE_FIGHTAWARD has raised _isFightAward.
    if (!_isFightAward && GlobalData::s_combatType != 0) return;
    if (auto bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith(events::MainEvent::STAGE_GAME, false, Value::newObject({{"fun", "replay"}}));
}

// Checks energy, hero space and equipment space in that order and opens a dialog for the first
// shortage alone, unlike the repeat check, which can open two. Without a stage record the energy
// test is skipped.
void PanelGameEndAward::reFight(Event*) {
    if (GlobalData::s_combatType != 0) return;
    const auto stage = stageRecord();
    GlobalData::s_userData_avatarNum(countOf(GlobalData::s_userData()["avatars"]));
    if (stage && GlobalFunction::getEnergy().energy < stage->getEnergy(difficulty())) {
        GlobalFunction::popEnergy();
    } else if (bagFull()) {
        GlobalFunction::popAvatarLen();
    } else if (equipmentFull()) {
        GlobalFunction::popEquipFull();
    } else if (GameMap::canHelp(GlobalData::s_tempPVE_combatID)) {
        GlobalFunction::showPanel_Center("center_pve_friend", false, true);
    } else {
        // With no helper to choose, the flag is raised and the helper of an earlier fight is
        // cleared before the line-up opens, so that it cannot be carried into this one.
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_tempHelpAvatar = Value::null();
        GlobalFunction::showPanel_Center("center_pve_embattle", false, true);
    }
}

// Runs when the delay ends. The player may have stopped the repeat or the panel may have left the
// stage meanwhile, so both are tested before the request is sent with the parameters of the last
// fight.
void PanelGameEndAward::toAutoFight() {
    if (!stage() || !map::GameMapLayer::isAuto_) return;
    net::SendServiceRPCFun::send_user_pk_combat_main(
        [weak = std::weak_ptr<PanelGameEndAward>(std::static_pointer_cast<PanelGameEndAward>(shared_from_this()))](
            const Value& re) {
            // The next fight plays whether or not this screen is still there; it opens a new one.
            if (auto self = weak.lock()) self->reAutoFight(re);
            else if (auto bus = GlobalData::s_mEventDispatcher)
                bus->dispatchEventWith(events::MainEvent::STAGE_GAME, false,
                                       Value::newObject({{"fun", "auto"}, {"re", re}}));
        },
        GameMap::lastRe["params"]);
}

// Sends the same event and payload as the fallback in toAutoFight for a panel that is gone; a
// change to one has to be made in the other too.
void PanelGameEndAward::reAutoFight(const Value& _re) {
    if (auto bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith(events::MainEvent::STAGE_GAME, false, Value::newObject({{"fun", "auto"}, {"re", _re}}));
}

}  // namespace com::pelvan::game::ui::panel
