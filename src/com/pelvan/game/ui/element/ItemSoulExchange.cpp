/*
 * Builds and runs one soul-exchange row for heroes or equipment along a shared path; the Twin
 * table given to the constructor picks the award types, server call, texts and offsets. init
 * settles once whether the datum holds enough souls, and that flag decides the progress colour,
 * whether a button exists and whether a press is honoured. A press is checked against the bag
 * limit and then sent. The answer passes through reService, which updates the player record, and
 * then announce, which shows the result and raises the table's event; both are static and need no
 * row.
 */
#include "com/pelvan/game/ui/element/ItemSoulExchange.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterSoul.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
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

}  // namespace

// The hero table. Its id travels as "aid" in both the request and the echoed params, so the two
// sides must keep the same key.
const ItemSoulExchange::Twin ItemSoulExchange::AVATAR{
    "ItemAvatarSoul", "avatar_soul", "avatar", "user.soul_exchange_avatar", "aid", "avatars", "avatar_soul",
    "update_avatarsoul_list", 97511, 0, 29, true};
// The equipment table differs in layout as well as keys: its picture sits 5 lower than the
// background's top and its progress line is 35 high instead of 29.
const ItemSoulExchange::Twin ItemSoulExchange::EQUIP{
    "ItemEquipSoul", "equip_soul", "equip", "user.soul_exchange_equip", "eid", "my_equips", "equip_soul",
    "update_equipsoul_list", 97516, 5, 35, false};

// Each factory hands the row one of the static tables above. The row keeps a reference to it, so a
// table passed here must outlive the rows.
void ItemSoulExchange::registerRows() {
    ItemRowRegistry::register_(AVATAR.className, [] { return std::make_shared<ItemSoulExchange>(AVATAR); });
    ItemRowRegistry::register_(EQUIP.className, [] { return std::make_shared<ItemSoulExchange>(EQUIP); });
}

ItemSoulExchange::ItemSoulExchange(const Twin& twin) : mTwin(twin) {}
ItemSoulExchange::~ItemSoulExchange() = default;

// Looks the template up by the id in the row's current datum and answers an empty string when no
// definition is found.
std::string ItemSoulExchange::definitionName() const {
    const std::string id = textOf(data()["id"]);
    if (mTwin.hero) {
        module::avatar::Avatar hero(id);
        const auto d = hero.avatarData();
        return d ? d->name : std::string();
    }
    module::equip::Equip equip(id);
    const auto d = equip.equipData();
    return d ? d->name : std::string();
}

void ItemSoulExchange::init(const Value& _data) {
    if (!_data.isObject()) return;
    const std::string id = textOf(_data["id"]);
    // Having exactly the needed number is enough: 30 of 30 is full, 29 of 30 is not.
    mStatus_full = !(platform::ToNumber(_data["current"]) < platform::ToNumber(_data["need"]));

    _bg = GlobalFunction::createScale9Image(BG, 488, 105, platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(58);
    addChild(_bg);
    // An invisible quad over the background takes the row's touches. It is added before the
    // picture, texts and button, so those are drawn above it.
    mQuad = utils::Tools::newQuad(488, 105, static_cast<int>(_bg->x()), static_cast<int>(_bg->y()), 0);
    mQuad->setAlpha(0);
    addChild(mQuad);
    mQuad->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemSoulExchange::onTouch));

    std::shared_ptr<lattice::controls::List> list;
    // The list stays null when the owner is absent or is not a List, and the picture is then asked
    // for without one.
    if (auto* owner = getOwner()) list = std::dynamic_pointer_cast<lattice::controls::List>(owner->shared_from_this());
    const auto view = GlobalFunction::getAwardByType(mTwin.soulType, Value::newObject({{id, 1}}), false, Value::null(),
                                                     "", true, 1.0, list);
    mPicture = view.ui;
    if (mPicture) {
        // Equipment pictures are set back to full size, while a hero picture keeps the scale it
        // was created with.
        if (!mTwin.hero) {
            mPicture->setScaleX(1);
            mPicture->setScaleY(1);
        }
        mPicture->setX(-42);
        mPicture->setY(_bg->y() + mTwin.pictureDy);
        addChild(mPicture);
    }

    std::string name = textOf(_data["name"]);
    // The equipment row replaces the datum's name with the definition's for its title; the collect
    // text below still uses the datum's name.
    if (!mTwin.hero) name = definitionName();
    mTxt_title = GlobalTextStyle::getTextField(name, 20, 0x4B2C1B, "left", 165, 35, com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_title->setX(_bg->x() + 26);
    mTxt_title->setY(18);
    addChild(mTxt_title);

    mCollect_txt = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mCollect_txt->setText(utils::Tools::formatLineX(text(mTwin.collectText, _data["need"], _data["name"]),
                                                    GlobalTextStyle::COLOR_task, 30, 15, false, "left"));
    mCollect_txt->setX(mTxt_title->x());
    mCollect_txt->setY(mTxt_title->y() + 28);
    addChild(mCollect_txt);

    mPlan_txt = GlobalTextStyle::getTextField("", 15, mStatus_full ? 0x003300 : 0x990000, "left", 200, mTwin.progressHeight);
    mPlan_txt->setText(text(97508, _data["current"], _data["need"]));
    mPlan_txt->setX(mTxt_title->x());
    mPlan_txt->setY(mCollect_txt->y() + 22);
    addChild(mPlan_txt);

    // A row gets either the button or the note, never both, so one of mBtn and mTxt stays null.
    if (mStatus_full) {
        mBtn = std::make_shared<ZAV_Scale9Button>(text(20432), 126, 47, "UI_btn_enterGame_0_0000", true, true);
        mBtn->setX(_bg->width() - mBtn->width() + 15);
        // Centres the button vertically on a whole pixel: with heights 105 and 47, (105 - 47 + 1)
        // * 0.5 is 29.5, cut to 29.
        mBtn->setY(std::trunc((_bg->height() - mBtn->height() + 1) * 0.5));
        mBtn->setFontSize(25);
        addChild(mBtn);
        mBtn->showGlow(0, 0);
        mBtn->addEventListener(Event::TRIGGERED, listen(this, &ItemSoulExchange::mBtn_Triggerd));
    } else {
        mTxt = GlobalTextStyle::getTextField(text(97509), 20, 0x4B2C1B, "left", 80, 35);
        mTxt->setX(_bg->width() - mTxt->width() - 2);
        mTxt->setY(std::trunc((_bg->height() - mTxt->height() + 1) * 0.5));
        addChild(mTxt);
    }
}

