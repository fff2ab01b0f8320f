/*
 * Chooses a record's art resource name while it is built; the fallback reads the entry's id, so a
 * loader must write that id first.
 */
#include "com/pelvan/game/command/BaseDisplayData.h"

#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::command {

using com::pelvan::utils::NumberRules;

BaseDisplayData::BaseDisplayData(const platform::Value& entry) : BaseData(entry) {
    const platform::Value& r = entry[DATA_RES];
    res = NumberRules::readText(NumberRules::truthy(r) ? r : entry[DATA_ID]);
}

BaseDisplayData::~BaseDisplayData() = default;

}  // namespace com::pelvan::game::command
