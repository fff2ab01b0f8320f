/*
 * Passes box-and-key replies to the shared reward records and then refreshes the status bar. A
 * reply that is no object changes nothing.
 */
#include "com/pelvan/game/ui/panel/BoxKeyRules.h"

#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::ui::panel::boxkey {

using platform::Value;

bool storeBoxKey(const Value& data) { return global::RewardRecords::storeBoxKey(data); }

void applyOpen(const Value& data) {
    if (!data.isObject()) return;
    global::RewardRecords::boxKeyGift(data);
    // The records are already written here, so without a status bar only the refresh is skipped.
    if (auto* bar = IPanelTopMain::current()) {
        const utils::ReplyFields fields(data, "user.box_key_gift");
        if (fields.number("exp", utils::ReplyFields::Optional)) bar->updateExp();
    }
}

}  // namespace com::pelvan::game::ui::panel::boxkey
