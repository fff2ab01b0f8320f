#include "com/pelvan/game/ui/screen/ScreenKit.h"

#include "com/pelvan/utils/EngineTools.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/data/ListCollection.h"

namespace com::pelvan::game::ui::screen {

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

}  // namespace com::pelvan::game::ui::screen
