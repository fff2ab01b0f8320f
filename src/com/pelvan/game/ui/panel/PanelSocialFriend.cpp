/*
 * Fills the friend list and the friend request list from shared arrays in GlobalData. In both
 * panels update prepares the list and select waits for the shared data before calling the virtual
 * addList, so the request panel reuses select and still draws its own rows. Events from the shared
 * dispatcher trigger the rebuilds; a confirmed deletion edits the shared friend array first and
 * then redraws without another load. The static scroll indexes live longer than a panel and go
 * back to -1 when it is set up and when it is removed.
 */
#include "com/pelvan/game/ui/panel/PanelSocialFriend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::text;
using platform::Value;

namespace {

// The array is new but the records are the same, so reordering or emptying the copy leaves the
// shared list alone, while a write to a record shows in both. Anything but an array gives an empty
// list.
Value shallowCopy(const Value& list) {
    Value copy = Value::newArray();
    if (list.isArray())
        for (const Value& v : list.array()->items) copy.push(v);
    return copy;
}

void newLayout(lattice::controls::List* list, double paddingLeft) {
    if (!list) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingLeft(paddingLeft);
    // A negative gap makes neighbouring rows overlap by 5: rows 100 high start 95 apart.
    layout->setGap(-5);
    list->setLayout(layout);
}

void placeList(lattice::controls::List* list, double heightLess) {
    if (!list) return;
    // With a current centre height of 800 and heightLess 167, the list is 800 - 121 - 167 = 512
    // high.
    list->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121 - heightLess);
    list->setY(17);
}

}  // namespace

PanelSocialFriend::PanelSocialFriend() = default;
PanelSocialFriend::~PanelSocialFriend() = default;

// Each record gets its sort key once, then a stable sort puts the largest first, so equal dates
// keep their incoming order. Logins of 1000, none and 3000 come out as 3000, 1000, none.
Value PanelSocialFriend::sortedByLogin(const Value& friends) {
    struct Entry {
        Value record;
        double ms;
    };
    std::vector<Entry> entries;
    if (friends.isArray())
        for (const Value& r : friends.array()->items) {
            const Value& t = r["login_time"];
            // A missing or invalid date becomes minus infinity, not NaN, because NaN compares
            // false with everything and would break the ordering std::stable_sort requires.
            const double ms = t.isDate() && std::isfinite(t.dateMs()) ? t.dateMs()
                                                                      : -std::numeric_limits<double>::infinity();
            entries.push_back({r, ms});
        }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.ms > b.ms; });
    Value out = Value::newArray();
    for (auto& e : entries) out.push(e.record);
    return out;
}

void PanelSocialFriend::initializeHandler(Event*) {
    s_currFriendIndex = -1;
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SOCIAL_FRIEND_DEL,
                           listen(this, &PanelSocialFriend::onUPDATE_SOCIAL_FRIEND_DEL));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SOCIAL_REQUEST,
                           listen(this, &PanelSocialFriend::onUPDATE_SOCIAL_REQUEST));
    update();
}

void PanelSocialFriend::update() {
    setList();
    select();
}

void PanelSocialFriend::select() {
    FriendLists::whenLoaded(*this, [this] { addList(); });
}

void PanelSocialFriend::addList() {
    // Null means not loaded yet and draws nothing; a loaded but empty list goes on to the tip
    // below.
    if (GlobalData::s_tempFriend.isNullish()) return;
    Value list = shallowCopy(GlobalData::s_tempFriend);
    const auto count = static_cast<std::int32_t>(list.length());
    if (count > 0) {
        delTips();
        placeList(mList.get(), 167);
        newLayout(mList.get(), 30);
        setListTimer(mList, sortedByLogin(list), element::ItemSocialFriend::registerRow(), true, s_currFriendIndex);
    } else {
        setTips(text(90026));
        // Centres the tip and lifts it by 70: centre height 800 and tip height 40 give 380 - 70 =
        // 310.
        if (mTips) mTips->setY((static_cast<double>(GlobalData::s_center_height) - mTips->height()) / 2 - 70);
        delPageNum();
    }
    // Runs after both branches, so an empty list still shows 0 against the capacity, although
    // delPageNum has just removed the old count.
    setPageNumXY(text(25059),
                 Value::newObject({{"m", count}, {"d", GlobalData::s_userData()["attrs"]["friend_len"]}}), 0,
                 static_cast<std::int32_t>(static_cast<double>(GlobalData::s_center_height_curr) - 121 - 150));
}

