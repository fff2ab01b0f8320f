// The welfare draw: its build, the state reply, the phases and the countdown, the buttons'
// captions and the reaction to a finished purchase. The board is PanelActivityWelfare.board.cpp,
// the buttons' commands and the big roll PanelActivityWelfare.claims.cpp.
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using utils::ReplyFields;

namespace {

// The phase tests and the countdown both read this clock, so a caption and the time shown beside
// it are judged against the same seconds.
double now() { return net::SendAndSelect::s_systemTimer_nowSecond; }

}  // namespace

// Each row starts as ROLL_COLUMNS zeros, so tagsAt answers 0 before the first state reply has
// come.
PanelActivityWelfare::PanelActivityWelfare() {
    for (auto& row : _tags) row.assign(welfare::ROLL_COLUMNS, 0);
}

PanelActivityWelfare::~PanelActivityWelfare() = default;

// -1 stands both for no reply yet and for a reply without `number`. Callers compare with exactly
// -1 to tell buying from drawn, so 0 counts as a drawn number.
std::int32_t PanelActivityWelfare::drawnNumber() const {
    const auto n = ReplyFields(_infoData, "user.welfare_reward_info").int32("number", ReplyFields::Optional);
    return n ? *n : -1;
}

std::int32_t PanelActivityWelfare::numberPool() const {
    const auto n = ReplyFields(_config, "welfare configuration").int32("number_pool", ReplyFields::Optional);
    return n ? *n : 0;
}

// The negative test has to come before the cast to an unsigned size. It also lets drawnNumber() be
// passed in unchecked: with -1 the answer is 0 tags.
std::int32_t PanelActivityWelfare::tagsAt(int row, int number) const {
    if (row < 0 || row >= welfare::ROWS || number < 0) return 0;
    const auto& tags = _tags[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(number) < tags.size() ? tags[static_cast<std::size_t>(number)] : 0;
}

// ---- Building ----

void PanelActivityWelfare::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    const double W = GlobalData::s_mStageWidth;
    _config = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    if (!_config.isObject()) {
        platform::utils::trace("[PanelActivityWelfare] the configuration has no welfare section: no board");
        // From here on `_config` is either an object or null, which is why later reads test
        // isObject before they index it.
        _config = Value::null();
    }
    const Value& photos = _config.isObject() ? _config["welfare_photo"] : Value::undefined();
    _welfare_photo = photos.isArray() ? photos : Value::newArray();

    mImgBg = GlobalFunction::createImage(BACKGROUND, true);
    auto filter = engine::filters::ColorMatrixFilter::create();
    filter->adjustBrightness(-0.2);
    filter->adjustContrast(0.6);
    filter->adjustSaturation(0.5);
    const auto hue = ReplyFields(_config, "welfare configuration").number("hue", ReplyFields::Optional);
    // The figure is cut to a whole number first and divided afterwards: 90.7 becomes 90, then 0.5.
    // Without a configured hue the shift is 0.
    filter->adjustHue(std::trunc(hue.value_or(0)) / 180);
    mImgBg->setFilter(filter);
    mImgBg->setY(-180);
    addChild(mImgBg);

    const auto link = GlobalFunction::get_HelpLink(global::text(90467));
    _spRule = link.ui;
    if (_spRule) {
        _spRule->setX(W - link.w - 20);
        _spRule->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivityWelfare::onTRIGGERED_help));
        addChild(_spRule);
    }
    sendInfo();
    // The roll pop-up sends this event when its button closes it after the roll has ended. The
    // handler takes the tag from `_data`, not from the event.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, "update_panel_welfareinfo",
                               listen(this, &PanelActivityWelfare::UPDATE_PANEL_WELFAREINFO));
}

void PanelActivityWelfare::sendInfo() {
    // The first callback is empty because a state reply writes nothing into the player record. All
    // its work is screen work and sits in the guarded re_info.
    net::SendServiceRPCFun::send_user_welfare_reward_info(
        screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { re_info(re); }), Value::null());
}