void ItemSoulExchange::layoutWH() {
    // The background exists only after init has had an object datum; until then the size is left
    // alone.
    if (_bg) {
        setWidth(_bg->width());
        setHeight(_bg->height());
    }
    tweenX(false, false);
}

void ItemSoulExchange::onTouch(engine::events::TouchEvent* _event) {
    if (!_event) return;
    const auto* list = getOwner();
    // A finger lifted while the list is moving belongs to the scroll, so it must not raise the
    // hint. Past this check, only the end of a touch counts.
    if (!list || list->isScrolling()) return;
    const engine::display::DisplayObject* stage = this->stage();
    const auto touch = _event->getTouch(stage ? stage : this);
    if (!touch || touch->phase() != engine::events::TouchPhase::ENDED) return;
    const Value record = data();
    const int current = intOf(record["current"]);
    const int need = intOf(record["need"]);
    const std::string name = definitionName();
    // With 12 souls of 30 the hint names the 18 still missing; from 30 on it uses the other text,
    // without a number.
    const std::string words = current < need ? text(90600, need - current, name) : text(90604, name);
    if (const auto& popWords = stage::OverlayHooks::get().popWords) popWords(words, 2, 0.5, 0);
}

void ItemSoulExchange::mBtn_Triggerd(Event*) {
    if (!mStatus_full) return;
    const Value record = data();
    const Value& user = GlobalData::s_userData();
    if (mTwin.hero) {
        // The limit itself counts as full: 50 heroes with a limit of 50 stop here, 49 go on.
        // Equipment is checked the same way, but against the first entry of "equip_config" instead
        // of a player attribute.
        if (!(utils::Tools::getElementNum(user["avatars"]) < platform::ToNumber(user["attrs"]["avatar_len"]))) {
            GlobalFunction::popAvatarLen();
            return;
        }
    } else if (!(utils::Tools::getElementNum(user["my_equips"]) <
                 platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))) {
        GlobalFunction::popEquipFull();
        return;
    }
    // The row's index is stored before the request is sent, ahead of the event by which announce
    // has the kind listed again.
    screen::PanelCenterSoul::setCurrSoulIndex(index());
    // The reply handler captures the table rather than the row's fields, so it can process the
    // answer without reading them. The registered tables are static and outlast the request.
    const Twin& twin = mTwin;
    auto reply = screen::guardedReply(
        *this,
        [&twin](const Value& re) {
            const auto id = reService(twin, re);
            if (id) announce(twin, *id);
            return id.has_value();
        },
        [](const Value&, bool) {});
    const Value params = Value::newObject({{mTwin.param, textOf(record["id"])}});
    if (mTwin.hero)
        net::SendServiceRPCFun::send_user_avatar_soul(std::move(reply), params);
    else
        net::SendServiceRPCFun::send_user_equip_soul(std::move(reply), params);
}

// The echoed id is checked before anything is written, so an answer without "params", or with an
// empty id, leaves the player record untouched. "data" is optional: without it the id is still
// returned and the caller announces the exchange, but the collections stay as they were.
std::optional<std::string> ItemSoulExchange::reService(const Twin& twin, const Value& _re) {
    const utils::ReplyFields reply(_re, twin.command);
    const Value* params = reply.object("params");
    const auto id = params ? utils::ReplyFields(*params, twin.command).string(twin.param) : std::nullopt;
    if (!id || id->empty()) return std::nullopt;
    if (const Value* data = reply.object("data", utils::ReplyFields::Optional)) global::ExchangeRecords::soulExchange(*data, twin.hero);
    return id;
}

// Call this after reService, since the closing event makes listeners read the collections it
// replaced. The award view is built only for its message; its picture is not used.
void ItemSoulExchange::announce(const Twin& twin, const std::string& _id) {
    sound::SoundManager::getOnlyExample().playSound("compound", -1);
    const Value item = Value::newObject({{_id, 1}});
    const auto view = GlobalFunction::getAwardByType(twin.awardType, item, false, Value::null(), "", true, -1);
    GlobalFunction::popAward(twin.awardType, text(97514, view.msg), item, false);
    GlobalData::s_mEventDispatcher->dispatchEventWith(twin.event);
}

void ItemSoulExchange::onREMOVED_FROM_STAGE(Event*) {
    // Detaches a child if there is one and empties the field, so a branch init did not take, such
    // as mBtn on a row short of souls, is simply passed over.
    auto drop = [](auto& field) {
        if (field) field->removeFromParent(false);
        field.reset();
    };
    drop(_bg);
    drop(mPlan_txt);
    drop(mBtn);
    drop(mCollect_txt);
    drop(mTxt);
    drop(mQuad);
    utils::EngineTools::removeChildrenClear(this, true);
    mPicture.reset();
}

}  // namespace com::pelvan::game::ui::element
