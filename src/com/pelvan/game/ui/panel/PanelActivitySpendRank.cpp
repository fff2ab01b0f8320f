/*
 * Runs a spending event's page from one ranking reply. Two static appliers write the reply into
 * class-wide statics and the player record, and only then does setUIs lay out the page from them,
 * so the layout code takes every figure from stored state. A milestone's event stores its data in
 * mCurr_data, which the award box's button and the claim reply read afterwards. A claim is
 * recorded first, then the gift is shown, the box closed and the bar redrawn. Timer, dispatcher
 * and reply callbacks all lead back into the page, so tear-down cuts the subscriptions before it
 * drops any display object.
 */
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/ValueGraph.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::display::DisplayObject;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// Textures given back on removal. The same three names are the ones setUIs creates with
// createImage's second argument set to true; keep the two in step.
constexpr const char* SPEND_BITMAPS[] = {"png_activity_bg", "UI_spend_rank_bar", "UI_spend_rank_bar_bg"};

// Detaches a display object with the dispose flag and empties the field, so a repeated call, or a
// call for a part that was never built, does nothing.
template <class T>
void drop(std::shared_ptr<T>& field) {
    if (field) {
        field->removeFromParent(true);
        field.reset();
    }
}

}  // namespace

// The flag is taken once, from the record as it stands before the ranking request.
// setTimeOverNoHasAwardAll tests this copy, while setUIs works out its own value after the reply.
PanelActivitySpendRank::PanelActivitySpendRank() { _awardOver = check_awardIsOver(); }
PanelActivitySpendRank::~PanelActivitySpendRank() = default;

const Value& PanelActivitySpendRank::spendConfig() { return GlobalData::s_mConfig_ploy_system_simple["spend_rank"]; }

const Value& PanelActivitySpendRank::giftTable() const { return spendConfig()["fixed_gift"]; }

bool PanelActivitySpendRank::check_awardIsOver() {
    return roulette::spendAwardIsOver(GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"],
                                      spendConfig()["fixed_gift"]);
}

// Both uid and zone must match, as a uid alone does not settle whose row it is. A match at index 2
// returns 3; a list that is not an array, or one without the player, returns -1, so callers test
// for a negative value and not for 0.
std::int32_t PanelActivitySpendRank::check_listHadMe() {
    if (!s_rank_list.isArray()) return -1;
    const std::string uid = GlobalData::s_userData()["uid"].toString();
    for (std::size_t i = 0; i < s_rank_list.length(); ++i) {
        const Value& row = s_rank_list[i];
        if (row["uid"].toString() == uid && row["zone"].toString() == GlobalData::s_mServiceID)
            return static_cast<std::int32_t>(i) + 1;
    }
    return -1;
}

// Coins and rows are replaced only when the reply carries them; a reply without "rank_list" leaves
// the rows of the previous one in place. Both are statics and outlive the page.
void PanelActivitySpendRank::applyConsumeRanks(const Value& data) {
    const utils::ReplyFields fields(data, "user.get_consume_ranks");
    global::ActivityRecords::consumeRanks(fields.list("fixed_gift"));
    if (const auto coins = fields.number("my_coin_num")) s_mCoinNum = platform::ToInt32(*coins);
    if (const Value* rows = fields.list("rank_list")) s_rank_list = *rows;
}

