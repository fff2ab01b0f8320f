// The welfare draw's row buttons (buy or claim, the payment question, the banners of a disabled
// button), the purchase and claim commands with their replies, the big roll and the tear-down.
#include <algorithm>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/ui/element/ItemWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_EffectLight.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_Scale9Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalFunction;
using platform::Value;
using utils::ReplyFields;

void PanelActivityWelfare::applyPurchase(const Value& data) { global::ActivityRecords::welfarePurchase(data); }

// Static like applyPurchase, so it works on the reply alone and needs no living panel; send passes
// both as the first handler of a reply.
void PanelActivityWelfare::applyClaim(const Value& data) {
    global::ActivityRecords::welfareClaim(data);
}

// ---- The row buttons ----

void PanelActivityWelfare::btn_Triggered(Event* _event) {
    // The row is read from the button that holds the listener, not from the child that was
    // touched. Another kind of target is ignored.
    auto* button = _event ? dynamic_cast<ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    const int row = platform::ToInt32(platform::ToNumber(Value(button->name())));
    // A disabled button sends nothing but may explain itself. Its caption is what tells the
    // reasons apart, so it is compared with the localized texts that setRowResult and the buying
    // state use; a caption outside these three gives no banner.
    if (!button->enabled()) {
        const std::string caption = button->text();
        for (const int id : {welfare::TEXT_BUYING_CLOSED, welfare::TEXT_NOT_HIT, welfare::TEXT_CLAIMED}) {
            if (caption != global::text(id)) continue;
            stage::OverlayHooks::words(global::text(welfare::bannerFor(id)), 2, 0.5, 0);
            return;
        }
        return;
    }
    const auto ri = static_cast<std::size_t>(row);
    const bool freeLeft = welfare::freeBuyLeft(welfare::intAt(_freeData, ri, 0), _freeConfig, ri);
    if (welfare::asksPayment(_isActive, _isFirstBuy, freeLeft, row, _isPopFirstIndex)) {
        const Value price = _getInfos[ri]["count"];
        GlobalFunction::AlertButtonGroup buttons;
        // On this path the command leaves only through the ok button; the handler returns right
        // after opening the question.
        buttons.ok = subscriptions().guard([this, row] { send(row); });
        buttons.no = &GlobalFunction::functionNull;
        // The colour name is found by adding the row to the first text id, so row 2 uses
        // TEXT_COLOUR_0 + 2. These ids have to stay consecutive and in row order.
        GlobalFunction::popAlert("", global::text(90547, price, global::text(welfare::TEXT_COLOUR_0 + row)),
                                 std::move(buttons), true, nullptr);
        return;
    }
    send(row);
}

// The phase picks the command: a claim while _isActive is set, otherwise a purchase, both with the
// row as "color". In each pair of handlers the first touches no member of the panel and the second
// does, so work that must not depend on the panel belongs in the first.
void PanelActivityWelfare::send(int row) {
    const Value params = Value::newObject({{"color", row}});
    if (_isActive) {
        net::SendServiceRPCFun::send_user_welfare_get_reward(
            screen::guardedReply(*this, [](const Value& re) { applyClaim(re["data"]); },
                                 [this](const Value& re) { re_get(re); }),
            params);
    } else {
        net::SendServiceRPCFun::send_user_welfare_buy_dust(
            screen::guardedReply(*this, [](const Value& re) { applyPurchase(re["data"]); },
                                 [this, row](const Value& re) { re_buy(re, row); }),
            params);
    }
}

// Takes over the purchase reply and opens the pop-up with it. The row travels along from send
// because the reply's tag may not name a usable one.
void PanelActivityWelfare::re_buy(const Value& re, int row) {
    const Value& data = re["data"];
    if (!data.isObject()) return;
    _data = data;
    const ReplyFields fields(data, "user.welfare_buy_dust");
    // The pop-up rolls the row that was bought: a tag without its row, or naming a row the prices
    // do not hold (whose dust has no kind and no count to tell), is the request's.
    Value tag = Value::newObject();
    // The members are copied into a new object, so that correcting pos_y below leaves the reply's
    // own tag unchanged.
    if (const Value* given = fields.object("welfare_info"))
        for (const auto& [key, value] : given->object()->members()) tag.set(key.str(), value);
    const auto named = fields.fields("welfare_info", ReplyFields::Optional).int32("pos_y", ReplyFields::Optional);
    // With four prices a pos_y of 3 is kept, while 4, -1 or a missing value is replaced by the
    // requested row. The sign is tested before the cast, which would turn -1 into a huge number.
    if (!named || *named < 0 || static_cast<std::size_t>(*named) >= _getInfos.length()) tag.set("pos_y", row);
    _data.set("welfare_info", tag);
    // Counters missing from the reply keep their former values.
    if (const Value* times = fields.list("welfare_times")) _freeData = *times;
    if (const auto coinTimes = fields.int32("coin_times")) _isFirstBuy = *coinTimes;
    // The pop-up gets _data as its only data, so the prices are added to it before it opens.
    _data.set("getInfos", _getInfos);
    GlobalFunction::showPanel_Center(POPUP_ID, false, true, _data, false);
}

