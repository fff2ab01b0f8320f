// The timed recharge event: its build, the claim and its reply, the refresh after a purchase and
// the tear-down. The reward cards and their reveal are PanelActivityTimePay.cards.cpp.
#include "com/pelvan/game/ui/panel/PanelActivityTimePay.h"

#include <cmath>

#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ColorList.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_Scale9Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

double now() { return net::SendAndSelect::s_systemTimer_nowSecond; }

// Whole seconds from a date in milliseconds, so 1500 gives 1. Anything but a date gives NaN, which
// the countdown turns into 0 and which fails the time check before a claim.
double secondOf(const Value& date) { return date.isDate() ? std::trunc(date.dateMs() * 0.001) : std::nan(""); }

template <class T>
void unhook(std::shared_ptr<T>& field) {
    // Takes the object off its parent without asking for disposal and drops this reference. An
    // empty field is skipped, so optional parts need no test by the caller.
    if (field) {
        field->removeFromParent(false);
        field.reset();
    }
}

}  // namespace

PanelActivityTimePay::PanelActivityTimePay() = default;
PanelActivityTimePay::~PanelActivityTimePay() = default;

double PanelActivityTimePay::beginSecond() const { return secondOf(_taskCfg["begin_time"]); }
double PanelActivityTimePay::endSecond() const { return secondOf(_taskCfg["end_time"]); }

void PanelActivityTimePay::applyClaim(const Value& data) { global::ActivityRecords::timePayClaim(data); }

// ---- Building ----

void PanelActivityTimePay::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    const double W = GlobalData::s_mStageWidth, H = GlobalData::s_mStageHeight;
    _taskCfg = GlobalData::s_mConfig["task"]["time_pay"];
    // An empty object stands in for a missing task, so the lookups below still have something to
    // read and the panel is built without tiers.
    if (!_taskCfg.isObject()) {
        platform::utils::trace("[PanelActivityTimePay] the configuration has no time_pay task: no tiers");
        _taskCfg = Value::newObject();
    }
    _myTask = platform::ToInt32(platform::ToNumber(GlobalData::s_userData()["task"]["time_pay"]));
    // Decides both sides at once: with 0 the avatar moves left of the middle and the speech bubble
    // takes the right half, otherwise the reverse.
    const bool left = platform::ToNumber(_taskCfg["direction"]) == 0;

    mImgBg = GlobalFunction::createImage("png_activity_bg", true);
    if (mImgBg) {
        auto filter = engine::filters::ColorMatrixFilter::create();
        filter->adjustBrightness(-0.2);
        filter->adjustContrast(0.6);
        filter->adjustSaturation(0.5);
        const double hue = platform::ToNumber(_taskCfg["hue"]);
        // The setting is divided by 180, so 90 becomes 0.5. A value that is not finite leaves the
        // hue as it is.
        filter->adjustHue(std::isfinite(hue) ? hue / 180 : 0);
        mImgBg->setFilter(filter);
        mImgBg->setY(-180);
        addChild(mImgBg);
    }

    const std::string hero = utils::textOf(_taskCfg["show_avatar"]);
    if (!hero.empty()) {
        _avatarImg = map::EffectLayer::newAvatarImgById(hero);
        if (_avatarImg) {
            // On a stage 640 wide, an avatar 300 wide is centred at 170 and then moved to 70 or
            // 270.
            _avatarImg->setX((W - _avatarImg->width()) / 2 + (left ? -100 : 100));
            _avatarImg->setY((H - _avatarImg->height()) / 2 - 250);
            addChild(_avatarImg);
        }
    }

    // Must exist before the buttons and before getGift, since the button row and the card layouts
    // all take their positions from it.
    _frameBg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", static_cast<int>(W - 50), 230,
                                                 platform::geom::Rectangle(25, 25, 10, 10));
    _frameBg->setX((W - _frameBg->width()) / 2);
    _frameBg->setY(GlobalData::s_center_height_curr - 570);
    addChild(_frameBg);

    const double buttonY = _frameBg->y() + _frameBg->height() + 5;
    // Each button is placed from the position and width of the one before it, so they have to be
    // made from left to right: at 150 wide they start at 55, 245 and 435.
    const auto button = [&](int textId, double x, void (PanelActivityTimePay::*handler)(Event*)) {
        auto b = std::make_shared<ZAV_Scale9Button>(global::text(textId), 150, 70, "", true, true);
        b->setX(x);
        b->setY(buttonY);
        b->addEventListener(Event::TRIGGERED, listen(this, handler));
        addChild(b);
        return b;
    };
    _infoBtn = button(90485, 55, &PanelActivityTimePay::info_Triggered);
    _getBtn = button(20173, _infoBtn->x() + _infoBtn->width() + 40, &PanelActivityTimePay::get_Trigerred);
    _payBtn = button(20185, _getBtn->x() + _getBtn->width() + 40, &PanelActivityTimePay::pay_Triggered);

    _timeStatus = std::make_shared<element::ZAV_TimeStatus>(TIMER_NAME);
    const double left_s = endSecond() - now();
    // Without a valid end time the difference is NaN, and the countdown starts from 0.
    _timeStatus->refresh(std::isnan(left_s) ? 0 : left_s, global::text(25061), global::text(25060), {}, "", false);
    _timeStatus->setX(20);
    addChild(_timeStatus);

    // Created before getGift because getOne and getAll already set its words, but added to the
    // panel at the end so that it lies in front of the cards.
    _textPop = std::make_shared<element::ZAV_TextPop>(250, 100, left ? element::ZAV_TextPop::TEXTPOP_LEFT
                                                                     : element::ZAV_TextPop::TEXTPOP_RIGHT);
    // Has to come before getGift, which may open the button for a single tier that is ready;
    // disabling it afterwards would undo that.
    _getBtn->setEnabled(false);
    getGift();
    if (!_isGetedAll) _textPop->show(global::text(97018), 0, 0, 0);
    // Registered after getGift, so a purchase event finds the tiers already loaded.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SHOP_COIN_EVENT,
                               listen(this, &PanelActivityTimePay::UPDATE_SHOP_COIN));
    _textPop->setX(left ? W / 2 : W / 2 - _textPop->width());
    _textPop->setY(_avatarImg ? _avatarImg->y() : 0);
    addChild(_textPop);
}

