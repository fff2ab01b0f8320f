/*
 * Builds a player's row whose buttons depend on the record's status, and sends the friend request
 * that belongs to the pressed button. setUI picks the buttons and onTRIGGERED_btns branches on the
 * same status again, so the two must keep the same cases in step. Replies go to static functions
 * that work on a captured record, change the global lists and then announce it on the global
 * dispatcher. For requests and deletions the row's position is stored in a static field of the
 * panel before the matching event goes out.
 */
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/PanelSocialFriend.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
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

// Does nothing while the global dispatcher is not set up.
void dispatch(const char* type) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type);
}

// The request badge of the home screen the router keeps.
void refreshHomeFriendBadge() {
    // The game object, its centre layout, the router and the home panel can each be absent, for
    // instance when the home screen has not been built. The badge is then left alone.
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUICenter) return;
    auto* router = stage::ScreenRouter::of(game->mLayoutUICenter.get());
    if (!router) return;
    if (auto* home = dynamic_cast<screen::PanelCenterMain*>(router->mPanelCenterMain.get())) home->friendIcon();
}

// A null name leaves the button unnamed. The names matter in the request row, where
// onTRIGGERED_btns tells accept from refuse by them.
std::shared_ptr<ZAV_Scale9Button> button(const std::string& label, int w, const char* skin, const char* name) {
    auto b = std::make_shared<ZAV_Scale9Button>(label, w, 45, skin, true, true);
    if (name) b->setName(name);
    return b;
}

}  // namespace

// The class is registered on the first call; later calls return the type already held, so several
// screens can call this.
lattice::controls::renderers::ItemRendererType ItemSocialFriend::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSocialFriend>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

std::string ItemSocialFriend::kind() const { return textOf(data()["status"]); }

std::int32_t ItemSocialFriend::recencyTextId(double elapsedS, const Value& friendCd) {
    // A missing limit becomes NaN, and since a comparison with NaN is false, its text is then not
    // chosen. With element 3 = 10 and element 2 = 60, a login 300 s ago is below 600 and gives
    // 90651, one 1800 s ago is below 3600 and gives 90650, and one 7200 s ago gives 0.
    const double recent = friendCd[std::size_t{3}].isNullish() ? NAN : friendCd[std::size_t{3}].toNumber();
    const double lately = friendCd[std::size_t{2}].isNullish() ? NAN : friendCd[std::size_t{2}].toNumber();
    if (elapsedS < recent * 60) return 90651;
    if (elapsedS < lately * 60) return 90650;
    return 0;
}

// The picture numbers start one below the title numbers, so title 1 becomes badge 0.
std::int32_t ItemSocialFriend::titleBadge(const Value& currentRank) {
    return currentRank.isNullish() ? 6 : GlobalFunction::check_pvp_list_title(intOf(currentRank)) - 1;
}

