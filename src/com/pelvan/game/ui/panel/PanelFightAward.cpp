/*
 * Plays a three-card prize flip as a chain of timed steps, each started by the completion of the
 * one before. bind starts either the idle pulse (first, pulseBack, pulseEnd and round again) or
 * the replay's autoPlay. A tap and a replay both end in pick, which leads through turnCard to
 * complete, complete1 and finish. _index blocks a second pick, _isFlash ends the pulse, and
 * _mainImg is null once the pop-up has left the stage, which stops late steps.
 */
#include "com/pelvan/game/ui/panel/PanelFightAward.h"

#include <cmath>
#include <utility>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::panel {

using engine::display::Image;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr double kTurnHalf = 0.2;   // each half of a card's turn
constexpr double kPulseHalf = 0.1;
constexpr double kPulsePause = 0.3;
// Must stay longer than a full turn. The other cards start turning together with this wait and
// need 2 x 0.2 = 0.4 s, which leaves 0.1 s; a shorter wait would lay prizes on cards still
// turning.
constexpr double kRevealWait = 0.5;
constexpr double kDegree = 3.14159265358979323846 / 180;

// showPrize asks for these types at scale 0.8. Other types are requested with -1 and moved 3 to
// the right.
bool isItemType(const std::string& type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul" || type == "fragment";
}

void dispatch(const char* type) {
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(type);
}

}  // namespace

PanelFightAward::PanelFightAward() = default;

// The juggler may still hold a tween when the pop-up is destroyed, so a callback that captures
// `this` has to be wrapped here before it is handed over.
engine::utils::Callback PanelFightAward::guarded(std::function<void()> call) {
    return engine::utils::Callback(std::function<void()>(subscriptions().guard(std::move(call))));
}
PanelFightAward::~PanelFightAward() = default;

// `won` is written only when a prize matches; otherwise it keeps its earlier content, so callers
// must look at hasWon first. For three gifts and index "1", gift 1 is the prize won, and gifts 0
// and 2 go to `others` in that order.
void PanelFightAward::readDraw(const Value& pokeData, Prize& won, bool& hasWon, std::vector<Prize>& others) {
    hasWon = false;
    others.clear();
    const Value& list = pokeData["gift_list"];
    if (!list.isArray()) return;
    const Value& index = pokeData["poke_gift_index"];
    const bool indexIsNumber = index.isNumber() || (index.isString() && !index.asString().empty());
    // NaN equals no position, so without a usable index each gift lands in `others` and hasWon
    // stays false.
    const double wonAt = indexIsNumber ? index.toNumber() : std::nan("");
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value& element = list[i];
        // A skipped element still uses up its position, so the index keeps counting places in the
        // list as sent.
        if (!element.isObject() || !element.object()) continue;
        for (const auto& [key, value] : element.object()->members()) {
            if (static_cast<double>(i) == wonAt) {
                won = Prize{std::string(key.str()), value};
                hasWon = true;
            } else {
                others.push_back(Prize{std::string(key.str()), value});
            }
        }
    }
}

// Uses the same reading as getData, so the decision to open cannot differ from what the pop-up
// then finds.
bool PanelFightAward::hasDraw(const Value& pokeData) {
    Prize won;
    bool hasWon = false;
    std::vector<Prize> others;
    readDraw(pokeData, won, hasWon, others);
    return hasWon;
}

void PanelFightAward::openOrSkip() {
    if (hasDraw(GlobalData::s_poke_Data)) {
        GlobalFunction::showPanel_Center(PANEL_ID, false, true, Value::null(), false);
        return;
    }
    // Nothing to flip: the level check and the close the pop-up would have brought.
    if (!GlobalData::s_isFightReplay) dispatch(events::MainEvent::CHECK_IS_LV);
    // Sent on a replay too, and after the level check, the same order as when the pop-up is shown
    // and closed.
    dispatch(events::MainEvent::UPDATE_FIGHTAWARD);
}

