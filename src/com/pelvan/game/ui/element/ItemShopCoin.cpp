/*
 * Draws one offer of the coin shop and starts its payment. init decides once whether the record is
 * the month card and picks the background; setUI then places the other parts from that background,
 * each relative to one placed earlier, so its order matters. The record's "status" array carries
 * the price at index 0 and the bonus at index 1. A press goes to gotoPay, directly or through a
 * confirmation, depending on the channel. The static helpers do the sums and texts without
 * touching the display.
 */
#include "com/pelvan/game/ui/element/ItemShopCoin.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PurchaseRules.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

// Indexes 1 and 2 fill the card's terms line; index 3 is the number of days above which the card
// can't be bought again.
const Value& monCard() { return GlobalData::s_mConfig_simple["mon_card"]; }

// A grid narrowed where the picture is smaller than it.
platform::geom::Rectangle fitted(const std::string& picture, platform::geom::Rectangle grid) {
    const auto texture = GlobalFunction::getTexture(picture);
    if (!texture) return grid;
    // Leaves at least one pixel of picture beyond the grid: a grid at x 40, 30 wide, on a picture
    // 60 wide shrinks to 60 - 40 - 1 = 19.
    const double gw = std::min(grid.width, texture->width() - grid.x - 1);
    const double gh = std::min(grid.height, texture->height() - grid.y - 1);
    // If the picture ends before the grid starts, the result is not positive and the old size
    // stays.
    if (gw > 0) grid.width = gw;
    if (gh > 0) grid.height = gh;
    return grid;
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemShopCoin::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemShopCoin>(); });
}

double ItemShopCoin::rate() { return global::PurchaseRules::coinRate(GlobalData::s_mConfig_simple["task_money_rate"]); }

std::int64_t ItemShopCoin::coins(double price, double rate) { return global::PurchaseRules::coinsForPrice(price, rate); }

std::string ItemShopCoin::priceLine(const Value& price, const std::string& channel) {
    // The test matches "91" anywhere in the channel name; other channels use the language text.
    if (channel.find("91") != std::string::npos) return platform::ToString(price) + "个91豆";
    return global::text(2006, price);
}

std::uint32_t ItemShopCoin::priceColor(const std::string& line, double bonus) {
    // The comparison is with the finished text, so only a line of exactly "￥30" without a bonus is
    // dark; the same price in another wording is white.
    return line == "￥30" && bonus == 0 ? 0x171717 : 0xFFFFFF;
}

// The stored date is in milliseconds and `now` in seconds: a date of 5000 at second 2 leaves 3. No
// date gives -1, which cardState reads as no running card.
double ItemShopCoin::cardSecondsLeft(const Value& cardDate, double now) {
    if (cardDate.isNullish()) return -1;
    return platform::ToNumber(cardDate) * 0.001 - now;
}

ItemShopCoin::CardState ItemShopCoin::cardState(double secondsLeft, const Value& limitDays) {
    CardState state;
    // Written as a negation so that a time that is not a number also ends here, before the cast to
    // an integer.
    if (!(secondsLeft > 0)) return state;
    const Value days = utils::Tools::timeDay(static_cast<std::int32_t>(secondsLeft));
    if (days.isNullish()) return state;
    state.dayLeft = true;
    state.timeLeft = platform::ToString(days);
    // With a limit of 3 days the bound is 259200 seconds: 259201 left disables buying, exactly
    // 259200 does not.
    state.disabled = secondsLeft > platform::ToNumber(limitDays) * 86400;
    return state;
}

ItemShopCoin::ItemShopCoin() = default;
ItemShopCoin::~ItemShopCoin() = default;

void ItemShopCoin::init(const Value& _data) {
    ItemBase::init(_data);
    if (!_data.isObject()) return;
    // setUI reads this flag for its colours, offsets and extra lines, so it is set before anything
    // is built.
    mIsCard = GlobalFunction::checkIsPayMon30(platform::ToString(_data["id"]));
    if (mIsCard) {
        mScale9Image = GlobalFunction::createScale9Image("UI_bg_shop_4_0000", 0, 0, platform::geom::Rectangle(0, 0, 1, 1));
        mScale9Image->setWidth(540);
        // The card sits 30 left of centre: on a stage 640 wide, x is 50 - 30 = 20.
        mScale9Image->setX((GlobalData::s_mStageWidth - 540) / 2 - 30);
    } else {
        mScale9Image = GlobalFunction::createScale9Image("UI_bg_vip_buy_0_0000", 600, 135,
                                                         fitted("UI_bg_vip_buy_0_0000", platform::geom::Rectangle(40, 25, 30, 30)));
    }
    addChild(mScale9Image);
    setUI();
}

void ItemShopCoin::layoutWH() {
    // The row takes its size from the background; without one the size is left alone, but tweenX
    // still runs.
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, true);
}

