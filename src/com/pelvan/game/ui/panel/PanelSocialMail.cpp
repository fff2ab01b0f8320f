/*
 * Runs a mailbox with three tabs, for mails, friends and gifts, drawn into one list. A tab change
 * leads through check_typeFun to update, which asks the server while mIsFirstOpenOver is true and
 * otherwise redraws what is kept. The request waits for the shared friend lists; its reply fills
 * mMailListArr and mAwardListObj, and addList then draws the selected tab from them. The tags over
 * the tabs and the mail badge on the home screen follow the same kept data. Removal from the stage
 * drops that data and the tags.
 */
#include "com/pelvan/game/ui/panel/PanelSocialMail.h"

#include "com/pelvan/game/ui/panel/MailFetch.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

// An id that is no finite number becomes minus infinity and sorts last; a NaN would break the
// ordering that std::stable_sort needs.
double idNumber(const Value& record) {
    const double n = record["id"].toNumber();
    return std::isfinite(n) ? n : -std::numeric_limits<double>::infinity();
}

// Does nothing when a link of the chain is absent: the game, its centre layout, the router or a
// home panel of the expected type.
void homeMailBadge(bool on) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUICenter) return;
    auto* router = stage::ScreenRouter::of(game->mLayoutUICenter.get());
    if (!router) return;
    if (auto* home = dynamic_cast<screen::PanelCenterMain*>(router->mPanelCenterMain.get())) home->mailIcon(on);
}

std::shared_ptr<lattice::layout::VerticalLayout> rowsLayout() {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingLeft(25);
    layout->setGap(-5);
    return layout;
}

}  // namespace

PanelSocialMail::PanelSocialMail() = default;
PanelSocialMail::~PanelSocialMail() = default;

void PanelSocialMail::resetForTests() {
    s_tabIndex = 0;
    s_canBackHome = false;
}

// Marks every object record for the row class and returns the records newest first, with equal
// times in reply order. Times of 2000, none and 5000 come out as 5000, 2000, none, because a
// missing date counts as 0. Entries that are no objects are dropped.
Value PanelSocialMail::keptMails(const Value& list) {
    struct Entry {
        Value record;
        double ms;
    };
    std::vector<Entry> entries;
    if (list.isArray()) {
        const auto& items = list.array()->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Value record = items[i];
            if (!record.isObject()) continue;
            const Value& t = record["time"];
            const double ms = t.isDate() ? t.dateMs() : NAN;
            record.set("index", 1);
            record.set("numberIndex", std::isfinite(ms) ? Value(ms) : Value(0));
            // This is the position in the server's reply, not in the sorted result: in the example
            // above the newest mail carries 2.
            record.set("indexID_s", static_cast<std::int32_t>(i));
            // Looked up once per reply; select holds the request back until the friend lists are
            // loaded, so this runs after them.
            record.set("avatar", GlobalFunction::searchFriendList(record["uid"]));
            entries.push_back({record, std::isfinite(ms) ? ms : 0});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ms > b.ms; });
    Value out = Value::newArray();
    for (auto& e : entries) out.push(e.record);
    return out;
}

// Turns the gift map into rows: unclaimed gifts first, then the others, each group by falling id.
// Ids 3 and 7 with status 0 and 12 with status 1 come out as 7, 3, 12. Null or any other
// non-object gives an empty array.
Value PanelSocialMail::giftRows(const Value& gifts) {
    std::vector<Value> open, claimed;
    if (gifts.isObject())
        for (const auto& [key, record] : gifts.object()->members()) {
            if (!record.isObject()) continue;
            Value r = record;
            // The id exists only as the map key, which an array of rows would lose.
            r.set("id", key.str());
            r.set("index", 3);
            // Only the number 0 counts as unclaimed; a missing status or the text "0" puts the
            // gift in the second group.
            const Value& status = r["status"];
            (status.isNumber() && status.toNumber() == 0 ? open : claimed).push_back(r);
        }
    // Comparing as numbers puts "10" above "9", which a text comparison would reverse.
    auto byId = [](const Value& a, const Value& b) { return idNumber(a) > idNumber(b); };
    std::stable_sort(open.begin(), open.end(), byId);
    std::stable_sort(claimed.begin(), claimed.end(), byId);
    Value out = Value::newArray();
    for (auto& r : open) out.push(r);
    for (auto& r : claimed) out.push(r);
    return out;
}

// Uses the same test as giftRows, a status that is the number 0, so a gift without a status does
// not light the tag.
bool PanelSocialMail::hasUnclaimedGift(const Value& gifts) {
    if (!gifts.isObject()) return false;
    for (const auto& [key, record] : gifts.object()->members()) {
        const Value& status = record["status"];
        if (status.isNumber() && status.toNumber() == 0) return true;
    }
    return false;
}

