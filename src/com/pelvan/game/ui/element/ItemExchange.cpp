/*
 * Draws one medal offer as a list row and takes it from the tap to the award. init builds the row
 * from its record and keeps the name, which the confirmation quotes later. onTRIGGERED_to runs the
 * tests and the confirmation, then sendService reads the record again and sends the request. The
 * answer passes through applyExchange, which updates the player record, and then announce, which
 * shows the award and refreshes the exchange panel. Both are static and work from the answer
 * alone, so neither needs the row to exist still.
 */
#include "com/pelvan/game/ui/element/ItemExchange.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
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
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

using utils::intOf;
using utils::textOf;
// A capacity that turns into NaN makes the comparison false, so the bag then counts as full. With
// a capacity of 30, a count of 29 is below and 30 is not.
bool below(double count, const Value& capacity) { return count < platform::ToNumber(capacity); }

}  // namespace

lattice::controls::renderers::ItemRendererType ItemExchange::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemExchange>(); });
}

ItemExchange::ItemExchange() = default;
ItemExchange::~ItemExchange() = default;

// With sort_3 at -1, an end_time of 3600 gives 3600 whatever the clock says. Otherwise an end_time
// of 10000 at clock 9400 gives 600. An offer already past its end gives a negative number, as
// nothing here clamps it.
double ItemExchange::secondsLeft(const Value& _offer, double _now) {
    const double end = platform::ToNumber(_offer["end_time"]);
    return intOf(_offer["sort_3"]) == -1 ? end : end - _now;
}