void PanelFightAward::initializeHandler(Event* _event) {
    // Only the base's one-build guard; nothing of the list screens is built.
    screen::PanelBase::initializeHandler(_event);
    _bg = GlobalFunction::createImage("UI_bg_vip_buy_1_0000");
    _width = _bg->width();
    _height = _bg->height();
    // The cast and the shift give a whole pixel: a stage of 640 and a picture of 601 give 39 >> 1
    // = 19.
    _bg->setX(static_cast<double>(static_cast<int>(GlobalData::s_mStageWidth - _bg->width()) >> 1));
    _bg->setY(0);
    addChild(_bg);

    auto title = std::make_shared<element::ZAV_TextField>(global::text(90460), 300, 50);
    title->style("", 30, 0x990000, "center");
    title->setX((_width - 300) / 2 + 25);
    title->setY(110);
    addChild(title);

    auto line = std::make_shared<element::ZAV_TextField>(global::text(90461), 400, 55);
    line->style("", 35, 0x4B2C1B, "center");
    line->setX((_width - 400) / 2 + 35);
    line->setY(170);
    addChild(line);

    _close = std::make_shared<element::ZAV_Scale9Button>(global::text(20121), 150, 70,
                                                         element::ZAV_Scale9Button::BUTTON_NORMAL);
    _close->setX((_width - 150) * 0.5 + 30);
    _close->setY(_height - 120);
    // Stays disabled until finish(), so the pop-up cannot be closed in the middle of the reveal.
    _close->setEnabled(false);
    _close->addEventListener(Event::TRIGGERED, listen(this, &PanelFightAward::close_triggered));
    addChild(_close);

    // Has to come before bind, which chooses its path by _hasGift.
    getData();
    bind();
}

void PanelFightAward::getData() {
    _dataConfig = GlobalData::s_poke_Data;
    readDraw(_dataConfig, _gift, _hasGift, _data);
}

void PanelFightAward::bind() {
    static const std::string kCardNames[CARD_COUNT] = {"0", "1", "2"};
    for (int i = 0; i < CARD_COUNT; ++i) {
        auto card = GlobalFunction::createImage("UI_card_bg_0", true);
        // With the pivot in the middle, the pulse and the turn scale around the card's centre, and
        // x and y mean that centre. For a card 160 wide the centres are at x 155, 330 and 505.
        card->setPivotX(card->width() / 2);
        card->setPivotY(card->height() / 2);
        card->setX(i * 175 + 75 + card->width() / 2);
        card->setY(card->height() / 2 + 220);
        card->setName(kCardNames[i]);
        if (!GlobalData::s_isFightReplay && _hasGift)
            card->addEventListener(TouchEvent::TOUCH, listen(this, &PanelFightAward::img_Touch));
        addChild(card);
        _cards.push_back(card);
    }
    if (!_hasGift) {
        // No draw to show: the cards stay face down and the pop-up may be closed.
        _isFlash = false;
        for (const auto& card : _cards) card->setTouchable(false);
        finish();
        return;
    }
    if (GlobalData::s_isFightReplay)
        autoPlay();
    else
        first();
}

// One card's pulse takes 0.1 s to grow, 0.1 s to shrink and 0.3 s of pause, so a round over three
// cards lasts about 1.5 s.
void PanelFightAward::first() {
    auto* juggler = global::gameJuggler();
    // The _isFlash check is needed because the delayed call from pulseEnd is not cancelled by a
    // pick: it can still arrive during the pause and must not pulse a picked card.
    if (!_isFlash || !juggler || _cards.empty()) return;
    _tween = std::make_shared<engine::animation::Tween>(Value(_cards[_effectIndex]), kPulseHalf, "linear");
    _tween->animate("scaleX", 1.2);
    _tween->animate("scaleY", 1.2);
    _tween->setOnComplete(guarded([this] { pulseBack(); }));
    juggler->add(_tween);
}

void PanelFightAward::pulseBack() {
    auto* juggler = global::gameJuggler();
    if (!_isFlash || !juggler) return;
    _tween = std::make_shared<engine::animation::Tween>(Value(_cards[_effectIndex]), kPulseHalf, "linear");
    _tween->animate("scaleX", 1.0);
    _tween->animate("scaleY", 1.0);
    _tween->setOnComplete(guarded([this] { pulseEnd(); }));
    juggler->add(_tween);
}

void PanelFightAward::pulseEnd() {
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    // Goes 0, 1, 2, 0. The modulo needs at least one card; onREMOVED_FROM_STAGE takes the pulse
    // tween off the juggler before it empties _cards.
    _effectIndex = (_effectIndex + 1) % static_cast<int>(_cards.size());
    juggler->delayCall(guarded([this] { first(); }), kPulsePause);
}

