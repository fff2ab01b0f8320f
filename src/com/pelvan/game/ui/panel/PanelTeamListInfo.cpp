/*
 * Runs a horizontal pager over the five members of the first team, followed by the DN page, with a
 * strip of team slots above it. It holds the current page and up to two neighbours parked one
 * stage width to either side; a swipe drags them, and its end either turns the page or springs it
 * back. After a turn the neighbour becomes the current page and updateAvatar builds new neighbours
 * around the new index. GlobalData::s_tempTeamSelect carries the selected entry between steps and
 * is overwritten whenever a member neighbour is built, so the order of these calls matters. Touch
 * input is off while pages slide and is restored through the tutorial check at the end.
 */
#include "com/pelvan/game/ui/panel/PanelTeamListInfo.h"

#include <cmath>
#include <cstdlib>
#include "engine/display/Quad.h"

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/Callback.h"
#include "lattice/controls/List.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_DetailAvatar;
using element::ZAV_TeamSet;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using screen::PanelCenterDNTeam;

namespace {

constexpr const char* EV_UPDATE_TEAM_DN_CHANGE = "update_team_dn_change";
constexpr const char* EV_UPDATE_TEAM_DN_CHANGE_ONLY = "update_team_dn_change_only";
constexpr const char* EV_UPDATE_AVATAR_FOSTER = "update_avatar_foster";
constexpr const char* EV_UPDATE_AVATAR_STARUP = "update_avatar_starup";
constexpr const char* EV_CHANGE_TEAM_MEMBER = "change_team_member";
constexpr const char* EV_UPDATE_PANELEQUIP = "update_panelequip";
constexpr const char* EV_CHANGE_TEAM_MEMBER_LOCK = "change_team_member_lock";
constexpr const char* EV_PANEL_DETAILALL_CLOSE = "panel_detailall_close";

// Page y in the pager: member cards and the DN page.
constexpr double CARD_Y = 105;
constexpr double DN_Y = 110;

// Null, undefined and "" mean an empty slot. A value of another type, even the number 0, counts as
// filled.
bool filled(const Value& id) { return !id.isNullish() && !(id.isString() && id.asString().empty()); }

// A value that is not a string gives "" and is not converted, so an event without a proper type
// matches no page type by accident.
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }

// Moves the target to x over TURN_TIME. Without a juggler it jumps there and runs onComplete
// before returning. A null target returns without running onComplete, so a caller that depends on
// the callback has to check the target first.
void slideX(const std::shared_ptr<engine::display::DisplayObject>& target, double x,
            std::function<void()> onComplete = nullptr) {
    auto* juggler = global::gameJuggler();
    if (!target) return;
    if (!juggler) {
        target->setX(x);
        if (onComplete) onComplete();
        return;
    }
    auto tween = std::make_shared<engine::animation::Tween>(Value(target), PanelTeamListInfo::TURN_TIME,
                                                            engine::animation::Transitions::LINEAR);
    tween->animate("x", x);
    if (onComplete) tween->setOnComplete(engine::utils::Callback(std::move(onComplete)));
    juggler->add(tween);
}

}  // namespace

PanelTeamListInfo::PanelTeamListInfo(const std::string& _showType) : mShowType(_showType) {}

PanelTeamListInfo::~PanelTeamListInfo() = default;

// Reports a flag shared outside the class: set when a panel is built, cleared when that panel is
// removed or disposed.
bool PanelTeamListInfo::isTeamListInfo() { return shape::s_teamListInfoBuilt; }

// The level must reach the configured one: with a need of 30, level 29 is closed and level 30
// open. Because the test is a negated "less than", a NaN on either side counts as open.
bool PanelTeamListInfo::dnOpen() {
    const double need = GlobalData::s_mConfig_simple["dn"]["1"][2].toNumber();
    const double lv = GlobalData::s_userData()["lv"].toNumber();
    return !(lv < need);
}

