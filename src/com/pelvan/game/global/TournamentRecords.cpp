/*
 * Turns the replies of tournament commands into changes of the player record, and checks a match's
 * player list before it is handed on. Each record writer pairs the reply with its own constant
 * table of steps and returns what PlayerRecord::apply reports. The match reader applies nothing to
 * the record.
 */
#include "com/pelvan/game/global/TournamentRecords.h"

#include "com/pelvan/game/global/RecordSteps.h"
#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::global::TournamentRecords {

using namespace RecordSteps;

PlayerRecord::Change extremeGamble(const Value& data) {
    // Built on the first call and reused by later ones, so the steps must not depend on the reply.
    static const Patch patch({put("gold", E::Number, F::Gold)});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change extremeFlower(const Value& data) {
    static const Patch patch({attr("dust", E::Counts), put("gold", E::Number, F::Gold), put("coin", E::Number, F::Coin),
                              put("vip_exp", E::Number), put("vip_lv", E::Number, F::Vip)});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change extremeChangeTeam(const Value& data) {
    static const Patch patch({put("coin", E::Number, F::Coin), put("vip_lv", E::Number, F::Vip), put("vip_exp", E::Number)});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change extremeGrant(const Value& data) {
    static const Patch patch({at("record_extreme_grant", {"records", "extreme_grant"}, E::List),
                              at("attr_energy_extra", {"attrs", "energy_extra"}, E::Number)});
    return PlayerRecord::apply(patch, data);
}

// All or nothing: one malformed entry, team or hero turns the whole reply into null. An empty
// player list is still a list and comes back as such, not as null.
Value readMatchRecord(const Value& reply) {
    static constexpr const char* kCommand = "user.get_battle_users";
    const utils::ReplyFields fields(reply, kCommand);
    const Value* entries = fields.list("data", utils::ReplyFields::Essential);
    if (!entries) return Value::null();
    for (const Value& entry : entries->array()->items) {
        if (!entry.isObject()) {
            utils::ReplyFields::noteUnreadable("user.get_battle_users: a player entry");
            return Value::null();
        }
        const Value* team = utils::ReplyFields(entry, kCommand).list("data", utils::ReplyFields::Typed);
        if (!team) {
            // A team left out or null is allowed and the entry stays in the result; a team present
            // but no list rejects the reply.
            if (!entry["data"].isNullish()) return Value::null();   // noted by the reader
            continue;
        }
        for (const Value& hero : team->array()->items)
            if (!hero.isArray()) {
                utils::ReplyFields::noteUnreadable("user.get_battle_users: a hero of a team");
                return Value::null();
            }
    }
    return *entries;
}

}  // namespace com::pelvan::game::global::TournamentRecords
