/*
 * Draws one of several layouts from a phase status and routes a single button to either a coin
 * claim or the purchase pop-up. setUIs takes the status from checkStatus and stores it in mStatus,
 * and the button handler acts on that stored value, so what is drawn and what a press does stay in
 * step until the next build. A claim's reply goes through applyClaim into the player record before
 * the panel is touched. The update event either rewrites the coin lines in place or runs clearUIs
 * and then setUIs. The coin-line pointers double as a record of which layout is standing, so
 * clearUIs has to null them before a rebuild.
 */
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/ActivityWindows.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ColorList.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/filters/BlurFilter.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_MutilTextFieldIcon;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr const char* COIN_ICON = "UI_money_coin_0_0000";

// Looked up on each call and not cached, so a line built after a purchase or a claim shows the
// record as it is then.
const Value& fundConfig() { return GlobalData::s_mConfig_ploy_system_simple["fund"]; }
const Value& fundRecord() { return GlobalData::s_userData()["attrs"]["fund"]; }

std::string dailyLine() {
    return std::to_string(coinevents::fundDailyReturn(fundConfig(), fundRecord())) + global::text(20500);
}
// Shows the record's money times ten, cut to an integer: a money of 30 reads "300 ".
std::string totalLine() {
    return std::to_string(utils::Tools::toInt(platform::ToNumber(fundRecord()["money"]) * 10)) + " ";
}

}  // namespace

PanelActivityFund::PanelActivityFund() = default;
PanelActivityFund::~PanelActivityFund() = default;

// The server clock is kept in seconds while the fund rules work in milliseconds, hence the factor
// of 1000, here and in listed().
coinevents::FundStatus PanelActivityFund::checkStatus() {
    return coinevents::fundStatus(fundConfig(), GlobalData::s_userData()["attrs"],
                                  net::SendAndSelect::s_systemTimer_nowSecond * 1000);
}

bool PanelActivityFund::listed() {
    return screen::ActivityWindows::fundOpen(net::SendAndSelect::s_systemTimer_nowSecond * 1000);
}

// The reply carries the new coin total, not the gain, so the gain is a difference: 1200 coins
// before and 1500 in the reply give 300. The old total must be read before fundClaim writes the
// new one, or the result would come out as 0.
std::optional<std::int32_t> PanelActivityFund::applyClaim(const Value& re) {
    const double before = platform::ToNumber(GlobalData::s_userData()["coin"]);
    const Value& data = re[net::SendAndSelect::DATA];
    // The coins after the claim are the whole answer, as the gamble's are: a reply without a
    // whole number of them is unreadable and changes nothing (the claim stays to be made).
    if (!utils::ReplyFields::isCount(data)) {
        utils::ReplyFields::noteUnreadable("user.fund: data");
        return std::nullopt;
    }
    global::ActivityRecords::fundClaim(data, re["server_now"]);
    return platform::ToInt32(platform::ToNumber(data) - before);
}

void PanelActivityFund::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, "update_shop_coin",
                               listen(this, &PanelActivityFund::onUpdate));
    setUIs();
}

