// The casino tab of the shop-and-VIP screen: the three cards, the event box, the free draws.
#include <cmath>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/DrawRules.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using screen::removeAndDispose;

namespace {

const Value& showAvatar() { return GlobalData::s_mConfig_simple["show_avatar"]; }

// A missing id becomes an empty string, which setCasinoUI takes as "no portrait on this card".
std::string idText(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

// ---- Rules ----

std::string PanelCenterShopVIP::cardHero(int card) {
    const Value& entry = showAvatar()[static_cast<std::size_t>(card)];
    if (card == 2) return idText(entry);
    return entry.isArray() ? idText(entry[std::size_t{0}]) : std::string();
}

std::string PanelCenterShopVIP::cardBBackground(const std::string& heroId) {
    // Takes the part after the last underscore: "a_12_6" gives "6", which is above 5, and "a_12_5"
    // gives "5", which is not. An id without an underscore is read whole.
    const auto cut = heroId.rfind('_');
    const std::string last = cut == std::string::npos ? heroId : heroId.substr(cut + 1);
    const double star = Value(last).toNumber();
    // Text that is no number fails the isfinite test and gets the lower background. The fraction
    // is dropped before the comparison, so 5.9 counts as 5 and is not above 5.
    return std::isfinite(star) && std::trunc(star) > 5 ? "UI_bg_colorbottom_3_0000" : "UI_bg_colorbottom_2_0000";
}

std::string PanelCenterShopVIP::eventBoxText() {
    // The pieces are joined in display order with no separator between them; an event that is not
    // running adds an empty string and leaves no gap.
    const auto draws = infoUIsA();
    return draws.score + draws.coin + infoUIsB() + infoUIsC();
}

// ---- Building ----

void PanelCenterShopVIP::setCasinoUI() {
    // Every rebuild starts by dropping the previous tab content, so "update_shop_list" on a shown
    // casino tab does not stack a second set of cards.
    delCasinoUI();
    casinoSprite = std::make_shared<engine::display::Sprite>();
    // createFree reads the used draws from _userData, so it has to be set before the setFree call
    // at the end.
    _userData = GlobalData::s_userData();
    const double W = GlobalData::s_mStageWidth;
    const int y0 = GlobalData::formatVScaleY_center(85);

    mCard_a = GlobalFunction::createImage("UI_bg_colorbottom_1_0000");
    mCard_b = GlobalFunction::createImage(cardBBackground(cardHero(1)));
    mCard_c = GlobalFunction::createImage("UI_bg_colorbottom_0_0000");
    // Card B is centred and the other two are placed from it, 15 apart. With a stage 640 wide and
    // cards 180 wide, B lands at 230, A at 230 - 195 = 35 and C at 230 + 195 = 425. A's place uses
    // B's width, so the gap is exact only while both are equally wide.
    mCard_b->setX(static_cast<int>((W - mCard_b->width()) * 0.5));
    mCard_a->setX(mCard_b->x() - (mCard_b->width() + 15));
    mCard_c->setX(mCard_b->x() + mCard_b->width() + 15);
    const std::shared_ptr<engine::display::Image> cards[] = {mCard_a, mCard_b, mCard_c};
    const char* names[] = {BTN_NAME_CASINO_A, BTN_NAME_CASINO_B, BTN_NAME_CASINO_C};
    for (int i = 0; i < 3; ++i) {
        cards[i]->setY(y0 + 100);
        // The name is what onTOUCH passes to pressCard, which picks the action by it.
        cards[i]->setName(names[i]);
        casinoSprite->addChild(cards[i]);
    }

    // The heroes, each clipped to a card's size.
    const platform::geom::Rectangle clip(0, 0, mCard_a->width(), mCard_a->height());
    for (int i = 0; i < 3; ++i) {
        const std::string hero = cardHero(i);
        // A card without a hero, or whose portrait cannot be made, stays bare but keeps its name
        // and its touch listener.
        if (hero.empty()) continue;
        auto portrait = map::EffectLayer::newAvatarImgById(hero, static_cast<int>(cards[i]->width() * 0.5), 160);
        if (!portrait) continue;
        portrait->setScaleX(0.85);
        portrait->setScaleY(0.85);
        auto holder = std::make_shared<engine::display::Sprite>();
        holder->setClipRect(&clip);
        holder->addChild(portrait);
        holder->setX(cards[i]->x());
        holder->setY(cards[i]->y());
        // The portrait lies over the card, so it must let touches through or the card would not
        // get the tap.
        holder->setTouchable(false);
        casinoSprite->addChild(holder);
    }

    auto title = GlobalFunction::createTextField(600, 40, global::text(90382), "", 20, 0xFFFFFF, false);
    title->setX((W - title->width()) * 0.5);
    title->setY(mCard_a->y() - 55);
    title->setTouchable(false);
    casinoSprite->addChild(title);

    // The frames stand 5 outside each card's corner. They are kept in members because the
    // countdowns, free labels and sale mark are positioned from them later.
    const platform::geom::Rectangle frameGrid(30, 30, 30, 20);
    std::shared_ptr<lattice::display::Scale9Image>* frames[] = {&mBtn_a, &mBtn_b, &mBtn_c};
    for (int i = 0; i < 3; ++i) {
        auto& frame = *frames[i];
        frame = GlobalFunction::createScale9Image("UI_bg_box_0_0000", 190, 330, frameGrid);
        frame->setX(cards[i]->x() - 5);
        frame->setY(cards[i]->y() - 5);
        frame->setTouchable(false);
        casinoSprite->addChild(frame);
    }

    const int labels[] = {20059, 20068, 90383};
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_shared<element::ZAV_TextField>(global::text(labels[i]), 100, 40, true);
        label->setFontSize(20);
        label->setFontColor(0xFFFFFF);
        label->shadowFilter(0x171717);
        label->setX(cards[i]->x() + 10);
        label->setY(cards[i]->y() + 10);
        casinoSprite->addChild(label);
    }

    for (const auto& card : cards) card->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelCenterShopVIP::onTOUCH));

    // The running events under the cards.
    const int h = static_cast<int>(GlobalData::centerRealHeight() - mCard_a->y() - mCard_a->height() - 10 - 15);
    // The text area inside is 55 lower than the box, so only a box above 55 leaves it a positive
    // height: 56 gives 1, while 55 would give 0. With less room the tab has no event box and mInfo
    // stays null.
    if (h > 55) {
        auto box = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 618, h,
                                                     platform::geom::Rectangle(110, 55, 70, 20));
        box->setX(static_cast<int>((W - box->width()) * 0.5));
        // Puts the lower edge 121 above the bottom of the current centre height, whatever h came
        // out as.
        box->setY(static_cast<double>(GlobalData::s_center_height_curr) - 121 - h);
        casinoSprite->addChild(box);
        mInfo = std::make_shared<com::pelvan::display::ScrollScreenForTxt>(
            casino::eventBoxHtml(eventBoxText(), 0x606060), box->width() - 100, box->height() - 55, true);
        mInfo->setX(box->x() + 50);
        mInfo->setY(box->y() + 25);
        casinoSprite->addChild(mInfo);
    }

    if (GlobalFunction::checkIsSale("center_casino")) {
        mSale = GlobalFunction::createImage("UI_sale_bg_2_0000");
        // The mark covers a corner of card B and must not take its taps.
        mSale->setTouchable(false);
        mSale->setX(mBtn_b->x());
        mSale->setY(mBtn_b->y());
        casinoSprite->addChild(mSale);
    }

    addChild(casinoSprite);
    // Comes last because the countdowns and labels need both the frames and casinoSprite.
    setFree();
}