// Builds the card area, at the start and again after each claim. The layouts add their cards to
// the new sprite, so it must be in place before one of them runs.
void PanelActivityTimePay::getGift() {
    _isGetedAll = true;
    if (_sp) utils::EngineTools::removeChildrenClear(_sp.get(), false);
    _sp = std::make_shared<engine::display::Sprite>();
    addChild(_sp);
    // Read again and not kept from the start, because a claim changes the user's task state and
    // with it the split into tiers.
    _myTask = platform::ToInt32(platform::ToNumber(GlobalData::s_userData()["task"]["time_pay"]));
    _award.clear();
    const coinevents::TimePayTiers tiers = coinevents::timePayTiers(_taskCfg, _myTask);
    _data = tiers.data;
    _dataInfo = tiers.dataInfo;
    _isGetedAll = tiers.allClaimed;
    // A single tier goes to getOne in either case, which tells claimed from open by the record
    // itself. Several tiers go to getAll when nothing is left to claim, otherwise to addGift and
    // its reveal.
    if (_isGetedAll) {
        if (_data.length() == 1)
            getOne();
        else
            getAll();
    } else if (_data.length() == 1) {
        getOne();
    } else {
        addGift();
    }
}

// ---- The refresh after a purchase ----

void PanelActivityTimePay::UPDATE_SHOP_COIN(Event*) {
    if (_data.length() == 0) return;
    const Value& next = _data[std::size_t{0}];
    // The purchase may have changed the user's progress, so the check is made anew. During the
    // reveal there may be no progress line yet; onComplete4 then builds it from this renewed
    // result.
    _current = screen::PanelCenterTaskAward::checkTask("time_pay", next, next["data"]);
    const std::int32_t left = coinevents::amountLeft(_current);
    if (left > 0) {
        if (_infoText) progressShort(left);
        setClaimable(false);
        return;
    }
    if (_infoText) progressMet();
    // progressMet opens the button too, but it is skipped while there is no progress line, so an
    // unclaimed tier is opened here as well.
    if (!next["geted"].toBoolean()) setClaimable(true);
    // With everything claimed the layout is rebuilt, and the claim button is hidden again after
    // progress handling may have made it glow.
    if (_isGetedAll) {
        if (_data.length() < 2)
            getOne();
        else
            getAll();
        if (_getBtn) {
            _getBtn->setVisible(false);
            _getBtn->clearGlow();
        }
    }
    if (_textPop) _textPop->show(global::text(_isGetedAll ? 97019 : 97018), 0, 0, 0);
}

// ---- The buttons ----