void PanelFightAward::img_Touch(TouchEvent* _event) {
    // An _index of 0 or more means a card is already picked, so further taps are ignored.
    if (!_event || _index >= 0) return;
    auto touch = _event->getTouch(this, engine::events::TouchPhase::ENDED);
    if (!touch) return;
    const auto* target = touch->target();
    int picked = -1;
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i)
        if (target == _cards[i].get() || (target && target->name() == _cards[i]->name())) picked = i;
    if (picked < 0) return;
    _isFlash = false;
    // A pulse left running would go on scaling the card while pick resets it and starts its turn.
    if (auto* juggler = global::gameJuggler(); juggler && _tween) juggler->remove(_tween.get());
    GlobalData::s_isFightAwardIndex = picked;
    pick(picked);
}

void PanelFightAward::autoPlay() {
    int stored = GlobalData::s_isFightAwardIndex;
    // A replay without a pick of its own turns the first card.
    if (stored < 0 || stored >= static_cast<int>(_cards.size())) stored = 0;
    _isFlash = false;
    pick(stored);
}

// _others is filled from left to right. complete and complete1 rely on that order to match the
// first of these cards with the first entry of _data, and so on.
void PanelFightAward::pick(int index) {
    _index = index;
    _others.clear();
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
        const auto& card = _cards[i];
        // A tap can land in mid-pulse, say at scale 1.1. The turn animates only scaleX, so without
        // this reset the card would keep a height of 1.1.
        card->setScaleX(1);
        card->setScaleY(1);
        card->setTouchable(false);
        card->removeEventListener(TouchEvent::TOUCH, listen(this, &PanelFightAward::img_Touch));
        if (i != _index) _others.push_back(card);
    }
    sound::SoundManager::getOnlyExample().playSound("avatarStarUp");
    _mainImg = _cards[_index];
    turnCard(_mainImg, [this] { complete(); });
}

// The card narrows to nothing, changes its picture and widens again. Without a juggler, or when
// the card is gone by the middle of the turn, `then` does not run and the chain ends there.
void PanelFightAward::turnCard(const std::shared_ptr<Image>& card, std::function<void()> then) {
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    auto down = std::make_shared<engine::animation::Tween>(Value(card), kTurnHalf, "linear");
    down->animate("scaleX", 0);
    std::weak_ptr<Image> weak = card;
    down->setOnComplete(guarded([this, weak, then = std::move(then)] {
        auto* j = global::gameJuggler();
        auto face = weak.lock();
        if (!j || !face) return;
        // The picture is swapped at scaleX 0, when the card has no visible width, so the change
        // itself is not seen.
        face->setTexture(GlobalFunction::getTextureByBD("UI_card_bg_1"));
        auto up = std::make_shared<engine::animation::Tween>(Value(face), kTurnHalf, "linear");
        up->animate("scaleX", 1);
        if (then) up->setOnComplete(guarded(then));
        j->add(up);
    }));
    juggler->add(down);
}

std::string PanelFightAward::showPrize(const Prize& prize, Image& card, double& viewY) {
    const bool item = isItemType(prize.type);
    global::AwardView view =
        GlobalFunction::getAwardByType(prize.type, prize.data, false, Value::null(), "", true, item ? 0.8 : -1);
    const double cardH = card.height();
    if (view.ui) {
        const auto& ui = view.ui;
        // The pivot is measured before scaling, so the width is divided by the scale: a view 80
        // wide at 0.8 gives 100 and a pivot of 50. A scale of 0 skips the division.
        const double unscaledW = ui->scaleX() != 0 ? ui->width() / ui->scaleX() : ui->width();
        ui->setPivotX(static_cast<double>(static_cast<int>(unscaledW)) / 2);
        ui->setX(card.x());
        // NaN asks for centring, 10 above the middle. For a card at y 330, 220 high, and a view
        // 100 high: 330 - 110 + 60 - 10 = 270. The result goes back through viewY, so the caller
        // can put other prizes at the same height.
        if (std::isnan(viewY)) viewY = card.y() - cardH / 2 + (cardH - ui->height()) / 2 - 10;
        ui->setY(viewY);
        addChild(ui);
        if (!item) ui->setX(ui->x() + 3);
        mPrizeViews.push_back(ui);
    }
    return view.baseName;
}

