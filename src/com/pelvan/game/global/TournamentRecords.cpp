#include "com/pelvan/game/global/TournamentRecords.h"

#include "com/pelvan/game/global/RecordSteps.h"

namespace com::pelvan::game::global::TournamentRecords {

using namespace RecordSteps;

PlayerRecord::Change extremeGamble(const Value& data) {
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

}  // namespace com::pelvan::game::global::TournamentRecords
