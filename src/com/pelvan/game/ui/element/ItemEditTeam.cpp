/*
 * Shows the slots of a team as rows and lets the player pick one and exchange it with another. A
 * tap on a row goes to item_Touch, which writes a "selected" number into the list's records and
 * refreshes the rows; init turns that number into the row's look and button. The button goes to
 * send_Triggered, which opens the slot's pop-up for the selected row or calls move for another
 * row. The selection is kept in GlobalData rather than in a row, so it outlives the rows that a
 * move causes to be rebuilt.
 */
#include "com/pelvan/game/ui/element/ItemEditTeam.h"

#include <cmath>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/TeamHandOver.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "platform/ValueGraph.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;

using platform::Value;

namespace {

// A null id becomes an empty text, which move takes as the sign of an empty target slot.
std::string idText(const Value& id) { return id.isNullish() ? std::string() : id.toString(); }

using utils::intOf;

// Does nothing while there is no dispatcher.
void dispatch(const char* type, const Value& data) {
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(type, false, data);
}

// Makes a new filter on each call, so rows do not share one.
std::shared_ptr<engine::filters::ColorMatrixFilter> greyFilter() {
    auto grey = engine::filters::ColorMatrixFilter::create();
    grey->adjustBrightness(-0.1);
    grey->adjustSaturation(-0.8);
    return grey;
}

}  // namespace

ItemEditTeam::ItemEditTeam() = default;

ItemEditTeam::~ItemEditTeam() = default;

lattice::controls::renderers::ItemRendererType ItemEditTeam::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEditTeam>(); });
}

void ItemEditTeam::init(const Value& data) {
    // Must stay the very object held by the list, because item_Touch finds its row by identity,
    // not by equal contents.
    _data = data;
    _lock = false;
    const double stageW = GlobalData::s_mStageWidth;
    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(stageW - 200), 95,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(100);
    addChild(_bg);
    const std::int32_t slot = intOf(data["indexID_s"]);
    // Three cases follow: a non-zero "tag" means a hero stands in the slot, otherwise the slot is
    // either open and empty or still locked.
    if (data["tag"].toInt32() != 0) {
        const std::string id = idText(data["id"]);
        const auto view = GlobalFunction::getAwardByType("avatar", Value::newObject({{id, data}}), false, Value::null(), "",
                                                         true, -1, nullptr);
        _role = view.ui;
        if (_role) {
            _role->setTouchable(false);
            addChild(_role);
        }
        if (slot == 0) {
            _teamLeader = GlobalFunction::createImage("UI_tag_leader_0_0000");
            _teamLeader->setTouchable(false);
            addChild(_teamLeader);
        }
        mAvatarData = std::make_shared<Avatar>(id, data, false);
        const auto definition = mAvatarData->avatarData();
        _name = std::make_shared<ZAV_TextField>(definition ? definition->name : std::string(), 150, 30, true);
        _name->setX(150);
        _name->setY(15);
        _name->setTouchable(false);
        addChild(_name);
        _level = std::make_shared<ZAV_TextField>(global::text(20004, data["lv"].toInt32()), 150, 30, true);
        _level->style("", 20, 0x4B2C1B, "left");
        _level->setX(150);
        _level->setY(43);
        _level->setTouchable(false);
        addChild(_level);
    } else if (GlobalFunction::isTeamItemUnlock(slot)) {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0002");
        addChild(mBg);
        auto icon = GlobalFunction::createImage("UI_icon_0_0000");
        icon->setX(std::trunc(mBg->x() + (mBg->width() - icon->width()) * 0.5));
        icon->setY(std::trunc(mBg->y() + (mBg->height() - icon->height()) * 0.5));
        icon->setTouchable(false);
        addChild(icon);
    } else {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0001");
        addChild(mBg);
        _lock = true;
        // This grey lasts only when "selected" is neither 0 nor 1, because those branches below
        // set the filter themselves. selectRows gives a locked row -1, which keeps it.
        _bg->setFilter(greyFilter());
    }
    _send = std::make_shared<ZAV_Scale9Button>("", 125, 45, ZAV_Scale9Button::BUTTON_SMALL, true, true);
    _send->setX(370);
    _send->setY((_bg->height() - _send->height()) / 2 - 1);
    _send->addEventListener(Event::TRIGGERED, listen(this, &ItemEditTeam::send_Triggered));
    // 1 marks the chosen row, darkened and with a button for its own slot; 0 marks a row the
    // chosen one can be exchanged with; with other values, such as the -1 from selectRows, the
    // button is hidden.
    const std::int32_t selected = data["selected"].toInt32();
    if (selected == 1) {
        auto dark = engine::filters::ColorMatrixFilter::create();
        dark->adjustBrightness(-0.25);
        _bg->setFilter(dark);
        // The button's name carries the action: send_Triggered compares it with BTN_YX and BTN_WZ,
        // so it has to change together with the label.
        _send->setName(BTN_YX);
        _send->setText(global::text(slot == 0 ? 25062 : 25063));
        addChild(_send);
    } else if (selected == 0) {
        _bg->setFilter(nullptr);
        _send->setName(BTN_WZ);
        _send->setText(global::text(25022));
        addChild(_send);
    } else {
        _send->setVisible(false);
        addChild(_send);
    }
    addEventListener(TouchEvent::TOUCH, listen(this, &ItemEditTeam::item_Touch));
}

