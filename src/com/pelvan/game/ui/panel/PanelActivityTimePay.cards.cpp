// The timed recharge event's card layer: one reward card per tier inside the reward frame, the
// claimed stamps, the progress line of the next tier and the reveal that brings the next tier's
// card to the centre of the frame in colour.
#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePay.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/utils/Callback.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using engine::display::DisplayObject;
using engine::display::Sprite;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr const char* COIN_ICON = "UI_money_coin_0_0000";

// Full desaturation for cards that are not yet in play. Each call makes a new filter, so clearing
// it on one card leaves the others grey.
std::shared_ptr<engine::filters::ColorMatrixFilter> grey() {
    auto filter = engine::filters::ColorMatrixFilter::create();
    filter->adjustSaturation(-1);
    return filter;
}

// These types are requested from getAwardByType at 0.8; the others pass -1.
bool isBig(const std::string& type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

// What a card adds to the running x after it, by award type, in the row of several tiers and in
// the all-claimed rows.
double spacing(const std::string& type, bool allClaimed) {
    // The callers add this to the card's width less 5. A gold card 80 wide moves the next one on
    // by 80 - 5 + 15 = 90 in the row of several tiers, and by 78 in the all-claimed rows.
    if (type == "avatar") return -15;
    if (type == "gold") return allClaimed ? 3 : 15;
    if (type == "equip") return -8;
    if (type == "equip_soul") return -5;
    if (type == "key") return allClaimed ? 0 : 5;
    if (type == "avatar_soul") return -16;
    if (type == "culture_book" || type == "medal") return 17;
    return 0;
}

}  // namespace

// Turns one tier record into a grey card together with the width and the message that the layouts
// need. stampY is the height of the claimed stamp within the card, 50 for a single card and 40 in
// a row.
PanelActivityTimePay::Card PanelActivityTimePay::makeCard(const Value& record, double stampY) {
    const std::string type = utils::textOf(record["type"]);
    global::AwardView award = GlobalFunction::getAwardByType(type, record["item"], false, Value::null(), "", true,
                                                             isBig(type) ? 0.8 : -1);
    Card card;
    card.width = award.width;
    card.msg = award.msg;
    // An award without a picture gets an empty sprite, so the layouts can measure and place
    // card.ui without testing it.
    if (!award.ui) award.ui = std::make_shared<Sprite>();
    award.ui->setFilter(grey());
    if (award.text) award.text->setFilter(nullptr);
    if (record["geted"].toBoolean()) {
        // The stamp becomes a sibling of the greyed picture inside a holder, not its child; as a
        // child it would lose its red to the grey filter.
        auto holder = std::make_shared<Sprite>();
        holder->addChild(award.ui);
        auto stamp = geted();
        stamp->setY(stampY);
        holder->addChild(stamp);
        card.ui = holder;
    } else {
        card.ui = award.ui;
    }
    return card;
}

// The dark plate is added before the words so that they lie on top of it, and touch is off so that
// the stamp does not catch taps meant for the card.
std::shared_ptr<Sprite> PanelActivityTimePay::geted() {
    auto stamp = std::make_shared<Sprite>();
    auto quad = std::make_shared<engine::display::Quad>(75, 20, 0x000000);
    quad->setAlpha(0.8);
    stamp->addChild(quad);
    auto words = std::make_shared<element::ZAV_TextField>(global::text(20377), 75, 20);
    words->setFontColor(0xFF0000);
    words->setHAlign("center");
    words->setY(-1);
    stamp->addChild(words);
    stamp->setTouchable(false);
    return stamp;
}

void PanelActivityTimePay::yellowBar() {
    auto bar = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    // When the image cannot be made, _lineBg keeps its value, which both callers have reset to
    // empty; hence their fallbacks to a position within the frame.
    if (!bar) return;
    bar->setWidth(_frameBg->width() - 50);
    bar->setX(50);
    bar->setY(_frameBg->y() + 10);
    _sp->addChild(bar);
    _lineBg = bar;
}