// Expects an empty panel: it runs on initialisation and again from onUpdate after clearUIs. Status
// 2 is the return phase, status 1 adds two coin lines to the joining layout, and anything else
// gets the joining layout without them.
void PanelActivityFund::setUIs() {
    const double W = GlobalData::s_mStageWidth, H = GlobalData::s_mStageHeight;
    const double C = GlobalData::s_center_height_curr;
    mStatus = checkStatus();
    const Value& avatars = GlobalData::s_mConfig["client_config"]["fund_avatar"]["avatar"];
    std::string label = global::text(20185);
    std::string hero = utils::textOf(avatars[std::size_t{0}]);
    bool enabled = true;
    const bool returning = mStatus.status == 2;
    // In the return phase the button claims, so it is live only while isCan holds; in every other
    // phase it opens the purchase and stays enabled.
    if (returning) {
        label = global::text(20444);
        enabled = mStatus.isCan;
        hero = utils::textOf(avatars[std::size_t{1}]);
    }

    mImgBg = GlobalFunction::createImage("png_activity_bg", true);
    if (mImgBg) {
        mImgBg->setTouchable(false);
        mImgBg->setPivotY(0.67 * mImgBg->height());
        mImgBg->setY(H / 2);
        addChild(mImgBg);
    }
    // An empty avatar id leaves mImgHero null, and the panel is then built without the figure.
    if (!hero.empty()) mImgHero = map::EffectLayer::newAvatarImgById(hero);
    if (mImgHero) {
        mImgHero->setTouchable(false);
        mImgHero->setPivotY(0.78 * mImgHero->height());
        mImgHero->setPivotX(0.5 * mImgHero->width());
        mImgHero->setX(W / 2);
        mImgHero->setY(H / 2);
        mImgHero->setScaleX(1.5);
        mImgHero->setScaleY(1.5);
        addChild(mImgHero);
    }
    if (auto texture = GlobalFunction::getTextureByBD("UI_fund_font")) {
        mImgFont = std::make_shared<engine::display::Image>(texture);
        mImgFont->setPivotX(mImgFont->width() / 2);
        mImgFont->setPivotY(0.7 * mImgFont->height());
        mImgFont->setX(W / 2);
        mImgFont->setY(H / 2);
        addChild(mImgFont);
    }
    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 118, platform::geom::Rectangle(30, 20, 50, 30));
    m9x9_bg->setX(std::trunc((W - 616) * 0.5));
    m9x9_bg->setY(C - 121 - 118);
    addChild(m9x9_bg);

    const Value& ret = fundConfig()["return"];
    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // The second return value is a fraction shown as a percentage: 0.05 is passed to the text as
    // 5.
    const std::string terms = utils::Tools::formatLineX(
        global::text(90167, ret[std::size_t{0}], platform::ToNumber(ret[std::size_t{1}]) * 100, ret[std::size_t{2}]),
        utils::ColorList(std::vector<std::uint32_t>{0xFFFFFF, 0xFFCC66, 0x666666, 0xD23939}), 1000, 20, false, "left");
    mTxt_info->setText(utils::Tools::formatHtmlTextBr(Value::newArray({Value(terms)}), "center"));
    // The closure is stored inside the text renderer itself, so a shared pointer to it here would
    // form a cycle and keep it alive for good. With weak pointers, a layout that arrives after
    // either piece is gone does nothing.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    std::weak_ptr<lattice::display::Scale9Image> frame = m9x9_bg;
    mTxt_info->mLayoutFun = [info, frame](const std::vector<Value>&) {
        const auto t = info.lock();
        const auto f = frame.lock();
        if (!t || !f) return;
        // Centres the measured text in the 616 by 118 frame: a text 500 wide starts 58 to the
        // right of the frame's left edge.
        const auto box = t->getTextSnapshotFrame();
        t->setX(std::trunc((616 - box.width) * 0.5) + f->x());
        t->setY(std::trunc((118 - box.height) * 0.5) + f->y());
    };
    addChild(mTxt_info);

    mBtn = std::make_shared<element::ZAV_Scale9Button>(label, 150, 70, "UI_btn_normalFun_0000", true, true);
    mBtn->setEnabled(enabled);
    if (enabled)
        mBtn->showGlow(0, 0);
    else
        mBtn->clearGlow();
    mBtn->setX(W - mBtn->width() - 15);
    mBtn->setY(m9x9_bg->y() - mBtn->height());
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityFund::onTRIGGERED_fun));
    addChild(mBtn);

    // The null check is needed because the callback reads the member, which is still unset while
    // the element is being constructed and is null again after clearUIs.
    mTimerT = std::make_shared<element::ZAV_TimeStatus>(TIMER_NAME, subscriptions().guard([this](double) {
        if (mTimerT) mTimerT->setX(20);
    }));
    const std::string overDate = utils::Tools::dateFormatByMS(mStatus.over, "YYYY-MM-DD");
    mTimerT->setFilter(engine::filters::BlurFilter::createDropShadow(2, 0.785, 0x000000, 1, 0, 1));
    mTimerT->setX(20);
    mTimerT->setY(140);
    addChild(mTimerT);

    mTxt_end = global::GlobalTextStyle::getTextField(global::text(20449, overDate), 20, 0xFFFFFF, "center", 345, 35);
    mTxt_end->setVisible(false);
    // Placed from the button's right-hand position. The return phase centres the button later, and
    // this text does not move with it.
    mTxt_end->setX(mBtn->x() - mBtn->width() + 10);
    mTxt_end->setY(mBtn->y() + mBtn->height() - mTxt_end->height() + 5);
    addChild(mTxt_end);

    const double nowS = net::SendAndSelect::s_systemTimer_nowSecond;
    // Turns an end time in milliseconds into whole seconds left. With 90.5 seconds to go it gives
    // 90; a time already past gives 0, and so does one that is not finite, which must not reach
    // the countdown.
    const auto untilS = [nowS](double ms) {
        const double s = ms * 0.001 - nowS;
        return std::isfinite(s) ? std::trunc(std::max(s, 0.0)) : 0.0;
    };
    if (returning) {
        mBtn->setX(std::trunc((W - mBtn->width()) * 0.5));
        _txt_coin3 = std::make_shared<ZAV_MutilTextFieldIcon>(global::text(20499), dailyLine(), COIN_ICON, 0xFFFFFF,
                                                               0xFFFFFF, 20);
        _txt_coin3->setX(8);
        _txt_coin3->setY(mBtn->y() + 50);
        addChild(_txt_coin3);
        mTxt_end->setVisible(true);
        // The return phase counts down to over, while the other phases count down to end; both
        // show the over date in their text.
        mTimerT->refresh(untilS(mStatus.over), global::text(20446, overDate), global::text(90490), {}, "", false);
        return;
    }
    mTimerT->refresh(untilS(mStatus.end), global::text(20446, overDate), global::text(90490), {}, "", false);
    if (mStatus.status != 1) return;
    _txt_coin = std::make_shared<ZAV_MutilTextFieldIcon>(global::text(20499), dailyLine(), COIN_ICON, 0xFFFFFF, 0xFFFFFF, 20);
    _txt_coin->setX(12);
    _txt_coin->setY(m9x9_bg->y() - 60);
    addChild(_txt_coin);
    _txt_coin2 = std::make_shared<ZAV_MutilTextFieldIcon>(global::text(90498), totalLine(), COIN_ICON, 0xFFFFFF, 0xFFFFFF, 20);
    _txt_coin2->setX(12);
    _txt_coin2->setY(mBtn->y() + 38);
    addChild(_txt_coin2);
}