// A record that is not an object leaves the row empty and its members null, which is why the later
// handlers test their pointers. The button is a child of the row itself, while the other parts go
// into mBox_UIs, which is flattened at the end.
void ItemExchange::init(const Value& _data) {
    if (!_data.isObject()) return;
    const bool isEquip = textOf(_data["indexID_s"]) == "equip";
    const std::string id = textOf(_data["id"]);

    mBox_UIs = std::make_shared<engine::display::Sprite>();
    addChild(mBox_UIs);
    mScale9Image = GlobalFunction::createScale9Image(BG, 480, 100, platform::geom::Rectangle(110, 55, 70, 20));
    mScale9Image->setY(5);
    // The box is moved 100 to the right to leave room for the picture. The picture is placed at
    // -100 inside the box, which brings it back to x 0 of the row, and the row's width is W + 100
    // for the same reason.
    mBox_UIs->setX(100);
    mBox_UIs->addChild(mScale9Image);
    const double W = mScale9Image->width();
    const double H = mScale9Image->height();
    const double bx = 0;
    const double by = 5;
    setWidth(W + 100);
    setHeight(H + 10);

    mBtn_to = std::make_shared<ZAV_Scale9Button>(text(20459), 110, 47, "UI_btn_enterGame_0_0000", true, true);
    addChild(mBtn_to);
    mBtn_to->setX(bx + W - 30);
    // With an image 100 high and a button 47 high, equipment puts the button at 5 + 100 - 47 - 13
    // = 45 and other kinds at 5 + (100 - 47 + 25) / 2 = 44. Equipment without a VIP level is
    // placed again further down.
    mBtn_to->setY(isEquip ? by + H - mBtn_to->height() - 13 : by + (H - mBtn_to->height() + 25) / 2);
    mBtn_to->addEventListener(Event::TRIGGERED, listen(this, &ItemExchange::onTRIGGERED_to));

    // The status field decides which picture is built, whereas the button's height above and the
    // tests on a tap go by indexID_s. The name falls back to the offer's id when no definition is
    // found.
    if (_data["status"].toBoolean()) {
        setAvatar(id, 0, Value::null(), false, false, false);
        if (mAvatar) {
            mAvatar->setX(-100);
            mBox_UIs->addChild(mAvatar);
        }
        const auto definition = mAvatarData ? mAvatarData->avatarData() : nullptr;
        mName = definition ? definition->name : id;
    } else {
        // This object serves to look up the definition and lives no longer than this branch; the
        // row keeps just the picture and the name.
        module::equip::Equip equip(id);
        const auto definition = equip.equipData();
        mEquipUI = GlobalFunction::getEquipUI(definition ? definition->res : std::string());
        if (mEquipUI) {
            mEquipUI->setX(-100);
            mEquipUI->setY(5);
            mBox_UIs->addChild(mEquipUI);
        }
        mName = definition ? definition->name : id;
        const int needVip = intOf(_data["status_vip"]);
        if (needVip > 0) {
            mVipLabel = GlobalFunction::createTextField(200, 40, text(90388), "", 16, 0x111111, false);
            mVipLabel->setX(bx + W - mVipLabel->width() - 13);
            mVipLabel->setY(10);
            mVip = GlobalFunction::getVipImg(needVip, "");
            // One answer governs both the label and the level picture, so they are shown or hidden
            // together. They are built even when hidden.
            const bool shown = GlobalFunction::checkIOSvip();
            mVipLabel->setVisible(shown);
            mBox_UIs->addChild(mVipLabel);
            if (mVip) {
                mVip->setX(bx + W - mVip->width() + 18);
                mVip->setY(30);
                mVip->setVisible(shown);
                mBox_UIs->addChild(mVip);
            }
        } else {
            // No VIP label takes up the top right corner here, so the button goes to the middle: 5
            // + (100 - 47) / 2 = 31.5 for the sizes used above.
            mBtn_to->setY(by + (H - mBtn_to->height()) / 2);
        }
    }

    auto icon = GlobalFunction::createImage(MEDAL_ICON);
    double iconX = bx + 50 + W / 2;
    if (icon) {
        icon->setScaleX(0.9);
        icon->setScaleY(0.9);
        icon->setX(iconX);
        icon->setY((H - icon->height()) / 2 + 20);
        mBox_UIs->addChild(icon);
    }
    // Half the background's width as a whole number, 240 for a width of 480; it is the width of
    // the text fields below.
    const int half = platform::ToInt32(W / 2);
    auto name = GlobalTextStyle::getTextField(mName, 20, 0x111111, "left", half, 35);
    name->setX(bx + 30);
    name->setY(18);
    mBox_UIs->addChild(name);

    // A former price below 1, or none, means the offer has no discount. The price is then
    // right-aligned and ends 15 before the medal: for W = 480 the medal is at 290, the field
    // starts at 35 and ends at 275.
    if (intOf(_data["medal_old"]) < 1) {
        mTxt_price = GlobalTextStyle::getTextField(text(20302, _data["medal"]), 20, 0x4B2C1B, "right", half, 46);
        mTxt_price->setX(iconX - W / 2 - 15);
        mTxt_price->setY(name->y() + 24);
        mBox_UIs->addChild(mTxt_price);
    } else {
        auto old = GlobalTextStyle::getTextField(text(20322, _data["medal_old"]), 20, 0x4B2C1B, "left", half, 35);
        old->setX(name->x());
        old->setY(name->y() + 25);
        // The width of the drawn text is measured, not that of the field, so that the small medal
        // follows the last character and the strike covers just the price.
        const double oldW = old->textBounds().width;
        if (auto small = GlobalFunction::createImage(MEDAL_ICON)) {
            small->setScaleX(0.5);
            small->setScaleY(0.5);
            small->setX(old->x() + oldW + 5);
            small->setY(old->y() + 2);
            mBox_UIs->addChild(small);
        }
        mSale = GlobalFunction::createImage(SALE_TAG);
        if (mSale) {
            mSale->setX(bx + 15 + (W - mSale->width()) / 2);
            mSale->setScaleX(0.8);
            mSale->setScaleY(0.8);
            mSale->setY((H - mSale->height()) / 2);
            mBox_UIs->addChild(mSale);
            mTxt_price = GlobalTextStyle::getTextField(textOf(_data["medal"]), 30, 0x7E0100, "center", half, 35);
            // The pivot is the middle of the field (for W = 480, 120 of 240 across and 17.5 of 35
            // down), so the text turns about its own centre and x and y below place that centre.
            // The angle is -15 degrees in radians, to follow the slant of the tag.
            mTxt_price->setPivotX(W / 4);
            mTxt_price->setPivotY(17.5);
            mTxt_price->setRotation(-0.2617993877991494);
            mTxt_price->setX(std::trunc(mSale->x() + mSale->width() / 2 - 2));
            mTxt_price->setY(std::trunc(mSale->y() + mSale->height() / 2 + 10));
            mBox_UIs->addChild(mTxt_price);
        }
        auto strike = GlobalFunction::createImage(STRIKE);
        // The former price is added before the strike because later children are drawn over
        // earlier ones.
        mBox_UIs->addChild(old);
        if (strike) {
            strike->setWidth(oldW);
            strike->setX(old->x() + 3);
            strike->setY(old->y() + 13);
            mBox_UIs->addChild(strike);
        }
        // The time left is worked out once, from the clock at the moment the row is built.
        const double left = secondsLeft(_data, net::SendAndSelect::s_systemTimer_nowSecond);
        mTxt_time = GlobalTextStyle::getTextField(text(20301, utils::Tools::timeFormatToDate(platform::ToInt32(left), false)),
                                                  20, 0x990000, "left", half, 24);
        mTxt_time->setX(old->x());
        mTxt_time->setY(old->y() + 25);
        mBox_UIs->addChild(mTxt_time);
    }
    // Flattening comes after the last child is added, since a flattened sprite goes on showing its
    // compiled state until it is flattened again or unflattened. Code that changes a child of the
    // box later must allow for that.
    mBox_UIs->flatten();
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemExchange::onTOUCH_ui));
}

