/*
 * Shows one mailbox row as a gift, a letter or a message-partner row, chosen by the record's index
 * through kindOf. Gifts get a frame of their own in init, while the other kinds start from
 * ItemSocialFriend's init; setUI then fills in the parts of the kind. A press goes to
 * onTRIGGERED_btns, which claims the gift, opens the letter or opens the panel for writing to the
 * player. A claim first checks for space, then sends the request, and its reply updates the
 * player's data, the row and the unread count. The record is shared, so a status or level set here
 * is seen by other holders of it.
 */
#include "com/pelvan/game/ui/element/ItemSocialMail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;
using utils::textOf;
using utils::Tools;

namespace {

using utils::intOf;

// Anything that is not an object counts as empty.
std::size_t keyCount(const Value& v) { return v.isObject() ? v.object()->members().size() : 0; }

// Tests for the key itself, so a key whose value is null still counts as present.
bool hasOwn(const Value& v, const char* key) {
    if (!v.isObject()) return false;
    for (const auto& [k, value] : v.object()->members())
        if (k.view() == key) return true;
    return false;
}

// A missing time or one that is not a date gives an empty string, so the row still gets its text
// field, just without words.
std::string dateText(const Value& time) {
    return time.isDate() ? Tools::dateFormat(time, 0, "YYYY-MM-DD HH:NN:SS", -1) : std::string();
}

const std::vector<std::uint32_t> kGiftColours{0x171717, 0x171717, 0x171717, 0x171717};

std::shared_ptr<ZAV_Scale9Button> rowButton(const std::string& label, int w) {
    return std::make_shared<ZAV_Scale9Button>(label, w, 45, ZAV_Scale9Button::BUTTON_SMALL, true, true);
}

// The eighteen figures a claim's answer carries, each written only when present and of its kind.

}  // namespace

lattice::controls::renderers::ItemRendererType ItemSocialMail::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSocialMail>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

ItemSocialMail::ItemSocialMail() = default;
ItemSocialMail::~ItemSocialMail() = default;

// A record without an index gives -1 rather than the 0 that a plain number conversion might
// suggest.
std::int32_t ItemSocialMail::kindOf(const Value& record) {
    const Value& index = record["index"];
    return index.isNullish() ? -1 : intOf(index);
}

bool ItemSocialMail::isSystem(const Value& record) {
    const Value& sys = GlobalData::s_mSYS;
    // A missing uid on either side means no match, so two records without a uid are not taken for
    // the same account. The uids are compared as text, which lets a number match the same number
    // held as a string.
    if (!sys.isObject() || sys["uid"].isNullish() || record["uid"].isNullish()) return false;
    return textOf(sys["uid"]) == textOf(record["uid"]);
}

std::string ItemSocialMail::systemName() {
    const std::string aid = textOf(GlobalData::s_mConfig_client["sys_aid"]);
    auto hero = aid.empty() ? nullptr : command::avatar::AvatarManager::getOnlyExample()->getData(aid);
    // Without a hero of that id the account keeps the name of its entry.
    const std::string name = hero ? hero->name : textOf(GlobalData::s_mSYS["name"]);
    return text(20172, name);
}

std::string ItemSocialMail::giftMessage(const Value& record) {
    const Value& data = record["info_data"];
    global::GlobalLanguageStr::Args args;
    if (data.isObject() || data.isArray()) {
        // The strings are escaped in a new container, because the finished message is read as
        // markup while the record must keep its raw text. Numbers and other values pass through
        // unchanged. The whole array or object becomes one argument; a single value becomes one
        // argument too, and a missing one adds none.
        Value escaped = data.isArray() ? Value::newArray() : Value::newObject();
        if (data.isArray()) {
            for (const Value& v : data.array()->items) escaped.push(v.isString() ? Value(Tools::escapeText(v.asString())) : v);
        } else {
            for (const auto& [key, v] : data.object()->members())
                escaped.set(key.view(), v.isString() ? Value(Tools::escapeText(v.asString())) : v);
        }
        args.push_back(escaped);
    } else if (data.isString()) {
        args.push_back(Value(Tools::escapeText(data.asString())));
    } else if (!data.isNullish()) {
        args.push_back(data);
    }
    // The gift's text id comes from the server.
    const Value& messageId = record["info_type"];
    std::string message = global::GlobalLanguageStr::getLanguageStr(messageId, args);
    const Value& gifts = record["gift_dict"];
    // Each entry of the gift adds its reward text to the message, in the order of the members.
    // Message M with two rewards a and b reads "M, a, b"; without a gift object the message stays
    // as it was.
    if (gifts.isObject())
        for (const auto& [key, value] : gifts.object()->members()) {
            const global::AwardView view =
                GlobalFunction::getAwardByType(std::string(key.view()), value, false, Value::null(), "", true, -1, nullptr);
            message += ", " + text(90062, view.msg);   // a comma and a space before each reward
        }
    return message;
}