// Makes the card entry for a slot of team 0; an index outside 0 to 4 gives null. An empty slot
// still gives an object with the slot keys but no hero data, so callers can show an empty card.
Value PanelTeamListInfo::getTeamData(std::int32_t index) {
    if (index < 0 || index > 4) return Value::null();
    const Value& team = GlobalData::s_userData()["team"][std::size_t{0}];
    const Value& heroes = GlobalData::s_userData()["avatars"];
    const Value& id = team.isArray() ? team[static_cast<std::size_t>(index)] : Value::undefined();
    const Value& record = filled(id) ? heroes[id.toString()] : Value::undefined();
    Value entry = record.isObject() ? screen::viewEntry(record) : Value::newObject();
    // Counts the filled slots up to and including this one. For the slots "a", "", "b" the entries
    // 0, 1 and 2 get 1, 1 and 2, so gaps do not raise the number.
    std::int32_t fight = 0;
    for (std::int32_t i = 0; i <= index; ++i)
        if (team.isArray() && filled(team[static_cast<std::size_t>(i)])) ++fight;
    entry.set("indexID_s", index);
    entry.set("index_fight", fight);
    entry.set("id", id.isUndefined() ? Value::null() : id);
    entry.set("type", SHOW_TYPE_TEAM);
    entry.set("index", index);
    return entry;
}

// ---- Building ----

void PanelTeamListInfo::initializeHandler(Event*) {
    shape::s_teamListInfoBuilt = true;
    // Remembers that this instance set the shared flag, so that a panel that was never built does
    // not clear it for another one.
    mBuilt = true;
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    if (const auto& bus = GlobalData::s_mEventDispatcher) {
        subscriptions().listen(bus, EV_UPDATE_TEAM_DN_CHANGE, listen(this, &PanelTeamListInfo::onUPDATE_TEAM_DN_CHANGE));
        subscriptions().listen(bus, EV_UPDATE_TEAM_DN_CHANGE_ONLY,
                               listen(this, &PanelTeamListInfo::UPDATE_TEAM_DN_CHANGE_ONLY));
        subscriptions().listen(bus, EV_UPDATE_AVATAR_FOSTER, listen(this, &PanelTeamListInfo::UPDATE_AVATAR_FOSTER));
    }
    // Offsets the page positions: a card at 105 begins at -5 in the parent's coordinates, the DN
    // page at 110 begins at 0.
    setY(-110);
    // A clear surface under the pages: a swipe that starts on a part of a page that takes no
    // touches still reaches the pager.
    _touchBg = std::make_shared<engine::display::Quad>(GlobalData::s_mStageWidth,
                                                       static_cast<double>(GlobalData::s_center_height_curr), 0);
    _touchBg->setAlpha(0);
    _touchBg->setY(CARD_Y);
    addChild(_touchBg);
    // Only created here; setUIs adds it to the display through addStrip, because the two page
    // types do that at different moments.
    _teamSet = std::make_shared<ZAV_TeamSet>(35, 15, mShowType, Value::null(), true);
    setUIs(mShowType);
}

void PanelTeamListInfo::addStrip() {
    if (!_teamSet) return;
    // Has to be read before addChild, which gives the strip a parent. mStripCleared then keeps the
    // bottom part from being cleared again on later calls.
    const bool first = !_teamSet->parent();
    addChild(_teamSet);
    // The strip builds on its first arrival; its bottom part is not shown here.
    if (first && !mStripCleared) {
        mStripCleared = true;
        _teamSet->clearBottom();
    }
}

double PanelTeamListInfo::stripBottom() const { return _teamSet ? _teamSet->y() + _teamSet->height() : 0; }

// Builds a member card at the given x: 0 for the current page, plus or minus the stage width for a
// parked neighbour. The neighbours are made with voice off, so that building them in advance does
// not ask for the hero's voice.
std::shared_ptr<ZAV_DetailAvatar> PanelTeamListInfo::makeCard(const Value& entry, bool voice, double x) const {
    const int w = static_cast<int>(GlobalData::s_mStageWidth);
    const int h = static_cast<int>(GlobalData::s_center_height_curr) - 121;
    auto card = std::make_shared<ZAV_DetailAvatar>(entry, w, h, Value(SHOW_TYPE_TEAM), true, voice);
    card->setX(x);
    card->setY(CARD_Y);
    return card;
}

std::shared_ptr<PanelCenterDNTeam> PanelTeamListInfo::makeDN(bool speak, double x) const {
    auto page = std::make_shared<PanelCenterDNTeam>(Value::null(), speak);
    page->setX(x);
    page->setY(DN_Y);
    return page;
}

