/*
 * Draws one slot of a team strip and turns taps on it into a selection that other screens can
 * read. init picks one of four looks from the entry (hero card, DN slot, open slot, locked slot),
 * and layoutWH then records the show type that the tap code goes by. A tap passes
 * button_touchHandler first, which may answer it with a dialog, and then onTRIGGERED, which stores
 * the entry in GlobalData and announces the change on the event bus. The selection frame is
 * separate: it is rebuilt on every CHANGE event. s_mCurrIndex and the temporary selections in
 * GlobalData are shared by all tiles, so they hold the latest tap of any strip.
 */
#include "com/pelvan/game/ui/element/ItemTeam.h"

#include <cmath>
#include <memory>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/HeroCard.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;

namespace {

// The player level element `_index` of a level list of the game constants, as an int.
std::int32_t levelAt(const char* list, std::int32_t _index) {
    // A negative slot reads element 0, so -2 gives the same level as slot 0.
    return GlobalData::s_mConfig_simple[list][static_cast<std::size_t>(std::max(_index, 0))].toInt32();
}

// The player level the DN slot opens at.
std::int32_t dnLevel() { return GlobalData::s_mConfig_simple["dn"]["1"][2].toInt32(); }

}  // namespace

ItemTeam::ItemTeam() { mDNisFalse = -1; }

ItemTeam::~ItemTeam() = default;

lattice::controls::renderers::ItemRendererType ItemTeam::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemTeam>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// The id is compared as text, so a numeric id counts as a hero just as a string does.
bool ItemTeam::hasHero(const Value& _data) {
    if (!_data.isObject()) return false;
    const Value& id = _data["id"];
    return !id.isNullish() && id.toString() != "";
}

// Before the first layoutWH the type is null and this gives "", which equals none of the show
// types.
std::string ItemTeam::typeText() const { return _type.isString() ? _type.toString() : std::string(); }

void ItemTeam::popLocked() const {
    const Value& item = data();
    const std::int32_t slot = item["indexID_s"].toInt32();
    GlobalFunction::popError(global::text(90012, levelAt("unlock_avatar", slot)), false, "A_1004_5");
}

void ItemTeam::popDnLevel() const { GlobalFunction::popError(global::text(90129, mDNisFalse), false, "A_1074_6"); }

// ---- Fill ----

void ItemTeam::init(const Value& _data) {
    if (!_data.isObject()) return;
    Value entry = _data;
    mIndex = entry["indexID_s"].toInt32();
    entry.set("position", 0);
    setTouchable(true);
    // Reset on each fill, because the tap code takes a value of 0 or more as "DN slot too low" and
    // a refilled tile would keep the old slot's level.
    mDNisFalse = -1;

    const std::string type = entry["type"].isString() ? entry["type"].toString() : std::string();
    if (hasHero(entry)) {
        const std::string id = entry["id"].toString();
        if (type == SHOW_TYPE_DYNAMIC) {
            // Another player's hero: made from the entry alone, never from the player's records.
            const shape::OtherTeam team(Value::newArray({entry["entry"].isArray() ? entry["entry"] : Value::newArray({id})}));
            const shape::HeroCard card = team.card(0);
            mAvatarData = card.hero;
            // A card without a view gets an empty sprite, so the addChild below has an object to
            // add.
            mAvatar = card.view ? card.view : std::make_shared<engine::display::Sprite>();
        } else {
            setAvatar(id, 0, Value::null(), false, mIndex == 0, false);
        }
        addChild(mAvatar);
        const Value& mainTeam = GlobalData::s_userData()["team"][0];
        // A missing main team gives undefined here, which makes isFirst false instead of matching
        // some id.
        const Value& first = mainTeam.isArray() ? mainTeam[0] : Value::undefined();
        const bool isFirst = !first.isNullish() && first.toString() == id;
        if (isFirst && !GlobalData::s_isExploration()) {
            _teamLeader = GlobalFunction::createImage("UI_tag_leader_0_0000");
            addChild(_teamLeader);
        }
        if (mIndex == 6) {
            _teamLeader = GlobalFunction::createImage("UI_tag_leader_0_0001");
            addChild(_teamLeader);
        }
    } else if (type == SHOW_TYPE_DN && mIndex == 5) {
        mBg = GlobalFunction::createImage("UI_btn_superteambg0000");
        addChild(mBg);
        mIcon_null = GlobalFunction::createImage("UI_btn_superteam0000");
        mIcon_null->setX(8);
        mIcon_null->setY(6);
        addChild(mIcon_null);
        const std::int32_t need = dnLevel();
        if (GlobalData::s_userData()["lv"].toNumber() < need) {
            // Holds the level itself so that popDnLevel can name it: with a needed level of 40 and
            // a player at 35, the field becomes 40 and taps are refused.
            mDNisFalse = need;
            auto grey = engine::filters::ColorMatrixFilter::create();
            grey->adjustBrightness(-0.2);
            grey->adjustContrast(-0.2);
            grey->adjustSaturation(-0.8);
            mIcon_null->setFilter(grey);
            mBg->setFilter(grey);
        }
    } else if (GlobalFunction::isTeamItemUnlock(mIndex)) {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0002");
        addChild(mBg);
        // Another player's empty slot shows the bare background; a tap on it does nothing either.
        if (type != SHOW_TYPE_DYNAMIC) {
            mIcon_null = GlobalFunction::createImage("UI_icon_0_0000");
            // Centres the icon on the background, cuts the fraction, then shifts it. For a
            // background at x 0 and 100 wide with an icon 41 wide, 59 / 2 = 29.5 becomes 29, and
            // the icon stands at 31.
            mIcon_null->setX(std::trunc(mBg->x() + (mBg->width() - mIcon_null->width()) / 2) + 2);
            mIcon_null->setY(std::trunc(mBg->y() + (mBg->height() - mIcon_null->height()) / 2) - 3);
            addChild(mIcon_null);
        }
    } else {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0001");
        addChild(mBg);
    }
    // Removed before it is added, so a tile that is filled again still has one CHANGE listener.
    removeEventListener(Event::CHANGE, listen(this, &ItemTeam::onCHANGE));
    addEventListener(Event::CHANGE, listen(this, &ItemTeam::onCHANGE));
}

