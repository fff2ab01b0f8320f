/*
 * Offers a VIP level's gift pack and carries its purchase through to the award messages. The gift
 * box button stores the row's record in GlobalData and opens the contents pop-up. The buy button
 * first checks level and free space, then sendBuy sends the request; on the answer applyBuy
 * records the purchase, the shop is updated and sendAward announces the contents. That last part
 * works on copies taken before sending, since the row may be gone by then. Finally UPDATE_VIP_GIFT
 * tells listeners that the pack was handled.
 */
#include "com/pelvan/game/ui/element/ItemVIPShopping.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PurchaseChecks.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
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

// Does nothing while there is no game object or no centre layout, so a tap at such a moment has no
// effect.
void openPanel(const std::string& id) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, true, Value::null(), false);
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemVIPShopping::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemVIPShopping>(); });
}

ItemVIPShopping::ItemVIPShopping() = default;
ItemVIPShopping::~ItemVIPShopping() = default;

void ItemVIPShopping::init(const Value& _data) {
    if (!_data.isObject()) return;
    const int level = intOf(_data["id"]);
    const Value& pack = _data["data_base"];

    mScale9Image = GlobalFunction::createScale9Image(BG, 600, 155, platform::geom::Rectangle(40, 25, 30, 30));
    addChild(mScale9Image);
    const double bgW = mScale9Image->width();
    const double bgH = mScale9Image->height();

    mBtn_show = GlobalFunction::createButton_5("", GIFT_BOX, true, false, 25);
    // The pivot at half the button's height lets y = bgH / 2 centre it vertically on the
    // background.
    mBtn_show->setPivotY(mBtn_show->height() / 2);
    mBtn_show->setX(25);
    mBtn_show->setY(bgH / 2);
    mBtn_show->addEventListener(Event::TRIGGERED, listen(this, &ItemVIPShopping::onTRIGGERED_show));
    addChild(mBtn_show);

    mTag_vip = GlobalFunction::getVipImg(level, "1");
    // Stays 0 without a badge, which moves the info line up to y 25, the badge's own top.
    double badgeH = 0;
    if (mTag_vip) {
        mTag_vip->setScaleX(1);
        mTag_vip->setScaleY(1);
        mTag_vip->setPivotX(0);
        mTag_vip->setPivotY(0);
        mTag_vip->setX(125);
        mTag_vip->setY(25);
        badgeH = mTag_vip->height();
    }
    auto title = GlobalTextStyle::getBitmapText(200, 35, text(90488), 25, 0xFFFFFF, "left");
    title->setX(125 + 80);
    title->setY(25 - 5);
    if (mTag_vip) addChild(mTag_vip);
    addChild(title);

    mTxt_info = GlobalFunction::createTextField(200, 30, text(90378), "", 15, 0xFFFFFF, false);
    mTxt_info->setX(125);
    mTxt_info->setY(25 + badgeH);
    mTxt_info->setHAlign("left");
    addChild(mTxt_info);

    mTxt_bugNum = GlobalFunction::createTextField(120, 30, "(" + text(90379) + ")", "", 15, 0xFFFFFF, false);
    mTxt_bugNum->setX(bgW - mTxt_bugNum->width() - 25);
    mTxt_bugNum->setY(mTxt_info->y());
    addChild(mTxt_bugNum);

    mBtn_buy = std::make_shared<ZAV_Scale9Button>(text(20146), 126, 47, "UI_btn_enterGame_0_0000", true, true);
    // A player level below 0 counts as 0, so a pack of level 0 can be bought without VIP. A level
    // 3 pack is disabled for a player of level 2. onTRIGGERED_btn reads this state back to choose
    // between buying and explaining, so it is more than a matter of looks.
    mBtn_buy->setEnabled(level <= std::max(0, GlobalFunction::getVipLv()));
    mBtn_buy->setX(mScale9Image->x() + bgW - mBtn_buy->width() - 20);
    mBtn_buy->setY(mScale9Image->y() + bgH - mBtn_buy->height() - 20);
    mBtn_buy->addEventListener(Event::TRIGGERED, listen(this, &ItemVIPShopping::onTRIGGERED_btn));
    addChild(mBtn_buy);

    mBg_free = GlobalFunction::createImage(TAG_FREE);
    if (mBg_free) {
        // The button ends 20 from the right edge and the tag 50 beyond the button's width, which
        // leaves a gap of 30 between them. This needs mBtn_buy to be built already.
        mBg_free->setX(bgW - mBtn_buy->width() - mBg_free->width() - 50);
        mBg_free->setY(bgH - mBg_free->height() - 20);
        addChild(mBg_free);
    }

    const Value& pay = pack["pay"];
    // The price is the first element of pay; a missing, non-array or empty pay shows 0.
    const Value price = pay.isArray() && pay.length() > 0 ? pay[std::size_t{0}] : Value(0);
    mTxt_price = GlobalTextStyle::getTextField(text(20322, price), 20, 0xFFFFFF, "left", 200, 46);
    mTxt_price->setX(128);
    mTxt_price->setY(bgH - mTxt_price->height() - 10);
    addChild(mTxt_price);
    mBar = GlobalFunction::createImage(BAR);
    if (mBar) {
        // Measured from the text and not from the 200 wide field, so the price must be set first.
        // A text 80 wide gets a bar of 105, reaching 10 past its left side and 15 past its right.
        // The bar is added after the price and so is drawn over it.
        mBar->setWidth(mTxt_price->textBounds().width + 25);
        mBar->setX(mTxt_price->x() - 10);
        mBar->setY(mTxt_price->y() + 17);
        addChild(mBar);
    }
}