std::string ItemSocialFriend::deleteQuestion(const Value& record) {
    // The name is chosen by another player and formatLineX reads markup, so it is escaped before
    // it goes into the text.
    return utils::Tools::formatLineX(text(20182, utils::Tools::escapeText(textOf(record["name"]))),
                                     GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
}

void ItemSocialFriend::init(const Value& _data) {
    ItemPVEfriend::init(_data);
    // Only the buttons and the hero picture react.
    removeEventListener(Event::TRIGGERED, listen(this, &ItemBase::onTRIGGERED));
}

// Empty on purpose of the override: even a direct call to the row's tap handler has no effect.
void ItemSocialFriend::onTRIGGERED(Event*) {}

void ItemSocialFriend::setAvatarUI() {
    const Value& hero = data()["avatar"];
    if (!hero.isObject()) return;
    // The hero's number is stored under "aid" in the friend record, so it is also set as "id" on
    // the value handed to setAvatar.
    Value record = screen::recordRow(hero);
    record.set("id", hero["aid"]);
    setAvatar(textOf(hero["aid"]), 3, record, false, true, false);
    if (mAvatar) addChild(mAvatar);
}

void ItemSocialFriend::setUI() {
    // Without the frame there is nothing to measure against, so the row stays empty. The parts
    // below are placed in a chain: the VIP badge from the title, the level from the VIP badge and
    // the arena badge from the level. Moving one moves those after it.
    if (!m9x9_bg) return;
    const Value& record = data();
    const std::string k = kind();
    mBox_info = std::make_shared<engine::display::Sprite>();
    addChild(mBox_info);

    mTxt_title = GlobalTextStyle::getTextField(textOf(record["name"]), 20, 0x171717, "left", 165, 35,
                                               com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_title->setX(std::trunc(m9x9_bg->x() + 20));
    mTxt_title->setY(18);
    mBox_info->addChild(mTxt_title);

    mVip = GlobalFunction::getVipImg(intOf(record["vip_lv"]), textOf(record["uid"]));
    mVip->setX(mTxt_title->x() + mVip->width() * 0.5);
    mVip->setY(mBottom_ruler - 24 - 18);
    mVip->setVisible(GlobalFunction::checkIOSvip());
    mBox_info->addChild(mVip);

    mTxt_lvUser = GlobalTextStyle::getTextField(text(20004, intOf(record["lv"])), 20, 0x4B2C1B, "left", 220, 35, "");
    mTxt_lvUser->setX(mVip->x() + 45);
    mTxt_lvUser->setY(mVip->y() - 17);
    mBox_info->addChild(mTxt_lvUser);

    const double bgH = m9x9_bg->height();
    if (k == STATUS_SEARCH) {
        mBtn_add = button(text(20053), 125, ZAV_Scale9Button::BUTTON_SMALL, nullptr);
        mBtn_add->setX(mRight_ruler - mBtn_add->width() - 20);
        mBtn_add->setY(std::trunc((bgH - mBtn_add->height()) * 0.5));
        mBtn_add->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialFriend::onTRIGGERED_btns));
        mBox_info->addChild(mBtn_add);
    } else if (k == STATUS_REQUEST) {
        mBtn_add = button(text(20054), 80, ZAV_Scale9Button::BUTTON_SMALL, BTN_NAME_ADD);
        // Room is left for two buttons of equal width, a gap of 10 and a margin of 20. With a
        // right edge of 600 and buttons 80 wide, accept starts at 410 and refuse at 500, which
        // ends at 580.
        mBtn_add->setX(mRight_ruler - 2 * mBtn_add->width() - 30);
        mBtn_add->setY(std::trunc((bgH - mBtn_add->height() + 25) * 0.5));
        mBtn_add->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialFriend::onTRIGGERED_btns));
        mBox_info->addChild(mBtn_add);
        UI_btn_smallFun_0 = button(text(20055), 80, ZAV_Scale9Button::BUTTON_RED, BTN_NAME_GIVEUP);
        UI_btn_smallFun_0->setX(mBtn_add->x() + mBtn_add->width() + 10);
        UI_btn_smallFun_0->setY(mBtn_add->y());
        UI_btn_smallFun_0->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialFriend::onTRIGGERED_btns));
        mBox_info->addChild(UI_btn_smallFun_0);
    } else {
        // Any status other than search or request lands here. That includes the empty status which
        // re_add_friend writes, so an accepted player shows up as a friend.
        UI_btn_smallFun_0 = button(text(20143), 80, ZAV_Scale9Button::BUTTON_RED, BTN_NAME_DEL);
        UI_btn_smallFun_0->setX(mRight_ruler - UI_btn_smallFun_0->width() - 20);
        UI_btn_smallFun_0->setY(std::trunc((bgH - UI_btn_smallFun_0->height() + 25) * 0.5));
        UI_btn_smallFun_0->addEventListener(Event::TRIGGERED, listen(this, &ItemSocialFriend::onTRIGGERED_btns));
        mBox_info->addChild(UI_btn_smallFun_0);

        const Value& login = record["login_time"];
        // The date is in milliseconds and is turned into seconds to match the server clock used
        // below. NaN marks a missing date and is caught by the isfinite test.
        _loginS = login.isDate() ? login.dateMs() * 0.001 : std::numeric_limits<double>::quiet_NaN();
        // Without a login date the row shows no recency.
        const std::int32_t id =
            std::isfinite(_loginS)
                ? recencyTextId(net::SendAndSelect::s_systemTimer_nowSecond - _loginS,
                                GlobalData::s_mConfig_simple["friend_cd"])
                : 0;
        mTxt_str0 = GlobalTextStyle::getTextField(id ? text(id) : std::string(), 20, 0x003300, "center", 85, 48, "");
        mTxt_str0->setX(UI_btn_smallFun_0->x() - 95);
        mTxt_str0->setY(mTxt_title->y() + 28);
        mBox_info->addChild(mTxt_str0);
    }

    mImg_title = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(titleBadge(record["current_rank"])));
    GlobalFunction::setPivot(*mImg_title);
    mImg_title->setScaleX(0.25);
    mImg_title->setScaleY(0.25);
    mImg_title->setX(mTxt_lvUser->x() + 130);
    mImg_title->setY(mTxt_lvUser->y() + 3);
    mBox_info->addChild(mImg_title);
}

