#pragma once
// Where a hero's destiny and DN bonuses come from. The hero reads them only through this interface:
// the rules themselves (DestinyAndDNRules) answer in the client and in the replay tool; a test may
// install numbers of its own with Avatar::setDestinyAndDNSource.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::avatar {

class DestinyAndDN {
public:
    virtual ~DestinyAndDN() = default;

    // The destiny bonuses of the hero id (its template part before "|" counts) in the team: a new
    // keyed record with the doubles "hp", "hpP", "ap", "apP", "de_ph", "de_phP", "de_ma", "de_maP",
    // "hit", "hitP", "flee", "fleeP", "crit", "critP", "tough", "toughP" and the texts "skill0" and
    // "skill1" (empty when no destiny grants a skill); the rules add "arr", the row results the
    // screens draw their lines from (DestinyAndDNRules::destinyTotals). Null arguments stand for the
    // player's own first team, its worn lists, its items and its DN data.
    virtual platform::Value getDestinyMyAll(const std::string& _aid, const platform::Value& _team,
                                            const platform::Value& _equip, const platform::Value& _equips,
                                            const platform::Value& _dn, bool _isNo) = 0;
    // The DN slot totals: a new keyed record with the doubles "p", "hp", "ap", "de_ph", "de_ma".
    virtual platform::Value getDNAttrsAllValue(const platform::Value& _dn) = 0;
    // The destiny combinations an item of the template belongs to, with their bonuses:
    // {"lines": uncoloured texts}; an empty record from a source that knows no destinies.
    virtual platform::Value getDestinyByEquip(const std::string& _eid);

    // The records of no bonus.
    static platform::Value noDestiny();
    static platform::Value noDN();
};

}  // namespace com::pelvan::game::module::avatar