void PanelActivitySpendRank::applySpendFixedGift(const Value& data, std::int32_t key) {
    // Whether the threshold is already in the claimed list has to be read before the record call
    // below, which changes that list.
    const bool claimed =
        roulette::claimedHolds(GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"], key);
    global::ActivityRecords::spendFixedGift(data, key, claimed);
    GlobalFunction::updateEn();
}

// ---- Life cycle ----

void PanelActivitySpendRank::initializeHandler(Event*) {
    // One-shot: without this, adding the page to the stage again would send a second request and
    // build the page twice.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelActivitySpendRank::initializeHandler));
    // The first callback captures nothing of the page and writes only shared state; the second
    // uses the page. setUIs reads the coins, rows and claimed list, so it depends on the first
    // having run.
    net::SendServiceRPCFun::send_user_get_consume_ranks(
        screen::guardedReply(
            *this, [](const Value& re) { applyConsumeRanks(re[net::SendAndSelect::DATA]); },
            [this](const Value&) { setUIs(); }),
        Value::null());
}

void PanelActivitySpendRank::setUIs() {
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, element::ItemActivityRoulette::UPDATE_SPEND_RANK,
                               listen(this, &PanelActivitySpendRank::onMainEvent));
    const Value& cfg = spendConfig();
    // A start time that is not a date becomes NaN, which spreads to endMs. Every comparison with
    // NaN is false, so mOver then stays false and the event counts as running.
    const double startMs = cfg["start_time"].isDate() ? cfg["start_time"].dateMs() : NAN;
    const double currMs = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
    // The duration is in minutes: 1440 gives 86,400,000 ms, one day after the start. The end
    // moment itself already counts as over.
    const double endMs = startMs + platform::ToNumber(cfg["duration"]) * 60 * 1000;
    mOver = currMs >= endMs;
    const bool awardOver = check_awardIsOver();
    const std::int32_t myIndex = check_listHadMe();
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;

    mImg_activityBg = GlobalFunction::createImage("png_activity_bg", true);
    {
        auto filter = engine::filters::ColorMatrixFilter::create();
        filter->adjustBrightness(-0.2);
        filter->adjustContrast(0.6);
        filter->adjustSaturation(0.5);
        // The configured hue is cut to a whole number and scaled by 180, so 90 gives 0.5 and -45
        // gives -0.25. Dividing by 180.0 keeps the fraction that integer division would lose.
        filter->adjustHue(platform::ToInt32(platform::ToNumber(cfg["hue"])) / 180.0);
        mImg_activityBg->setFilter(filter);
    }
    mImg_activityBg->setY(static_cast<int>((H - 121 - mImg_activityBg->height()) / 2));
    addChild(mImg_activityBg);
    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 120, platform::geom::Rectangle(30, 20, 50, 30));
    m9x9_bg->setX(static_cast<int>((W - m9x9_bg->width()) / 2));
    m9x9_bg->setY(H - 121 - m9x9_bg->height());
    addChild(m9x9_bg);
    mAImg = map::EffectLayer::newAvatarImgById(cfg["show_avatar"].toString());
    // The avatar is optional. Its pivot is set to the middle while it is still unscaled, so the
    // 1.3 scale grows it evenly and the position below is that of its centre.
    if (mAImg) {
        mAImg->setPivotX(mAImg->width() / 2);
        mAImg->setPivotY(mAImg->height() / 2);
        mAImg->setScaleX(1.3);
        mAImg->setScaleY(1.3);
        mAImg->setX(W / 2);
        mAImg->setY((H - 121) / 2 - 20);
        addChild(mAImg);
    }
    mTxt_infoHtml = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_infoHtml->setText(utils::Tools::formatLineX(text(90273), GlobalTextStyle::COLOR_F_FFCC66, 26, 20, false, "left"));
    // Centres the text in the box once its real size is known; the fixed offsets set below only
    // hold until then. In the 616 by 120 box a 400 by 80 text lands 108 right of and 20 below the
    // box's corner. The lambda holds a bare this, which is why removal clears it before dropping
    // the text.
    mTxt_infoHtml->mLayoutFun = [this](const std::vector<Value>&) {
        if (!mTxt_infoHtml || !m9x9_bg) return;
        const auto frame = mTxt_infoHtml->getTextSnapshotFrame();
        mTxt_infoHtml->setX(static_cast<int>((m9x9_bg->width() - frame.width) / 2) + m9x9_bg->x());
        mTxt_infoHtml->setY(static_cast<int>((m9x9_bg->height() - frame.height) / 2) + m9x9_bg->y());
    };
    mTxt_infoHtml->setX(m9x9_bg->x() + 20);
    mTxt_infoHtml->setY(m9x9_bg->y() + 10);
    addChild(mTxt_infoHtml);
    mImg_myPay = GlobalFunction::createImage("UI_roulette_t_bg_0000");
    mImg_myPay->setX(static_cast<int>((W - mImg_myPay->width()) / 2));
    mImg_myPay->setY(m9x9_bg->y() - mImg_myPay->height());
    addChild(mImg_myPay);
    // Both buttons share one listener, which tells them apart by this name.
    auto button = [this](int label, const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(text(label), 150, 70, "UI_btn_normalFun_0000", true, true);
        b->setName(name);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelActivitySpendRank::onTRIGGERED_list));
        addChild(b);
        return b;
    };
    mBtn_info = button(90259, BTN_NAME_INFO);
    mBtn_info->setX(mImg_myPay->x() - mBtn_info->width() + 10);
    mBtn_info->setY(m9x9_bg->y() - mBtn_info->height());
    mBtn_rank = button(20469, BTN_NAME_RANK);
    mBtn_rank->setX(mImg_myPay->x() + mImg_myPay->width() - 10);
    mBtn_rank->setY(mBtn_info->y());
    mCoinLine = std::make_shared<element::ZAV_MutilTextFieldIcon>(text(20501), std::to_string(s_mCoinNum),
                                                                  "UI_money_coin_0_0000", 0x171717, 0x171717, 20);
    mCoinLine->setX(mImg_myPay->x() + 50);
    mCoinLine->setY(mImg_myPay->y());
    addChild(mCoinLine);

    buildMilestones();
    bool win = false;
    // The last milestone is taken as the top threshold. With 5000 there, 4999 coins disable the
    // ranking button and 5000 set win. Without milestones the threshold is 0, so a player with no
    // coins spent also counts as having won.
    const double coinMax = mArr_fixed_gift.empty() ? 0 : mArr_fixed_gift.back().max;
    if (coinMax > s_mCoinNum) mBtn_rank->setEnabled(false);
    else win = true;

    // While the event runs, the line shows the place, or text 20486 set into the same sentence.
    // Once it is over, only a player who reached the top threshold gets a line; for others it
    // stays empty.
    std::string rank;
    if (!mOver) rank = text(20471, myIndex < 0 ? Value(text(20486)) : Value(myIndex));
    else if (win) rank = myIndex < 0 ? text(20486) : text(20471, myIndex);
    mTxt_myRank = GlobalTextStyle::getTextField(rank, 20, 0xFFFFFF, "center", static_cast<int>(mImg_myPay->width()), 35);
    mTxt_myRank->setX(mImg_myPay->x());
    mTxt_myRank->setY(mImg_myPay->y() - 30);
    addChild(mTxt_myRank);

    // The callback may be called before make_shared has returned and the field is set, hence the
    // null check.
    mSpendTimer = std::make_shared<element::ZAV_TimeStatus>("panelspendrank", [this](double) {
        if (mSpendTimer) mSpendTimer->setX(20);
    });
    mSpendTimer->setFilter(GlobalFunction::getShadowFilters());
    mSpendTimer->setX(20);
    mSpendTimer->setY(140);
    if (mOver) {
        mSpendTimer->refresh(0, text(20476), "", {}, "", false);
        setTimeOverNoHasAwardAll();
    } else {
        // The argument order matters: with a NaN end time std::max returns its first argument, so
        // the countdown gets 0 and not NaN. Otherwise 90,000 ms left is passed on as 90 seconds.
        const double left = std::max(0.0, endMs - currMs);
        mSpendTimer->refresh(left * 0.001, text(20476), "", subscriptions().guard([this] { timer_Tick(); }), "", false);
    }
    addChild(mSpendTimer);

    // Past this point the bar's fields are filled. After an early return they stay null, so code
    // that hides them has to check each one.
    if (mOver || awardOver) return;
    mBox_ui = std::make_shared<Sprite>();
    addChild(mBox_ui);
    mBox_bar = std::make_shared<Sprite>();
    mBox_bar->setTouchable(false);
    mImg_bar = GlobalFunction::createImage("UI_spend_rank_bar", true);
    mRec_barW = mImg_bar->width();
    mRec_barH = mImg_bar->height();
    mHasBar = true;
    mBox_bar->addChild(mImg_bar);
    const platform::geom::Rectangle clip(0, 0, mRec_barW, mRec_barH);
    mBox_bar->setClipRect(&clip);
    mBox_ui->addChild(mBox_bar);
    // Added after mBox_bar, so it is drawn over the filled bar, which sits 2 pixels inside its
    // corner.
    mImg_barBg = GlobalFunction::createImage("UI_spend_rank_bar_bg", true);
    mImg_barBg->setX(static_cast<int>((W - mImg_barBg->width()) / 2));
    mImg_barBg->setY(mBtn_info->y() - mImg_barBg->height() - 15);
    mBox_ui->addChild(mImg_barBg);
    mBox_bar->setX(mImg_barBg->x() + 2);
    mBox_bar->setY(mImg_barBg->y() + 2);
    // The coin and rank lines stay readable over the bar.
    if (mCoinLine) addChild(mCoinLine);
    if (mTxt_myRank) addChild(mTxt_myRank);
    upDateProgress();
}