// ---- Free draws ----

void PanelCenterShopVIP::setFree() {
    // The point pool has three outcomes: a countdown while a draw is left but still waiting, the
    // free label when one is left and not waiting, and nothing at all once the daily allowance is
    // used up. The coin pool below has no allowance test, so it gets either a countdown or a
    // label.
    const auto point = casino::freeState(casino::Pool::Score);
    _isNormalFree = point.allowance;
    if (point.allowance && point.waiting())
        createTime(TIME_A);
    else if (point.allowance)
        createFree(FREE_A);
    if (casino::freeState(casino::Pool::Coin).waiting())
        createTime(TIME_B);
    else
        createFree(FREE_B);
}

void PanelCenterShopVIP::createTime(const std::string& kind) {
    const bool a = kind == TIME_A;
    // A reference to the member itself, so the assignment further down fills mTime_a or mTime_b.
    auto& time = a ? mTime_a : mTime_b;
    const auto& frame = a ? mBtn_a : mBtn_b;
    if (time) removeAndDispose(time);
    // After delCasinoUI the frames and the sprite are null, so a late call ends here and draws
    // nothing.
    if (!frame || !casinoSprite) return;
    // The callback carries the pool as a flag and leads to endTime, which swaps the countdown for
    // the free label.
    time = GlobalFunction::setWagerTime(a ? TICK_A : TICK_B, nullptr, a ? 0 : 1,
                                        subscriptions().guard([this, a] { endTime(a); }));
    if (!time) return;
    // Centres a width of 109 in the frame and shifts it 30 left: for a frame 190 wide, 40.5 is cut
    // to 40, which puts the countdown 10 right of the frame's left edge.
    time->setX(static_cast<int>((frame->width() - 109) * 0.5) + frame->x() - 30);
    time->setY(frame->y() + frame->height() - 45);
    time->setScaleX(0.7);
    time->setScaleY(0.7);
    casinoSprite->addChild(time);
}