// get_Trigerred tests the same enabled flag before it sends a claim, so this decides more than the
// look of the button.
void PanelActivityTimePay::setClaimable(bool on) {
    if (!_getBtn) return;
    _getBtn->setEnabled(on);
    if (on)
        _getBtn->showGlow(0, 0);
    else
        _getBtn->clearGlow();
}

// Needs an existing _infoText. The wording is set before anything is measured, because both
// positions depend on its width.
void PanelActivityTimePay::progressShort(std::int32_t left) {
    const double infoW = mInfo ? mInfo->textBounds().width : 0;
    _infoText->text(global::text(90416), std::to_string(left) + " " + global::text(90417), std::string(COIN_ICON));
    // Shifts the text left by half the award name's width so that the pair looks centred. With the
    // frame at x 20 and 600 wide, a text of 200 and a name of 100, x is 20 + 200 - 50 = 170.
    _infoText->setX(_frameBg->x() + (_frameBg->width() - _infoText->textFieldWidth()) / 2 - infoW / 2);
    if (mInfo) mInfo->setX(_infoText->x() + _infoText->width() - 15);
    setClaimable(false);
}

void PanelActivityTimePay::progressMet() {
    _infoText->text(global::text(90417), std::nullopt, std::nullopt);
    // An unmeasured name width counts as 0, since a NaN would carry over into both x positions.
    const double num = std::isnan(mNum) ? 0 : mNum;
    // Centres wording and name in the 480 wide bar. A wording of 120 and a name of 100 give 130 +
    // 20 = 150, and the name then starts at 150 + 120 + 55 = 325.
    _infoText->setX((480 - _infoText->text1_Width() - num) / 2 + 20);
    if (mInfo) mInfo->setX(_infoText->x() + _infoText->text1_Width() + 55);
    setClaimable(true);
}

void PanelActivityTimePay::tweenTo(const std::shared_ptr<DisplayObject>& target, double seconds,
                                   const std::string& transition, std::vector<std::pair<std::string, double>> to,
                                   std::function<void()> done) {
    auto* juggler = global::gameJuggler();
    // Without a juggler or a target, done is not called either, so a chain of moves ends here.
    if (!juggler || !target) return;
    auto tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<platform::Object>(target)),
                                                            seconds, transition);
    for (const auto& [property, value] : to) tween->animate(property, value);
    // The completion functions capture a bare this and run later, so they pass through the guard
    // of the panel's subscriptions first.
    if (done) tween->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard(std::move(done)))));
    juggler->add(tween);
}

// Counts UTF-16 units and not bytes: a name of three Chinese characters is 9 bytes in UTF-8 but 3
// units, and so is shifted by 20. A name of 6 units is not shifted.
double PanelActivityTimePay::shortNameShift(const std::string& name) {
    return utils::Utf16View(name).length() < 6 ? 20 : 0;
}

// ---- The three layouts ----