// Runs at the end of setUIs and again after each claim, recomputing the bar's width from the
// stored coins.
void PanelActivitySpendRank::upDateProgress() {
    const roulette::SpendProgress progress = roulette::spendProgress(s_mCoinNum, mArr_fixed_gift);
    mData_curr = progress.curr;
    mData_times = progress.times;
    drawBar(progress.width, roulette::SPEND_BANDS, "spending ranking", [](const Value& band) {
        return std::make_shared<element::ItemActivitySpendRankAward>(band, 20484);
    });
}

void PanelActivitySpendRank::onMainEvent(Event* _event) {
    if (!_event) return;
    mCurr_data = _event->data();
    const double max = platform::ToNumber(mCurr_data["data"]["max"]);
    const bool reached = s_mCoinNum >= max;
    const double num = platform::ToNumber(mCurr_data["num"]);
    // The award box opens for a gift with a positive num whose threshold is reached, or for one
    // without it whose threshold is not. With 1200 coins and a max of 1000, num 1 opens the box
    // and num 0 shows the message. Writing !(num > 0) makes a num that is not a number count as
    // none.
    if ((num > 0 && reached) || (!(num > 0) && !reached)) setUI_award();
    else GlobalFunction::popError(text(90278));
}

void PanelActivitySpendRank::onTRIGGERED_award(Event*) {
    // Without a positive num there is nothing to claim, so the button merely closes the box.
    if (!(platform::ToNumber(mCurr_data["num"]) > 0)) {
        delUI_award();
        return;
    }
    if (refuseForFullBags()) return;
    // The threshold doubles as the gift's key. It is captured by value, so the reply is recorded
    // under the key that was sent even if another milestone has replaced mCurr_data meanwhile.
    const std::int32_t key = platform::ToInt32(platform::ToNumber(mCurr_data["data"]["max"]));
    net::SendServiceRPCFun::send_user_get_spend_fixed_gift(
        screen::guardedReply(
            *this, [key](const Value& re) { applySpendFixedGift(re[net::SendAndSelect::DATA], key); },
            [this](const Value&) { reService_spendAward(); }),
        Value::newObject({{"key", key}}));
}

