// UiLayer: the controls (speed, auto, return and test buttons) and leaving the battle.

#include "com/pelvan/game/ui/map/UiLayer.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "platform/utils/Trace.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::map {

using element::ZAV_Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using module::map::GameMap;
using module::map::Position;
using com::pelvan::global::GlobalConfig;
using com::pelvan::global::MainConfig;
using platform::Value;

namespace {

// Dereferences the scene without a check, so the scene must exist before a control that uses it is
// pressed.
GameMapLayer& scene() { return *GameMapLayer::getOnlyExample(); }

constexpr const char* BUTTON_RES = "UI_btn_enterGame_0_0000";
// Speed levels are indexes into FPS_LIST, so the highest one is the list's size minus one.
constexpr std::int32_t LAST_LEVEL = static_cast<std::int32_t>(GameMapLayer::FPS_LIST.size()) - 1;

std::int32_t X0() { return platform::ToInt32(Position::FIGHT_WIDTH - 140); }
std::int32_t Y0() { return platform::ToInt32(Position::FIGHT_HEIGHT - 70); }

}  // namespace

// The picture is looked up first, and without it the result is null. Callers therefore test the
// pointer before they place the button.
std::shared_ptr<ZAV_Button> UiLayer::makeButton(const std::string& _label, const std::string& _texture) {
    if (!GlobalFunction::getTexture(_texture)) {
        platform::utils::trace("battle display: no picture \"" + _texture + "\"; no button");
        return nullptr;
    }
    auto button = std::make_shared<ZAV_Button>(_label, _texture, true, false);
    button->style(GlobalConfig::FONT_0, 25, 0x111111, "center", "center");
    return button;
}

// Needs the foreground that init creates first. A button whose picture is missing is left out, and
// the others are still built.
void UiLayer::addButton() {
    if (!m_sprFg) return;
    const std::int32_t x0 = X0();
    const std::int32_t y0 = Y0();
    btnRateReduce = makeButton("", "combatRateAdd0000");
    btnRateIncrease = makeButton("", "combatRateAdd0000");
    if (btnRateReduce) {
        btnRateReduce->setX(x0);
        btnRateReduce->setY(y0);
        // Both speed buttons use the same picture; the negative horizontal scale mirrors this one.
        btnRateReduce->setScaleX(-btnRateReduce->scaleX());
        btnRateReduce->addEventListener(Event::TRIGGERED, listen(this, &UiLayer::onRateReduce));
        m_sprFg->addChild(btnRateReduce);
    }
    if (btnRateIncrease) {
        btnRateIncrease->setX(x0 + 50);
        btnRateIncrease->setY(y0);
        btnRateIncrease->addEventListener(Event::TRIGGERED, listen(this, &UiLayer::onRateIncrease));
        m_sprFg->addChild(btnRateIncrease);
    }
    // Comes after both speed buttons are made, because refreshRate also sets their alpha and needs
    // both of them.
    refreshRate(x0 + 40, y0 + 33);

    // Under a forced guide neither the return nor the auto button is made; the speed and test
    // buttons still are.
    if (!GlobalData::s_isForceGuide()) {
        const GameMap* map = GameMap::currentMap;
        if (GameMap::isLoad) {
            auto back = makeButton(GlobalLanguageStr::getLanguageStr(31005), BUTTON_RES);
            if (back) {
            GlobalFunction::setPivot(*back, 0.5, 0.5);
            back->setScale(1.2);
            back->setX(Position::FIGHT_WIDTH / 2);
            back->setY(y0 + 25);
            back->setAlpha(0.7);
            // The event is replaced by null, so rePanel takes the tap as a button's and skips its
            // overlay check.
            back->addEventListener(Event::TRIGGERED, listen([this](Event*) { rePanel(nullptr); }));
            m_sprFg->addChild(back);
            }
        } else {
            const auto stage = map ? map->gameMapData() : nullptr;
            const Value& lv = GlobalData::s_userData()["lv"];
            const Value& need = GlobalData::s_mConfig_simple["start_lv"][13];
            // A missing value on either side fails the check. The needed level itself is enough:
            // with 20 required, 20 passes and 19 does not.
            const bool levelOk = !lv.isNullish() && !need.isNullish() && !(lv.toNumber() < need.toNumber());
            // The star count is compared loosely, so a 3 held as text passes too. A battle without
            // a stage gets no auto button, and the stage test must stay ahead of the read of its
            // id.
            if (GlobalFunction::checkIOSvip() && GlobalData::s_isPVE() && !GlobalData::s_isNoFriendToPVE && levelOk &&
                stage && platform::LooseEquals(Value(GlobalFunction::getCombatStarById(stage->id)), Value(3))) {
                if (auto button = makeButton(GlobalLanguageStr::getLanguageStr(32002), BUTTON_RES)) {
                btnToAuto = std::move(button);
                GlobalFunction::setPivot(*btnToAuto, 0.5, 0.5);
                btnToAuto->setScale(1.2);
                btnToAuto->setX(Position::FIGHT_WIDTH / 2);
                btnToAuto->setY(y0 + 25);
                refreshAuto();
                btnToAuto->addEventListener(Event::TRIGGERED, listen(this, &UiLayer::toAuto));
                // Starts hidden even when the foreground is shown; it needs its own visible flag
                // set to appear.
                btnToAuto->setVisible(false);
                m_sprFg->addChild(btnToAuto);
                }
            }
        }
    }
    addTestButtons();
}