void PanelActivityTimePay::info_Triggered(Event*) {
    GlobalFunction::showPanel_Center(INFO_POPUP, false, true, _dataInfo, false);
}

void PanelActivityTimePay::pay_Triggered(Event*) {
    GlobalFunction::showPanel_Center("center_pvp_pay", false, true, Value::null(), false);
}

// Checks run from the player's storage to the tier, the amount and the event's time, and the first
// that fails answers with its own message and ends the call. Only when all pass is the claim sent.
void PanelActivityTimePay::get_Trigerred(Event*) {
    const Value& user = GlobalData::s_userData();
    const Value next = _data.length() > 0 ? _data[std::size_t{0}] : Value::undefined();
    const std::string type = utils::textOf(next["type"]);
    // The number of avatars is counted afresh and stored globally, and the next test compares that
    // stored number: 50 avatars with avatar_len at 50 count as full.
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user["avatars"]));
    if (type == "avatar" &&
        GlobalData::s_userData_avatarNum() >= platform::ToInt32(platform::ToNumber(user["attrs"]["avatar_len"]))) {
        GlobalFunction::popAvatarLen();
        return;
    }
    // The limit for equipment is the first value of equip_config, and reaching it is enough to
    // refuse.
    if (type == "equip" && utils::Tools::getElementNum(user["my_equips"]) >=
                               platform::ToInt32(platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))) {
        GlobalFunction::popEquipFull();
        return;
    }
    if (_data.length() == 0) {
        GlobalFunction::popAlert("", global::text(97010), std::nullopt, true);
        return;
    }
    // A closed button still gives an answer while an amount is missing: it names that amount and
    // the first tier's award.
    if (!_getBtn || !_getBtn->enabled()) {
        const std::int32_t left = coinevents::amountLeft(_current);
        if (left > 0)
            GlobalFunction::popAlert(
                "", utils::Tools::formatLineX(global::text(97009, left, _firstName),
                                              utils::ColorList(global::GlobalTextStyle::COLOR_W_Y_Y_G), 21, 20, false, "left"));
        return;
    }
    const double begin = beginSecond(), end = endSecond(), t = now();
    // The begin counts as inside and the end as outside: from 100 to 200, second 100 is accepted
    // and 200 refused. Written as a negated range so that a NaN from a missing date is refused
    // too.
    if (!(begin <= t && t < end)) {
        GlobalFunction::popAlert("", global::text(90144));
        return;
    }
    // reFun reads giftType and awardItem back from the reply's params, so the award it shows is
    // the one that was claimed.
    const Value params = Value::newObject({{"task_key", "time_pay"},
                                           {"type", "time_pay"},
                                           {"giftType", type},
                                           {"awardItem", next["item"]},
                                           {"task_code", _myTask}});
    net::SendServiceRPCFun::send_user_task_done(
        screen::guardedReply(*this, [](const Value& re) { applyClaim(re[net::SendAndSelect::DATA]); },
                             [this](const Value& re) { reFun(re); }),
        params);
}

// Relies on the claim being in the user's data already, because getGift at the end reads the task
// state from there to find the next tier.
void PanelActivityTimePay::reFun(const Value& _re) {
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    if (GlobalFunction::s_guidePromptHooks.guideWait) GlobalFunction::s_guidePromptHooks.guideWait();
    const Value& params = _re["params"];
    const std::string giftType = utils::textOf(params["giftType"]);
    const Value& awardItem = params["awardItem"];
    global::AwardView award = GlobalFunction::getAwardByType(giftType, awardItem, false, Value::null(), "", true, -1);
    // This award is built only for its message, so its picture is disposed of at once; popAward
    // gets type and item.
    if (award.ui) award.ui->dispose();
    GlobalFunction::popAward(giftType, award.msg, awardItem, true, "");
    getGift();
}

void PanelActivityTimePay::onREMOVED_FROM_STAGE(Event* _event) {
    // These are taken off before the sweep over the remaining children, which therefore no longer
    // meets them. The references are dropped afterwards, and the base handler runs last.
    unhook(_timeStatus);
    unhook(_avatarImg);
    unhook(_infoBtn);
    unhook(_payBtn);
    unhook(_lineBg);
    unhook(_infoText);
    utils::EngineTools::removeChildrenClear(this, true);
    _award.clear();
    mImgBg.reset();
    _frameBg.reset();
    _getBtn.reset();
    _textPop.reset();
    // Together with the empty _frameBg this makes a late onComplete4 return at once.
    _sp.reset();
    mInfo.reset();
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