void PanelTeamListInfo::setUIs(const std::string& _type) {
    mType_curr = _type;
    if (_type == SHOW_TYPE_TEAM) {
        addStrip();
        // Runs first because it takes _index from s_tempTeamSelect. It then overwrites that static
        // with the neighbours' entries, which is why the current member's entry is fetched again
        // on the next line before its card is made.
        updateAvatar("none", -1);
        GlobalData::s_tempTeamSelect = getTeamData(_index);
        auto card = makeCard(GlobalData::s_tempTeamSelect, true, 0);
        _detailAvatar = card;
        addChild(card);
        registerCardEvents(true);
        if (_teamSet) _teamSet->visibleTxt(true);
    } else if (_type == SHOW_TYPE_DN) {
        updateAvatar("dn", DN_PAGE);
    } else {
        // An unknown type builds no page and skips the tutorial checks.
        return;
    }
    checkGuideDN();
    checkGuide();
}

// Settles the index, drops outdated neighbours and builds the missing ones. "dn" also makes the DN
// page the current one, "none" replaces both neighbours, and "left" or "right" names the direction
// just turned. An index of -1 means to take it from s_tempTeamSelect; the 0 passed after a turn is
// not a position and just leads to the branch that moves the strip to the existing _index.
void PanelTeamListInfo::updateAvatar(const std::string& value, std::int32_t index) {
    const double stageW = GlobalData::s_mStageWidth;
    if (value == "dn") {
        auto page = makeDN(true, 0);
        _detailAvatar = page;
        addChild(page);
        if (_teamSet) {
            addStrip();
            _teamSet->visibleTxt(true);
            if (_teamSet->mList) {
                _teamSet->mList->scrollToDisplayIndex(index, 0);
                _teamSet->mList->setSelectedIndex(index);
            }
        }
        _index = index;
    } else if (index == -1) {
        _index = GlobalData::s_tempTeamSelect.isObject()
                     ? platform::ToInt32(platform::ToNumber(GlobalData::s_tempTeamSelect["indexID_s"]))
                     : 0;
        // An index outside the pager falls back to the first member.
        if (_index < 0 || _index > DN_PAGE) _index = 0;
    } else if (_teamSet && _teamSet->mList) {
        _teamSet->mList->scrollToDisplayIndex(_index, 0);
        _teamSet->mList->setSelectedIndex(_index);
    }
    // After a forward turn from member 1 to 2, _right is already empty because its card became the
    // current page, while _left still holds member 0. Passing "right" removes that card, and the
    // code below builds member 1 on the left and member 3 on the right. A backward turn mirrors
    // this.
    if (value != "left") screen::removeAndDispose(_left);
    if (value != "right" && value != "dn") screen::removeAndDispose(_right);
    ZAV_TeamSet::s_mCurrIndex = _index;

    // The left neighbour is a member card even for the DN page. It takes no touches while parked,
    // and its x is kept as the origin to which a drag adds its distance.
    if (_index >= 1 && _index <= DN_PAGE && !_left) {
        GlobalData::s_tempTeamSelect = getTeamData(_index - 1);
        _left = makeCard(GlobalData::s_tempTeamSelect, false, -stageW);
        _left->setName("left");
        _left->setTouchable(false);
        addChild(_left);
        _leftX = static_cast<std::int32_t>(_left->x());
    }
    // A locked next slot gets no neighbour, and nextFun refuses to turn where the neighbour is
    // missing.
    if (_index <= 3 && GlobalFunction::isTeamItemUnlock(_index + 1) && !_right) {
        GlobalData::s_tempTeamSelect = getTeamData(_index + 1);
        auto card = makeCard(GlobalData::s_tempTeamSelect, false, stageW);
        card->setName("right");
        card->setTouchable(false);
        _right = card;
        addChild(card);
        _rightX = static_cast<std::int32_t>(card->x());
    }
    // Past the fifth member the neighbour is the DN page, present only once the player's level
    // opens it.
    if (_index == 4 && dnOpen() && !_right) {
        auto page = makeDN(false, stageW);
        page->setName("dn");
        page->setTouchable(false);
        _right = page;
        addChild(page);
        _rightX = static_cast<std::int32_t>(page->x());
    }
    // The neighbours built here lie above the strip and the current page.
    checkVisible();
}

// A neighbour standing exactly at its parking position is hidden; as soon as a drag moves it, it
// is shown. The comparison is exact, so pages have to be parked at precisely plus or minus the
// stage width.
void PanelTeamListInfo::checkVisible() {
    const double stageW = GlobalData::s_mStageWidth;
    if (_left) _left->setVisible(_left->x() != -stageW);
    if (_right) _right->setVisible(_right->x() != stageW);
}

