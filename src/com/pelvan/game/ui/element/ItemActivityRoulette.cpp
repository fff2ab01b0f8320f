/*
 * Builds the milestone cells from a record and keeps picture, tap button and labels in step with
 * the number of claims. The constructor runs init, which draws the parts and subscribes to the
 * frame event; check_num then turns progress into mData_times, rewrites the count and sets the
 * grey state. mFilter links setFilter with the frame handler, so a grey cell stops pulsing. A tap
 * sends the record with the count last computed, and clear ends the frame updates before it takes
 * the parts off.
 */
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"

#include <cmath>
#include <numbers>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/RouletteRules.h"
#include "engine/display/Image.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {
// An empty field is accepted and a removed one is left null, so a second clear does nothing and
// the null checks in the other methods hold.
template <class T>
void drop(std::shared_ptr<T>& field) {
    if (field) {
        field->removeFromParent(true);
        field.reset();
    }
}
}  // namespace

ItemActivityRoulette::ItemActivityRoulette(const Value& _data, std::int32_t _mStr_id) { init(_data, _mStr_id); }

ItemActivityRoulette::~ItemActivityRoulette() = default;

void ItemActivityRoulette::init(const Value& _data, std::int32_t textId) {
    mStr_id = textId;
    mData = _data;
    mFilter = false;
    addEventListener(Event::ENTER_FRAME, listen(this, &ItemActivityRoulette::onENTER_FRAME));
    // The test is strict: id 2 still gets the first picture, id 3 gets the second.
    const std::string picture =
        platform::ToInt32(platform::ToNumber(_data["id"])) > 2 ? "UI_roulette_award_2_0000" : "UI_roulette_award_1_0000";
    mImg_bg = GlobalFunction::createImage(picture);
    // The pivot at the bottom centre keeps the box's foot in place while onENTER_FRAME scales it.
    mImg_bg->setPivotX(mImg_bg->width() * 0.5);
    mImg_bg->setPivotY(mImg_bg->height());
    addChild(mImg_bg);
    mBtn_bg = GlobalFunction::createButtonEngine(picture);
    // The button is an invisible tap area over the picture. Only the picture is scaled, so the
    // area keeps its size during the pulse.
    mBtn_bg->setAlpha(0);
    mBtn_bg->setPivotX(mImg_bg->pivotX());
    mBtn_bg->setPivotY(mImg_bg->pivotY());
    // A pointer to a virtual member dispatches on the object's final type, so the spending cell's
    // override answers the tap although the base class registers it.
    mBtn_bg->addEventListener(Event::TRIGGERED, listen(this, &ItemActivityRoulette::onTRIGGERED));
    addChild(mBtn_bg);
    auto label = [this](const std::string& text, std::uint32_t colour, int w, double x, double y) {
        auto field = GlobalTextStyle::getTextField(text, 15, colour, "center", w, 30);
        // The labels lie above the button and must let taps through to it.
        field->setTouchable(false);
        field->setX(x);
        field->setY(y);
        addChild(field);
        return field;
    };
    mTxt_num = label(global::text(textId, _data["max"]), 0xFFFFFF, 150, -75, -2);
    // This dark copy sits 2 to the right of and 2 below the white label and is added first, so it
    // shows behind it as a shadow.
    mTxt_times_s = label("", 0x111111, 110, -55, -37);
    mTxt_times = label("", 0xFFFFFF, 110, -57, -39);
}

void ItemActivityRoulette::onENTER_FRAME(engine::events::EnterFrameEvent*) {
    if (!mImg_bg) return;
    // One round takes 36 frames and holds two pulses: the scale is 1 at 0 and 180 degrees and 1.2
    // at 90 and 270. The timer also runs while the cell is grey; only the scaling is skipped.
    mClip_timer += 10;
    if (mClip_timer >= 360) mClip_timer = 0;
    if (mFilter) return;
    const double scale = 1 + std::fabs(std::sin(mClip_timer * std::numbers::pi / 180) * 0.2);
    mImg_bg->setScaleX(scale);
    mImg_bg->setScaleY(scale);
}

