/*
 * Builds, fits and tears down the scrolling lists that screens show, and prepares the records for
 * their rows. A list is made with an empty collection of its own, which the screen fills
 * afterwards; it can then be shortened to end above a bar, and is finally disposed through the
 * same field that held it.
 */
#include "com/pelvan/game/ui/screen/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/DisplayObjectContainer.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::screen {

// Takes the field by reference: setting it to null at the end makes a second call return at the
// first line, so teardown paths may overlap.
void disposeList(std::shared_ptr<lattice::controls::List>& list) {
    if (!list) return;
    if (const auto& records = list->dataProvider()) records->removeAll();
    utils::EngineTools::removeChildrenClear(list->dataViewPort().get(), true, true);
    list->removeFromParent(true);
    list->dispose();
    list = nullptr;
}

platform::Value viewEntry(const platform::Value& row) {
    platform::Value entry = platform::Value::newObject();
    if (const auto& members = row.object())
        for (const auto& [key, value] : members->members()) entry.set(key, value);
    return entry;
}

platform::Value recordRow(const platform::Value& record) {
    return record.isObject() ? record : platform::Value::newObject();
}

std::shared_ptr<lattice::layout::VerticalLayout> topRowsLayout() {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    return layout;
}

std::shared_ptr<lattice::controls::List> addStageWideList(engine::display::DisplayObjectContainer& parent,
                                                          std::shared_ptr<lattice::layout::ILayout> layout,
                                                          double height, double y) {
    using global::GlobalData;
    auto list = std::make_shared<lattice::controls::List>();
    list->setIsSelectable(false);
    list->setWidth(GlobalData::s_mStageWidth - 20);
    list->setHeight(height);
    list->setLayout(std::move(layout));
    // Reads the width set above, so the order matters: a stage of 640 gives a list of 620 at x 10.
    list->setX(std::trunc((GlobalData::s_mStageWidth - list->width()) * 0.5));
    list->setY(y);
    list->setVerticalScrollBarFactory(&GlobalData::verticalScrollBarFactory);
    list->setSnapScrollPositionsToPixels(true);
    parent.addChild(list);
    list->setDataProvider(std::make_shared<lattice::data::ListCollection>(platform::Value::newArray()));
    return list;
}

double navigationBarTop() { return static_cast<double>(global::GlobalData::s_center_height_curr) - 121; }

void endListAt(lattice::controls::List& list, double barTop) {
    // Without this return, a bar at or above the list's top would give a height of zero or less.
    if (barTop <= list.y()) return;
    // Only ever shortens: with y 110 and height 700, a bar at 600 gives 490, while a bar at 900
    // leaves 700. A later call with a lower bar doesn't restore the lost height.
    list.setHeight(std::min(list.height(), barTop - list.y()));
}

}  // namespace com::pelvan::game::ui::screen