void PanelSocialMail::initializeHandler(Event*) {
    // Removing its own listener keeps a later return to the stage from building the tabs and
    // header twice.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mImg_head = getImg_headBg(-60);
    addChild(mImg_head);
    Value tabs = Value::newArray();
    for (int label : {20141, 20142, 20011}) tabs.push(Value::newObject({{"label", text(label)}}));
    setTabBar(tabs, [this](Event* e) { tabBar_changeHandler(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 117, 60, nullptr);
    if (mTabBar) {
        // Index 0 or a value out of range leaves the bar's own selection as it is.
        if (s_tabIndex > 0 && s_tabIndex < 3) mTabBar->setSelectedIndex(s_tabIndex);
        mTabBar->setY(20);
    }
    // Makes the next update ask the server, as nothing has been fetched yet.
    mIsFirstOpenOver = true;
    mImg3_info = getImg3_info();
    mImg3_info->setY((mTabBar ? mTabBar->y() : 20) + 55);
    mImg3_info->setHeight(39);
    addChild(mImg3_info);
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_MAIL_TAG,
                           listen(this, &PanelSocialMail::onUPDATE_MAIL_TAG));
    // After a refused retry (a gift the server credited already) the mails are asked for again.
    subscriptions().listen(GlobalData::s_mEventDispatcher, global::ShownRefresh::REFRESH_SHOWN,
                           [this](Event*) { select(); });
}

std::int32_t PanelSocialMail::shownTab() const { return mTabBar ? mTabBar->selectedIndex() : 0; }

// The bar's creation report starts the first fetch, by way of tabBar_changeHandler, check_typeFun
// and update.
void PanelSocialMail::tabBar_CREATION_COMPLETE(const Value&) { tabBar_changeHandler(nullptr); }

void PanelSocialMail::tabBar_changeHandler(Event*) {
    if (mTabBar) check_typeFun("");
}

// The text argument is ignored; the tab is read from the bar when addList draws. Scrolling stops
// first, before update sets the list up again.
void PanelSocialMail::check_typeFun(const std::string&) {
    if (mList) mList->stopScrolling();
    update();
}

void PanelSocialMail::update() {
    // Comes first in both cases, because addList gives up without a list and the reply draws into
    // this one.
    setList();
    if (mIsFirstOpenOver) {
        select();
    } else {
        addList();
    }
}

void PanelSocialMail::select() {
    // Friends come before mails because keptMails looks up each sender's avatar and the friends
    // tab draws from the same lists.
    FriendLists::whenLoaded(*this, [this] { selectMsg(); });
}

void PanelSocialMail::selectMsg() {
    // Two handlers share the reply. The first captures nothing and only stores the unread count in
    // GlobalData; the second works on this panel.
    MailFetch::send(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                const utils::ReplyFields fields(re[net::SendAndSelect::DATA], "user.get_msg");
                // A reply without "new_num" leaves the old count standing, and a negative one is
                // stored as 0.
                if (const auto unread = fields.int32("new_num", utils::ReplyFields::Optional))
                    GlobalData::s_msg_new_num = std::max(0, *unread);
            },
            [this](const Value& re) { reServiceMsg(re); }));
}

void PanelSocialMail::reServiceMsg(const Value& _re) {
    const utils::ReplyFields fields(_re[net::SendAndSelect::DATA], "user.get_msg");
    const Value* mails = fields.list("data", utils::ReplyFields::Optional);
    // A reply without mails becomes an empty array, which shows the tip, while missing gifts
    // become null, which leaves the gift tab blank. Both must be stored before addList reads them.
    mMailListArr = keptMails(mails ? *mails : Value::newArray());
    const Value* gifts = fields.object("gift_msg", utils::ReplyFields::Optional);
    mAwardListObj = gifts ? *gifts : Value::null();
    addList();
    bool giftWaiting = false;
    if (mAwardListObj.isObject())
        for (const auto& [key, record] : mAwardListObj.object()->members())
            if (record["status"].toInt32() != 1 || record["status"].isNullish()) giftWaiting = true;
    if (mMailListArr.length() > 0) {
        // The tag is made once and kept, so further replies do not stack a second one on top.
        if (!mTag_a) {
            mTag_a = GlobalFunction::getTagPopTip(1, false);
            if (mTag_a) {
                mTag_a->setX(95);
                mTag_a->setY(18);
                addChild(mTag_a);
            }
        }
    } else {
        screen::removeAndDispose(mTag_a);
    }
    check_AwardIcon();
    // Comes after check_AwardIcon, which sets the same badge, so this value is the one that stays.
    // It counts each gift whose status is missing or not 1.
    homeMailBadge(giftWaiting);
}