// Returns 1 when the equipment store is full, 2 when the hero store is full and 0 when the claim
// may go ahead. Equipment is tested first, so 1 wins if both are full. With a limit of 50, holding
// 50 refuses and holding 49 passes; the number of pieces in the gift is not counted.
std::int32_t ItemSocialMail::claimRefusal(const Value& giftDict) {
    const Value& user = GlobalData::s_userData();
    if (hasOwn(giftDict, "equip") &&
        static_cast<double>(keyCount(user["my_equips"])) >= intOf(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]))
        return 1;
    if (hasOwn(giftDict, "avatar") && GlobalData::s_userData_avatarNum() >= intOf(user["attrs"]["avatar_len"])) return 2;
    return 0;
}

void ItemSocialMail::read_msg() {
    net::SendServiceRPCFun::send_user_read_msg(nullptr, Value::null());
    // The count is held at 0, so reading a message while it is already 0 does not make it
    // negative.
    GlobalData::s_msg_new_num = std::max(0, GlobalData::s_msg_new_num - 1);
}

bool ItemSocialMail::applyGiftClaim(Value record, const Value& data) {
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    // Marks the shared record as claimed, so a row built from it later shows the claimed label
    // instead of the button.
    record.set("status", 1);
    const utils::ReplyFields fields(data, "user.get_gift_msg");
    const auto lv = fields.number("lv", utils::ReplyFields::Optional);
    const auto exp = fields.number("exp", utils::ReplyFields::Optional);
    const Value& before = GlobalData::s_userData()["lv"];
    // Compared before RewardRecords::getGiftMsg stores the reply's totals; afterwards the old
    // level would be gone. Old level 12 and reply 13 give true, a reply without a level gives
    // false, and a level where none was held gives true.
    const bool levelChanged = lv && (before.isNullish() || before.toNumber() != *lv);
    global::RewardRecords::getGiftMsg(data);
    // The top bar is refreshed after the totals are stored. The experience display is touched only
    // when the reply carries both level and experience, the energy call is made either way.
    if (auto* bar = panel::IPanelTopMain::current()) {
        if (lv && exp) bar->updateExp();
        bar->updateEn();
    }
    // A reply whose totals cannot be read is told as an error by the request layer, not as
    // rewards received.
    if (!utils::ReplyFields::unreadableSoFar())
        GlobalFunction::showReward2(Value::newObject({{"info", text(90131)}}), record["gift_dict"]);
    return levelChanged;
}

void ItemSocialMail::init(const Value& _data) {
    // The other kinds use the friend row's frame and set-up.
    if (kindOf(_data) != KIND_GIFT) {
        ItemSocialFriend::init(_data);
        return;
    }
    // The gift path skips the friend row's init, so the listener for taps on the whole row has to
    // be removed here as well.
    removeEventListener(Event::TRIGGERED, listen(this, &ItemBase::onTRIGGERED));
    mScale9Image = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 600, 115,
                                                     platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);
    mBgImg = GlobalFunction::createScale3Image("UI_bg_9slice_6_0000", 20, 20, 410);
    mBgImg->setX(mScale9Image->x() + 28);
    mBgImg->setY(mScale9Image->y() + 18);
    addChild(mBgImg);
    // setUI places its buttons and date from these two edges, so they must be set before it is
    // called.
    mRight_ruler = mScale9Image->width();
    mBottom_ruler = mScale9Image->height();
    setUI();
}

void ItemSocialMail::layoutWH() {
    if (kindOf(data()) != KIND_GIFT) {
        ItemSocialFriend::layoutWH();
        return;
    }
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, false);
}

void ItemSocialMail::setAvatarUI() {
    Value record = data();
    if (isSystem(record))
        record.set("avatar", Value::newObject({{"aid", GlobalData::s_mConfig_client["sys_aid"]}, {"lv", 99}, {"slv", 10}}));
    // A record without a hero falls through to the card back, which ignores touches.
    const Value& hero = record["avatar"];
    if (hero.toBoolean()) {
        Value shown = screen::viewEntry(hero);
        shown.set("id", hero["aid"]);
        setAvatar(hero["aid"].isNullish() ? std::string() : textOf(hero["aid"]), 3, shown, false, true, false);
        if (mAvatar) addChild(mAvatar);
        return;
    }
    mNormal = GlobalFunction::createImage(CARD_BACK);
    if (mNormal) {
        mNormal->setTouchable(false);
        addChild(mNormal);
    }
}