// The row is 10 higher than its background of 95, which leaves a gap between neighbouring rows.
void ItemEditTeam::layoutWH() {
    setWidth(GlobalData::s_mStageWidth - 40);
    setHeight(105);
}

// ---- Selection ----

void ItemEditTeam::selectRows(Value& rows, const Value& tapped, const Value& last) {
    // Gives each record its new "selected" number; the first rule that fits wins. Take slot 0 with
    // the leader, slot 1 with a hero and slot 2 empty, all unlocked. Tapping slot 1 gives 0, 1, 0;
    // tapping slot 0 gives 1, 0, -1; tapping slot 2 gives -1, 0, 1.
    if (!rows.isArray()) return;
    const Value tappedSlot = tapped["indexID_s"];
    const bool tappedLeader = tapped["index_fight"].toInt32() == 1;
    const bool tappedEmpty = tapped["tag"].toInt32() == 0;
    const bool again = last.isObject() && intOf(last["indexID_s"]) == intOf(tappedSlot);
    for (std::size_t i = 0; i < rows.length(); ++i) {
        Value row = rows[i];
        const std::int32_t slot = intOf(row["indexID_s"]);
        const bool rowEmpty = row["tag"].toInt32() == 0;
        // Tested first, so that a locked slot cannot become selected or a target by a later rule.
        if (!GlobalFunction::isTeamItemUnlock(slot)) {
            row.set("selected", -1);
        } else if (again && row["selected"].toInt32() != -1) {
            // A second tap on the same slot clears the selection. Rows already at -1 go on to the
            // rules below, so a third tap, when all are at -1, selects the slot again.
            row.set("selected", -1);
        } else if (slot == intOf(tappedSlot)) {
            row.set("selected", 1);
            GlobalData::s_tempTeamSelect = row;
        } else if ((tappedLeader && rowEmpty) || (tappedEmpty && row["index_fight"].toInt32() == 1) ||
                   (tappedEmpty && rowEmpty)) {
            // The leader and an empty slot are not offered to each other, whichever of them was
            // tapped, and neither are two empty slots.
            row.set("selected", -1);
        } else {
            row.set("selected", 0);
        }
    }
}

void ItemEditTeam::item_Touch(TouchEvent* _event) {
    if (!_event) return;
    // Acts only when the finger lifts, and the scrolling test below keeps the end of a drag from
    // counting as a tap.
    if (!_event->getTouch(this, TouchPhase::ENDED)) return;
    lattice::controls::List* list = getOwner();
    if (!list || list->isScrolling() || !_data.isObject()) return;
    const auto& collection = list->dataProvider();
    if (!collection) return;
    // A row that left the list (a rebuild meanwhile) changes nothing.
    bool present = false;
    // A new array, but of the list's own records: the numbers set on them further down are what
    // the refreshed rows read.
    Value rows = Value::newArray();
    for (int i = 0; i < collection->length(); ++i) {
        const Value row = collection->getItemAt(i);
        if (row.identical(_data)) present = true;
        rows.push(row);
    }
    if (!present) return;
    const Value tapped = _data;
    // A locked row is no selection: every row loses its button.
    if (_lock) {
        for (std::size_t i = 0; i < rows.length(); ++i) {
            Value row = rows[i];
            row.set("selected", -1);
        }
    } else {
        selectRows(rows, tapped, GlobalData::s_tempEditTeamSelect);
    }
    // Stored only after selectRows has run, which needs the previous tap to recognise a second tap
    // on the same slot.
    GlobalData::s_tempEditTeamSelect = tapped;
    // One tap can change the number of any row, so the whole list is refreshed and not just the
    // tapped row.
    for (int i = 0; i < collection->length(); ++i) collection->updateItemAt(i);
}

// ---- The row's button ----

