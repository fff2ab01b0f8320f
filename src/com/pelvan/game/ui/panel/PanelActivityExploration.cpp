/*
 * Lays out the entry page and turns the enter press into a server request whose reply is handled
 * in two steps: the record is written first, then the page refreshes its stage line and opens the
 * next screen. The same request starts by itself when the player returns from a fight. Two
 * game-wide events update the stage and refresh lines while the page stands, so the map can change
 * the record without knowing this page.
 */
#include "com/pelvan/game/ui/panel/PanelActivityExploration.h"

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

std::string progressText(const Value& stage) { return global::text(90566, ExplorationRules::stageShown(stage)); }

// A count that is null or missing is shown as "0", so a player without a refresh record still gets
// a complete line.
std::string refreshText(const Value& count) {
    return global::text(90560, count.isNullish() ? std::string("0") : count.toString());
}

}  // namespace

PanelActivityExploration::PanelActivityExploration() = default;
PanelActivityExploration::~PanelActivityExploration() = default;

// Both events share one listener, which looks at the payload to see which line to change. It also
// checks that the text fields exist, so subscribing before setUIs is no problem.
void PanelActivityExploration::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    if (GlobalData::s_mEventDispatcher) {
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_EXPLORATION_FRESH_COUNT,
                               listen(this, &PanelActivityExploration::freshCountFun));
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_EXPLORATION_FRESH_STAGE,
                               listen(this, &PanelActivityExploration::freshCountFun));
    }
    setUIs();
}

void PanelActivityExploration::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double CH = GlobalData::s_center_height_curr;
    mBg = GlobalFunction::createImage("UI_exploration", true);
    mBg->setX(0);
    // The picture's lower edge lies 111 above CH whatever its height: with CH 900 and a height of
    // 700, y is 900 - 121 - 700 + 10 = 89 and the edge is at 789. The button and the info strip
    // are placed from this picture, so it has to be made first.
    mBg->setY(CH - 121 - mBg->height() + 10);
    mBg->setTouchable(false);
    addChild(mBg);

    const auto link = GlobalFunction::get_HelpLink(global::text(90649));
    _spRule = link.ui;
    if (_spRule) {
        // Placed by the width returned with the link, 20 px from the right edge: for W 640 and a
        // width of 100, x is 520.
        _spRule->setX(W - link.w - 20);
        _spRule->setY(140);
        _spRule->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivityExploration::onPith));
        addChild(_spRule);
    }

    mBtn_In = std::make_shared<element::ZAV_Scale9Button>(global::text(90549), 150, 70);
    mBtn_In->setName(_BTN_IN);
    mBtn_In->setX((W - mBtn_In->width()) * 0.5);
    mBtn_In->setY(mBg->y() + mBg->height() - 200);
    mBtn_In->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExploration::onTRIGGERED_btn));
    addChild(mBtn_In);

    mInfo_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 618, 100, platform::geom::Rectangle(40, 30, 30, 30));
    mInfo_bg->setX(mBg->x() + (mBg->width() - mInfo_bg->width()) * 0.5);
    // The strip starts 110 above the picture's lower edge. The button starts 200 above it and is
    // asked for 70 high, which leaves 20 px between the two.
    mInfo_bg->setY(mBg->y() + mBg->height() - mInfo_bg->height() - 10);
    addChild(mInfo_bg);

    const Value& user = GlobalData::s_userData();
    mSchedule_spr = std::make_shared<element::ZAV_IconText>(progressText(user["exploration"]["stage"]), 0xFFFFFF, 20);
    mSchedule_spr->setBgVisible(false);
    mSchedule_spr->setX(mInfo_bg->x() + 40);
    mSchedule_spr->setY(mInfo_bg->y() + (mInfo_bg->height() - mSchedule_spr->height()) * 0.5);
    addChild(mSchedule_spr);

    mFresh_num = GlobalFunction::createTextField(300, 30, refreshText(user["records"]["exploration_times"]["refresh_count"]),
                                                 "", 20, 0xFFFFFF, false);
    mFresh_num->setX(mInfo_bg->x() + mInfo_bg->width() * 0.5);
    mFresh_num->setY(mSchedule_spr->y());
    addChild(mFresh_num);

    if (GlobalData::backFromExploration) {
        // The flag is cleared inside the delayed call, after the request went out. Without a
        // juggler no call is planned and the flag stays set, so the next build of the page tries
        // again.
        if (auto* juggler = global::gameJuggler())
            juggler->delayCall(engine::utils::Callback(std::function<void()>(subscriptions().guard([this] {
                                   onTRIGGERED_btn(nullptr);
                                   GlobalData::backFromExploration = false;
                               }))),
                               0.1);
    }
}

// The event is not read, which is why the automatic entry can pass null. The first function writes
// the record and returns whether an army exists; that result is handed to the second as hasArmy.
void PanelActivityExploration::onTRIGGERED_btn(Event*) {
    net::SendServiceRPCFun::send_user_exploration_start(screen::guardedReply(
        *this, [](const Value& re) { return ExplorationRecord::applyStart(re[net::SendAndSelect::DATA]); },
        [this](const Value& re, bool hasArmy) { backFun(re, hasArmy); }));
}

void PanelActivityExploration::backFun(const Value& _re, bool hasArmy) {
    const Value& data = _re[net::SendAndSelect::DATA];
    // A reply without data leaves the page as it is, so the player can press enter again.
    if (!data.toBoolean()) return;
    // Read from the player record and not from the reply, so it depends on applyStart having run
    // before.
    if (mSchedule_spr) mSchedule_spr->setText(progressText(GlobalData::s_userData()["exploration"]["stage"]));
    GlobalFunction::showPanel_Center(hasArmy ? "exploration_select_game" : "exploration_select", false, true);
}

// A payload may hold just part of the values, and an absent one leaves its line unchanged: a
// refresh on the map sends count and stage, an opened gift only the stage.
void PanelActivityExploration::freshCountFun(Event* e) {
    if (!e) return;
    const Value& data = e->data();
    if (!data.isObject()) return;
    if (!data["refresh_count"].isNullish() && mFresh_num) mFresh_num->setText(refreshText(data["refresh_count"]));
    if (!data["stage"].isNullish() && mSchedule_spr) mSchedule_spr->setText(progressText(data["stage"]));
}

void PanelActivityExploration::onPith(Event* _event) {
    auto* touch = dynamic_cast<engine::events::TouchEvent*>(_event);
    // Reacts when a touch on the rules link ends; the begin and move phases of the same touch open
    // nothing.
    if (!touch || !_spRule || !touch->getTouch(_spRule.get(), engine::events::TouchPhase::ENDED)) return;
    GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_EXPLORATION);
}

void PanelActivityExploration::onREMOVED_FROM_STAGE(Event* _event) {
    // The name must be the one setUIs gives createImage for the big picture; change both together
    // or the texture is not dropped.
    GlobalFunction::delTextureByBD("UI_exploration");
    screen::removeAndDispose(mBg, mInfo_bg, mSchedule_spr, mFresh_num, mBtn_In, _spRule);
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