void ItemShopCoin::setUI() {
    const Value item = data();
    const Value& status = item["status"];
    // A record without a status array shows just the background, with no button to press.
    if (!mScale9Image || !status.isArray()) return;
    const double bgH = mScale9Image->height();
    const Value price = status[std::size_t{0}];
    const double bonus = platform::ToNumber(status[std::size_t{1}]);

    auto icon = GlobalFunction::createImage("UI_award_ui_type_0001");
    icon->setX(mIsCard ? 0 : 30);
    icon->setY(std::trunc((bgH - icon->height()) / 2));
    addChild(icon);

    auto strip = mIsCard ? GlobalFunction::createScale9Image("UI_bg_shop_5_0000", 440, 42,
                                                            fitted("UI_bg_shop_5_0000", platform::geom::Rectangle(10, 10, 30, 20)))
                         : GlobalFunction::createScale9Image("UI_bg_shop_0_0000", 440, 42,
                                                            fitted("UI_bg_shop_0_0000", platform::geom::Rectangle(20, 10, 20, 20)));
    // The strip hangs off the icon, and the button and texts hang off the strip, so moving the
    // icon shifts them all.
    strip->setX(icon->x() + icon->width() + 20);
    strip->setY(bgH / 2 + (mIsCard ? 0 : 2));
    addChild(strip);

    mBtn = std::make_shared<ZAV_Scale9Button>(global::GlobalLanguageStr::getStr(Value(20224), ""), 126, 47,
                                              ZAV_Scale9Button::BUTTON_SMALL, true, true);
    // The button ends flush with the strip's right edge and stands on top of it, 5 higher for the
    // card.
    mBtn->setX(strip->x() + strip->width() - mBtn->width());
    mBtn->setY(strip->y() - mBtn->height() - (mIsCard ? 5 : 0));
    subscriptions().listen(mBtn, engine::events::Event::TRIGGERED,
                           engine::events::listen(this, &ItemShopCoin::onTRIGGERED_btn));
    addChild(mBtn);

    const int half = static_cast<int>(strip->width() / 2);
    // This amount comes from the price alone; a bonus gets its own line at the strip's right end.
    auto coinLine = GlobalTextStyle::getTextField(std::to_string(coins(platform::ToNumber(price), rate())) + " " + global::text(20149),
                                                  20, mIsCard ? 0xFFCC66 : 0x111111, "left", half, 35);
    coinLine->setX(strip->x() + 10);
    coinLine->setY(strip->y() + 5);
    addChild(coinLine);

    const std::string line = priceLine(price, global::GlobalLocalStore::s_pf_type_curr);
    auto priceText = GlobalTextStyle::getTextField(line, 30, priceColor(line, bonus), "left", half, 46);
    priceText->setX(strip->x() + 10);
    priceText->setY(strip->y() - 50);
    addChild(priceText);

    if (bonus > 0) {
        auto bonusLine = GlobalTextStyle::getTextField(global::text(90387, Value(bonus)), 20, 0x990000, "left", 130, 35);
        bonusLine->setX(strip->x() + strip->width() - 140);
        bonusLine->setY(coinLine->y());
        addChild(bonusLine);
    }
    // What follows is for the month card only: its terms, then either the time left or a note.
    if (!mIsCard) return;
    const Value& card = monCard();
    auto terms = GlobalTextStyle::getTextField(global::text(90149, card[std::size_t{2}], card[std::size_t{1}]), 20,
                                               0xFFCC66, "center", 300, 35);
    terms->setX(strip->x() + 100);
    terms->setY(coinLine->y());
    addChild(terms);
    const CardState state = cardState(cardSecondsLeft(GlobalData::s_userData()["attrs"]["mon_card"],
                                                      net::SendAndSelect::s_systemTimer_nowSecond),
                                      card[std::size_t{3}]);
    if (state.dayLeft) {
        // This must come before the text is placed, since the text's y adds 10 only while the
        // button is enabled.
        if (state.disabled) mBtn->setEnabled(false);
        auto left = GlobalTextStyle::getTextField(global::text(90489, state.timeLeft), 20, 0x111111, "right", 200, 58);
        left->setX(mBtn->x() - 215);
        left->setY(mBtn->y() + std::trunc((mBtn->height() - left->textBounds().height) / 2) + (mBtn->enabled() ? 10 : 0));
        addChild(left);
    } else {
        auto note = GlobalTextStyle::getTextField(global::text(20404), 20, 0x111111, "right", 200, 29);
        note->setX(mBtn->x() - 240);
        note->setY(priceText->y() + 10);
        addChild(note);
    }
}

void ItemShopCoin::onTRIGGERED_btn(engine::events::Event*) {
    if (!mBtn) return;
    const Value item = data();
    // A disabled button can still bring a press here; it is answered with the day limit instead of
    // a payment.
    if (!mBtn->enabled()) {
        GlobalFunction::popError(global::text(90514, monCard()[std::size_t{3}]));
        return;
    }
    // Channels without "qv" in their name pay at once; the others must confirm first.
    if (global::GlobalLocalStore::s_pf_type_curr.find("qv") == std::string::npos) {
        gotoPay();
        return;
    }
    const Value& status = item["status"];
    const double price = platform::ToNumber(status[std::size_t{0}]);
    // The confirmation shows coins and bonus as one sum: 300 coins and a bonus of 20 read as 320.
    const double total = static_cast<double>(coins(price, rate())) + platform::ToNumber(status[std::size_t{1}]);
    panel::AlertButtonGroup buttons;
    // The dialog can outlive the row, so the call goes through the row's subscription guard
    // instead of a bare `this`.
    buttons.ok = [g = subscriptions().guard([this] { gotoPay(); })]() mutable { g(); };
    buttons.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert(global::text(95016),
                             utils::Tools::formatLineX(global::text(95017, Value(total), status[std::size_t{0}]),
                                                       GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             buttons, false);
}

void ItemShopCoin::gotoPay() {
    // The record is read and checked again here, because this may run much later, from the dialog.
    // Without a status array no payment starts.
    const Value item = data();
    if (!item.isObject() || !item["status"].isArray()) return;
    global::GlobalPay::pay(platform::ToString(item["id"]), item["status"]);
}

void ItemShopCoin::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, false);
    // With the button gone, a late press returns at the top of onTRIGGERED_btn.
    mBtn.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
