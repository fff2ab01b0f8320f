/*
 * Lays out the draw hub once it reaches the stage, keeps its free-draw marks current and turns
 * button taps into panel changes. initializeHandler builds the fixed pieces through setUI; update
 * then adds countdowns and markers, which take their places from the buttons and so need setUI to
 * have run. The countdowns' visible flag is the shared state: the end callback clears it, and
 * checkFree turns it into the markers' alpha, on a rebuild, on that callback and on each timer
 * tick. Taps go through onTRIGGERED_btns to pressHub. Leaving the stage drops the pieces, stops
 * the timer and ends in the base class.
 */
#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"

#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using panel::casino::Pool;

PanelCenterCasino::PanelCenterCasino() = default;
PanelCenterCasino::~PanelCenterCasino() = default;

void PanelCenterCasino::initializeHandler(Event*) {
    // The listener comes off first, so a second arrival on the stage does not build the screen
    // again on top of itself.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mStatus_back = STATUS_NORMAL;
    setHeaderFun(global::text(20058), "", true);
    setUI();
}

void PanelCenterCasino::setUI() {
    const double W = GlobalData::s_mStageWidth;
    const double CH = GlobalData::s_center_height_curr;
    const double Y0 = GlobalData::formatVScaleY_center(85);
    // The text panel's height follows the centre area and is cut to whole units: a centre height
    // of 850 gives 200, and the panel then starts at 850 - 121 - 200 = 529.
    const double H = static_cast<int>(CH * 200 / 850);

    auto button = [this](const char* picture, const char* name) {
        auto b = GlobalFunction::createButtonEngine(picture);
        b->setName(name);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterCasino::onTRIGGERED_btns));
        return b;
    };
    mBtn_a = button("UI_btn_1_1_0000", BTN_NAME_CASINO_A);
    mBtn_b = button("UI_btn_1_2_0000", BTN_NAME_CASINO_B);
    mBtn_c = button("UI_btn_1_3_0000", BTN_NAME_CASINO_C);
    // The middle button is centred first because the other two are placed from it, both by its
    // width plus a gap of 15. With a stage of 640 and a button of 190 the three stand at 20, 225
    // and 430.
    mBtn_b->setX(static_cast<int>((W - mBtn_b->width()) * 0.5));
    mBtn_a->setX(mBtn_b->x() - (mBtn_b->width() + 15));
    mBtn_c->setX(mBtn_b->x() + mBtn_b->width() + 15);
    for (const auto& b : {mBtn_a, mBtn_b, mBtn_c}) {
        b->setY(Y0);
        addChild(b);
    }
    auto medal = GlobalFunction::createImage("UI_exchange_icon_0_0000");
    // The icon lies over the third button, so it must not take touches; otherwise a tap on it
    // would not reach the button.
    medal->setTouchable(false);
    medal->setX(mBtn_c->x());
    medal->setY(mBtn_c->y());
    addChild(medal);

    auto panelBg = GlobalFunction::createImage("UI_bg_0_10_", true);
    panelBg->setHeight(H);
    panelBg->setX(static_cast<int>((W - panelBg->width()) * 0.5));
    panelBg->setY(CH - 121 - H);
    addChild(panelBg);

    // The game's scrolling text panel, which draws its HTML in the frame itself; the text keeps
    // 15 units from the panel's left edge.
    const std::string info = utils::Tools::formatLineX(panel::casino::hubEventText(net::SendAndSelect::s_systemTimer_nowSecond),
                                                       global::GlobalTextStyle::COLOR_B_R_R_R, 1000, 30, false, "left");
    // The scrolling area is narrower than the 580-wide block by the same 15 units its x moves
    // right, so the right edge stays put. Its height leaves 70 units of the panel free: 130 for a
    // panel of 200.
    mInfo_hub = std::make_shared<com::pelvan::display::ScrollScreenForTxt>(info, 580 - 15, H - 70, true);
    mInfo_hub->setX(static_cast<int>((W - 580) * 0.5) + 15);
    mInfo_hub->setY(panelBg->y() + 30);
    addChild(mInfo_hub);

    // The badge hangs over the button's top right corner, starting 40 units in from the right edge
    // and 15 above the top. Its number is the count of payable draws cut to a whole number.
    mTag_a = GlobalFunction::getTagPopTip(static_cast<int>(GlobalFunction::getWagerScoreTimes()), false);
    mTag_a->setX(static_cast<int>(mBtn_a->x() + mBtn_a->width() - 40));
    mTag_a->setY(mBtn_a->y() - 15);
    addChild(mTag_a);
    mTag_b = GlobalFunction::getTagPopTip(static_cast<int>(GlobalFunction::getWagerCoinTimes()), false);
    mTag_b->setX(static_cast<int>(mBtn_b->x() + mBtn_b->width() - 40));
    mTag_b->setY(mTag_a->y());
    addChild(mTag_b);
    // The sale banner, last, lies over the coin button and its badge.
    if (GlobalFunction::checkIsSale("center_casino")) {
        mSale_hub = GlobalFunction::createImage("UI_sale_bg_2_0000");
        mSale_hub->setTouchable(false);
        mSale_hub->setX(mBtn_b->x());
        mSale_hub->setY(mBtn_b->y());
        addChild(mSale_hub);
    }

}