// Test buttons exist only in a debug build run as a test build; a release build has none whatever
// its data says.
void UiLayer::addTestButtons() {
    // Emptied before the build check, so the list never holds buttons of an earlier addButton
    // call.
    mTestButtons.clear();
    if (!MainConfig::s_isTest || !MainConfig::isDebugBuild()) return;
    struct Row {
        const char* label;
        double x, width;
        void (UiLayer::*handler)(Event*);
    };
    static const Row fightTest[] = {{"更换", 0, 80, &UiLayer::rePanel}, {"重播", 80, 80, &UiLayer::rePlay}};
    static const Row other[] = {{"读档", 0, 80, &UiLayer::getErrlog},
                                {"重播", 80, 80, &UiLayer::rePlay},
                                {"返回", 160, 80, &UiLayer::rePanel},
                                {"暫停/報錯", 420, 100, &UiLayer::sendErrorLog}};
    // Positions come from the table, so a button that can't be made leaves a gap and the rest
    // don't shift. The foreground is used unchecked here because addButton has already tested it.
    const auto add = [this](const Row& row) {
        auto button = makeButton(row.label, BUTTON_RES);
        if (!button) return;
        button->setX(row.x);
        button->setY(0);
        button->setWidth(row.width);
        button->setHeight(50);
        const auto handler = row.handler;
        button->addEventListener(Event::TRIGGERED, listen([this, handler](Event* e) { (this->*handler)(e); }));
        m_sprFg->addChild(button);
        mTestButtons.push_back(std::move(button));
    };
    if (MainConfig::s_isFightTest) {
        for (const Row& row : fightTest) add(row);
    } else {
        for (const Row& row : other) add(row);
    }
}

