/*
 * Fills the equipment table from the global configuration and hands out its records by template
 * id, through the storage of BaseManager.
 */
#include "com/pelvan/game/command/equip/EquipManager.h"

#include "com/pelvan/game/global/GlobalData.h"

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
    loadRecords<EquipData>(_data, "equip",
                           [](const Value& entry) { return entry[EquipData::PROPERTY_LIST].isArray(); });
}

std::shared_ptr<EquipData> EquipManager::getData(const std::string& _id) const {
    // The cast gives null both for an unknown id and for a record that is no EquipData.
    return std::dynamic_pointer_cast<EquipData>(getDataById(_id));
}

}  // namespace com::pelvan::game::command::equip