// A countdown ran out: the label of a due free draw. The point pool's needs a free draw left today
// as well (the one rule of the draw).
void PanelCenterShopVIP::endTime(bool pointPool) {
    auto& time = pointPool ? mTime_a : mTime_b;
    auto& free = pointPool ? mFree_a : mFree_b;
    // This runs from the countdown's own callback, so the element is only hidden; the next
    // createTime or delCasinoUI disposes of it.
    if (time) time->setVisible(false);
    // The old label goes before the allowance test, so none is left standing when no draw remains
    // today.
    if (free) removeAndDispose(free);
    if (pointPool && !casino::allowanceLeft()) return;
    createFree(pointPool ? FREE_A : FREE_B);
}

void PanelCenterShopVIP::createFree(const std::string& kind) {
    const bool a = kind == FREE_A;
    auto& free = a ? mFree_a : mFree_b;
    const auto& frame = a ? mBtn_a : mBtn_b;
    // Removing the old label first keeps one label per pool however often this is called.
    if (free) removeAndDispose(free);
    _mColor = FREE_COLOR;
    if (!frame || !casinoSprite) return;
    std::string text;
    if (a) {
        // The text gets the draws left and then the daily number: with 3 a day and 1 used, it is
        // filled with 2 and 3. The coin pool's text has no numbers.
        const double daily = GlobalData::s_mConfig_simple["wager_avatar"][std::size_t{15}].toNumber();
        const double used = _userData["records"]["free_wager_count"].toNumber();
        text = global::text(90436, Value(daily - used), Value(daily));
    } else {
        text = global::text(90441);
    }
    free = std::make_shared<element::ZAV_IconText>(text, _mColor, 20);
    free->setWidth(170);
    free->setBgWidth(170);
    // The place is worked out from the size set just above, before the 0.7 scale is applied; keep
    // that order, or a width that follows the scale would shift the label.
    free->setX(static_cast<int>((frame->width() - free->width()) * 0.5) + frame->x() + 5);
    free->setY(frame->y() + frame->height() - free->height() - 10);
    free->setScaleX(0.7);
    free->setScaleY(0.7);
    casinoSprite->addChild(free);
}

// ---- Touches ----

void PanelCenterShopVIP::onTOUCH(engine::events::TouchEvent* _event) {
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    // Only the ended phase counts, so one tap acts once and the begin and move phases are ignored.
    // A null event or a target that is no display object is dropped as well.
    if (!target || !_event->getTouch(target, engine::events::TouchPhase::ENDED)) return;
    pressCard(target->name());
}

void PanelCenterShopVIP::pressCard(const std::string& name) {
    const Value& user = GlobalData::s_userData();
    const int count = utils::Tools::getElementNum(user["avatars"]);
    // The fresh count is stored globally before the full-bag test, so it is updated on a tap on
    // the exchange card too.
    GlobalData::s_userData_avatarNum(count);
    const bool pool = name == BTN_NAME_CASINO_A || name == BTN_NAME_CASINO_B;
    // Written as "not less than" so that a length that is no number counts as a full bag, since
    // comparisons with NaN are false. With room for 50, 49 heroes go on to the draw and 50 bring
    // up the dialog.
    if (pool && !(double(count) < user["attrs"]["avatar_len"].toNumber())) {
        GlobalFunction::popAvatarLen();
        return;
    }
    auto open = [](const char* id) { GlobalFunction::showPanel_Center(id, false, true, Value::null(), false); };
    // Without a dispatcher a due free draw does nothing: the pool is not opened in its place.
    auto raise = [](const char* type) {
        if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type, false);
    };
    if (name == BTN_NAME_CASINO_A) {
        if (casino::freeState(casino::Pool::Score).due())
            raise("update_casino_free_A");
        else
            open(casino::POINT_POOL);
    } else if (name == BTN_NAME_CASINO_B) {
        if (casino::freeState(casino::Pool::Coin).due())
            raise("update_casino_free_B");
        else
            open(casino::COIN_POOL);
    } else if (name == BTN_NAME_CASINO_C) {
        open("center_exchange");
    }
}

// ---- Removal ----

void PanelCenterShopVIP::delCasinoUI() {
    // Can be called repeatedly and before anything was built, since each part is tested for null
    // first; setCasinoUI, the shop tab and the removal from the stage all rely on that.
    for (auto* time : {&mTime_a, &mTime_b}) {
        if (!*time) continue;
        utils::EngineTools::removeChildrenClear(time->get(), true);
        removeAndDispose(*time);
    }
    removeAndDispose(mFree_a, mFree_b, mInfo);
    if (casinoSprite) {
        utils::EngineTools::removeChildrenClear(casinoSprite.get(), true);
        removeAndDispose(casinoSprite);
    }
    // Frames, cards and sale mark were children of casinoSprite and went with it, so only the
    // pointers are dropped here. Leaving them set would let createTime and createFree place things
    // by frames that are no longer shown.
    screen::forget(mBtn_a, mBtn_b, mBtn_c, mCard_a, mCard_b, mCard_c, mSale);
}

}  // namespace com::pelvan::game::ui::panel