void ItemTeam::layoutWH() {
    Value entry = data();
    if (!entry.isObject()) return;
    entry.set("position", mIndex == 0 ? 1 : -1);
    setWidth(100);
    setHeight(TILE_HEIGHT);
    // From here on typeText answers with this value; an entry whose type is not a string clears
    // it.
    _type = entry["type"].isString() ? entry["type"] : Value::null();
}

// ---- Selection frame ----

void ItemTeam::onCHANGE(Event*) { setSelect(""); }

void ItemTeam::setSelect(const std::string&) {
    const Value& entry = data();
    const std::string type = entry["type"].isString() ? entry["type"].toString() : std::string();
    if (type == SHOW_TYPE_MAIN) {
        del_selectBg();
        return;
    }
    const bool selected = isSelected();
    // The old frame goes in either case, so a second CHANGE on a selected tile replaces the frame
    // instead of stacking another.
    del_selectBg();
    if (!selected) return;
    _selectBg = GlobalFunction::createImage("UI_icon_frame_0_0000");
    _selectBg->setWidth(128);
    _selectBg->setHeight(128);
    // The pivot in the middle makes the frame open to both sides. Pivot and x must be read from
    // width() before setScaleX(0), which would make it 0; with a width of 128 the pivot is 64 and
    // x is 59.
    _selectBg->setPivotX(_selectBg->width() / 2);
    _selectBg->setX(_selectBg->width() / 2 - 5);
    _selectBg->setY(-15);
    _selectBg->setScaleX(0);
    addChildAt(_selectBg, 0);
    if (auto* juggler = global::gameJuggler()) {
        auto tween = std::make_shared<engine::animation::Tween>(Value(_selectBg), 1.0, engine::animation::Transitions::EASE_OUT_BACK);
        tween->animate("scaleX", 1);
        juggler->add(tween);
    }
}

void ItemTeam::del_selectBg() {
    if (!_selectBg) return;
    // The tween holds the frame, so it has to leave the juggler before the frame is disposed;
    // otherwise it would go on animating a disposed image.
    if (auto* juggler = global::gameJuggler()) juggler->removeTweens(Value(_selectBg));
    screen::removeAndDispose(_selectBg);
}

