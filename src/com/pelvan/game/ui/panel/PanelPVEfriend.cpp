/*
 * Asks for the players online, makes sure a friend list is there, and turns both into the rows of
 * the pop-up. Control runs from update through the reply to afterOnline, then showList and
 * addList, which calls candidates for the sorted rows and offersFightAlone for the bar. The two
 * lists travel through GlobalData (s_tempOnline, s_tempFriend) rather than as arguments, so they
 * have to be stored before candidates runs. All times are compared in whole seconds.
 */
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

// A help date in whole seconds; none when the value is no date.
std::optional<double> dateSeconds(const Value& v) {
    if (!v.isDate()) return std::nullopt;
    // Milliseconds are cut to whole seconds to match the clock that candidates floors; a date that
    // is not finite counts as no date.
    const double ms = v.dateMs();
    if (!std::isfinite(ms)) return std::nullopt;
    return std::floor(ms / 1000);
}

// Whether the help date of that uid in the map (absent or not a date: none) lets him assist now.
bool mayAssist(const Value& helpDates, const std::string& uid, double now) {
    const auto until = dateSeconds(helpDates[uid]);
    // The comparison is strict: with a help date at second 500 the player is still barred at 500
    // and may assist from 501.
    return !until || now > *until;
}

std::string uidOf(const Value& record) { return record["uid"].isNullish() ? std::string() : record["uid"].toString(); }

// The combat power of the lent hero (0 for a record without one).
std::int32_t powerOf(const Value& record) {
    const Value& hero = record["avatar"];
    if (!hero.toBoolean()) return 0;
    const std::string id = hero["aid"].isNullish() ? std::string() : hero["aid"].toString();
    // A temporary hero, built to have its power worked out. The power is read before release and
    // clearData take the hero apart.
    module::avatar::Avatar avatar(id, hero, false);
    const std::int32_t power = avatar.getPower();
    element::HeroCardHooks::release(avatar);
    avatar.clearData();
    return power;
}

bool guideRuns() { return !GlobalData::s_currentGuide.empty(); }

}  // namespace

PanelPVEfriend::PanelPVEfriend() = default;

PanelPVEfriend::~PanelPVEfriend() = default;

// ---- The replies ----

bool PanelPVEfriend::keepOnline(const Value& data) {
    if (!data.isArray()) {
        platform::utils::trace("user.online_user: the reply's data is no list; the players online stay");
        utils::ReplyFields::noteUnreadable("user.online_user: data");
        return false;
    }
    // A player whose name or lent hero cannot be read is no row to show: the whole list stays
    // as it was, and the player is told.
    bool readable = true;
    // The loop goes on after a bad entry, so each unreadable player that is not an object is
    // noted, and the verdict falls after the last one.
    for (const Value& entry : data.array()->items) {
        if (!entry.isObject()) {
            utils::ReplyFields::noteUnreadable("user.online_user: a player");
            readable = false;
            continue;
        }
        const utils::ReplyFields player(entry, "user.online_user");
        if (entry.has("name") && !player.string("name", utils::ReplyFields::Typed)) readable = false;
        // A player without a lent hero passes; a hero that is present has to be an object with a
        // readable aid, which powerOf later hands to Avatar.
        if (!player.value("avatar", utils::ReplyFields::Optional)) continue;
        if (!player.object("avatar", utils::ReplyFields::Typed) ||
            !player.fields("avatar").string("aid", utils::ReplyFields::Typed))
            readable = false;
    }
    // All or nothing: one unreadable player among twenty leaves the earlier list in place, and the
    // false result keeps update from going on to afterOnline.
    if (readable) GlobalData::s_tempOnline = data;
    return readable;
}

void PanelPVEfriend::keepFriends(const Value& data) {
    FriendLists::keep(data);
}

// ---- Screen ----

void PanelPVEfriend::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(20035), static_cast<double>(GlobalData::s_center_height), 640, true);
    update();
}

void PanelPVEfriend::update() {
    // The first callback stores the data and reports whether it could be read; the second builds
    // the list when that went well.
    net::SendServiceRPCFun::send_user_online_user(
        screen::guardedReply(
            *this,
            [](const Value& re) { return keepOnline(re[net::SendAndSelect::DATA]); },
            [this](const Value&, bool ok) {
                if (ok) afterOnline();
            }),
        Value::newObject());
    // Runs as soon as the request is sent, not when the reply comes, so it acts on a list that
    // already exists at that moment.
    if (guideRuns() && mList) mList->setVerticalScrollPolicy("off");
}