// Called for every redraw as well as every reply, so the gift tag and the home badge follow a
// change in mAwardListObj without a new fetch.
void PanelSocialMail::check_AwardIcon() {
    const bool open = hasUnclaimedGift(mAwardListObj);
    if (open) {
        if (!mTag_b) {
            mTag_b = GlobalFunction::getTagPopTip(1, false);
            if (mTag_b) {
                mTag_b->setX(329);
                mTag_b->setY(18);
                addChild(mTag_b);
            }
        }
    } else {
        screen::removeAndDispose(mTag_b);
    }
    homeMailBadge(open);
}

void PanelSocialMail::setList() {
    PanelCenterPVE::setList();
    if (!mList) return;
    // The mailbox's own list: no paddings, rows of one size (the gift tab keeps it; the other two
    // tabs give the list a layout of their own).
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    // Set after the base class has made the list, on every call, so the base placement does not
    // remain.
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(5);
    layout->setHasVariableItemDimensions(false);
    mList->setLayout(layout);
    // On a stage 480 wide the list is 460 wide and starts at x = 10, leaving 10 on each side.
    const double w = GlobalData::s_mStageWidth - 20;
    mList->setWidth(w);
    mList->setX(std::trunc((GlobalData::s_mStageWidth - w) / 2));
    mList->setY(136);
}

// Draws the selected tab from the kept data and sends nothing itself. It expects setList to have
// run just before, since the branches that return early leave the list as they found it.
void PanelSocialMail::addList() {
    if (!mList) return;
    mList->setY(136);
    check_AwardIcon();
    // Each redraw switches the next update back to fetching, so a later tab change asks the server
    // again.
    mIsFirstOpenOver = true;
    // The tip and the page count of the previous tab go first; the branches below set them again
    // where needed.
    delTips();
    delPageNum();
    const auto rowType = element::ItemRowRegistry::type(ROW_CLASS);
    const double centre = static_cast<double>(GlobalData::s_center_height);
    switch (shownTab()) {
        case 0: {
            if (mMailListArr.length() == 0) {
                setTips(text(90038));
                return;
            }
            mList->setLayout(rowsLayout());
            mList->setHeight(centre - 170);
            // The marks and order were made when the reply came; a redisplay keeps them.
            // A copy: the list's disposal empties the array it was given.
            Value shown = Value::newArray();
            for (const Value& m : mMailListArr.array()->items) shown.push(m);
            setListTimer(mList, shown, rowType, true, -1);
            setPageNumXY(text(97006),
                         Value::newObject({{"m", static_cast<std::int32_t>(mMailListArr.length())},
                                           {"d", GlobalData::s_mConfig_simple["msg_config"][std::size_t{0}]}}),
                         0, 0);
            // The list ends where the count's bar begins, so its last rows scroll into sight instead
            // of staying under the bar.
            if (mPageNum) screen::endListAt(*mList, mPageNum->y());
            return;
        }
        case 1: {
            mList->setLayout(rowsLayout());
            mList->setHeight(centre - 145);
            Value friends = Value::newArray();
            const Value& help = GlobalData::s_mConfig_client["sys_help"];
            // The system entry goes above the friends, and only when "sys_help" is a number above
            // 0 and the record is an object: three friends then make four rows. With it present,
            // an empty friend list shows no tip.
            if (help.isNumber() && help.toNumber() > 0 && GlobalData::s_mSYS.isObject()) friends.push(GlobalData::s_mSYS);
            // Copied one by one into a new array, so that emptying the list's array cannot empty
            // the shared friend list.
            if (GlobalData::s_tempFriend.isArray())
                for (const Value& f : GlobalData::s_tempFriend.array()->items) friends.push(f);
            if (friends.length() == 0) {
                setTips(text(90026));
                return;
            }
            setListTimer(mList, friends, rowType, false, -1);
            return;
        }
        default: {
            mList->setHeight(centre - 145);
            // Null means no gift data was received, so the tab stays blank; a gift object without
            // usable records gets the tip below.
            if (mAwardListObj.isNullish()) return;
            const Value rows = giftRows(mAwardListObj);
            if (rows.length() == 0) {
                setTips(text(90038));
                return;
            }
            setListTimer(mList, rows, rowType, false, -1);
        }
    }
}

// Redraws from the kept mails and gifts without asking the server. setList comes first so that the
// rows go into a newly prepared list.
void PanelSocialMail::onUPDATE_MAIL_TAG(Event*) {
    setList();
    addList();
}

void PanelSocialMail::onBTN_NAME_BACK() {
    GlobalFunction::showPanel_Center(s_canBackHome ? "center_main" : "center_social", false, false, Value::null(),
                                     false);
}

void PanelSocialMail::onREMOVED_FROM_STAGE(Event* _event) {
    // The next opening starts on the mail tab unless the index is set again before then.
    s_tabIndex = 0;
    // The kept data goes with the panel's showing, so old mails and gifts are not drawn again
    // before a new reply.
    mMailListArr = Value::newArray();
    mAwardListObj = Value::null();
    screen::removeAndDispose(mTag_a, mTag_b);
    PanelCenterSocial::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
