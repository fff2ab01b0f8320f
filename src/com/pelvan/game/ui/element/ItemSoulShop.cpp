/*
 * Shows one shop offer, with its reward, name and price or a bought mark, and carries a purchase
 * from the press to the server's answer. init reads the reward and payment into _award, _id and
 * _type and stores the price as the button's name; btn_Triggered relies on those instead of
 * parsing the datum again. A press passes the balance check and a confirmation before the request
 * is built. The answer updates the player record first, then shows the award, and finally raises
 * an event carrying the purchase list for the shop to refresh from.
 */
#include "com/pelvan/game/ui/element/ItemSoulShop.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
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

}  // namespace

lattice::controls::renderers::ItemRendererType ItemSoulShop::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSoulShop>(); });
}

ItemSoulShop::ItemSoulShop() = default;
ItemSoulShop::~ItemSoulShop() = default;

// Without an object datum nothing is created, so the other methods must cope with null fields.
void ItemSoulShop::init(const Value& _data) {
    if (!_data.isObject()) return;
    mScale9Image = GlobalFunction::createScale9Image(BG, 285, 135, platform::geom::Rectangle(30, 30, 58, 30));
    addChild(mScale9Image);

    std::shared_ptr<lattice::controls::List> list;
    if (auto* owner = getOwner()) list = std::dynamic_pointer_cast<lattice::controls::List>(owner->shared_from_this());
    if (const auto& reward = _data["data"].object()) {
        // The row shows a single reward. If the datum holds several, each pass overwrites _award
        // and takes the previous picture off, so the last one stays. For {"equip_soul": {"7": 10}}
        // the type is "equip_soul" and _id becomes "7".
        for (const auto& [key, value] : reward->members()) {
            const std::string type(key.view());
            if (const auto& inner = value.object())
                for (const auto& [k, v] : inner->members()) _id = std::string(k.view());
            // Heroes, equipment and their souls are drawn at 0.8 to fit the row; other rewards
            // keep full size.
            const bool card = type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
            _award = GlobalFunction::getAwardByType(type, value, false, Value::null(), "", true, card ? 0.8 : 1.0, list);
            if (_ui) _ui->removeFromParent(true);
            _ui = _award.ui;
            if (_ui) {
                _ui->setX(25);
                _ui->setY(25);
                addChild(_ui);
            }
        }
    }
    int cost = 0;
    // The payment's key is the currency and its value the price: {"gold": 200} gives _type "gold"
    // and cost 200. An empty payment leaves the cost at 0.
    if (const auto& pay = _data["pay"].object())
        for (const auto& [key, value] : pay->members()) {
            _type = std::string(key.view());
            cost = intOf(value);
        }

    _txt = std::make_shared<ZAV_TextField>(_award.baseName, 140, 30);
    _txt->setFontColor(0xFFFFFF);
    _txt->setX(120);
    _txt->setY(25);
    addChild(_txt);

    mCaption = std::make_shared<ZAV_TextField>(text(90583), 100, 25);
    mCaption->setFontColor(0xFFFFFF);
    mCaption->setFontSize(25);
    mCaption->setX(_txt->x() - 20);
    mCaption->setY(_txt->y() + _txt->height() + 30);
    addChild(mCaption);

    _btn = std::make_shared<ZAV_Scale9Button>("", 120, 45, "UI_btn_enterGame_0_0000", true, true);
    _btn->setFontSize(20);
    _btn->setX(_txt->x() + 25);
    _btn->setY(_txt->y() + _txt->height() + 10);
    // The two full-width spaces push the number to the right, leaving room for the currency
    // picture laid over the button's left end.
    _btn->setText("\u3000\u3000" + utils::Tools::formateNum(cost));
    // The button's name holds the price as plain digits, because the shown text is formatted and
    // could not be reliably read back. price() depends on this, so the name must stay a bare
    // number.
    _btn->setName(std::to_string(cost));
    addChild(_btn);
    // Only "gold" gets the gold picture; every other currency is shown as coin.
    auto currency = GlobalFunction::createImage(_type == "gold" ? "UI_money_gold_0_0000" : "UI_money_coin_0_0000");
    mCurrency = currency;
    if (currency) {
        currency->setX(_btn->x() + 5);
        currency->setY(_btn->y() + 5);
        // The picture lies over the button, so it must let touches through or that part of the
        // button would not react.
        currency->setTouchable(false);
        addChild(currency);
    }

    // Only -1 means the offer is still open; any other number, 0 included, counts as bought.
    mBought = intOf(_data["isBuy"]) != -1;
    if (mBought) {
        // The price widgets are hidden, not removed, as the label below and the listener at the
        // end still work with the same row.
        _btn->setVisible(false);
        if (mCurrency) mCurrency->setVisible(false);
        mCaption->setVisible(false);
        auto label = std::make_shared<ZAV_TextField>(text(90646), 100, 40);
        label->setFontColor(0x62CD62);
        label->setX(_txt->x() + 25);
        label->setY(_txt->y() + _txt->height() + 22);
        addChild(label);
        if (auto tick = GlobalFunction::createImage("UI_select_0_0000")) {
            // Placed from the width of the drawn text, not the label's 100-wide box: text 60 wide
            // puts the tick 70 to the right of the label's start.
            tick->setX(label->x() + label->textBounds().width + 10);
            tick->setY(label->y() + 7);
            addChild(tick);
        }
    }
    _btn->addEventListener(Event::TRIGGERED, listen(this, &ItemSoulShop::btn_Triggered));
}