void ItemVIPShopping::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, false);
}

void ItemVIPShopping::onTRIGGERED_show(Event*) {
    // The record has to be in GlobalData before the panel is opened, as showPanel gets no data of
    // its own here.
    GlobalData::s_vipGiftData = data();
    openPanel("center_shop_vip_gift");
}

void ItemVIPShopping::onTRIGGERED_btn(Event*) {
    const Value record = data();
    if (!record.isObject()) return;
    const Value& contents = record["data_base"]["data"];
    const Value& user = GlobalData::s_userData();
    const int heroes = utils::Tools::getElementNum(user["avatars"]);
    // The hero count is refreshed from the user data ahead of the refusal check, and also when the
    // button is disabled.
    GlobalData::s_userData_avatarNum(heroes);
    if (mBtn_buy && mBtn_buy->enabled()) {
        using global::PurchaseChecks::VipGiftRefusal;
        // A refusal shows its own message and returns, so no request leaves for a pack that the
        // player has no room for.
        switch (global::PurchaseChecks::vipGiftRefusal(contents)) {
            case VipGiftRefusal::HeroBagFull: GlobalFunction::popAvatarLen(); return;
            case VipGiftRefusal::EquipmentBagFull: GlobalFunction::popEquipFull(); return;
            case VipGiftRefusal::ScoreAtCap: GlobalFunction::popError(text(10040)); return;
            case VipGiftRefusal::None: break;
        }
        sendBuy();
        return;
    }
    // From here on the button is disabled. A player with some VIP level is told which level the
    // pack needs: at level 2, a level 5 pack names 5. A player with none is offered VIP instead.
    if (GlobalFunction::getVipLv() > 0) {
        GlobalFunction::popError(text(90120, intOf(record["id"])));
        return;
    }
    // When the VIP shop panel is registered with the router, the offer gets a callback that leads
    // from there to the coin shop; elsewhere popBuyVIP runs without one.
    auto* router = stage::ScreenRouter::current();
    if (router && router->slot("mPanelCenterShopVIP"))
        GlobalFunction::popBuyVIP([] { panel::PanelCenterShopVIP::gotoShopCoin(); });
    else
        GlobalFunction::popBuyVIP();
}

// The level is kept in two forms: the id as text goes into the request, and the integer is used to
// record the purchase when the answer comes. A missing id is sent as empty text.
void ItemVIPShopping::sendBuy() {
    const Value record = data();
    const Value& idValue = record["id"];
    const std::string id = idValue.isNullish() ? std::string() : idValue.toString();
    const int level = intOf(idValue);
    // The contents are taken now: the shop's rebuild after the answer may dispose this row.
    const Value contents = record["data_base"]["data"];
    net::SendServiceRPCFun::send_user_vip_gift_buy(
        screen::guardedReply(
            *this,
            [level, contents](const Value& re) {
                // The purchase is recorded before shop->update(), so the update already runs on
                // the new record. The lambda captures level and contents by value and calls
                // functions that need no row, which keeps it usable after a rebuild.
                if (!applyBuy(re, level)) return false;
                if (auto* router = stage::ScreenRouter::current())
                    if (auto shop = router->slot("mPanelShopCoin")) shop->update();
                sound::SoundManager::getOnlyExample().playSound("skill2", -1);
                sendAward(contents);
                return true;
            },
            [](const Value&, bool) {}),
        Value::newObject({{"vip_lv", id}}));
}

// The level comes in as an argument because the row's own data may no longer be there. The result
// is true on every path, so sendBuy goes on to the update, the sound and the awards.
bool ItemVIPShopping::applyBuy(const Value& _re, int _level) {
    // An answer without data still means the pack was bought: it is marked and told.
    const utils::ReplyFields reply(_re, BUY);
    global::ExchangeRecords::vipGiftBuy(reply.object("data"), _level);
    return true;
}

// Pops up one message per award. Contents of {avatar: {"12": 1, "13": 1}, gold: 500} give three:
// one for hero 12, one for hero 13 and one for the gold.
void ItemVIPShopping::sendAward(const Value& _contents) {
    auto award = [](const std::string& type, const Value& item) {
        const auto view = GlobalFunction::getAwardByType(type, item, false, Value::null(), "", true, -1);
        GlobalFunction::popAward(type, text(90062, view.msg), item, false);
    };
    if (const auto& members = _contents.object()) {
        for (const auto& [key, value] : members->members()) {
            const std::string type(key.view());
            // Heroes and equipment hold several ids under one key. Each id is wrapped again as an
            // object with a single entry, so the award keeps the shape it has in the pack. If the
            // value is not an object, no message appears for that type.
            if (type == "avatar" || type == "equip") {
                if (const auto& ids = value.object())
                    for (const auto& [k, v] : ids->members())
                        award(type, Value::newObject({{std::string(k.view()), v}}));
            } else {
                award(type, value);
            }
        }
    }
    // Sent after the messages were requested, and also when the contents are empty, so listeners
    // hear of the purchase in either case.
    GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_VIP_GIFT);
}

// The two buttons are disposed first, then clear() runs, and the base handler comes last with the
// original event.
void ItemVIPShopping::onREMOVED_FROM_STAGE(Event* _event) {
    screen::removeAndDispose(mBtn_buy, mBtn_show);
    ItemBase::clear();
    ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