void PanelFightAward::addNameLabel(const std::string& name, Image& card, double width) {
    auto label = std::make_shared<element::ZAV_TextField>(name, static_cast<int>(width), 25);
    label->setHAlign("center");
    label->setX(card.x() - card.width() / 2);
    // Measured from the picked card instead of `card`, so the labels line up. For a picked card at
    // y 330 and 220 high this is 330 + 110 - 55 = 385. _mainImg must be set; both callers check it
    // first.
    label->setY(_mainImg->y() + _mainImg->height() / 2 - 25 - 30);
    addChild(label);
    mPrizeNames.push_back(name);
}

void PanelFightAward::complete() {
    if (!_mainImg) return;
    _effect = std::make_shared<Image>(GlobalFunction::getTextureByBD("UI_card_effect"));
    _effect->setPivotX(_effect->width() / 2);
    _effect->setPivotY(_effect->height() / 2);
    _effect->setX(_mainImg->x());
    _effect->setY(_mainImg->y());
    _effect->setTouchable(false);
    // Added after the cards and before the prize view, so the rays are drawn over the card and
    // under the prize.
    addChild(_effect);

    mWonY = std::nan("");
    const std::string name = showPrize(_gift, *_mainImg, mWonY);
    addNameLabel(name, *_mainImg, std::trunc(_mainImg->width()));

    // The other cards that have a prize turn; spare cards of a short draw stay face down.
    for (std::size_t i = 0; i < _others.size() && i < _data.size(); ++i) turnCard(_others[i], nullptr);

    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    // A tween on an empty object serves only as a timer. It is not kept in _tween, so leaving the
    // stage does not cancel it; complete1 then stops at its _mainImg check.
    auto wait = std::make_shared<engine::animation::Tween>(Value(Value::newObject()), kRevealWait, "linear");
    wait->setOnComplete(guarded([this] { complete1(); }));
    juggler->add(wait);
}

void PanelFightAward::complete1() {
    if (!_mainImg) return;
    for (const auto& card : _others) {
        if (_data.empty()) break;
        // Copied, because the erase on the next line would leave a reference to the front invalid.
        const Prize prize = _data.front();
        _data.erase(_data.begin());
        // A fresh copy for each card. If the prize won had no view, mWonY is still NaN and each of
        // these prizes is centred on its own card.
        double y = mWonY;
        const std::string name = showPrize(prize, *card, y);
        addNameLabel(name, *card, _mainImg->width());
    }
    // Comes before the events below, so the close button already works while their handlers run.
    finish();
    if (!GlobalData::s_isFightReplay) {
        dispatch(events::MainEvent::CHECK_IS_LV);
        GlobalFunction::updateGlod();
        GlobalFunction::updateCoin();
        GlobalFunction::updateEn();
        GlobalFunction::updateExp();
        GlobalFunction::updateFragmentEn();
    }
}

void PanelFightAward::finish() {
    mDone = true;
    if (_close) _close->setEnabled(true);
    // The rays start to turn only here, not when complete adds them. bind also comes this way
    // without a draw, so ENTER_FRAME has to cope with a null _effect.
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelFightAward::ENTER_FRAME));
}

void PanelFightAward::ENTER_FRAME(Event*) {
    if (auto* juggler = global::gameJuggler(); juggler && _tween) juggler->remove(_tween.get());
    // Rotation is in radians and grows by one degree per frame, so a full turn takes 360 frames,
    // or 6 s at 60 frames a second.
    if (_effect) _effect->setRotation(_effect->rotation() + kDegree);
}

void PanelFightAward::close_triggered(Event* _event) {
    // Checked here as well, so a direct call cannot close the pop-up early either.
    if (!_close || !_close->enabled()) return;
    if (auto* bar = IPanelTopMain::current()) bar->checkTimer(true);
    dispatch(events::MainEvent::UPDATE_FIGHTAWARD);
    onTRIGGERED_closePanel(_event);
}

// The base's handler is not called, so the listener, the pulse tween, the children and the
// references are released here. A late first or pulseBack then stops at _isFlash, and a late
// complete or complete1 at the null _mainImg. mPrizeNames is kept, while mPrizeViews is emptied.
void PanelFightAward::onREMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelFightAward::ENTER_FRAME));
    if (auto* juggler = global::gameJuggler(); juggler && _tween) juggler->remove(_tween.get());
    _isFlash = false;
    utils::EngineTools::removeChildrenClear(this, true, true);
    _bg = nullptr;
    _close = nullptr;
    _cards.clear();
    _others.clear();
    _effect = nullptr;
    _mainImg = nullptr;
    _tween = nullptr;
    mPrizeViews.clear();
}

}  // namespace com::pelvan::game::ui::panel