void PanelPVEfriend::afterOnline() {
    // Friends already held are used at once; otherwise showList waits for them. Either way the
    // players online were stored beforehand, so candidates finds both lists.
    if (!GlobalData::s_tempFriend.isNullish()) {
        showList();
        return;
    }
    FriendLists::whenLoaded(*this, [this] { showList(); });
}

void PanelPVEfriend::showList() {
    if (screen::PveHubHooks::dueGuide() == "1") {
        if (screen::PveHubHooks::check("M1_2") == -1)
            if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
    }
    // setList goes before addList, because addList styles, moves and fills mList and skips the
    // layout and position when there is none. The guide step follows once the rows have been
    // handed over.
    setList();
    addList();
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("A");
}

Value PanelPVEfriend::candidates(double now) {
    // Fractions are dropped here as well, so a caller may pass a raw clock value; for addList,
    // which passes a floored one, this changes nothing.
    now = std::floor(now);
    const Value& records = GlobalData::s_userData()["records"];
    const Value& strangerDates = records["help_suids"];
    const Value& friendDates = records["help_fuids"];
    struct Candidate {
        Value entry;
        std::int32_t power;
    };
    std::vector<Candidate> offered;
    auto offer = [&](const Value& record, int isF) {
        Value entry = screen::recordRow(record);
        // 0 marks a stranger and 1 a friend. The formation row reads this flag to decide whether
        // the hero's leader skill is named.
        entry.set("isF", isF);
        const std::int32_t power = powerOf(record);
        entry.set("power", power);
        offered.push_back({std::move(entry), power});
    };
    const Value& online = GlobalData::s_tempOnline;
    for (std::size_t i = 0; online.isArray() && i < online.length(); ++i) {
        const Value& record = online[i];
        if (!record.isObject()) continue;
        const std::string uid = uidOf(record);
        if (mayAssist(strangerDates, uid, now) || GlobalFunction::check_bot_user(uid)) offer(record, 0);
    }
    // A length in minutes, hence the factor 60 below, where the login time is in seconds.
    const double minutes = GlobalData::s_mConfig_simple["friend_cd"][std::size_t{2}].toNumber();
    const Value& friends = GlobalData::s_tempFriend;
    for (std::size_t i = 0; friends.isArray() && i < friends.length(); ++i) {
        const Value& record = friends[i];
        if (!record.isObject()) continue;
        const auto login = dateSeconds(record["login_time"]);
        // Without a login date the time since the login cannot be worked out, so the friend is
        // traced and passed over.
        if (!login) {
            platform::utils::trace("assisting friend: \"" + uidOf(record) + "\" has no login date; not offered");
            continue;
        }
        // With a login at second 1000 and a limit of 10 minutes, the friend is offered up to 1599
        // and no longer at 1600. Written as a negated "less than", it also turns the friend away
        // when the limit is not a number.
        if (!(now < *login + minutes * 60)) continue;
        if (mayAssist(friendDates, uidOf(record), now)) offer(record, 1);
    }
    // Stable, so equal powers keep the order in which they were offered: strangers before friends,
    // and each group in the order of its list.
    std::stable_sort(offered.begin(), offered.end(),
                     [](const Candidate& a, const Candidate& b) { return a.power > b.power; });
    Value out = Value::newArray();
    for (auto& c : offered) out.push(std::move(c.entry));
    return out;
}

bool PanelPVEfriend::offersFightAlone() {
    const Value& startLv = GlobalData::s_mConfig_simple["start_lv"];
    const double need = startLv[std::size_t{13}].toNumber();
    // The negated form also refuses when the level or the limit is not a number, as such a
    // comparison is false.
    if (!(GlobalData::s_userData()["lv"].toNumber() >= need)) return false;
    if (!GlobalFunction::checkIOSvip()) return false;
    if (GlobalFunction::isRndCombat(GlobalData::s_diff(), GlobalData::s_tempPVE_combatID)) return false;
    const double stars = Value(GlobalFunction::getCombatStarById(GlobalData::s_tempPVE_combatID)).toNumber();
    // The finite test comes before the conversion to an integer, so a star count that is not a
    // number refuses the bar instead of becoming some integer.
    return std::isfinite(stars) && platform::ToInt32(std::trunc(stars)) == 3;
}