// init has already set the size, so the layout step has just the inherited tween to start.
void ItemExchange::layoutWH() { tweenX(true, false); }

void ItemExchange::onTOUCH_ui(engine::events::TouchEvent* _event) {
    if (!_event) return;
    auto* list = getOwner();
    // A finger lifted at the end of a scroll also ends a touch on the picture; without this test,
    // dragging the list would open the details.
    if (!list || list->isScrolling()) return;
    const Value offer = data();
    if (mAvatar && _event->getTouch(mAvatar.get(), engine::events::TouchPhase::ENDED)) {
        // The hero's details get a new record holding just the id, while the equipment panel below
        // is given the whole offer.
        GlobalFunction::setDetaiAvatar(Value::newObject({{"id", offer["id"]}}), true);
        return;
    }
    if (mEquipUI && _event->getTouch(mEquipUI.get(), engine::events::TouchPhase::ENDED)) {
        const auto& game = GlobalData::s_mGameClassObject;
        if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel("panelequipattrs", false, true, offer, false);
    }
}

// The tests capture locals of this method by reference, so they must be evaluated before it
// returns. The final step captures just the row, and sendService reads the offer afresh.
void ItemExchange::onTRIGGERED_to(Event*) {
    const Value offer = data();
    if (!offer.isObject()) return;
    const Value& user = GlobalData::s_userData();
    const double price = platform::ToNumber(offer["medal"]);
    const bool isHero = textOf(offer["indexID_s"]) == "avatar";
    const int needVip = intOf(offer["status_vip"]);
    const std::string message = utils::Tools::formatLineX(text(90125, offer["medal"], mName),
                                                          GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    // A test that holds refuses the exchange with the pop-up beside it. For a price of 50, a
    // player with 50 medals goes on and one with 49 gets text 90106.
    shape::ActionPipeline(*this)
        .check([&] { return platform::ToNumber(user["medal"]) < price; }, [] { GlobalFunction::popError(text(90106)); })
        .check(
            [&] {
                if (!isHero) return false;
                const int heroes = utils::Tools::getElementNum(user["avatars"]);
                // The fresh hero count is also stored in GlobalData before it is compared with the
                // capacity in the player's attributes.
                GlobalData::s_userData_avatarNum(heroes);
                return !below(heroes, user["attrs"]["avatar_len"]);
            },
            [] { GlobalFunction::popAvatarLen(); })
        .check([&] { return !isHero && intOf(user["vip_lv"]) < needVip; },
               [needVip] { GlobalFunction::popError(text(90281, needVip)); })
        .check(
            [&] {
                return !isHero && !below(utils::Tools::getElementNum(user["my_equips"]),
                                         GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]);
            },
            [] { GlobalFunction::popEquipFull(); })
        .confirm("", message)
        .run([this] { sendService(); });
}