// The order matters: `_infoData` is stored first because getData picks the countdown's end through
// drawnNumber(), and the captions of the phase come last because getData may itself have put the
// closed caption on the buttons.
void PanelActivityWelfare::re_info(const Value& re) {
    const Value& data = re["data"];
    if (!data.isObject()) {
        platform::utils::trace("[PanelActivityWelfare] user.welfare_reward_info: a reply without data is left alone");
        return;
    }
    _infoData = data;
    const ReplyFields fields(data, "user.welfare_reward_info");
    if (const Value* info = fields.list("info", ReplyFields::Optional)) {
        // Rows beyond the four of the board are ignored. A row that is missing or is no list keeps
        // the tags it had.
        for (std::size_t r = 0; r < _tags.size() && r < info->length(); ++r) {
            const Value& row = (*info)[r];
            if (!row.isArray()) continue;
            auto& tags = _tags[r];
            // The assign wipes the row's old tags and keeps it at least ROLL_COLUMNS wide: a
            // shorter list is padded with zeros, a longer one is kept whole.
            tags.assign(std::max<std::size_t>(row.length(), welfare::ROLL_COLUMNS), 0);
            for (std::size_t c = 0; c < row.length(); ++c) tags[c] = welfare::intAt(row, c, 0);
        }
    }
    // A field the reply leaves out keeps its value from the reply before.
    if (const Value* times = fields.list("welfare_times", ReplyFields::Optional)) _freeData = *times;
    if (const Value* had = fields.list("had_reward", ReplyFields::Optional)) _had_reward = *had;
    if (const auto coinTimes = fields.int32("coin_times", ReplyFields::Optional)) _isFirstBuy = *coinTimes;
    getData();
    const welfare::Window window = welfare::Window::of(_config);
    switch (welfare::phaseOf(data, window, now())) {
        case welfare::Phase::DrawnNotShown: {
            _isActive = true;
            showItem();
            btnEnable(false, global::text(20173));
            GlobalFunction::AlertButtonGroup buttons;
            // The roll to the number waits for the player's OK. The guard ties the callback to the
            // panel, as the alert may outlast it.
            buttons.ok = subscriptions().guard([this] { autoFlash(); });
            GlobalFunction::popAlert(global::text(90483), global::text(90484), std::move(buttons), true, nullptr);
            break;
        }
        case welfare::Phase::DrawnShown:
            _isActive = true;
            showItem();
            btnEnable(false, global::text(20173));
            endFlashBig(drawnNumber());
            break;
        case welfare::Phase::Buying:
        case welfare::Phase::BuyingClosed:
            showItem();
            // Needed although getData has already run time_OnUpdate: that one acts a single time,
            // and on the first reply it runs before showItem, so the buttons shown here must be
            // greyed again.
            if (welfare::buyingClosed(window, now())) btnEnable(false, global::text(20146));
            break;
    }
    checkFirst();
}

void PanelActivityWelfare::getData() {
    const Value& freeTimes = _config.isObject() ? _config["free_times"] : Value::undefined();
    _freeConfig = freeTimes.isArray() ? freeTimes : Value::null();
    // Called once by hand so that a window already closed is noticed now. It also sets the latch
    // before re_info writes the captions of a drawn phase, which a later tick would otherwise
    // overwrite.
    time_OnUpdate(0);

    // One countdown at a time: the one of the previous reply has ended (it asked for this one).
    if (_time) {
        _time->removeFromParent(true);
        _time.reset();
    }
    _time = std::make_shared<element::ZAV_TimeStatus>(
        TIMER_NAME, subscriptions().guard([this](double w) { time_OnUpdate(w); }));
    const welfare::Window window = welfare::Window::of(_config);
    const bool buying = drawnNumber() == -1;
    // With buyingEnd at 1000 and the clock at 940, 60 seconds are left while no number is drawn.
    // Once one is drawn the same line counts to the end of the event.
    double left = buying ? window.buyingEnd() - now() : window.end - now();
    if (std::isnan(left)) left = 0;
    // The state is asked again when a running countdown reaches its end. A reply whose countdown
    // has ended already (the buying over and no number drawn yet, or the event over) shows the
    // ended line and asks nothing more: asking at once would be answered the same, reply after
    // reply, as long as the panel stays open.
    std::function<void()> atEnd;
    // Rounding up makes any remainder above zero count as running: 0.2 becomes 1 and gets the
    // callback, while 0 or -0.5 stays below 1 and leaves `atEnd` empty.
    if (std::ceil(left) >= 1) atEnd = subscriptions().guard([this] { time_Complete(); });
    _time->refresh(left, "", global::text(buying ? 90464 : 90482), std::move(atEnd), "", false);
    _time->setX(20);
    addChild(_time);

    _rewards = welfare::rewardRecords(_config.isObject() ? _config["reward"] : Value::undefined());
    _getInfos = welfare::priceRecords(_config.isObject() ? _config["dust_price"] : Value::undefined());
}