// ---- Free draws ----

void PanelCenterCasino::update() {
    // Countdowns and markers come first, since the timer's tick only refreshes what setFree has
    // made. Both calls replace their earlier objects, so update can run again.
    setFree();
    setTimer();
}

std::shared_ptr<element::ZAV_TimeStatus> PanelCenterCasino::makeCountdown(Pool pool) {
    const auto state = panel::casino::freeState(pool);
    // No free point draw left today: no countdown, so the marker stays hidden.
    if (!state.allowance) return nullptr;
    const bool score = pool == Pool::Score;
    // The callback looks the countdown up in its field when it runs instead of holding the object,
    // so after a rebuild it acts on the one now shown. It hides the countdown before checkFree,
    // which reads that flag.
    auto ended = subscriptions().guard([this, score] {
        const auto& shown = score ? mTime_a_hub : mTime_b_hub;
        if (shown) shown->setVisible(false);
        checkFree();
    });
    // The time alone: with the words after it the countdown would run over the next tile; the
    // free marker takes its place when it runs out.
    return GlobalFunction::setWagerTime(score ? TICK_HUB_SCORE : TICK_HUB_COIN, nullptr, panel::casino::kindOf(pool),
                                        ended, "");
}

void PanelCenterCasino::setFree() {
    // Without the buttons there is nothing to place against, so a call before setUI has built them
    // does nothing.
    if (!mBtn_a || !mBtn_b) return;
    const double y = mBtn_a->y() + mBtn_a->height() - 80;
    auto place = [&](std::shared_ptr<element::ZAV_TimeStatus>& time, const std::shared_ptr<element::ZAV_Button>& btn,
                     Pool pool) {
        // The old countdown is taken off before its field is overwritten; the field is the handle
        // by which it can still be removed. A null result leaves the tile without a countdown.
        if (time) removeAndDispose(time);
        time = makeCountdown(pool);
        if (!time) return;
        // Centres a width of 109 on the button and shifts it 5 to the left: for a button of 190 at
        // x 225 that is 40 + 225 - 5 = 260.
        time->setX(static_cast<int>((btn->width() - 109) * 0.5) + btn->x() - 5);
        time->setY(y);
        addChild(time);
    };
    place(mTime_a_hub, mBtn_a, Pool::Score);
    place(mTime_b_hub, mBtn_b, Pool::Coin);
    auto marker = [&](std::shared_ptr<engine::display::Image>& free, const std::shared_ptr<element::ZAV_Button>& btn) {
        if (free) removeAndDispose(free);
        free = GlobalFunction::createImage("UI_tag_7_0000");
        free->setTouchable(false);
        free->setX(static_cast<int>((btn->width() - free->width()) * 0.5) + btn->x());
        // Markers start invisible and checkFree alone brings them out, so one without a countdown
        // keeps this alpha of 0.
        free->setAlpha(0);
        addChild(free);
    };
    marker(mFree_a_hub, mBtn_a);
    marker(mFree_b_hub, mBtn_b);
    mFree_a_hub->setY(mBtn_a->y() + mBtn_a->height() - mFree_a_hub->height() - 5);
    mFree_b_hub->setY(mFree_a_hub->y());
    checkFree();
}

void PanelCenterCasino::checkFree() {
    // A running countdown gives alpha 0 and a hidden one alpha 1. With no countdown the alpha is
    // left as it was, which is why a null countdown must not be read as an ended one.
    if (mFree_a_hub && mTime_a_hub) mFree_a_hub->setAlpha(mTime_a_hub->visible() ? 0 : 1);
    if (mFree_b_hub && mTime_b_hub) mFree_b_hub->setAlpha(mTime_b_hub->visible() ? 0 : 1);
}

void PanelCenterCasino::updateFree() { checkFree(); }