// Runs after applySpendFixedGift, so the redraw at the end already sees the new claimed list. The
// gift is looked up by its threshold as text, the form of the table's keys.
void PanelActivitySpendRank::reService_spendAward() {
    sound::SoundManager::getOnlyExample().playSound("sound03");
    popGift(spendConfig()["fixed_gift"][mCurr_data["data"]["max"].toString()]);
    delUI_award();
    upDateProgress();
}

void PanelActivitySpendRank::onTRIGGERED_list(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    if (button->name() == BTN_NAME_INFO) {
        GlobalFunction::showPanel_Center("center_spend_rank_info", false, true, Value::null(), false);
    } else if (button->name() == BTN_NAME_RANK) {
        // setUIs disables this button below the top threshold; that state selects the message
        // naming the coins needed instead of the list.
        if (button->enabled()) {
            GlobalFunction::showPanel_Center("center_spend_rank_list", false, true, Value::null(), false);
        } else {
            const double top = mArr_fixed_gift.empty() ? 0 : mArr_fixed_gift.back().max;
            GlobalFunction::popError(text(90274, top));
        }
    }
}

// Hides the bar itself, because setTimeOverNoHasAwardAll returns before its own hiding when
// _awardOver is set or the tip already exists.
void PanelActivitySpendRank::timer_Tick() {
    for (auto* shown : {static_cast<DisplayObject*>(mBox_ui.get()), static_cast<DisplayObject*>(mBox_bar.get()),
                        static_cast<DisplayObject*>(mImg_barBg.get())})
        if (shown) shown->setVisible(false);
    setTimeOverNoHasAwardAll();
}

void PanelActivitySpendRank::setTimeOverNoHasAwardAll() {
    // The tip is built at most once, and not at all for a player who had claimed every gift when
    // the page was constructed.
    if (_awardOver || mTxt_tips) return;
    mTxt_tips = std::make_shared<element::ZAV_HtmlText>(static_cast<int>(GlobalData::s_mStageWidth), 100, 20, 0xFFFFFF,
                                                        false, "center");
    mTxt_tips->setText(utils::Tools::formatLineX(text(90336), nullptr, 25, 20, false, "left"));
    mTxt_tips->setFilter(engine::filters::BlurFilter::createDropShadow(3, 0.785, 0x000000, 1, 0, 0.5));
    mTxt_tips->setX(0);
    mTxt_tips->setY(mBtn_info ? mBtn_info->y() - 100 : 0);
    addChild(mTxt_tips);
    for (auto* shown : {static_cast<DisplayObject*>(mBox_ui.get()), static_cast<DisplayObject*>(mBox_bar.get()),
                        static_cast<DisplayObject*>(mImg_barBg.get())})
        if (shown) shown->setVisible(false);
}

void PanelActivitySpendRank::onREMOVED_FROM_STAGE(Event* _event) {
    // Comes first so that no dispatcher event or countdown end reaches fields that are being
    // emptied below.
    subscriptions().clear();
    mRevealLock.release();
    if (mTxt_infoHtml) mTxt_infoHtml->mLayoutFun = nullptr;
    drop(mTxt_tips);
    drop(mBtn_info);
    drop(mTxt_infoHtml);
    drop(mBtn_rank);
    drop(mTxt_myRank);
    drop(m9x9_bg);
    drop(mImg_myPay);
    drop(mAImg);
    drop(mSpendTimer);
    drop(mCoinLine);
    drop(mImg_activityBg);
    delUI_award();
    delBaseUI();
    // Textures go after the images drawn from them; the other way round, an image still on display
    // would lose its picture.
    for (const char* name : SPEND_BITMAPS) GlobalFunction::delTextureByBD(name);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
