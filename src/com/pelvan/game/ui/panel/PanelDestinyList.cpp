/*
 * Lists the members of the player's first team inside a pop-up frame. On entering the stage it
 * draws the frame, makes the list and fills it, in that order: addList takes its position and
 * height from the frame and does nothing without a list. The rows are read from the user data at
 * that moment, so a later change of team shows only when addList runs again.
 */
#include "com/pelvan/game/ui/panel/PanelDestinyList.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemDestinyTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using platform::Value;

PanelDestinyList::PanelDestinyList() = default;

PanelDestinyList::~PanelDestinyList() = default;

Value PanelDestinyList::teamEntries() {
    Value rows = Value::newArray();
    const Value& user = GlobalData::s_userData();
    const Value& team = user["team"][std::size_t{0}];
    if (!team.isArray()) return rows;
    const Value& avatars = user["avatars"];
    for (std::size_t i = 0; i < team.length(); ++i) {
        // Empty slots make no row, yet indexID_s keeps the slot's number: a team of 12, null, 7
        // gives rows for 12 with 0 and for 7 with 2.
        if (team[i].isNullish()) continue;
        const std::string id = team[i].toString();
        Value row = screen::recordRow(avatars[id]);
        // Set after the row is made, so id holds the team's own entry whatever the avatar record
        // carries.
        row.set("id", id);
        row.set("indexID_s", static_cast<int>(i));
        rows.push(row);
    }
    return rows;
}

void PanelDestinyList::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(25041), GlobalData::s_center_height_curr - 121, 640, true);
    setList();
    addList();
}

void PanelDestinyList::setList() {
    shape::markListBusy(*this);
    delList();
    // A list that is still there after delList is kept, not doubled.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(10);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(5);
    layout->setHasVariableItemDimensions(true);
    // The height of 100 and the y of 0 are provisional; addList sets both from the frame.
    mList = screen::addStageWideList(*this, layout, 100, 0);
}

void PanelDestinyList::addList() {
    if (!mList) return;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    // Without a frame this falls back to the height that initializeHandler asks for.
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : GlobalData::s_center_height_curr - 121;
    mList->setY(frameY + 90);
    // For a frame at 0 and 839 high the list starts at 90 and is 719 high, so it ends at 809, 30
    // above the frame's lower edge.
    mList->setHeight(frameY + frameH - 120);
    setListHData(mList, teamEntries(), element::ItemDestinyTeam::registerRow(), false, -1);
}

void PanelDestinyList::onREMOVED_FROM_STAGE(Event* _event) { PanelCenterPVE::onREMOVED_FROM_STAGE(_event); }

}  // namespace com::pelvan::game::ui::panel