void PanelCenterCasino::setTimer() {
    // The earlier timer is stopped first, so that repeated updates leave one timer ticking for the
    // hub.
    delHubTimer();
    mTimer_hub = std::make_shared<platform::utils::Timer>(RECHECK_MS, 0);
    mTimer_hub->addEventListener(platform::utils::Timer::TIMER, subscriptions().guard([this] { onTimer(); }));
    mTimer_hub->start();
    // The stop action holds its own pointer to the timer, so it still stops this one after
    // mTimer_hub has been cleared or replaced.
    subscriptions().add(engine::events::Subscription(std::make_shared<bool>(true), [timer = mTimer_hub] { timer->stop(); }));
}

void PanelCenterCasino::onTimer() { updateFree(); }

void PanelCenterCasino::delHubTimer() {
    if (mTimer_hub) mTimer_hub->stop();
    mTimer_hub = nullptr;
}

// ---- Buttons ----

void PanelCenterCasino::onTRIGGERED_btns(Event* _event) {
    // A missing event, or a target that is not a ZAV_Button, gives null and the tap is dropped.
    auto* target = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (target) pressHub(target->name());
}

void PanelCenterCasino::pressHub(const std::string& name) {
    const int count = static_cast<int>(GlobalData::s_userData()["avatars"].length());
    GlobalData::s_userData_avatarNum(count);
    const bool pool = name == BTN_NAME_CASINO_A || name == BTN_NAME_CASINO_B;
    // A full roster stops both pools but not the exchange: 49 heroes with a limit of 50 pass, 50
    // get the popup. The negated comparison also blocks when the limit is no number, since any
    // comparison with NaN is false.
    if (pool && !(double(count) < platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]))) {
        GlobalFunction::popAvatarLen();
        return;
    }
    auto dispatch = [](const char* type) {
        if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type, false);
    };
    if (name == BTN_NAME_CASINO_A) {
        // The panel is opened before the event goes out, since a listener added during the opening
        // would miss an event sent earlier. No member of the hub is read after this call, which
        // matters if the change of panel takes the hub down.
        GlobalFunction::showPanel_Center(panel::casino::POINT_POOL);
        dispatch(panel::casino::freeState(Pool::Score).due() ? events::MainEvent::UPDATE_CASINO_FREE_A
                                                             : events::MainEvent::UPDATE_CASINO_A);
    } else if (name == BTN_NAME_CASINO_B) {
        GlobalFunction::showPanel_Center(panel::casino::COIN_POOL);
        dispatch(panel::casino::freeState(Pool::Coin).due() ? events::MainEvent::UPDATE_CASINO_FREE_B
                                                            : events::MainEvent::UPDATE_CASINO_B);
    } else if (name == BTN_NAME_CASINO_C) {
        GlobalFunction::showPanel_Center("center_exchange");
    }
}

void PanelCenterCasino::onBTN_NAME_BACK() {
    // In any status other than STATUS_NORMAL the back button does nothing here.
    if (mStatus_back == STATUS_NORMAL) GlobalFunction::showPanel_Center("center_main");
}

// ---- Tear-down ----

void PanelCenterCasino::onREMOVED_FROM_STAGE(Event* _event) {
    for (auto* time : {&mTime_a_hub, &mTime_b_hub}) {
        if (!*time) continue;
        // A countdown's children are cleared while the field still holds it; removeAndDispose then
        // takes the countdown itself.
        utils::EngineTools::removeChildrenClear(time->get(), true);
        removeAndDispose(*time);
    }
    removeAndDispose(mFree_a_hub, mFree_b_hub, mTag_b, mTag_a, mSale_hub);
    if (mInfo_hub) removeAndDispose(mInfo_hub);
    removeAndDispose(mBtn_a, mBtn_b, mBtn_c);
    delHubTimer();
    // The base class comes last, after the hub's own pieces and timer are gone.
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

// ---- Reads ----

const std::shared_ptr<element::ZAV_Button>& PanelCenterCasino::hubButton(int index) const {
    // Any index other than 0 and 1 gives the third button.
    return index == 0 ? mBtn_a : index == 1 ? mBtn_b : mBtn_c;
}
const std::shared_ptr<engine::display::Sprite>& PanelCenterCasino::hubBadge(Pool pool) const {
    return pool == Pool::Score ? mTag_a : mTag_b;
}
const std::shared_ptr<element::ZAV_TimeStatus>& PanelCenterCasino::hubCountdown(Pool pool) const {
    // Null before update has run and while the pool has no free draw allowance, so callers must
    // test it.
    return pool == Pool::Score ? mTime_a_hub : mTime_b_hub;
}
const std::shared_ptr<engine::display::Image>& PanelCenterCasino::hubMarker(Pool pool) const {
    return pool == Pool::Score ? mFree_a_hub : mFree_b_hub;
}

}  // namespace com::pelvan::game::ui::screen
