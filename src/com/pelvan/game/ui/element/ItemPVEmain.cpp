/*
 * Draws a chapter entry on a button background and turns a tap into the hub's current chapter.
 * init picks the art, and setUI enables or greys it from the player's level and, for events, the
 * time window. onTRIGGERED checks these again at the tap, since the player's data or the clock may
 * have moved on since drawing. The chosen mark lives in the list's records as "choice", not in the
 * row. Boss pictures may arrive through delayed calls kept in mPendingCalls, which clear and the
 * destructor cancel.
 */
#include "com/pelvan/game/ui/element/ItemPVEmain.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

// These names are compared both with a record's tab_index when the row is drawn and with
// GlobalData's s_tempPVE_type when it is tapped.
constexpr const char* kNormal = "status_pve_normal";
constexpr const char* kHard = "status_pve_hard";
constexpr const char* kEvents = "status_pve_activities";

// The event window of a chapter is open: the current opening still runs and the server clock lies
// within the whole event.
bool windowOpen(const Value& window) {
    // The start belongs to the window and the end does not: with s = 100 and e = 200, a clock of
    // 100 is open and 200 is closed. A field that converts to NaN fails its comparison and so
    // counts as closed.
    const double now = window["now"].toNumber();
    return window["endS"].toNumber() > 0 && now >= window["s"].toNumber() && now < window["e"].toNumber();
}

using utils::intOf;

}  // namespace

using screen::removeAndDispose;

ItemPVEmain::ItemPVEmain() = default;

// The scheduled callbacks refer to this row, so they are called off before it goes away.
ItemPVEmain::~ItemPVEmain() { cancelPendingCalls(); }

lattice::controls::renderers::ItemRendererType ItemPVEmain::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVEmain>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// ---- Overrides ----

void ItemPVEmain::onREMOVED_FROM_STAGE(Event*) {
    // The locals hold the four parts through their removal and through clear, which resets the
    // fields.
    auto title = _title;
    auto info = _info;
    auto icon = _icon;
    auto bg = _bg;
    removeAndDispose(title);
    removeAndDispose(info);
    removeAndDispose(icon);
    removeAndDispose(bg);
    // The qualified name runs this class's clear even if a subclass overrides it, so the pending
    // boss pictures are cancelled in either case.
    ItemPVEmain::clear();
    _title = nullptr;
    _info = nullptr;
    _icon = nullptr;
    _bg = nullptr;
}

// Cancelling comes before the base clears the tree, because a waiting call would add its picture
// to that tree. With _bg null, setUI and layoutWH return at once until init has built a new
// background.
void ItemPVEmain::clear() {
    cancelPendingCalls();
    ItemBase::clear();
    // Children of the tree just disposed.
    _title = nullptr;
    _info = nullptr;
    _icon = nullptr;
    _bg = nullptr;
}

void ItemPVEmain::init(const Value& _data) {
    // The suffix selects the art of a chosen or an unchosen row: the hard tab with choice 1 gives
    // "UI_bg_pve_hard_2_0000". A tab that is neither normal nor hard falls through to the activity
    // art.
    const std::string suffix = intOf(_data["choice"]) != 0 ? "2" : "1";
    const std::string tab = _data["tab_index"].toString();
    std::string texture;
    if (tab == kNormal)
        texture = "UI_bg_pve_normal_" + suffix + "_0000";
    else if (tab == kHard)
        texture = "UI_bg_pve_hard_" + suffix + "_0000";
    else
        texture = "UI_bg_pve_activity_" + suffix + "_0000";
    // The background must exist before setUI, which takes the size of everything else from it.
    _bg = std::make_shared<ZAV_Button>("", texture, false, true);
    addChild(_bg);
    setUI();
}