void ItemSocialFriend::onTRIGGERED_avatar() {
    const Value& hero = data()["avatar"];
    if (!hero.isObject()) return;
    Value shown = screen::recordRow(hero);
    shown.set("id", hero["aid"]);
    GlobalFunction::setDetaiAvatar(shown, false);
}

void ItemSocialFriend::onTRIGGERED_btns(Event* _event) {
    // The record and the index are copied out of the row here, and the callbacks below capture
    // only these copies. A reply or a confirmation can come after the row has been given other
    // data or removed.
    const Value record = data();
    const Value params = Value::newObject({{"fid", record["uid"]}});
    const std::string k = kind();
    const std::int32_t below = index() - 1;
    if (k == STATUS_SEARCH) {
        // When this check fails the request is not sent. The same check guards accepting a request
        // further down, but not refusing one.
        if (!GlobalFunction::checkFirendsLen()) return;
        net::SendServiceRPCFun::send_user_apply_friend(
            screen::guardedReply(*this, [record](const Value&) { re_apply_friend(record); }, [](const Value&) {}),
            params);
        return;
    }
    if (k == STATUS_REQUEST) {
        auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
        // Accept is recognised by the button's name; a press with any other target, or with no
        // event, counts as a refusal.
        if (target && target->name() == BTN_NAME_ADD) {
            if (!GlobalFunction::checkFirendsLen()) return;
            // The index is set before the event is dispatched, so a listener finds the right row
            // in it. The event goes out right after sending, without waiting for the reply.
            panel::PanelSocialRequest::s_currRequestIndex = below;
            net::SendServiceRPCFun::send_user_add_friend(
                screen::guardedReply(*this, [record](const Value&) { re_add_friend(record); }, [](const Value&) {}),
                params);
            dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_FRIEND_RECEIVE);
            return;
        }
        panel::PanelSocialRequest::s_currRequestIndex = below;
        net::SendServiceRPCFun::send_user_unapply_friend(
            screen::guardedReply(*this, [record](const Value&) { re_unapply_friend(record); }, [](const Value&) {}),
            params);
        dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_REQUEST);
        return;
    }
    GlobalData::s_tempSocial_friend = record;
    // record is const, so the status is written through a second Value for the same shared object.
    // The copies in the lists see the change as well.
    Value(record).set("status", "");
    GlobalFunction::AlertButtonGroup buttons;
    // Nothing is deleted until the player confirms. The index is again stored before the event.
    buttons.ok = [record, below] {
        panel::PanelSocialFriend::s_currFriendIndex = below;
        panel::FriendLists::sendDelete(record);
        dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_FRIEND_DEL);
    };
    buttons.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert("", deleteQuestion(record), buttons, true);
}

void ItemSocialFriend::re_apply_friend(const Value&) {
    dispatch("update_social_search_ok");
    GlobalFunction::popError(text(90036), true);
    if (GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->closePopForPanel(-1, nullptr);
    del_friend_list();
}

// Despite its name this removes nothing: a non-empty request list is stored back as it is and
// announced, while an empty or missing one sends no event.
void ItemSocialFriend::del_friend_list() {
    const Value requests = GlobalData::s_tempFriendRequest;
    if (!requests.isArray() || requests.length() == 0) return;
    GlobalData::s_tempFriendRequest = requests;
    dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_FRIEND_RECEIVE);
}

void ItemSocialFriend::re_add_friend(const Value& record) {
    // The player leaves the request list and joins the friend list. His status is cleared in
    // between, because the shared record would otherwise still draw the accept and refuse buttons.
    // The badge and the event come last, when both lists are already up to date.
    GlobalFunction::changeFriendRequestList(Value(textOf(record["uid"])), false);
    Value(record).set("status", "");
    GlobalFunction::changeFriendList(Value(textOf(record["uid"])), true, record);
    GlobalFunction::popError(text(90056), true);
    refreshHomeFriendBadge();
    dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_REQUEST);
}

void ItemSocialFriend::re_unapply_friend(const Value& record) {
    // The list is changed before the badge and the event, so both work from the shortened list.
    GlobalFunction::changeFriendRequestList(Value(textOf(record["uid"])), false);
    refreshHomeFriendBadge();
    dispatch(panel::PanelSocialFriend::UPDATE_SOCIAL_REQUEST);
}

}  // namespace com::pelvan::game::ui::element