void PanelActivityFund::onUpdate(Event*) {
    if (_txt_coin2) _txt_coin2->text(global::text(90498), totalLine(), std::string(COIN_ICON));
    if (_txt_coin3) _txt_coin3->text(global::text(20499), dailyLine(), std::string(COIN_ICON));
    // Only the status 1 layout has _txt_coin, so it alone is finished by rewriting its text. Every
    // other layout goes on to the rebuild, which also picks up a status that changed with the
    // purchase, such as a player who has just joined.
    if (_txt_coin) {
        _txt_coin->text(global::text(20499), dailyLine(), std::string(COIN_ICON));
        return;
    }
    // Built in another phase: the pieces and the countdown go before the panel is built again.
    clearUIs();
    setUIs();
}

void PanelActivityFund::onTRIGGERED_fun(Event*) {
    if (!mBtn) return;
    const bool returning = mStatus.status == 2;
    if (mBtn->enabled()) {
        if (returning) {
            // The first callback only writes the player record and works out the gain; the second
            // receives that gain and is the one that touches this panel's widgets.
            net::SendServiceRPCFun::send_user_fund(
                screen::guardedReply(*this, [](const Value& re) { return applyClaim(re); },
                                     [this](const Value&, std::optional<std::int32_t> gain) {
                                         // No gain means the reply was unreadable, so the button
                                         // stays enabled and the claim can be tried again. A gain
                                         // of 0 is still a value and passes this check.
                                         if (!gain) return;
                                         if (mBtn) {
                                             mBtn->setEnabled(false);
                                             mBtn->clearGlow();
                                         }
                                         GlobalFunction::popAward("coin", global::text(90168, *gain), Value(*gain), false, "");
                                     }),
                Value::null());
            return;
        }
        // Both statics are set before the pop-up is opened, so they are already in place if the
        // shop reads them while it is being built.
        s_isPay = true;
        PanelCenterShopVIP::s_selectType = 1;
        GlobalFunction::showPanel_Center("center_pvp_pay", false, true, Value::null(), false);
        return;
    }
    // Reached only with the button disabled, which in the return phase means that isCan was false
    // at the build or that the claim has just been made.
    if (returning) GlobalFunction::popError(global::text(90170), false, "A_1207_5");
}

// The countdown goes first and its pointer is nulled, so its callback finds nothing to move. The
// other pointers must be dropped as well as the children: a leftover _txt_coin would make onUpdate
// rewrite a detached line and skip the rebuild.
void PanelActivityFund::clearUIs() {
    if (mTimerT) {
        mTimerT->removeFromParent(true);
        mTimerT.reset();
    }
    utils::EngineTools::removeChildrenClear(this, true);
    mImgBg.reset();
    mImgHero.reset();
    mImgFont.reset();
    m9x9_bg.reset();
    mTxt_info.reset();
    mBtn.reset();
    mTxt_end.reset();
    _txt_coin3.reset();
    _txt_coin.reset();
    _txt_coin2.reset();
}

void PanelActivityFund::onREMOVED_FROM_STAGE(Event* _event) {
    clearUIs();
    mStatus = coinevents::FundStatus{};
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