void ItemPVEmain::setUI() {
    if (!_bg) return;
    const Value& record = data();
    const std::int32_t chosen = intOf(record["choice"]);
    const Value& player = GlobalData::s_userData();
    const double w = _bg->width();
    const double h = _bg->height();
    // Leaves a margin of 15 on both sides once the field is centred: a background 200 wide gives a
    // field of 170 at x = 15.
    const double titleW = w - 30;
    const bool isEvent = record["tab_index"].toString() == kEvents;

    const Value& name = record["name"];
    _title = std::make_shared<ZAV_TextField>(name.isNullish() ? std::string() : name.toString(),
                                             static_cast<int>(std::trunc(titleW)), 30);
    _title->setHAlign("center");
    // Being chosen outranks being an event, so a chosen event title is white as well.
    _title->setFontColor(chosen != 0 ? 0xFFFFFF : isEvent ? 0xFFCC66 : 0x000000);
    _title->setFontSize(22);
    _title->setX(std::trunc((w - titleW) / 2));
    _title->setY(std::trunc((h - 35) / 2));
    addChild(_title);

    // Adds the second line and lifts the title by 5 to make room, so it may run just once per
    // build. The title moves first because the line is placed from its new position: a title 30
    // high going from y 22 to 17 puts the line at 42.
    auto secondLine = [&](const std::string& text) {
        _info = std::make_shared<ZAV_TextField>(text, static_cast<int>(std::trunc(titleW)), 30);
        _info->setHAlign("center");
        _info->setFontColor(0xD23939);
        _info->setFontSize(12);
        _info->setX(std::trunc((w - titleW) / 2));
        _title->setY(_title->y() - 5);
        _info->setY(_title->y() + _title->height() - 5);
        addChild(_info);
    };

    if (player["lv"].toNumber() >= record["ulv"].toNumber()) {
        _bg->setEnabled(true);
    } else {
        _bg->setEnabled(false);
        // Event rows are left out here because the event block adds a second line itself; a second
        // run would shift the title again.
        if (!isEvent) secondLine(GlobalLanguageStr::getLanguageStr(Value(20030), record["ulv"]));
    }

    if (isEvent) {
        const std::int32_t state = intOf(record["state"]);
        // A state other than 1 or 2 has no tag and leaves _icon unset.
        const char* tag = state == 1 ? "UI_tag_warn_0_0000" : state == 2 ? "UI_activity_time_0000" : nullptr;
        if (tag) {
            _icon = GlobalFunction::createImage(tag);
            _icon->setX(w - _icon->width());
            _icon->setY(h - _icon->height());
            addChild(_icon);
        }
        const Value window = GlobalFunction::check_battle_ploy(record["id"].toString());
        // The line is laid out first, and whichever branch follows fills in its text and colour:
        // the time from endS while the window is open, from startS otherwise.
        secondLine("");
        if (windowOpen(window)) {
            _info->setText(GlobalLanguageStr::getLanguageStr(
                Value(25056), utils::Tools::timeToFormatShort(platform::ToInt32(window["endS"].toNumber()))));
            _info->setFontColor(0x62CD62);
            _bg->setEnabled(true);
        } else {
            _info->setText(GlobalLanguageStr::getLanguageStr(
                Value(25057), utils::Tools::timeToFormatShort(platform::ToInt32(window["startS"].toNumber()))));
            _info->setFontColor(0xD23939);
            _bg->setEnabled(false);
        }
    }

    const std::int32_t badge = intOf(record["status_activity"]);
    const char* picture = badge == 1   ? "UI_money_gold_0_0000"
                          : badge == 2 ? "UI_money_exp_0_0000"
                          : badge == 3 ? "UI_money_energy_0_0000"
                                       : nullptr;
    // No field keeps the badge. It is a plain child of the row and goes when clear disposes the
    // tree.
    if (picture) {
        auto image = GlobalFunction::createImage(picture);
        // This picture is shrunk before it is placed, because x is worked out from the image's
        // width.
        if (badge == 2) {
            image->setScaleX(0.55);
            image->setScaleY(0.55);
        }
        image->setX(w - image->width());
        image->setY(0);
        addChild(image);
    }
}

void ItemPVEmain::layoutWH() {
    if (!_bg) return;
    setWidth(_bg->width());
    setHeight(_bg->height());
}