void PanelActivityTimePay::getOne() {
    // UPDATE_SHOP_COIN can call this on a sprite that is already filled, so the old children go
    // first, and the fields that pointed at them are reset so that nothing moves a removed child.
    utils::EngineTools::removeChildrenClear(_sp.get(), true);
    _lineBg.reset();
    _infoText.reset();
    mInfo.reset();
    _award.clear();
    const Value record = _data[std::size_t{0}];
    _current = screen::PanelCenterTaskAward::checkTask("time_pay", record, record["data"]);
    const double fx = _frameBg->x(), fy = _frameBg->y(), fw = _frameBg->width(), fh = _frameBg->height();
    const Card card = makeCard(record, 50);
    card.ui->setX(fx + (fw - card.ui->width()) / 2);
    card.ui->setY(fy + (fh - card.ui->height()) / 2);
    _sp->addChild(card.ui);
    _award.push_back(card.ui);
    yellowBar();
    // A claimed tier ends here with label and stamp alone. _infoText stays empty, which
    // UPDATE_SHOP_COIN tests before it touches the progress line.
    if (record["geted"].toBoolean()) {
        auto label = std::make_shared<element::ZAV_TextField>(global::text(90462), static_cast<int>(fw - 50), 30);
        label->setFontSize(25);
        label->setFontColor(0x171717);
        label->setX(fx + fw / 2 - 75);
        label->setY(_lineBg ? _lineBg->y() : fy + 10);
        _sp->addChild(label);
        if (_getBtn) _getBtn->setVisible(false);
        if (_textPop) _textPop->show(global::text(97019), 0, 0, 0);
        return;
    }
    if (_textPop) _textPop->show(global::text(97018), 0, 0, 0);
    _firstName = card.msg;
    mInfo = std::make_shared<element::ZAV_TextField>(_firstName, 200, 30);
    mInfo->setFontColor(0x990000);
    mInfo->setTouchable(false);
    // The name's width is needed before the progress text is placed, because that text moves left
    // to leave room for it.
    mNum = mInfo->textBounds().width;
    const std::int32_t left = coinevents::amountLeft(_current);
    _infoText = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::text(90416), std::to_string(left) + " " + global::text(90417), COIN_ICON, 0x171717, 0x171717, 20);
    _infoText->setX(fx + (fw - _infoText->textFieldWidth()) / 2 - mNum / 2);
    _sp->addChild(_infoText);
    if (_lineBg) {
        // The bar was laid at the top of the frame by yellowBar; with a tier still open it moves
        // directly below the card and carries the progress line.
        _lineBg->setX(50);
        _lineBg->setY(card.ui->y() + card.ui->height());
    }
    _infoText->setY((_lineBg ? _lineBg->y() : card.ui->y() + card.ui->height()) + 2);
    mInfo->setX(_infoText->x() + _infoText->width() - 15);
    mInfo->setY(_infoText->y());
    _sp->addChild(mInfo);
    mRevealed = true;
    // The amount stays on show while the tier is not ok and the amount left is not negative.
    // Otherwise the line changes to the wording without amount or icon, and the button opens.
    if (!_current["ok"].toBoolean() && left >= 0) return;
    _infoText->text(global::text(90417), std::nullopt, std::nullopt);
    setClaimable(true);
    // With the frame at x 25 and 590 wide, a wording of 120, a name 60 wide and 4 units long, x is
    // 25 + 235 - 60 - 20 = 180, and the name starts at 355.
    _infoText->setX(fx + (fw - _infoText->text1_Width()) / 2 - mNum - shortNameShift(mInfo->text()));
    mInfo->setX(_infoText->x() + _infoText->text1_Width() + 55);
}

