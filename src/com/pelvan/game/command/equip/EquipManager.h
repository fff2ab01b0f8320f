#pragma once
// The equipment-template table: template id -> EquipData, built from the configuration's "equip"
// table. One instance, made on first use from the configuration of that moment and dropped by
// clear.

#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseManager.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::equip {

class EquipManager : public BaseManager {
public:
    static std::shared_ptr<EquipManager> getOnlyExample() { return onlyExampleOf(onlyExample); }
    static void clear() { onlyExample.reset(); }

    // Empties the table and loads the configuration's "equip" table.
    void init();
    // Adds one EquipData per entry, writing each entry's "id" with its key. An entry without a "pl"
    // list cannot be built: it is skipped and logged.
    void loadData(const platform::Value& _data);
    // The template with that id, or null.
    std::shared_ptr<EquipData> getData(const std::string& _id) const;

    ~EquipManager() override;

private:
    friend class BaseManager;
    EquipManager();
    static inline std::shared_ptr<EquipManager> onlyExample;
};

}  // namespace com::pelvan::game::command::equip