// Every check that can refuse, the scrolling one included, comes before the records are marked or
// the chapter ids written, so a refused tap leaves the earlier choice in place. A row already
// chosen returns at once.
void ItemPVEmain::onTRIGGERED(Event*) {
    // Held: re-marking the list gives this row its record again, which rebuilds it.
    const Value record = data();
    if (record.isNullish() || intOf(record["choice"]) == 1) return;
    const Value& player = GlobalData::s_userData();
    if (player["lv"].toNumber() < record["ulv"].toNumber()) {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(90047)));
        return;
    }
    // The hero count is taken afresh from the player's avatars before it is compared. The limit
    // itself counts as full: with room for 50, a count of 49 passes and 50 is refused.
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(player["avatars"]));
    if (GlobalData::s_userData_avatarNum() >= player["attrs"]["avatar_len"].toNumber()) {
        GlobalFunction::popAvatarLen();
        return;
    }
    const std::string id = record["id"].toString();
    const std::string& mode = GlobalData::s_tempPVE_type;
    if (mode == kHard) {
        // Any comparison result other than 1 refuses, and the message names the chapter.
        if (GlobalFunction::compareCid(player["cid"].toString(), id) != 1) {
            GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(20275), record["name"]));
            return;
        }
    } else if (mode == kEvents) {
        // Asked again at the tap because the window may have closed while the row was on show.
        if (!windowOpen(GlobalFunction::check_battle_ploy(id))) {
            GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(Value(20217)), std::nullopt, true);
            return;
        }
    }

    std::int32_t newChoice = 1;
    // A disabled background keeps the record's present mark. As choice 1 has returned above, a
    // record with choice 0 gets newChoice 0 and the list is left alone.
    if (_bg && !_bg->enabled()) newChoice = intOf(record["choice"]);
    if (intOf(record["choice"]) != newChoice) {
        if (lattice::controls::List* list = getOwner()) {
            if (list->isScrolling()) return;
            if (const auto collection = list->dataProvider()) {
                const int count = collection->length();
                // Marks by id so that one chapter stays chosen: if A holds 1 and B is tapped, A
                // becomes 0 and B becomes 1. Entries that are not objects are skipped.
                for (int i = 0; i < count; ++i) {
                    Value entry = collection->getItemAt(i);
                    if (!entry.isObject()) continue;
                    entry.set("choice", entry["id"].toString() == id ? newChoice : 0);
                    collection->updateItemAt(i);
                }
                // Sent after the loop, so listeners see the finished marks instead of two chosen
                // chapters or none.
                collection->dispatchEventWith(Event::CHANGE);
            }
        }
    }

    // Emptied whenever a chapter is taken, so the value that went with the previous one does not
    // carry over.
    GlobalData::s_tempPVE_combatID.clear();
    if (mode == kNormal)
        GlobalData::s_tempPVE_battleID_normal = id;
    else if (mode == kHard)
        GlobalData::s_tempPVE_battleID_hard = id;
    else if (mode == kEvents)
        GlobalData::s_tempPVE_battleID_ACTIVITIES = id;
    else
        return;
    // Each mode remembers its own chapter, while this field names the current one. It is written
    // before the event goes out so that listeners find the new id. An unknown mode has already
    // returned and sends nothing.
    GlobalData::s_tempPVE_battleID = id;
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_pve_combat_list");
}

// ---- Own operations ----

void ItemPVEmain::changeH() {}