// The cards are not added to _award here, so there is nothing for the reveal to move, and
// mRevealed is set at once.
void PanelActivityTimePay::getAll() {
    utils::EngineTools::removeChildrenClear(_sp.get(), true);
    _lineBg.reset();
    _infoText.reset();
    mInfo.reset();
    _award.clear();
    mRevealed = true;
    if (_textPop) _textPop->show(global::text(97019), 0, 0, 0);
    if (_getBtn) _getBtn->setVisible(false);
    const double fx = _frameBg->x(), fy = _frameBg->y(), fw = _frameBg->width();
    yellowBar();
    auto label = std::make_shared<element::ZAV_TextField>(global::text(90462), static_cast<int>(fw - 50), 30);
    label->setFontSize(25);
    label->setFontColor(0x171717);
    label->setX(fx + fw / 2 - 75);
    label->setY(_lineBg ? _lineBg->y() : fy + 10);
    _sp->addChild(label);
    const std::size_t count = _data.length();
    _wAll = fx + 80;
    if (count > 0) {
        const double n = count < 6 ? static_cast<double>(count) : 5;
        // _wAll is the running x and _numW the shift that centres the row, counted as 75 per card
        // and 10 between cards. With the frame at x 25 and 590 wide, three cards give (590 - 225 -
        // 20 - 105) / 2 + 20 = 140, so the first card's middle is at 105 + 140 = 245.
        _numW = (fw - 75 * n - 10 * (n - 1) - _wAll) / 2 + 20;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Value record = _data[i];
        const std::string type = utils::textOf(record["type"]);
        const Card card = makeCard(record, 40);
        if (i == 0) {
            _firstName = card.msg;
            mInfo = std::make_shared<element::ZAV_TextField>(_firstName, 200, 30);
            mInfo->setFontColor(0x990000);
            mInfo->setTouchable(false);
        }
        _sp->addChild(card.ui);
        // Up to five cards form one row. From six on there are two rows, the first holding indices
        // 0 to 4.
        card.ui->setY(count < 6 ? fy + 85 : (i <= 4 ? fy + 45 : fy + 135));
        // The sixth card starts the second row, so the running x goes back to the left edge.
        if (i == 5) _wAll = fx + 80;
        card.ui->setX(_wAll + _numW - card.ui->width() / 2 - (type == "equip" ? 5 : 0));
        _wAll += card.width - 5 + spacing(type, true);
    }
}

void PanelActivityTimePay::addGift() {
    const double fx = _frameBg->x(), fy = _frameBg->y(), fw = _frameBg->width();
    _wAll = fx + 80;
    const std::size_t count = _data.length();
    // The first card leaves the row in the reveal, so the room is shared out among the others,
    // five at most. With four tiers, a frame at x 25 and 590 wide gives (590 - 150 - 75 - 20 + 75
    // - 65 - 0 - 115) / 2 + 12 = 132.
    const double n = count - 1 > 5 ? 5 : static_cast<double>(count - 1);
    _numW = (fw - 75 * n - 10 * (n - 1) - _wAll) / 2 + 12;
    mRevealed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Value record = _data[i];
        const std::string type = utils::textOf(record["type"]);
        // Only the first tier is checked: it is the one to claim next, and the others are a
        // preview.
        if (i == 0) _current = screen::PanelCenterTaskAward::checkTask("time_pay", record, record["data"]);
        const Card card = makeCard(record, 40);
        if (i == 0) {
            _firstName = card.msg;
            mInfo = std::make_shared<element::ZAV_TextField>(_firstName, 200, 30);
            mInfo->setFontColor(0x990000);
            mInfo->setTouchable(false);
        }
        card.ui->setX(_wAll + _numW - card.ui->width() / 2 - (type == "equip" ? 5 : 0));
        card.ui->setY(fy + 130);
        _sp->addChild(card.ui);
        _wAll += card.width - 5 + spacing(type, false);
        // Cards beyond the fifth start hidden; the sixth appears when autoGift slides the row to
        // the left.
        if (i > 4) card.ui->setVisible(false);
        _award.push_back(card.ui);
    }
    autoGift();
}

// ---- The reveal ----

void PanelActivityTimePay::autoGift() {
    // With fewer than two cards no slide starts, and therefore none of the later steps that depend
    // on it.
    if (_award.size() < 2) return;
    const auto first = _award[0];
    for (std::size_t i = 1; i < _award.size(); ++i) {
        const auto& card = _award[i];
        if (i == 5) card->setVisible(true);
        std::function<void()> done;
        // All slides take the same 0.2 seconds, so the second card's completion stands for the
        // whole row and starts the first card's own move exactly once.
        if (i == 1) done = [this, first] { otherComplete(first); };
        tweenTo(card, 0.2, "linear", {{"x", card->x() - 80}}, std::move(done));
    }
}