// The argument is ignored: the event carries the row's own index().
void ItemTeam::setSelfIndex(std::int32_t) {
    if (isSelected()) return;
    if (const auto& bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith(events::MainEvent::UPDATE_TEAM_ITEM_SELECTED, false,
                               Value::newObject({{"index", index()}}));
}

// ---- Touch and tap ----

void ItemTeam::button_touchHandler(TouchEvent* event) {
    if (!event) return;
    const auto touch = event->getTouch(this);
    if (!touch) return;
    const std::string type = typeText();
    const Value& entry = data();
    // The checks wait for the end of the touch, so a dialog does not open on press. A refused tap
    // returns before ItemBase's handler receives it.
    if (touch->phase() == TouchPhase::ENDED) {
        if (type == SHOW_TYPE_DYNAMIC && !hasHero(entry)) return;
        // The home screen's strip skips both checks here; its locked slots get their dialog in
        // onTRIGGERED.
        if (type != SHOW_TYPE_MAIN) {
            if (!GlobalFunction::isTeamItemUnlock(entry["indexID_s"].toInt32())) {
                popLocked();
                return;
            }
            if (mDNisFalse >= 0) {
                popDnLevel();
                return;
            }
        }
    }
    // A selected strip tile ignores further taps (the home screen's strip takes every tap).
    if (!isSelected() || type == SHOW_TYPE_MAIN) ItemBase::button_touchHandler(event);
}

void ItemTeam::onTRIGGERED(Event*) {
    const std::string type = typeText();
    Value entry = data();
    if (!entry.isObject()) return;
    const bool hero = hasHero(entry);
    const std::int32_t slot = entry["indexID_s"].toInt32();
    const bool unlocked = GlobalFunction::isTeamItemUnlock(slot);
    // Two types are in play: `type` is the one recorded at layout and picks the route, while
    // `dataType` is read from the entry now and tells whether the entry is a DN one.
    const std::string dataType = entry["type"].isString() ? entry["type"].toString() : std::string();
    if (type == SHOW_TYPE_DYNAMIC && !hero) return;
    if (type != SHOW_TYPE_DYNAMIC && type != SHOW_TYPE_MAIN) {
        // An empty locked slot ends silently here, since button_touchHandler has already shown its
        // dialog. A DN entry goes on to the level check.
        if (!hero && dataType != SHOW_TYPE_DN && !unlocked) return;
        if (mDNisFalse >= 0) {
            popDnLevel();
            return;
        }
    }
    if (!unlocked) {
        popLocked();
        return;
    }
    const auto& bus = GlobalData::s_mEventDispatcher;
    const std::int32_t at = index();
    if (type == SHOW_TYPE_MAIN) {
        GlobalData::s_tempTeamSelect = entry;
        GlobalData::s_tempTeamSelect.set("index", at);
        // Set before the events go out, so a listener that reads s_mCurrIndex finds the new slot.
        s_mCurrIndex = at;
        GlobalFunction::showPanel_Center("equip_fun_change");
    } else if (type == SHOW_TYPE_TEAM || type == SHOW_TYPE_DN) {
        GlobalData::s_tempTeamSelect = entry;
        GlobalData::s_tempTeamSelect.set("index", at);
        s_mCurrIndex = at;
        setSelfIndex(at);
        if (bus)
            bus->dispatchEventWith(events::MainEvent::UPDATE_TEAM_DN_CHANGE, false,
                                   Value::newObject({{"type", type}, {"data", GlobalData::s_tempTeamSelect}}));
    } else if (type == SHOW_TYPE_DYNAMIC) {
        GlobalData::s_tempTeamSelect_Other = entry;
        GlobalData::s_tempTeamSelect_Other.set("index", at);
        // Kept because the next line overwrites it. Leaving the DN slot must be announced as well:
        // with 5 before and a tap on index 2, UPDATE_TEAM_DN_CHANGE is sent although the new entry
        // is an ordinary one.
        const std::int32_t before = s_mCurrIndex;
        s_mCurrIndex = at;
        setSelfIndex(at);
        if (dataType == SHOW_TYPE_DN || before == 5) {
            if (bus)
                bus->dispatchEventWith(events::MainEvent::UPDATE_TEAM_DN_CHANGE, false,
                                       Value::newObject({{"type", entry["type"]}, {"data", GlobalData::s_tempTeamSelect_Other}}));
        } else {
            if (bus) bus->dispatchEventWith(events::MainEvent::CHANGE_TEAM_MEMBER_OTHER, true, entry);
        }
    }
    // Reached by every tap that was not refused above, whatever the show type.
    GlobalData::s_tempEquipIndex = at;
}

// ---- Removal ----

void ItemTeam::onREMOVED_FROM_STAGE(Event*) {
    screen::removeAndDispose(mIcon_null, _teamLeader);
    // The CHANGE listener goes before the frame does, so a late change cannot build a new frame on
    // a tile that is being emptied.
    removeEventListener(Event::CHANGE, listen(this, &ItemTeam::onCHANGE));
    clearBaseListeners();
    del_selectBg();
    clear();
}

}  // namespace com::pelvan::game::ui::element
