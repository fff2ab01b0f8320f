#include "com/pelvan/game/command/equip/EquipManager.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::command::equip {

using platform::Value;
using com::pelvan::game::global::GlobalData;

EquipManager::EquipManager() = default;

EquipManager::~EquipManager() = default;

void EquipManager::init() {
    reset();
    loadData(GlobalData::s_mConfig_equip);
}

void EquipManager::loadData(const Value& _data) {
    if (!_data.isObject()) return;
    for (const auto& [key, entry] : _data.object()->members()) {
        if (!entry.isObject() || !entry[EquipData::PROPERTY_LIST].isArray()) {
            platform::utils::trace("equip table: entry \"" + key + "\" has no \"pl\" list; skipped");
            continue;
        }
        Value e = entry;
        e.set("id", Value(key));
        setData(key, Value(std::make_shared<EquipData>(e)));
    }
}

std::shared_ptr<EquipData> EquipManager::getData(const std::string& _id) const {
    return std::dynamic_pointer_cast<EquipData>(getDataById(_id));
}

}  // namespace com::pelvan::game::command::equip