// Neither reply handler captures anything, so they hold no pointer to the row. The request carries
// the medals the player has now beside the price of the offer.
void ItemExchange::sendService() {
    const Value offer = data();
    net::SendServiceRPCFun::send_user_medal_exchange(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                // The answer names what was taken: it is told whatever became of the row.
                const auto taken = applyExchange(re);
                if (taken) announce(taken->first, taken->second);
                // The result tells the caller whether the answer named a kind and an id; without
                // them nothing was written or announced.
                return taken.has_value();
            },
            [](const Value&, bool) {}),
        Value::newObject({{"exch_type", textOf(offer["indexID_s"])},
                          {"exch_id", textOf(offer["id"])},
                          {"medal", platform::ToNumber(GlobalData::s_userData()["medal"])},
                          {"need_medal", intOf(offer["medal"])}}));
}

// Both echoed fields are read before the record is touched, so an answer lacking either changes
// nothing. An echo of "equip" and "12" returns that pair and writes the record with the hero flag
// false.
std::optional<std::pair<std::string, std::string>> ItemExchange::applyExchange(const Value& _re) {
    const utils::ReplyFields reply(_re, EXCHANGE);
    const Value* params = reply.object("params");
    if (!params) return std::nullopt;
    const utils::ReplyFields echo(*params, EXCHANGE);
    const auto type = echo.string("exch_type");
    const auto id = echo.string("exch_id");
    if (!type || !id) return std::nullopt;
    // An answer without data leaves the record as it is, but the pair is still returned and the
    // award is still shown.
    if (const Value* data = reply.object("data", utils::ReplyFields::Optional))
        global::ExchangeRecords::medalExchange(*data, *type == "avatar");
    return std::make_pair(*type, *id);
}

// Called after applyExchange, so the panel's update works from the record already written. With no
// router or no open exchange panel, the award is shown and the refresh is skipped.
void ItemExchange::announce(const std::string& _type, const std::string& _id) {
    sound::SoundManager::getOnlyExample().playSound("sound05", -1);
    const auto view = GlobalFunction::getAwardByType(_type, Value(_id), false, Value::null(), "", true, -1);
    GlobalFunction::popAward(_type, text(90062, view.msg), Value(_id), false);
    if (auto* router = stage::ScreenRouter::current())
        if (auto exchange = router->slot("mPanelExchange")) exchange->update();
}

// The box is unflattened before its children are cleared. The button is a child of the row, so
// clearing the box does not reach it and it is removed separately. The texts and the tag went with
// the box, and just their pointers are dropped. The base class's handler runs last, when the row's
// own parts are gone.
void ItemExchange::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBox_UIs) {
        mBox_UIs->unflatten();
        utils::EngineTools::removeChildrenClear(mBox_UIs.get(), true);
    }
    screen::removeAndDispose(mBtn_to, mEquipUI, mVip);
    ItemBase::clear();
    mBox_UIs.reset();
    screen::forget(mVipLabel, mTxt_price, mTxt_time, mSale);
    ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