void ItemEditTeam::re_equip_dress(const Value& _re) {
    // The accepted sets are read from the "data" list under the reply's "params", the name under
    // which move sends them. A reply without that list, or a missing player record, changes
    // nothing.
    const utils::ReplyFields fields(_re, net::SendServiceRPCFun::ACTION_5000);
    const utils::ReplyFields params = fields.fields("params");
    const Value* sets = params.list("data");
    if (!sets || !GlobalData::s_userData().isObject()) return;
    global::EquipRecords::equipDress(*sets);
}

// Exchanges the selected slot with the target and returns false when changeTeam refuses, before
// any equipment is moved or event raised. With hero A in slot 1 and hero B in slot 3, it asks for
// B in slot 1, and A's entry takes position 3. If slot 3 is empty, it asks for A in slot 3
// instead.
bool ItemEditTeam::move(const Value& selected, const Value& target, std::int32_t at) {
    const Value last = screen::viewEntry(selected);
    // Both positions are read before changeTeam runs, so changeEquipGroupAll later gets the slots
    // as they were before the exchange.
    const std::int32_t from = intOf(selected["indexID_s"]);
    const std::int32_t to = intOf(target["indexID_s"]);
    ZAV_TeamSet::s_mCurrIndex = at;
    GlobalData::s_tempEquipIndex = at;
    const std::string targetId = idText(target["id"]);
    Value moved = last;
    bool accepted = false;
    if (targetId.empty()) {
        accepted = GlobalFunction::changeTeam(GlobalData::s_tempTeamID, to, idText(last["id"]), true);
    } else {
        accepted = GlobalFunction::changeTeam(GlobalData::s_tempTeamID, intOf(last["indexID_s"]), targetId, true);
        if (accepted) moved.set("indexID_s", target["indexID_s"]);
    }
    if (!accepted) return false;
    // The equipment sets follow the heroes; a refusal by the server brings the accepted sets back.
    const Value sets = GlobalFunction::changeEquipGroupAll(from, to);
    global::OptimisticRecordChange::send(
        global::OptimisticRecordChange::EQUIPS, &net::SendServiceRPCFun::send_user_equip_dress,
        Value::newObject({{"data", sets}}), [](const Value& re) { re_equip_dress(re); },
        [] { dispatch("update_panelequip", Value::null()); });
    // Set before the events go out, so a listener that reads the selection already finds the moved
    // hero.
    GlobalData::s_tempTeamSelect = moved;
    const Value targetCopy = screen::viewEntry(target);
    dispatch("update_team_dn_change_only", Value::newObject({{"index", at}, {"type", "show_type_team"}, {"data", moved}}));
    dispatch("change_team_member", moved);
    dispatch("update_team_avatar_list", targetCopy);
    return true;
}

void ItemEditTeam::send_Triggered(Event* _event) {
    if (!_send || !_data.isObject()) return;
    // These flags are raised for both kinds of press, also when the button only opens the pop-up.
    GlobalData::s_isUpdateMazeTeam = true;
    GlobalData::s_isUpdateTeamInfo = true;
    GlobalData::s_tempChangeAvatarTitle = global::text(90487);
    const std::int32_t at = index();
    const std::string name = _send->name();
    (void)_event;
    if (name == BTN_YX) {
        ZAV_TeamSet::s_mCurrIndex = at;
        GlobalData::s_tempEquipIndex = at;
        shape::openWith(shape::TeamSlotCtx{GlobalData::s_tempTeamID, _data, shape::TeamSlotCtx::TEAM,
                                           global::text(90487)});
        return;
    }
    if (name != BTN_WZ) return;
    // The rows are rebuilt by the move's events: nothing of this row is used after it.
    // The row tapped last is the selected one (this row's own tap comes after its button's).
    const Value selected =
        GlobalData::s_tempEditTeamSelect.isObject() ? GlobalData::s_tempEditTeamSelect : GlobalData::s_tempTeamSelect;
    // A copy of its own, because the events inside move can take this row off the stage, where
    // onREMOVED_FROM_STAGE sets _data to null while move still reads the target by reference.
    const Value target = _data;
    move(selected, target, at);
}

// The listeners are removed with the same object and method that init registered. _data becomes
// null at the end, and both handlers return early when it is not an object.
void ItemEditTeam::onREMOVED_FROM_STAGE(Event*) {
    if (_send) _send->removeEventListener(Event::TRIGGERED, listen(this, &ItemEditTeam::send_Triggered));
    removeEventListener(TouchEvent::TOUCH, listen(this, &ItemEditTeam::item_Touch));
    screen::forget(_bg, _role, _name, _level, _send, _teamLeader);
    utils::EngineTools::removeChildrenClear(this, true, true);
    _data = Value::null();
}

}  // namespace com::pelvan::game::ui::element
