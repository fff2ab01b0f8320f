/*
 * Turns stored team slots into a list of fixed length in which each entry is a known id or null.
 * Both teams go through slotsIn and differ only in the source array, the slot count and the table
 * the ids are looked up in. The main team's power is computed from the checked slots, so a stale
 * id adds nothing to it.
 */
#include "com/pelvan/game/ui/panel/FormationTeam.h"

#include <set>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

namespace {

// Shared by both teams: an id already logged for the main team is not logged again for the army.
std::set<std::string>& logged() {
    static std::set<std::string> ids;
    return ids;
}

// The slot values of `slots` (count of them), each kept only when `table` has an object under it.
Value slotsIn(const Value& slots, std::size_t count, const Value& table, const char* what) {
    // The result has `count` entries even when `slots` is shorter or no array: with count 3 and
    // slots ["7"], where the table has a record "7", it is ["7", null, null].
    Value out = Value::newArray();
    for (std::size_t i = 0; i < count; ++i) {
        const Value& slot = slots.isArray() && i < slots.length() ? slots[i] : Value::undefined();
        const std::string id = slot.isNullish() ? std::string() : slot.toString();
        if (id.empty()) {
            out.push(Value::null());
            continue;
        }
        const Value& record = table.isObject() ? table[id] : Value::undefined();
        if (record.isNullish() || !(record.isObject() || record.isArray())) {
            if (logged().insert(id).second)
                platform::utils::trace(std::string("formation: ") + what + " slot " + std::to_string(i) + " names \"" + id +
                                       "\", which is not among the player's heroes; the slot is shown empty");
            out.push(Value::null());
            continue;
        }
        out.push(Value(id));
    }
    return out;
}

}  // namespace

Value FormationTeam::mainTeam() {
    const Value& player = GlobalData::s_userData();
    return slotsIn(player["team"][0], 5, player["avatars"], "team");
}

int FormationTeam::recordMainTeamPower() {
    const int power = global::GlobalFunction::getTeamPower(mainTeam());
    GlobalData::s_tempTeamPower = power;
    return power;
}

Value FormationTeam::explorationTeam() {
    const Value& player = GlobalData::s_userData();
    return slotsIn(GlobalData::s_exploration_team_avtId_arr, 3, player["exploration"]["army"], "exploration army");
}

void FormationTeam::resetForTests() { logged().clear(); }

}  // namespace com::pelvan::game::ui::panel