// Three moves run one after another, each started by the completion of the one before: to the left
// edge at mid-height, to the top centre, then to the final scale. The frame's numbers are read
// once and captured by value, so the later moves do not touch _frameBg.
void PanelActivityTimePay::otherComplete(const std::shared_ptr<DisplayObject>& card) {
    const double fx = _frameBg->x(), fy = _frameBg->y(), fw = _frameBg->width(), fh = _frameBg->height();
    tweenTo(card, 0.2, "linear", {{"x", fx + 10}, {"y", fy + fh / 2 - card->height() / 2}}, [this, card, fx, fy, fw] {
        tweenTo(card, 0.2, "linear", {{"x", fx + (fw - card->width()) / 2}, {"y", fy + 15}}, [this, card] {
            const double scale = _data.length() > 0 && utils::textOf(_data[std::size_t{0}]["type"]) == "equip" ? 0.9 : 1;
            tweenTo(card, 0.3, "easeInOut", {{"scaleX", scale}, {"scaleY", scale}}, [this, card] { onComplete4(card); });
        });
    });
}

void PanelActivityTimePay::onComplete4(const std::shared_ptr<DisplayObject>& card) {
    // The tear-down resets both fields, so a call that comes after it builds nothing.
    if (!_sp || !_frameBg) return;
    const double fx = _frameBg->x(), fy = _frameBg->y(), fw = _frameBg->width();
    if (auto effect = map::EffectLayer::newMc("E_1001", static_cast<int>(card->x() + 42),
                                              static_cast<int>(card->y() + 45), 30, true)) {
        effect->setScaleX(1.5);
        effect->setScaleY(1.5);
        _sp->addChild(effect);
        if (auto* juggler = global::gameJuggler()) juggler->add(effect);
    }
    const std::int32_t left = coinevents::amountLeft(_current);
    // The bar grows about its centre from half its size to 480 wide.
    _lineBg = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    if (_lineBg) {
        const double w0 = _lineBg->width(), h0 = _lineBg->height();
        // The target scale is what makes the image 480 wide. An image 240 wide gets 2, starts at 1
        // and so grows from 240 to 480; a width of 0 falls back to 1 to avoid the division.
        const double full = w0 > 0 ? 480 / w0 : 1;
        _lineBg->setPivotX(w0 / 2);
        _lineBg->setPivotY(h0 / 2);
        _lineBg->setScaleX(full / 2);
        _lineBg->setScaleY(0.5);
        _lineBg->setX(fx + fw / 2);
        _lineBg->setY(fy + 105);
        _sp->addChild(_lineBg);
        tweenTo(_lineBg, 0.2, "linear", {{"scaleX", full}, {"scaleY", 1}});
    }
    if (mInfo) {
        // addGift created the name without adding it, so it stays out of sight during the moves.
        // Its width is measured here because progressMet reads mNum further down.
        _sp->addChild(mInfo);
        mNum = mInfo->textBounds().width;
    }
    _infoText = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::text(90416), std::to_string(left) + " " + global::text(90417), COIN_ICON, 0x171717, 0x171717, 20);
    // The pivot at mid-height lets the text unfold from its middle line. Its y is therefore that
    // line, and the name beside it is set 9 higher.
    _infoText->setPivotY(_infoText->height() / 2);
    _infoText->setScaleY(0.5);
    _infoText->setY((_lineBg ? _lineBg->y() : fy + 105) + 2);
    _sp->addChild(_infoText);
    if (mInfo) mInfo->setY(_infoText->y() - 9);
    tweenTo(_infoText, 0.2, "linear", {{"scaleX", 1}, {"scaleY", 1}});
    // _current may have been renewed by a purchase during the moves, so this reads the latest
    // check and not the one made when the cards were laid out.
    if (!_current["ok"].toBoolean() && left >= 0)
        progressShort(left);
    else
        progressMet();
    // Takes the grey off the card that has arrived in the centre; the rest of the row keeps it.
    card->setFilter(nullptr);
    mRevealed = true;
}

}  // namespace com::pelvan::game::ui::panel