void ItemSocialMail::addClaimedLabel() {
    // The old label goes first, so calling this on a row that already has one does not leave two
    // on top of each other. setUI uses it for a gift already claimed, and claim() for one claimed
    // while the row is shown.
    screen::removeAndDispose(mTxt_title);
    const double bgX = mScale9Image ? mScale9Image->x() : 0;
    const double bgW = mScale9Image ? mScale9Image->width() : 600;
    mTxt_title = GlobalTextStyle::getTextField(text(20377), 25, 0x4B2C1B, "right", 80, 35, "");
    // With the frame at 0 and 600 wide the label starts at 465 and, being 80 wide, ends at 545.
    mTxt_title->setX(std::trunc(bgX + bgW - 135));
    mTxt_title->setY(31);
    addChild(mTxt_title);
}

void ItemSocialMail::setUI() {
    Value record = data();
    const std::int32_t k = kindOf(record);
    if (k == KIND_GIFT) {
        const double bgX = mScale9Image ? mScale9Image->x() : 0;
        const double bgW = mScale9Image ? mScale9Image->width() : 600;
        mTxt_msg = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        mTxt_msg->setWidth(410);
        mTxt_msg->setHeight(60);
        // giftMessage has already escaped the text values of info_data, so the formatter gets them
        // as plain words.
        mTxt_msg->setText(Tools::formatLineX(giftMessage(record), kGiftColours, 21, 18, false, "left"));
        mTxt_msg->setX(std::trunc(bgX + 30));
        mTxt_msg->setY(19);
        addChild(mTxt_msg);
        mTxt_str0 = GlobalTextStyle::getTextField(dateText(record["time"]), 15, 0x4B2C1B, "left", static_cast<int>(bgW), 35, "");
        mTxt_str0->setX(bgX + 25);
        mTxt_str0->setY(mBottom_ruler - 39);
        addChild(mTxt_str0);
        const Value& status = record["status"];
        // Both tests are needed: the text "0" counts as true as a string, yet its number is 0 and
        // means not claimed.
        if (status.toBoolean() && intOf(status) != 0) {
            // A row given a claimed gift after an unclaimed one: its button went with the old tree.
            screen::forget(UI_btn_smallFun_0);
            addClaimedLabel();
        } else {
            UI_btn_smallFun_0 = rowButton(text(20173), 126);
            UI_btn_smallFun_0->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialMail::onTRIGGERED_btns));
            UI_btn_smallFun_0->setX(mRight_ruler - UI_btn_smallFun_0->width() - 29);
            UI_btn_smallFun_0->setY(mBottom_ruler - UI_btn_smallFun_0->height() - 43);
            addChild(UI_btn_smallFun_0);
        }
        return;
    }

    const bool system = isSystem(record);
    // The system account is shown with the highest VIP level and level 50. The values are set on
    // the record before the VIP badge and level text below read them; letters show neither and are
    // left as they are.
    if (system && k != KIND_MAIL) {
        record.set("vip_lv", GlobalFunction::geVipMaxLv());
        record.set("lv", 50);
    }
    mTxt_title = GlobalTextStyle::getTextField(system ? systemName() : textOf(record["name"]), 20,
                                               system ? 0x3300 : 0x111111, "left", 165, 35,
                                               com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_title->setX(120);
    mTxt_title->setY(18);
    addChild(mTxt_title);

    // A letter ends here with its open button and date, without VIP badge, level or arena badge.
    if (k == KIND_MAIL) {
        UI_btn_smallFun_0 = rowButton(text(20145), 126);
        UI_btn_smallFun_0->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialMail::onTRIGGERED_btns));
        UI_btn_smallFun_0->setX(mRight_ruler - UI_btn_smallFun_0->width() - 29);
        UI_btn_smallFun_0->setY(mBottom_ruler - UI_btn_smallFun_0->height() - 35);
        addChild(UI_btn_smallFun_0);
        mTxt_str0 = GlobalTextStyle::getTextField(dateText(record["time"]), 20, 0x4B2C1B, "left", 300, 35, "");
        mTxt_str0->setX(121);
        mTxt_str0->setY(mBottom_ruler - 60);
        addChild(mTxt_str0);
        return;
    }

    mVip = GlobalFunction::getVipImg(intOf(record["vip_lv"]), textOf(record["uid"]));
    mVip->setVisible(GlobalFunction::checkIOSvip());
    mVip->setX(160);
    mVip->setY(mBottom_ruler - 42);
    addChild(mVip);
    mTxt_lvUser = GlobalTextStyle::getTextField(text(20004, intOf(record["lv"])), 20, 0x4B2C1B, "left", 330, 35, "");
    mTxt_lvUser->setX(mVip->x() + 45);
    mTxt_lvUser->setY(mVip->y() - 15);
    addChild(mTxt_lvUser);

    UI_btn_smallFun_0 = rowButton(text(20171), 84);
    UI_btn_smallFun_0->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialMail::onTRIGGERED_btns));
    UI_btn_smallFun_0->setX(mRight_ruler - UI_btn_smallFun_0->width() - 19);
    UI_btn_smallFun_0->setY(mBottom_ruler - UI_btn_smallFun_0->height() - 20);
    addChild(UI_btn_smallFun_0);

    // For the system account this stays 0 and is not used, since text 20169 is shown in place of
    // the recency.
    std::int32_t recency = 0;
    if (!system) {
        const Value& login = record["login_time"];
        // Without a login date the row shows no recency.
        if (login.isDate())
            recency = recencyTextId(net::SendAndSelect::s_systemTimer_nowSecond - login.dateMs() * 0.001,
                                    GlobalData::s_mConfig_simple["friend_cd"]);
    }
    mTxt_str0 = GlobalTextStyle::getTextField(system ? text(20169) : (recency ? text(recency) : std::string()), 15, 0x3300,
                                              "left", 200, 48, com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_str0->setTouchable(false);
    mTxt_str0->setX(UI_btn_smallFun_0->x() - 75);
    mTxt_str0->setY(mTxt_title->y() + 28);
    mTxt_str0->setWidth(85);
    mTxt_str0->setHeight(55);
    addChild(mTxt_str0);

    // One is taken off for the picture's number. The system account gets picture 0, and a player
    // without a rank gets 7 - 1 = 6, the same picture as titleBadge gives in the friend row.
    const std::int32_t title = system ? 1 : (record["current_rank"].isNullish()
                                                 ? 7
                                                 : GlobalFunction::check_pvp_list_title(intOf(record["current_rank"])));
    mImg_title = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(title - 1));
    GlobalFunction::setPivot(*mImg_title);
    mImg_title->setScaleX(0.25);
    mImg_title->setScaleY(0.25);
    mImg_title->setX(mTxt_lvUser->x() + 130);
    mImg_title->setY(mTxt_lvUser->y() + 5);
    addChild(mImg_title);
}

