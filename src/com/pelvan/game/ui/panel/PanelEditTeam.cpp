/*
 * Lists the five places of the team being edited and rebuilds the list whenever a member changes.
 * The rows are derived from GlobalData::s_tempTeam and the player's hero records, so the team
 * itself is never stored here. Both close handlers run closeStep before the pop-up goes, which
 * announces a changed team at most once per raised flag. Leaving the stage ends the subscriptions
 * and then tells the DN team display to refresh.
 */
#include "com/pelvan/game/ui/panel/PanelEditTeam.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemEditTeam.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/TiledRowsLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using platform::Value;

namespace {

// Without an event bus the event is silently dropped.
void dispatch(const char* type) {
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(type, false, Value::null());
}

// Null, undefined and the empty string mean an empty place; any other value, even the number 0,
// counts as a hero id.
bool filled(const Value& id) { return !id.isNullish() && !(id.isString() && id.asString().empty()); }

}  // namespace

PanelEditTeam::PanelEditTeam() = default;

PanelEditTeam::~PanelEditTeam() = default;

// Gives five rows whatever the team holds; a team that is not an array yields five empty ones. Tag
// 1 marks a row with a hero and tag 0 an empty place.
Value PanelEditTeam::editRows() {
    const Value& team = GlobalData::s_tempTeam;
    const Value& heroes = GlobalData::s_userData()["avatars"];
    Value rows = Value::newArray();
    for (std::int32_t slot = 0; slot < 5; ++slot) {
        const Value& id = team.isArray() ? team[static_cast<std::size_t>(slot)] : Value::undefined();
        const Value& record = filled(id) ? heroes[id.toString()] : Value::undefined();
        Value row = Value::null();
        if (filled(id)) {
            // A hero missing from the player's records still gets a row, carrying just the id and
            // the fields set below.
            row = record.isObject() ? screen::viewEntry(record) : Value::newObject();
            row.set("id", id.toString());
            row.set("tag", 1);
        } else {
            row = Value::newObject({{"tag", 0}, {"id", Value::null()}});
        }
        // The same place is given in two countings: the third row has index_fight 3 and indexID_s
        // 2.
        row.set("index_fight", slot + 1);
        row.set("selected", -1);
        row.set("indexID_s", slot);
        rows.push(std::move(row));
    }
    return rows;
}

// The flag is lowered only after the event, so listeners still see it raised. A second call finds
// it lowered and does nothing.
void PanelEditTeam::closeStep() {
    if (!GlobalData::s_isUpdateMazeTeam) return;
    dispatch("update_team_pk_list");
    GlobalData::s_isUpdateMazeTeam = false;
}

void PanelEditTeam::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    element::ItemEditTeam::registerRow();
    setPopPanelBg(global::text(20018), 730, 640, true);
    // The list must exist before addList, which returns at once without one.
    setList();
    addList();
    _close = std::make_shared<element::ZAV_Scale9Button>(global::text(20021), 150, 70,
                                                         element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    _close->setX((GlobalData::s_mStageWidth - _close->width()) / 2);
    _close->setY(630);
    _close->addEventListener(Event::TRIGGERED, listen(this, &PanelEditTeam::close_Triggered));
    addChild(_close);
    if (const auto& bus = GlobalData::s_mEventDispatcher)
        subscriptions().listen(bus, "change_team_member", listen(this, &PanelEditTeam::CHANGE_TEAM_MEMBER));
    // A screen's tutorial arrow points at a control of the screen beneath, which the editor covers:
    // over the editor it would point at a row's portrait or button instead. Outside a running
    // tutorial the overlay holds only such an arrow; the screen shows it again at its next check.
    if (GlobalData::s_currentGuide.empty())
        if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

// Drops the old list and builds an empty one; if a list is still there after delList, it is kept
// and no second one is added.
void PanelEditTeam::setList() {
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(20);
    layout->setVerticalGap(5);
    layout->setPaging(lattice::layout::TiledRowsLayout::PAGING_NONE);
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_TOP);
    const double width = GlobalData::s_mStageWidth - 20;
    mList = screen::addStageWideList(*this, layout, static_cast<double>(GlobalData::s_center_height_curr) - 241, 120);
    mList->setWidth(width);
    // On a stage 640 wide the list is 620 wide and starts at x 45: half of the remaining 20, plus
    // 35.
    mList->setX(std::trunc((GlobalData::s_mStageWidth - width) * 0.5) + 35);
    mList->setClipContent(true);
    mList->setAutoHideBackground(true);
    mList->setIsSelectable(false);
}

void PanelEditTeam::addList() {
    if (!mList) return;
    // These replace the position and height given at creation. The list then spans y 90 to 640 in
    // the 730 high frame.
    mList->setY(90);
    mList->setHeight(550);
    setListTimer(mList, editRows(), element::ItemEditTeam::registerRow(), false, -1);
}

// The event's content is not used: the rows are read afresh from the shared team, which must
// therefore be changed before the event is raised.
void PanelEditTeam::CHANGE_TEAM_MEMBER(Event*) {
    setList();
    addList();
}

void PanelEditTeam::close_Triggered(Event*) {
    closeStep();
    onCLOSE_PANEL_SELF(nullptr);
}

// The frame's own close control takes this path, so it runs the same step as the button before the
// inherited closing.
void PanelEditTeam::onTRIGGERED_closePanel(Event* _event) {
    closeStep();
    PanelCenterMainAvatar::onTRIGGERED_closePanel(_event);
}

void PanelEditTeam::onREMOVED_FROM_STAGE(Event* _event) {
    // The listener is removed while _close still points at the button; forget comes after.
    if (_close) _close->removeEventListener(Event::TRIGGERED, listen(this, &PanelEditTeam::close_Triggered));
    subscriptions().clear();
    screen::forget(_close);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // Raised last and on every removal, whether or not the team changed, when this pop-up's own
    // subscriptions have already ended.
    dispatch("update_dn_team_ui");
}

}  // namespace com::pelvan::game::ui::panel
