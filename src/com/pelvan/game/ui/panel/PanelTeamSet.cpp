/*
 * Turns the main team into five slot entries and shows them in a horizontal list. A build enters
 * at setList, which passes its position to setNormalList; that one replaces the list, then calls
 * setListCollection to fill it and showPower last. These steps are virtual, so a subclass can
 * replace one and keep the order of the rest. The list lives until the next build or until the
 * panel leaves the stage.
 */
#include "com/pelvan/game/ui/panel/PanelTeamSet.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemTeam.h"
#include "com/pelvan/game/ui/panel/FormationTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/display/Image.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

PanelTeamSet::PanelTeamSet() = default;

PanelTeamSet::~PanelTeamSet() = default;

// "indexID_s" is the slot's position from 0, while "index_fight" counts the occupied slots up to
// and including this one. A team of [a, null, b, null, null] gives "index_fight" 1, 1, 2, 2, 2, so
// an empty slot repeats the number of the hero before it, or has 0 when none came.
Value PanelTeamSet::teamEntries(const Value& _team) {
    const Value& heroes = GlobalData::s_userData()["avatars"];
    Value entries = Value::newArray();
    std::int32_t count = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const Value& slot = _team[i];
        Value entry = Value::newObject();
        if (!slot.isNullish()) {
            // The slot's id alone decides the count; whether the player still has a hero record
            // for that id plays no part.
            ++count;
            entry = screen::viewEntry(heroes[slot.toString()]);
        }
        // The marks go in after the copy is made, so they replace fields of the same name that
        // came from the hero record.
        entry.set("indexID_s", static_cast<std::int32_t>(i));
        entry.set("index_fight", count);
        entry.set("id", slot.isNullish() ? Value::null() : slot);
        entries.push(entry);
    }
    return entries;
}

void PanelTeamSet::setList(std::int32_t _x, std::int32_t _y) { setNormalList(_x, _y); }

void PanelTeamSet::setNormalList(std::int32_t _x, std::int32_t _y) {
    mId_tab = 0;
    GlobalData::s_tempTeam = FormationTeam::mainTeam();
    const Value entries = teamEntries(GlobalData::s_tempTeam);

    // The old list has to go before mList is overwritten below, or it would stay on the panel with
    // nothing left pointing to it.
    delList();
    auto layout = std::make_shared<lattice::layout::HorizontalLayout>();
    layout->setHorizontalAlign(lattice::layout::HorizontalLayout::HORIZONTAL_ALIGN_LEFT);
    layout->setVerticalAlign(lattice::layout::HorizontalLayout::VERTICAL_ALIGN_TOP);
    layout->setManageVisibility(true);
    layout->setUseVirtualLayout(true);
    layout->setHasVariableItemDimensions(true);
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    const double titleX = mImg_title ? mImg_title->x() : 0;
    const double titleY = mImg_title ? mImg_title->y() : 0;
    // Since 0 selects the place beside the picture, a caller cannot ask for coordinate 0 itself.
    // With the picture at x 30.5 the list lands at trunc(50.5) = 50; without a picture the place
    // is (20, 15).
    mList->setX(_x != 0 ? _x : std::trunc(titleX + 20));
    mList->setY(_y != 0 ? _y : std::trunc(titleY + 15));
    mList->setWidth(GlobalData::s_mStageWidth - 20);
    mList->setHeight(150);
    mList->setLayout(layout);
    addChild(mList);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
    setListCollection(entries);
    showPower();
}

void PanelTeamSet::setListCollection(const Value& _dataArr) {
    setListTimer(mList, _dataArr, element::ItemTeam::rowType(), false, -1);
}

void PanelTeamSet::showPower() {}

void PanelTeamSet::delList() { screen::disposeList(mList); }

void PanelTeamSet::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    delList();
    mUpdate = false;
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