// The position counts only when the sprite is first made. Later calls, such as those after a speed
// change, can therefore leave both arguments out.
void UiLayer::refreshRate(std::int32_t _x, std::int32_t _y) {
    if (!m_rateSpr) {
        m_rateSpr = std::make_shared<engine::display::Sprite>();
        m_rateSpr->setTouchable(false);
        m_rateSpr->setX(_x);
        m_rateSpr->setY(_y);
    }
    // The sprite was flattened at the end of the previous call, so it is unflattened before its
    // children are swapped.
    m_rateSpr->unflatten();
    m_rateSpr->removeChildren(0, -1, false);
    // Only the index used for the picture is clamped; fpsLv itself stays as it is.
    const std::int32_t level = std::clamp(GameMapLayer::fpsLv, 0, LAST_LEVEL);
    auto sign = EffectLayer::newImgIfAny("combatRatex", 0, 5);
    auto digits = EffectLayer::newImgIfAny("combatRate" + std::to_string(GameMapLayer::FPS_LIST[static_cast<std::size_t>(level)]));
    // The digits are placed by the widths of both pictures, so both must exist. With a sign 20
    // wide and digits 30 wide, the digits start at x 20.
    if (sign && digits) {
        digits->setX((sign->width() + digits->width()) * 0.4);
        digits->setY(0);
    }
    if (sign) m_rateSpr->addChild(sign);
    if (digits) m_rateSpr->addChild(digits);
    // The width changes with the digits shown. Taking the pivot again from the new width keeps the
    // display centred on the same x.
    m_rateSpr->setPivotX(m_rateSpr->width() / 2);
    m_rateSpr->flatten();
    // The speed display outlives a battle while init makes a new foreground each time, so it is
    // added to the current one on every refresh.
    if (m_sprFg) m_sprFg->addChild(m_rateSpr);

    if (btnRateReduce && btnRateIncrease) {
        if (GameMapLayer::fpsLv != LAST_LEVEL) {
            btnRateIncrease->setAlpha(1);
            btnRateIncrease->setEnabled(GameMapLayer::fpsLv != GameMapLayer::canFpsLv);
        } else {
            btnRateIncrease->setAlpha(0.3);
        }
        // At level 0 the button is only dimmed, not disabled; onRateReduce itself ignores the tap.
        btnRateReduce->setAlpha(GameMapLayer::fpsLv > 0 ? 1 : 0.3);
    }
}

// Level 0 is the floor: a tap there returns before the decrement, so fpsLv never becomes a
// negative index.
void UiLayer::onRateReduce(Event*) {
    if (GameMapLayer::fpsLv < 1) return;
    --GameMapLayer::fpsLv;
    refreshRate();
}

void UiLayer::onRateIncrease(Event*) {
    // canFpsLv is the highest level the player may use now. With canFpsLv at 1, a tap at level 0
    // moves to 1 and redraws the display.
    if (GameMapLayer::fpsLv < GameMapLayer::canFpsLv) {
        ++GameMapLayer::fpsLv;
        refreshRate();
        return;
    }
    if (GameMapLayer::fpsLv < LAST_LEVEL && GlobalData::s_currentGuide.empty() && GlobalFunction::checkIOSvip()) {
        const std::string text = GlobalLanguageStr::getLanguageStr(31002, GlobalData::s_mConfig_simple["start_lv"][4]) +
                                 "\n" + GlobalLanguageStr::getLanguageStr(31003);
        const std::string info = com::pelvan::utils::Tools::formatLineX(text, global::GlobalTextStyle::COLOR_W_W_Y_G, 21, 20,
                                                                        false, "left");
        panel::AlertButtonGroup group;
        group.aid = "A_1105_6";
        GlobalFunction::popAlert("", info, group, true);
    }
}

// Reads the mode from GameMapLayer and changes only the button, so it must run after the mode is
// set. The button is missing in battles that don't offer auto mode and after the battle has ended.
void UiLayer::refreshAuto() {
    if (!btnToAuto) return;
    if (GameMapLayer::isAuto_) {
        btnToAuto->setText(GlobalLanguageStr::getLanguageStr(32005));
        btnToAuto->showGlow(0, 0);
    } else {
        btnToAuto->setText(GlobalLanguageStr::getLanguageStr(32002));
        btnToAuto->clearGlow();
    }
}

void UiLayer::toAuto(Event*) {
    if (!btnToAuto) return;
    const Value& entry = GlobalData::s_mConfig_vip[std::to_string(GlobalFunction::getVipLv())];
    // The entry for the player's VIP level decides: battle_speed must loosely equal 1, so a 1 held
    // as text counts. Otherwise the mode stays unchanged and an error notice appears.
    if (platform::LooseEquals(entry["battle_speed"], Value(1))) {
        GameMapLayer::setAuto(!GameMapLayer::isAuto_);
        refreshAuto();
    } else {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(90247), false, "A_1006_5");
    }
}