void PanelSocialFriend::onUPDATE_SOCIAL_REQUEST(Event*) { update(); }

void PanelSocialFriend::onUPDATE_SOCIAL_FRIEND_DEL(Event*) { update_del(); }

void PanelSocialFriend::update_del() {
    const Value confirmed = GlobalData::s_tempSocial_friend;
    // Taken and cleared at once, so a repeated event finds null and removes nobody.
    GlobalData::s_tempSocial_friend = Value::null();
    Value& friends = GlobalData::s_tempFriend;
    if (!confirmed.isNullish() && friends.isArray()) {
        auto& items = friends.array()->items;
        for (auto it = items.begin(); it != items.end(); ++it)
            if (platform::LooseEquals((*it)["uid"], confirmed["uid"])) {
                items.erase(it);
                // The erase invalidates the iterator, so the loop has to stop here; only the first
                // match is removed.
                break;
            }
    }
    setList();
    // Before the first load there is nothing to show yet; the load shows the list.
    if (friends.isNullish()) {
        select();
        return;
    }
    addList();
}

void PanelSocialFriend::onREMOVED_FROM_STAGE(Event* _event) {
    s_currFriendIndex = -1;
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

// ---- Requests ----

void PanelSocialRequest::initializeHandler(Event*) {
    // This does not call the friend panel's version, so the deletion event is not listened to
    // here.
    s_currRequestIndex = -1;
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SOCIAL_FRIEND_RECEIVE,
                           listen(this, &PanelSocialRequest::onUPDATE_SOCIAL_FRIEND_RECEIVE));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SOCIAL_REQUEST,
                           listen(this, &PanelSocialRequest::UPDATE_SOCIAL_REQUEST_));
    update();
}

void PanelSocialRequest::update() {
    setList();
    select();
}

void PanelSocialRequest::addList() {
    // The friend list being null is the sign that the shared load is not done. After that, a
    // request list that is not an array counts as empty.
    if (GlobalData::s_tempFriend.isNullish()) return;
    Value list = shallowCopy(GlobalData::s_tempFriendRequest);
    const std::size_t count = list.length();
    for (std::size_t i = 0; i < count; ++i) {
        Value record = list[i];
        // A record that is no object gets no marks but stays in the list and in the count.
        if (!record.isObject()) continue;
        record.set("num", static_cast<std::int32_t>(i));
        record.set("status", element::ItemSocialFriend::STATUS_REQUEST);
    }
    if (count > 0) {
        delTips();
        placeList(mList.get(), 140);
        newLayout(mList.get(), 25);
        setListTimer(mList, list, element::ItemSocialFriend::registerRow(), true, s_currRequestIndex);
    } else {
        setTips(text(90025));
        if (mTips) mTips->setY((static_cast<double>(GlobalData::s_center_height) - 30) / 2 - 70);
    }
    // Sent for an empty list too, so listeners also learn of a count of 0.
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(
            UPDATE_FRIEND_TAG, false, Value::newObject({{"count", static_cast<std::int32_t>(count)}}));
}

void PanelSocialRequest::UPDATE_SOCIAL_REQUEST_(Event*) { update(); }

void PanelSocialRequest::onUPDATE_SOCIAL_FRIEND_RECEIVE(Event*) { update(); }

void PanelSocialRequest::onREMOVED_FROM_STAGE(Event* _event) {
    s_currRequestIndex = -1;
    // Goes through the friend panel's handler, which resets s_currFriendIndex as well.
    PanelSocialFriend::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