void ItemSocialMail::onTRIGGERED_btns(Event*) {
    const Value record = data();
    const std::int32_t k = kindOf(record);
    if (k == KIND_GIFT) {
        claim();
        return;
    }
    if (k == KIND_MAIL) {
        // The letter is reported as read and the unread count lowered when it is opened, before
        // the panel appears.
        read_msg();
        GlobalFunction::setMail(panel::PanelMail::TYPE_MAIL_GET,
                                Value::newObject({{"name", record["name"]},
                                                  {"uid", record["uid"]},
                                                  {"content", record["content"]},
                                                  {"num", record["indexID_s"]}}));
        return;
    }
    // The panel takes its mode and addressee from static fields, so both are filled before it is
    // shown.
    panel::PanelMail::mType = panel::PanelMail::TYPE_MAIL_SEND;
    panel::PanelMail::mCfg = Value::newObject({{"name", record["name"]}, {"uid", record["uid"]}});
    GlobalFunction::showPanel_Center("center_send_mail", false, true, Value::null(), false);
}

void ItemSocialMail::claim() {
    const Value record = data();
    // A full store ends the claim here with its pop-up; no request is sent and the gift stays
    // unclaimed.
    switch (claimRefusal(record["gift_dict"])) {
        case 1:
            GlobalFunction::popEquipFull();
            return;
        case 2:
            GlobalFunction::popAvatarLen();
            return;
        default:
            break;
    }
    // The flag carries applyGiftClaim's result out of the guarded callback to the code that runs
    // after it. It is shared because both callbacks outlive this call.
    auto levelChanged = std::make_shared<bool>(false);
    auto guarded = screen::guardedReply(
        *this,
        [record, levelChanged](const Value& re) { *levelChanged = applyGiftClaim(record, re[net::SendAndSelect::DATA]); },
        [this](const Value&) {
            addClaimedLabel();
            screen::removeAndDispose(UI_btn_smallFun_0);
        });
    net::SendServiceRPCFun::send_user_get_gift_msg(
        [guarded, levelChanged](const Value& re) {
            // Without an answer nothing is known about the claim, so the record, the unread count
            // and the button stay as they are.
            if (screen::isNoAnswer(re)) return;
            guarded(re);
            // The rest concerns the mailbox and the player, whether or not the row is still shown.
            read_msg();
            // Read after guarded(re), which is what sets the flag. The event goes last, when the
            // unread count has already been lowered.
            if (*levelChanged && GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->setClip_lvUp();
            if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_mail_tag");
        },
        Value::newObject({{"gk", record["id"]}}));
}

void ItemSocialMail::onREMOVED_FROM_STAGE(Event* _event) {
    // These two parts are disposed here, before the friend row's own clean-up runs.
    screen::removeAndDispose(mNormal, mTxt_msg);
    ItemSocialFriend::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