void PanelActivityWelfare::re_get(const Value& re) {
    const Value& data = re["data"];
    if (!data.isObject()) return;
    const ReplyFields fields(data, "user.welfare_get_reward");
    if (const Value* reward = fields.object("reward")) {
        for (const auto& [key, value] : reward->object()->members()) {
            const std::string type = key.str();
            // This view is made only for its caption: its picture is disposed at once, and the
            // pop-up is given the type and value instead.
            global::AwardView view = GlobalFunction::getAwardByType(type, value);
            if (view.ui) view.ui->dispose();
            GlobalFunction::popAward(type, global::text(90062, view.msg), value, false, "");
        }
    }
    // The claim marks have to be replaced before the loop below, which judges each row by them;
    // otherwise the row just claimed would be judged by its old mark.
    if (const Value* had = fields.list("had_reward")) _had_reward = *had;
    const std::int32_t number = drawnNumber();
    const bool onBoard = welfare::validTarget(number, numberPool(), welfare::ROLL_COLUMNS);
    for (std::size_t i = 0; i < _getBtns.size(); ++i) {
        const std::int32_t tags = onBoard ? tagsAt(static_cast<int>(i), number) : 0;
        const auto result = welfare::resultAfterClaim(welfare::intAt(_had_reward, i, 0), tags);
        setRowResult(i, welfare::captionOf(result), result == welfare::RowResult::Claimable, false);
    }
}

// ---- The big roll ----

void PanelActivityWelfare::autoFlashBig(std::int32_t number) {
    // Rolls the highlight across the columns and ends on the drawn number. The roll object is made
    // on the first call and used again later, so its steps take what they need from members or
    // arguments and not from this call's number.
    _isDelayCall = true;
    if (!_timer) {
        WelfareRoll::Steps steps;
        steps.tick = subscriptions().guard([] { sound::SoundManager::getOnlyExample().playSound("roll"); });
        steps.frame = subscriptions().guard([this](int column) {
            _autoIndex = column;
            const auto& cells = _goods[0];
            // The roll may name a column for which row 0 has no tile; the highlight then stays
            // where it was.
            if (!_selectBig || static_cast<std::size_t>(column) >= cells.size()) return;
            const auto& cell = cells[static_cast<std::size_t>(column)];
            _selectBig->setVisible(true);
            _selectBig->setX(cell->x() + (cell->parent() ? cell->parent()->x() : 0) + 10);
            _selectBig->setY(70);
        });
        // Nothing sets the fast steps back: a later roll of this panel makes four.
        steps.slowDown = subscriptions().guard([this] {
            _isDelayCall = false;
            _delayAll = 4;
        });
        steps.stopped = subscriptions().guard([this](int column) { endFlashBig(column); });
        _timer = std::make_unique<WelfareRoll>(std::move(steps));
    }
    if (!_timer->start(std::max<std::int32_t>(numberPool(), 0), welfare::ROLL_COLUMNS, number, _delayAll)) {
        platform::utils::trace("[PanelActivityWelfare] the drawn number " + std::to_string(number) +
                               " is outside the numbers the roll scans: no roll");
        // When the roll does not start, none of its steps can be counted on, so the flag is
        // cleared and the result shown here; otherwise the rows would keep their state from before
        // the draw.
        _isDelayCall = false;
        endFlashBig(number);
    }
}

// Stops the roll but keeps the object, so autoFlashBig can start it again.
void PanelActivityWelfare::clearTimer() {
    if (_timer) _timer->stop();
}

// What still moves is stopped first: the tween leaves the juggler and the roll is halted while the
// tiles they work on exist. Then the children are cleared and the members let go of them, and the
// base class comes last.
void PanelActivityWelfare::onREMOVED_FROM_STAGE(Event* _event) {
    if (_tween)
        if (auto* juggler = global::gameJuggler()) juggler->remove(_tween.get());
    _tween.reset();
    clearTimer();
    _timer.reset();
    if (_spRule)
        _spRule->removeEventListener(engine::events::TouchEvent::TOUCH,
                                     listen(this, &PanelActivityWelfare::onTRIGGERED_help));
    utils::EngineTools::removeChildrenClear(this, true);
    mImgBg.reset();
    _spRule.reset();
    _selectBig.reset();
    _lines.reset();
    _time.reset();
    _flying.reset();
    // These lists share ownership of the buttons and tiles and would keep them alive after the
    // display tree is cleared.
    _getBtns.clear();
    for (auto& row : _goods) row.clear();
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