// Passes the event on unchanged, because rePanel needs it to tell an overlay touch from a button's
// tap.
void UiLayer::onBlackTouch(Event* _e) { rePanel(_e); }

// A battle not yet marked for clearing leaves in one of three ways: a fight test starts a new
// random battle, a battle without a reply is torn down after a delay, and one with a reply goes to
// returnPanel. With no battle at all, returnPanel is called directly.
void UiLayer::rePanel(Event* _e) {
    // Only touch events are filtered. A button's triggered event fails the cast, as null does, and
    // goes straight on.
    if (auto* touch = dynamic_cast<engine::events::TouchEvent*>(_e)) {
        if (!canReturn || !m_black || !touch->getTouch(m_black.get(), engine::events::TouchPhase::BEGAN)) return;
    }
    GameMap* map = GameMap::currentMap;
    if (map && !map->isClear) {
        if (MainConfig::s_isFightTest) {
            // The old battle is marked and cleared before the new one is constructed. The new one
            // is built before the assignment releases whatever s_testMap held.
            map->isClear = true;
            map->clear(false);
            s_testMap = std::make_shared<GameMap>("random", 0, false);
            return;
        }
        // An empty reply means there is no result to show. Marking the battle first matters,
        // because clearMap does nothing for an unmarked one when it runs 0.5 s later.
        if (!map->re.toBoolean()) {
            map->isClear = true;
            scene().delayCall(engine::utils::Callback([this] { clearMap(); }), 0.5);
            GameMap::host().addBlack();
            return;
        }
    }
    returnPanel();
}

void UiLayer::returnPanel() {
    // The root's handler reads the screen the router remembered and forgets it itself, so that the
    // router shows it again rather than ignoring a repeat; emptying it here would leave the root
    // nothing to go back to when the event carries no reply.
    // A stored fight played back (an arena report's, a tournament match's) hands no reply back: it
    // has no result of the player's to show, and the root goes back to where it was asked for.
    const GameMap* map = GameMap::currentMap;
    const Value reply = map && !GameMap::isLoadFile ? map->re : Value::null();
    // Without an event bus nothing is sent.
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(events::MainEvent::STAGE_UI, false, reply);
}

// Runs delayed, so it looks up the current battle again and checks its mark. A battle that has
// taken its place in the meantime, and isn't marked, is left alone.
void UiLayer::clearMap() {
    GameMap* map = GameMap::currentMap;
    if (!map || !map->isClear) return;
    map->clear(true);
    // The stage is taken off its parent without being disposed.
    if (const auto& stage = scene().mapStage) stage->removeFromParent(false);
}

void UiLayer::rePlay(Event* _e) {
    // In auto mode the first tap only switches that mode off; replaying takes another tap.
    if (GameMapLayer::isAuto_) {
        GameMapLayer::setAuto(false);
        return;
    }
    if (GameMap* map = GameMap::currentMap) map->replay();
    // The pressed button flashes and fades on the main juggler, which runs while the battle pauses.
    auto* button = _e ? dynamic_cast<engine::display::DisplayObject*>(_e->currentTarget()) : nullptr;
    if (!button) return;
    // An earlier press faded the button to alpha 0, so it is made fully visible again before the
    // new fade.
    button->setAlpha(1);
    if (auto* main = engine::core::Engine::juggler()) {
        // The event hands over a raw pointer; shared_from_this turns it into the shared handle
        // that the tween's target is built from.
        auto fade = std::make_shared<engine::animation::Tween>(Value(button->shared_from_this()), 1.0);
        fade->fadeTo(0);
        main->add(std::move(fade));
    }
}

void UiLayer::sendErrorLog(Event*) {
    GameMap* map = GameMap::currentMap;
    if (!map) return;
    // One button does two jobs: during the fight it toggles between pause and play, and outside
    // the fight it has the battle send its error log.
    if (map->isFight) GameMapLayer::isPlay = !GameMapLayer::isPlay;
    else map->sendErrorLog(true);
}

void UiLayer::getErrlog(Event*) { module::map::GameMapTools::sendGetCombatErrlog(); }

}  // namespace com::pelvan::game::ui::map