void PanelActivityWelfare::time_OnUpdate(double) {
    // The latch lets the closed caption be written once, not on every tick of the countdown.
    if (_timeChcek || !welfare::buyingClosed(welfare::Window::of(_config), now())) return;
    _timeChcek = true;
    btnEnable(false, global::text(20146));
}

void PanelActivityWelfare::time_Complete() { sendInfo(); }

// An empty text changes only whether the buttons can be pressed. With a text, the caption is
// replaced and the row's "mh" image is shown or hidden along with `enabled`.
void PanelActivityWelfare::btnEnable(bool enabled, const std::string& text) {
    for (const auto& button : _getBtns) {
        if (!button) continue;
        button->setEnabled(enabled);
        auto* row = button->parent();
        const auto icon = row ? std::dynamic_pointer_cast<engine::display::Image>(row->getChildByName("mh")) : nullptr;
        if (!text.empty()) {
            button->setText(text);
            if (icon) icon->setVisible(enabled);
        }
    }
}

// Works the captions out again from the buys made, since a purchase may have used up a row's last
// free buy and the price must then appear. It leaves the enabled state alone.
void PanelActivityWelfare::relabelForBuying() {
    for (std::size_t i = 0; i < _getBtns.size(); ++i) {
        const auto& button = _getBtns[i];
        if (!button) continue;
        auto* row = button->parent();
        const auto icon = row ? std::dynamic_pointer_cast<engine::display::Image>(row->getChildByName("mh")) : nullptr;
        const bool freeLeft = welfare::freeBuyLeft(welfare::intAt(_freeData, i, 0), _freeConfig, i);
        const auto caption = welfare::buyCaption(freeLeft, welfare::intAt(_freeConfig, i, 0),
                                                 platform::ToNumber(_getInfos[i]["count"]));
        button->setText(caption.text);
        if (icon) icon->setVisible(caption.iconShown);
    }
}

void PanelActivityWelfare::UPDATE_PANEL_WELFAREINFO(Event*) {
    // Once a number is drawn the captions belong to the phase that re_info set, so a pop-up closed
    // late must not write buying captions over them.
    if (drawnNumber() == -1) {
        if (welfare::buyingClosed(welfare::Window::of(_config), now()))
            btnEnable(false, global::text(20146));
        else
            relabelForBuying();
    }
    const ReplyFields tag = ReplyFields(_data, "user.welfare_buy_dust").fields("welfare_info");
    const auto row = tag.int32("pos_y"), number = tag.int32("pos_x"), count = tag.int32("num");
    // `pos_y` is the row and `pos_x` the number within it. If one of the three fields is missing
    // the board stays as it is.
    if (row && number && count) updateItem(*row, *number, *count);
    checkFirst();
}

// Keeps the index of the first price row paid in coins: the types gold, coin, coin give 1. Once
// found it is not searched again; while it is -1, each state reply and each closed roll tries
// anew.
void PanelActivityWelfare::checkFirst() {
    if (_isPopFirstIndex != -1) return;
    for (std::size_t i = 0; i < _getInfos.length(); ++i) {
        if (_getInfos[i]["type"].isString() && _getInfos[i]["type"].asString() == "coin") {
            _isPopFirstIndex = static_cast<std::int32_t>(i);
            return;
        }
    }
}

void PanelActivityWelfare::onTRIGGERED_help(engine::events::TouchEvent* _event) {
    // Only the end of a touch on the link opens the help, so one tap does not open it at its start
    // as well.
    if (!_event || !_spRule || !_event->getTouch(_spRule.get(), engine::events::TouchPhase::ENDED)) return;
    GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ADD_WELFARE);
}

// The number is read when the alert is confirmed, not when it was opened, so a state reply in
// between is taken into account.
void PanelActivityWelfare::autoFlash() { autoFlashBig(drawnNumber()); }

}  // namespace com::pelvan::game::ui::panel