void ItemActivityRoulette::showCount() {
    // A number appears from two claims up: 3 gives the prefix text and "3", while 1 and 0 give an
    // empty label.
    const std::string count = mData_times > 1 ? global::text(20193) + std::to_string(mData_times) : std::string();
    if (mTxt_times && mTxt_times->text() != count) {
        mTxt_times->setText(count);
        if (mTxt_times_s) mTxt_times_s->setText(count);
    }
}

void ItemActivityRoulette::check_num(std::int32_t, double _p, double _max) {
    const std::int32_t m = platform::ToInt32(platform::ToNumber(mData["max"]));
    // The threshold comes from the cell's own record; _p and _max come from the caller. The count
    // must be stored before showCount and setFilter, which depend on it.
    mData_times = panel::roulette::wheelClaims(_p, _max, m, GlobalData::s_userData()["attrs"]["roulette"]["fixed_draw"]);
    showCount();
    setFilter(mData_times < 1);
}

void ItemActivityRoulette::setFilter(bool grey) {
    // Repeated calls with the same state end here, so the filter is built only when the cell turns
    // grey.
    if (!mImg_bg || mFilter == grey) return;
    mFilter = grey;
    if (mImg_bg->filter()) mImg_bg->setFilter(nullptr);
    if (grey) {
        auto filter = engine::filters::ColorMatrixFilter::create();
        filter->adjustSaturation(-1);
        mImg_bg->setFilter(filter);
        // The frame handler leaves the scale alone once mFilter is set, so a box caught at 30
        // degrees would otherwise stay at 1.1.
        mImg_bg->setScaleX(1);
        mImg_bg->setScaleY(1);
    }
}

void ItemActivityRoulette::onTRIGGERED(Event*) {
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_ACTIVITY_FUN_ROULETTE, false,
                                                          Value::newObject({{"data", mData}, {"num", mData_times}}));
}

void ItemActivityRoulette::clear() {
    removeEventListeners(Event::ENTER_FRAME);
    if (mImg_bg && mImg_bg->filter()) mImg_bg->setFilter(nullptr);
    drop(mImg_bg);
    drop(mBtn_bg);
    drop(mTxt_num);
    drop(mTxt_times_s);
    drop(mTxt_times);
}

// ---- The spending ranking's cell ----

ItemActivitySpendRankAward::ItemActivitySpendRankAward(const Value& _data, std::int32_t _mStr_id)
    : ItemActivityRoulette(_data, _mStr_id) {}

void ItemActivitySpendRankAward::check_num(std::int32_t, double _p, double _max) {
    const std::int32_t m = platform::ToInt32(platform::ToNumber(mData["max"]));
    // The bar's _max plays no part in the claim; it only decides whether this cell's label is
    // moved. That position is absolute, so repeated calls do not shift it further.
    mData_times = panel::roulette::spendClaims(_p, m, GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"]);
    showCount();
    // The top milestone stands at the bar's right end: its label moves left to stay on the screen.
    if (mTxt_num && _max == m) mTxt_num->setX(-120);
    setFilter(mData_times <= 0);
}

void ItemActivitySpendRankAward::onTRIGGERED(Event*) {
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_SPEND_RANK, false,
                                                          Value::newObject({{"data", mData}, {"num", mData_times}}));
}

// ---- The award box's cell ----

ItemActivityRouletteAward::ItemActivityRouletteAward(const global::AwardView& _data) {
    mImg_bg = GlobalFunction::createImage("UI_roulette_bg_award_item_0000");
    addChild(mImg_bg);
    if (_data.ui) {
        // The scale is reset before the width is read for centring. On a plate 120 wide, a picture
        // 104 wide lands at x 13 for an avatar and at 9 for other types.
        _data.ui->setScaleX(1);
        _data.ui->setScaleY(1);
        _data.ui->setX((mImg_bg->width() - _data.ui->width()) / 2 + (_data.type == "avatar" ? 5 : 1));
        _data.ui->setY(20);
        addChild(_data.ui);
    }
    mTxt_name = GlobalTextStyle::getTextField(_data.msg, 25, 0x890000, "center",
                                              static_cast<int>(mImg_bg->width()), 35);
    mTxt_name->setY(150);
    addChild(mTxt_name);
}

ItemActivityRouletteAward::~ItemActivityRouletteAward() = default;

}  // namespace com::pelvan::game::ui::element