void ItemSoulShop::layoutWH() {
    // Slightly more than the 285 by 135 background, which leaves a narrow gap between neighbouring
    // rows.
    setWidth(288);
    setHeight(136);
    tweenX(false, false);
}

// Turns the button's name back into the price, "200" into 200, and answers 0 once the button has
// been released.
int ItemSoulShop::price() const { return _btn ? platform::ToInt32(platform::ToNumber(Value(_btn->name()))) : 0; }

void ItemSoulShop::btn_Triggered(Event*) {
    // A press during scrolling is dropped, and so is one on a bought offer, before any price or
    // balance is looked at.
    if (const auto* list = getOwner(); list && list->isScrolling()) return;
    const Value record = data();
    if (!record.isObject() || mBought) return;
    const int cost = price();
    const std::string word = _type == "gold" ? text(20162) : text(20149);
    const Value& user = GlobalData::s_userData();
    // A balance equal to the price is enough. Coin and gold shortages each have their own pop-up,
    // and both end the purchase before the player is asked to confirm.
    if (_type == "coin" && platform::ToNumber(user["coin"]) < cost) {
        GlobalFunction::popErrorCoin(cost, {}, "");
        return;
    }
    if (_type == "gold" && platform::ToNumber(user["gold"]) < cost) {
        GlobalFunction::popError(text(10023), false, "A_6999_3");
        return;
    }
    const std::string shownPrice = utils::Tools::formateNum(cost);
    std::string message;
    const Value& soul = GlobalData::s_mConfig_simple["soul_exchange"];
    // Soul offers also tell how many souls the player holds and how many an exchange takes, for
    // example 12 held of 30 needed, so he can judge the purchase. Missing entries are shown as 0.
    if (_award.type == "avatar_soul" || _award.type == "equip_soul") {
        const bool hero = _award.type == "avatar_soul";
        const Value& held = user[hero ? "avatar_soul" : "equip_soul"][_id];
        const int star = hero ? module::avatar::Avatar(_id).getStar() : module::equip::Equip(_id).getStar();
        // The exchange table is indexed by star. A negative star is raised to 0 first, since
        // converted to an unsigned index it would become a huge number.
        const Value& need = soul[hero ? "avatar" : "equip"][static_cast<std::size_t>(std::max(0, star))];
        static const std::vector<std::uint32_t> colours{0xFFFFFF, 0x999999, 0xFFCC66, 0xFFFFFF};
        message = utils::Tools::formatLineX(
            text(90592, shownPrice, word, _award.num, _award.baseName, held.isNullish() ? 0 : intOf(held),
                 need.isNullish() ? 0 : intOf(need)),
            colours, 21, 20, false, "left");
    } else if (_award.type == "avatar" || _award.type == "equip") {
        message = utils::Tools::formatLineX(text(90654, shownPrice, word, _award.num, _award.baseName),
                                            GlobalTextStyle::COLOR_W_W_Y_W, 21, 20, false, "left");
    } else {
        message = utils::Tools::formatLineX(
            text(90653, shownPrice, word, utils::Tools::formateNum(_award.num), _award.baseName),
            GlobalTextStyle::COLOR_W_W_Y_W, 21, 20, false, "left");
    }
    // These are copied now because the answer arrives much later, when the row's fields may have
    // been cleared or filled from another datum.
    const std::string type = _award.type;
    const std::string msg = _award.msg;
    const Value reward = record["data"][type];
    const Value params = Value::newObject({{"s_type", record["s_type"]}, {"index", record["index"]}, {"time", record["time"]}});
    shape::ActionPipeline(*this).confirm("", message).run([this, type, msg, reward, params] {
        net::SendServiceRPCFun::send_user_mystery_shop_buy(
            screen::guardedReply(
                *this,
                [type, msg, reward](const Value& re) {
                    const utils::ReplyFields fields(re, BUY);
                    const Value* data = fields.object("data");
                    // An answer without "data" is reported as not handled before the sound, the
                    // record or the pop-up is touched.
                    if (!data) return false;
                    sound::SoundManager::getOnlyExample().playSound("combatWin", -1);
                    // The record is updated ahead of the pop-up and the event, so whatever they
                    // refresh already sees the new balance.
                    GlobalFunction::update_UserData(*data);
                    GlobalFunction::popAward(type, text(97515, msg), reward, false);
                    const Value* bought = utils::ReplyFields(*data, BUY).list("b");
                    // "b" is null when the answer has no such list, so listeners must accept null
                    // as well as a list.
                    GlobalData::s_mEventDispatcher->dispatchEventWith(
                        UPDATE_SOULSHOP_LIST, false, Value::newObject({{"b", bought ? *bought : Value::null()}}));
                    return true;
                },
                [](const Value&, bool) {}),
            params);
    });
}

// Empties the fields as well as the display. price() checks _btn for this reason, and a later init
// starts by creating fresh widgets.
void ItemSoulShop::onREMOVED_FROM_STAGE(Event*) {
    for (auto* field : {&_ui}) {
        if (*field) (*field)->removeFromParent(false);
        field->reset();
    }
    if (_txt) _txt->removeFromParent(false);
    _txt.reset();
    if (_btn) _btn->removeFromParent(false);
    _btn.reset();
    mCaption.reset();
    mCurrency.reset();
    utils::EngineTools::removeChildrenClear(this, true);
}

}  // namespace com::pelvan::game::ui::element