void PanelPVEfriend::addList() {
    // Reset with each build of the list, so an earlier choice to fight alone does not carry over
    // into this one.
    GlobalData::s_isNoFriendToPVE = false;
    const double now = std::floor(net::SendAndSelect::s_systemTimer_nowSecond);
    if (mList) {
        auto layout = std::make_shared<lattice::layout::VerticalLayout>();
        layout->setPaddingLeft(30);
        // A negative gap makes neighbouring rows overlap by 13.
        layout->setGap(-13);
        mList->setLayout(layout);
    }
    Value list = candidates(now);
    const std::size_t count = list.length();
    // Two random picks are moved to the front, one after the other, so the strongest do not always
    // lead. From A B C D, picking index 2 gives C A B D, and then index 3 gives D C A B. During a
    // tutorial the order by power is kept.
    if (!guideRuns() && count > 0) {
        for (int move = 0; move < 2; ++move) {
            // The upper bound guards the index should the random number ever reach 1; count is
            // above 0 here, so count - 1 cannot wrap around.
            const auto index = std::min(count - 1, static_cast<std::size_t>(std::floor(platform::utils::randomNumber() *
                                                                                       static_cast<double>(count))));
            Value picked = list[index];
            Value moved = Value::newArray({picked});
            for (std::size_t i = 0; i < count; ++i)
                if (i != index) moved.push(list[i]);
            list = moved;
        }
    }

    // addList runs on each refresh, so the old bar goes first; it also disappears when the stage
    // no longer offers the lone fight.
    screen::removeAndDispose(mAloneBar);
    if (offersFightAlone()) {
        mAloneBar = std::make_shared<engine::display::Sprite>();
        auto label = GlobalFunction::createTextField(400, 30, text(90242), "", 20, 0xFFFFFF, false);
        label->setY(18);
        mAloneBar->addChild(label);
        auto button = std::make_shared<element::ZAV_Button>(text(90243), "UI_btn_normalFun_0000", false, true);
        button->setName(GOTOGAME);
        button->setX(label->x() + label->width());
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelPVEfriend::onTRIGGEREDHandler));
        mAloneBar->addChild(button);
        // Placed after both children are in, since the bar's width and height come from them. With
        // a frame at y 100, 700 high, and a bar 60 high, the bar lands at 705, which leaves 35
        // below it.
        if (mImg9_baseBg) {
            mAloneBar->setX(mImg9_baseBg->x() + (mImg9_baseBg->width() - mAloneBar->width()) / 2);
            mAloneBar->setY(mImg9_baseBg->y() + mImg9_baseBg->height() - mAloneBar->height() - 35);
        }
        addChild(mAloneBar);
    }
    // Counted from the stored mListY and not from the current y, so repeated refreshes do not push
    // the list further up.
    if (mList) mList->setY(mListY - 15);
    // Leaves room for the bar: one 60 high gives 194, and no bar gives 140.
    setListHeight(mAloneBar ? mAloneBar->height() + 134 : 140);
    setListTimer(mList, list, element::ItemPVEfriend::registerRow(), false, -1);
}

void PanelPVEfriend::onTRIGGEREDHandler(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    // A button with another name is ignored; a call without an event or with another kind of
    // target goes on to the lone fight.
    if (button && button->name() != GOTOGAME) return;
    element::ItemPVEfriend::fightAlone();
}

void PanelPVEfriend::onTRIGGERED(Event*) {
    // The status says where back leads, and it returns to normal before the hero view closes, so
    // the next back goes to the stage list. Any other status does nothing.
    if (mStatus_back == STATUS_AVATAR_INFO) {
        mStatus_back = STATUS_NORMAL;
        closePop();
    } else if (mStatus_back == STATUS_NORMAL) {
        GlobalFunction::showPanel_Center("center_pve_combat_main", false, false, Value::null(), false);
        // Sent after the stage list was asked to open, not before, so that the update concerns the
        // panel being shown.
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelPVEcombat::UPDATE_PVE_COMBAT);
    }
}

}  // namespace com::pelvan::game::ui::panel