// ---- Swipe ----

Value PanelTeamListInfo::startArea() const {
    // A swipe may start on the card's role area below the strip. The DN page has no such area and
    // uses a fixed box: with the strip ending at 140 it covers y 220 to 885 and x 0 to 585.
    const double top = stripBottom();
    if (auto* card = currentCard()) {
        const auto r = card->getRoleRect(0, static_cast<int>(top));
        return Value::newObject({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    }
    return Value::newObject({{"x", 0}, {"y", top + 80}, {"width", 585}, {"height", 665}});
}

// Handles one finger's swipe. The start point decides whether the gesture counts at all: moves and
// the release are ignored unless it began inside the start area. While moving, the pages follow
// the finger; on release, the distance picks between turning and springing back.
void PanelTeamListInfo::this_Touch(TouchEvent* e) {
    if (!e) return;
    const auto touch = e->getTouch(this);
    if (!touch) return;
    const auto at = touch->getLocation(this);
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::BEGAN) {
        _beginX = at.x;
        _beginY = at.y;
        const Value area = startArea();
        const double ax = area["x"].toNumber(), ay = area["y"].toNumber();
        _beginInArea = at.x >= ax && at.x <= ax + area["width"].toNumber() && at.y >= ay &&
                       at.y <= ay + area["height"].toNumber();
        return;
    }
    if (!_beginInArea) return;
    if (phase == TouchPhase::MOVED) {
        const auto dx = static_cast<std::int32_t>(std::trunc(at.x - _beginX));
        if (!checkMove(at.x)) return;
        if (_detailAvatar) {
            // Nothing follows the DN page, so dragging it left moves no page.
            if (dx < 0 && _index == DN_PAGE) return;
            if (_right) _right->setX(_rightX + dx);
            // The first member is not dragged right: only its right neighbour follows the finger,
            // away to the right where it stays hidden.
            if (dx > 0 && _index == 0) return;
            if (_left) _left->setX(_leftX + dx);
            _detailAvatar->setX(dx);
        }
        checkVisible();
    } else if (phase == TouchPhase::ENDED) {
        _beginInArea = false;
        if (!checkMove(at.x)) return;
        // After a long vertical travel the horizontal distance is not measured; the side to which
        // the page has been dragged decides. A page at x -5 asks for the next one, a page at x 0
        // does nothing.
        if (std::abs(_beginY - at.y) > PAGE_NEXT_H) {
            const double x = _detailAvatar ? _detailAvatar->x() : 0;
            if (x < 0)
                nextFun(1);
            else if (x > 0)
                nextFun(-1);
            return;
        }
        // Positive when the finger went left. Beyond PAGE_NEXT_W the page turns, to the next one
        // for a positive distance and the previous one for a negative; anything shorter springs
        // back. A distance of 0.4 truncates to 0, for which recover has nothing to do.
        const double d = _beginX - at.x;
        if (d > PAGE_NEXT_W)
            nextFun(1);
        else if (d < -PAGE_NEXT_W)
            nextFun(-1);
        else
            recover(static_cast<std::int32_t>(std::trunc(d)));
    }
}

// Tells whether the page in the drag's direction is open. Leftwards from index 4 the target is 5,
// the DN page, which depends on the level; lower targets ask for the slot's unlock state. A
// distance that truncates to 0 is treated as backwards.
bool PanelTeamListInfo::checkMove(double curX) const {
    const auto d = static_cast<std::int32_t>(std::trunc(_beginX - curX));
    const std::int32_t target = d > 0 ? _index + 1 : _index - 1;
    if (target <= 4) return GlobalFunction::isTeamItemUnlock(target);
    return dnOpen();
}

// Remembers its state, so repeated calls neither register the handler twice nor remove it twice.
void PanelTeamListInfo::touchListener(bool on) {
    if (on == _touchOn) return;
    _touchOn = on;
    if (on)
        addEventListener(TouchEvent::TOUCH, listen(this, &PanelTeamListInfo::this_Touch));
    else
        removeEventListener(TouchEvent::TOUCH, listen(this, &PanelTeamListInfo::this_Touch));
}

// Starts a turn by one page. Without a target in range, a current page or a neighbour it returns
// before changing anything. Touches go off first so that no second swipe begins during the slide;
// turnComplete brings them back.
void PanelTeamListInfo::nextFun(std::int32_t tag) {
    const std::int32_t target = _index + tag;
    if (target < 0 || target > DN_PAGE || !_detailAvatar) return;
    const double stageW = GlobalData::s_mStageWidth;
    const bool forward = target > _index;
    std::shared_ptr<engine::display::DisplayObject> neighbour =
        forward ? _right : std::static_pointer_cast<engine::display::DisplayObject>(_left);
    if (!neighbour) return;
    touchListener(false);
    checkEnable(false);
    // The completion hangs on the incoming page's slide alone, so it runs once per turn. _index
    // moves on below, and turnComplete builds the new neighbours around that value.
    slideX(neighbour, 0, subscriptions().guard([this, forward] { turnComplete(forward); }));
    slideX(_detailAvatar, forward ? -stageW : stageW);
    _index = target;
}

void PanelTeamListInfo::turnComplete(bool forward) {
    if (_detailAvatar) {
        // The outgoing page has a slide of its own that may still be in the juggler when the
        // incoming one completes, so it is taken out before the page is detached.
        if (auto* juggler = global::gameJuggler()) juggler->removeTweens(Value(_detailAvatar));
        _detailAvatar->removeFromParent(false);
        if (auto* card = dynamic_cast<ZAV_DetailAvatar*>(_detailAvatar.get())) card->clear();
        _detailAvatar = nullptr;
    }
    if (forward) {
        _detailAvatar = _right;
        _right = nullptr;
    } else {
        _detailAvatar = _left;
        _left = nullptr;
    }
    if (!_detailAvatar) return;
    // The new page stays untouchable until checkEnable at the end, after its neighbours and events
    // are in place.
    _detailAvatar->setTouchable(false);
    _detailAvatar->setName("main");
    _detailAvatar->setX(0);
    // Asked after the swap, when _detailAvatar is the new page.
    const bool dnPage = currentDN() != nullptr;
    if (dnPage) {
        if (global::RuleHooks::guideCheck("M13_1") == -1) {
            if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
        }
    }
    updateAvatar(forward ? "right" : "left", 0);
    // The card data events apply to member cards, so they are dropped on the DN page and taken up
    // again on the way back.
    if (dnPage)
        unregisterCardEvents();
    else
        registerCardEvents(false);
    checkGuideDN();
    checkGuide();
    checkEnable(true);
}

// Springs a released page back. The value is tested for zero only; the targets are fixed, so the
// length of the drag does not matter. Touches stay off until springComplete.
void PanelTeamListInfo::recover(std::int32_t value) {
    if (value == 0 || !_detailAvatar) return;
    const double stageW = GlobalData::s_mStageWidth;
    touchListener(false);
    checkEnable(false);
    slideX(_detailAvatar, 0, subscriptions().guard([this] { springComplete(); }));
    // Both neighbours go back to where they are parked (a drag moves both).
    if (_left) slideX(_left, -stageW);
    if (_right) slideX(_right, stageW);
}

// checkVisible hides the neighbours again at their parking places, and checkGuideDN switches the
// swipe listener back on unless the tutorial holds it.
void PanelTeamListInfo::springComplete() {
    checkVisible();
    checkGuideDN();
    checkGuide();
    checkEnable(true);
}

void PanelTeamListInfo::checkEnable(bool b) {
    if (_left) _left->setTouchable(b);
    if (_right) _right->setTouchable(b);
    if (_detailAvatar) _detailAvatar->setTouchable(b);
}

// ---- Tutorial hooks ----

void PanelTeamListInfo::checkGuideDN() {
    const auto* guide = module::guide::GuideMaster::getOnlyExample().currentGuide();
    const bool frozen = guide && guide->group == "A" && (guide->XMLid() == "id3" || guide->XMLid() == "id5");
    // The strip follows the step every time: switched off for the two steps, on again after them.
    if (_teamSet) _teamSet->setTouchable(!frozen);
    touchListener(!frozen);
}

// In tutorial type "3", points an arrow at where an unused piece of equipment can go. The current
// member is tried first; if he has no fitting slot, the arrow goes to another team member who can
// take it. It passes itself on as the callback of the tutorial check, so the arrow is worked out
// anew then.
void PanelTeamListInfo::checkGuide() {
    if (stage::GuideTools::checkGuideType(true) != "3") return;
    global::RuleHooks::guideCheck("M3_1", subscriptions().guard([this] { checkGuide(); }));
    const auto equip = stage::GuideTools::getUnusedEquip();
    if (!equip) return;
    const int type = equip->getType();
    auto* card = currentCard();
    // The DN page has no member to equip, so no arrow is placed there.
    if (!card) return;
    const auto& hooks = global::RuleHooks::get();
    const std::int32_t member = card->data()["index"].toInt32();
    const int slot = stage::GuideTools::checkCanEquipTeamIndex(member, type);
    if (slot >= 0) {
        const auto p = stage::GuideTools::getEquipIndexPos(slot, type);
        if (hooks.addArrowhead) hooks.addArrowhead(static_cast<int>(p.x), static_cast<int>(p.y), 50);
        // Stops here so that a slot on the current card and another member are not both pointed
        // at.
        return;
    }
    const int other = stage::GuideTools::getCanEquipTeamIndex(type);
    if (other >= 0) {
        const auto p = stage::GuideTools::getEquipTeamIndexPos(other, type);
        if (hooks.addArrowhead) hooks.addArrowhead(static_cast<int>(p.x), static_cast<int>(p.y), 0);
    }
}

// ---- Card events ----

void PanelTeamListInfo::registerCardEvents(bool withKept) {
    // Two holders with different lifetimes: mCardData is cleared on the DN page, mCardKept stays
    // until the panel goes. The size test and the two flags keep repeated calls, one per page
    // turn, from subscribing twice.
    const auto& bus = GlobalData::s_mEventDispatcher;
    if (!bus) return;
    if (mCardData.size() == 0) {
        mCardData.listen(bus, shape::UPDATE_EQUIP_LIST_DATA, listen(this, &PanelTeamListInfo::UPDATE_EQUIP_LIST_DATA));
        mCardData.listen(bus, EV_UPDATE_AVATAR_STARUP, listen(this, &PanelTeamListInfo::UPDATE_AVATAR_STARUP));
        mCardData.listen(bus, EV_CHANGE_TEAM_MEMBER, listen(this, &PanelTeamListInfo::UPDATE_PANELINFO));
        mCardData.listen(bus, EV_UPDATE_PANELEQUIP, listen(this, &PanelTeamListInfo::UPDATE_PANELEQUIP));
    }
    if (!mDetailCloseOn) {
        mDetailCloseOn = true;
        mCardKept.listen(bus, EV_PANEL_DETAILALL_CLOSE, listen(this, &PanelTeamListInfo::PANEL_DETAILALL_CLOSE));
    }
    if (withKept && !mLockOn) {
        mLockOn = true;
        mCardKept.listen(bus, EV_CHANGE_TEAM_MEMBER_LOCK, listen(this, &PanelTeamListInfo::CHANGE_TEAM_MEMBER_LOCK));
    }
}

void PanelTeamListInfo::unregisterCardEvents() { mCardData.clear(); }

// Null while the DN page is current or no page exists; the card event handlers rely on that to
// leave the card work out.
ZAV_DetailAvatar* PanelTeamListInfo::currentCard() const { return dynamic_cast<ZAV_DetailAvatar*>(_detailAvatar.get()); }

PanelCenterDNTeam* PanelTeamListInfo::currentDN() const { return dynamic_cast<PanelCenterDNTeam*>(_detailAvatar.get()); }

void PanelTeamListInfo::rebindCurrent(const Value& entry, bool voice) {
    if (auto* card = currentCard()) card->bind(entry, voice);
}

// Rebuilds the page even when the type stays the same, unlike the "only" event, which ignores the
// type already shown.
void PanelTeamListInfo::onUPDATE_TEAM_DN_CHANGE(Event*, const Value& data) {
    delUIs();
    setUIs(textOf(data["type"]));
}

void PanelTeamListInfo::UPDATE_TEAM_DN_CHANGE_ONLY(Event*, const Value& data) {
    const std::string type = textOf(data["type"]);
    if (type == mType_curr) return;
    delUIs();
    setUIs(type);
}

// Rebinds the member's fresh record with voice off, then updates the power shown.
void PanelTeamListInfo::UPDATE_AVATAR_FOSTER(Event*) {
    auto* card = currentCard();
    if (!card) return;
    card->bind(getTeamData(_index), false);
    card->updatePower();
}

void PanelTeamListInfo::UPDATE_EQUIP_LIST_DATA(Event*) {
    // The entry is already a copy of the member's record with the slot keys.
    GlobalData::s_tempTeamSelect = getTeamData(_index);
    rebindCurrent(GlobalData::s_tempTeamSelect, false);
}

// The strip is updated as well as the card.
void PanelTeamListInfo::UPDATE_AVATAR_STARUP(Event* e) {
    UPDATE_EQUIP_LIST_DATA(e);
    if (_teamSet) _teamSet->update();
}

void PanelTeamListInfo::UPDATE_PANELINFO(Event*, const Value& data) {
    // Has to hold the event's entry until updateAvatar at the end, which takes the pager's index
    // from it.
    GlobalData::s_tempTeamSelect = data;
    if (auto* card = currentCard()) {
        // The card shows the slot as the team now holds it (the event's data may be a row's).
        const std::int32_t slot = platform::ToInt32(platform::ToNumber(data["indexID_s"]));
        // An index from 0 to 4 is looked up again in the team; with any other index the event's
        // own data is shown.
        const Value entry = slot >= 0 && slot <= 4 ? getTeamData(slot) : data;
        card->bind(entry, true);
        // A member placed in a slot shows that position's equipment.
        card->updateEquip();
        card->updatePower();
    }
    checkGuide();
    // Both neighbours are rebuilt, since the change may have altered the members beside the
    // current one.
    updateAvatar("none", -1);
}

void PanelTeamListInfo::CHANGE_TEAM_MEMBER_LOCK(Event*) {
    if (auto* card = currentCard()) card->update_Lock();
}

// New equipment changes the record, the equipment shown and the power, so all three are renewed.
// The tutorial check follows because the piece it pointed at may now be in use.
void PanelTeamListInfo::UPDATE_PANELEQUIP(Event*) {
    GlobalData::s_tempTeamSelect = getTeamData(_index);
    if (auto* card = currentCard()) {
        card->bind(GlobalData::s_tempTeamSelect, false);
        card->updateEquip();
        card->updatePower();
    }
    checkGuide();
}

void PanelTeamListInfo::PANEL_DETAILALL_CLOSE(Event*, const Value& data) {
    // Closing the detail pop-up matters here only if the event says it was part of the tutorial.
    if (data.isObject() && data["isGuide"].toBoolean()) checkGuide();
}

// ---- Tear-down ----

void PanelTeamListInfo::delUIs() {
    // Events go first so that none reaches a page being taken apart. Then its slides are removed,
    // the card cleared and the children disposed before the page itself. The neighbours and the
    // strip are not touched here; updateAvatar and the removal handler deal with them.
    unregisterCardEvents();
    if (_detailAvatar) {
        if (auto* juggler = global::gameJuggler()) juggler->removeTweens(Value(_detailAvatar));
        if (auto* card = dynamic_cast<ZAV_DetailAvatar*>(_detailAvatar.get())) card->clear();
        if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(_detailAvatar.get()))
            utils::EngineTools::removeChildrenClear(box, true, true);
        _detailAvatar->removeFromParent(true);
        _detailAvatar = nullptr;
    }
}

void PanelTeamListInfo::dispose() {
    // Repeats the flag and subscription clean-up of the removal handler, so it also happens when
    // the panel is disposed without leaving the stage first. After a removal mBuilt is already
    // false and the shared flag is left alone.
    if (mBuilt) shape::s_teamListInfoBuilt = false;
    mBuilt = false;
    mCardData.clear();
    mCardKept.clear();
    PanelCenterMainAvatar::dispose();
}

void PanelTeamListInfo::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBuilt) shape::s_teamListInfoBuilt = false;
    mBuilt = false;
    touchListener(false);
    mCardData.clear();
    mCardKept.clear();
    // Reset together with the holder they describe; otherwise a later registerCardEvents would
    // take the cleared listeners as still present.
    mDetailCloseOn = mLockOn = false;
    subscriptions().clear();
    delUIs();
    if (auto* juggler = global::gameJuggler()) {
        // Neighbours may be in the middle of a slide, so their tweens are removed before the pages
        // are disposed below.
        if (_left) juggler->removeTweens(Value(std::static_pointer_cast<engine::display::DisplayObject>(_left)));
        if (_right) juggler->removeTweens(Value(_right));
    }
    screen::removeAndDispose(_left, _right, _teamSet, _touchBg);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