void ItemPVEmain::delayShowAvatars() {
    const Value& record = data();
    const std::string chapter = record["id"].toString();
    const std::int32_t n = intOf(record["combat"]);
    // Keeps the fan within about 180: 5 stages give a step of 36, 10 give 18, and 4 would give 45
    // but are capped at 40.
    const std::int32_t step = n > 0 ? static_cast<std::int32_t>(std::trunc(std::min(40.0, 180.0 / n))) : 40;
    const screen::PanelBase* panel = getPanelBase();
    const bool animate = panel && !panel->isReady;
    mAvatarDatas.clear();

    // The first stage whose pass check returns 0. Stages before it show their boss and the rest a
    // card back; if none returns 0, n + 1 makes all of them front cards.
    std::int32_t firstOpen = n + 1;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (GlobalFunction::check_pass_combat(chapter + "_" + std::to_string(i), diff) == 0) {
            firstOpen = i;
            break;
        }
    }
    // The layer climbs to 5 at the last front card and falls after it. With n = 5 and firstOpen =
    // 3 it starts at 3, and the cards get 4, 5, 4, 3, 2.
    std::int32_t layer = 6 - firstOpen;
    auto* juggler = global::gameJuggler();
    const auto maps = command::map::GameMapManager::getOnlyExample();
    for (std::int32_t j = 1; j <= n; ++j) {
        std::shared_ptr<Avatar> hero;
        const bool front = j < firstOpen;
        if (front) {
            // A stage the map tables do not know shows the card back.
            const auto stage = maps ? maps->getData(chapter + "_" + std::to_string(j)) : nullptr;
            const std::string boss = stage ? stage->bossId() : std::string();
            if (!boss.empty()) {
                hero = std::make_shared<Avatar>(boss);
                mAvatarDatas.push_back(hero);
            }
            layer += 1;
        } else {
            layer -= 1;
        }
        // Counts back from the last card, which sits at 0: five cards with a step of 36 stand at
        // -144, -108, -72, -36 and 0.
        const std::int32_t x = step * (j - n);
        if (animate && juggler) {
            // The callback captures its values by copy because layer changes with each pass.
            // Delays grow by 0.05 per card, from 0.45 for the first, which keeps the order of
            // adding. The call is also remembered so that it can be cancelled.
            auto call = std::make_shared<engine::animation::DelayedCall>(
                engine::utils::Callback(std::function<void()>(
                    subscriptions().guard([this, hero, x, layer, front] { addAvatarRes(hero, x, layer, front); }))),
                0.4 + 0.05 * j);
            juggler->add(call);
            mPendingCalls.push_back(call);
        } else {
            addAvatarRes(hero, x, layer, front);
        }
    }
    // layer now belongs to the last card, so the offset grows with that card's scale: layer 2
    // gives 440 - 16.45 × 1.235, about 419.7. mH_min must have been set by then, as its NaN
    // default would pass into y.
    if (mAvatar) {
        mAvatar->setX(440 - 16.45 * std::pow(0.9, -layer));
        mAvatar->setY((mH_min - 90) * 0.5 + 8);
    }
}

// Adds one card to the fan. Without a hero, the card back is drawn on a sprite of its own.
void ItemPVEmain::addAvatarRes(const std::shared_ptr<Avatar>& _avatar, std::int32_t _x, std::int32_t _layer,
                               bool _isFront) {
    if (!mAvatar) return;
    std::shared_ptr<engine::display::Sprite> picture;
    if (_avatar) {
        picture = HeroCardHooks::card(*_avatar, false);
    } else {
        picture = std::make_shared<engine::display::Sprite>();
        picture->addChild(GlobalFunction::createImage("UI_bg_card_2_0003"));
    }
    // The pivot is taken from the width before scaling, while y below uses the height after it, so
    // cards of different sizes share a bottom edge at 65. Layer 5 gives a scale of about 0.59,
    // layer 4 about 0.53.
    picture->setPivotX(picture->width() / 2);
    const double scale = 0.35 * std::pow(0.9, -_layer);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    picture->setX(_x);
    picture->setY(65 - picture->height());
    // Layer 5 is fully opaque and layer 4 gets 0.925. A layer of 6 would come to about 1.08, which
    // the clamp brings back to 1.
    picture->setAlpha(std::clamp(0.25 + 0.75 * std::pow(0.9, 5 - _layer), 0.0, 1.0));
    picture->flatten();
    // Front cards go on top of those already there and backs go underneath, so the overlap falls
    // away on both sides of the last front card. This relies on cards arriving in stage order.
    if (_isFront)
        mAvatar->addChild(picture);
    else
        mAvatar->addChildAt(picture, 0);
}

// Finished calls stay in the vector until the next cancel, so its size alone would count too many.
std::size_t ItemPVEmain::pendingAvatarCalls() const {
    return static_cast<std::size_t>(
        std::count_if(mPendingCalls.begin(), mPendingCalls.end(), [](const auto& c) { return !c->isComplete(); }));
}

// The calls move to a local first, so the field is already empty while the events go out. The
// event asks the juggler to drop a call without running it; completed calls are passed over.
void ItemPVEmain::cancelPendingCalls() {
    auto pending = std::move(mPendingCalls);
    mPendingCalls.clear();
    for (const auto& call : pending)
        if (call && !call->isComplete()) call->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

}  // namespace com::pelvan::game::ui::element
