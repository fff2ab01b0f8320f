#pragma once
// The destiny and DN bonus rules of the heroes: what a hero gains from the heroes beside it, the
// equipment it wears and the heroes in the player's DN slots. The heroes' stats read them through
// DestinyAndDN, where these rules answer in the client and in the headless replay alike, so both
// compute one hero from one record. The records hold numbers and uncoloured texts; the screens that
// show them colour the lines where they draw them.
//
// A destiny is a bonus a hero earns when named heroes stand beside it (in its team or in the
// player's DN slots) or when it wears named equipment. The configuration's "destiny" table lists,
// per hero key ("A_12"), rows [name text id, member codes, [type, value, flag]]; a row is used when
// it holds a member list and an effect of type and value. A member code names a teammate exactly:
// a two-part code ("A_1") its hero key, a three-part code ("A_1_5") its configuration id (the
// instance id before "|"); an equipment code ("E_1") the `eid` of a worn item. "A_1" is not
// completed by hero "A_12". The rules keep nothing: each call reads the configuration and the team
// data it is given (null arguments: the logged-in player's) and answers fresh records.
//
// A DN slot is an extra hero slot: its hero lends the player's heroes a fraction of its own
// statistics, in one attribute or in all four (the configuration's "system_simple" "dn" rows). The
// totals of the player's own slots are kept until the slot data, a slot hero's record or the DN
// rows change.

#include <string>
#include <vector>

#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "platform/Value.h"

namespace com::pelvan::game::module::avatar {

class DestinyAndDNRules : public DestinyAndDN {
public:
    // What stands between two member names of a destiny line ("Stone Warden、Tide Caller").
    static constexpr const char* NAME_SEPARATOR = "\xE3\x80\x81";  // "、"

    // ---- Destiny ----

    // The destiny totals of one hero: the sixteen bonus sums of the complete rows ("hp" ... "tough"
    // flat, "hpP" ... "toughP" fractions), "skill0"/"skill1" (the last complete row granting each,
    // else "") and "arr" (one row result per used row, in table order). Null arguments stand for
    // the player's own first team, its worn lists, its items and its DN data.
    static platform::Value destinyTotals(const std::string& _avatarID, const platform::Value& _team,
                                         const platform::Value& _equip, const platform::Value& _equips,
                                         const platform::Value& _dn);
    // One row for one hero: "isOK", the sixteen values, "skill0", "skill1", "info" (the destiny's
    // name) and "str" (its line, uncoloured). `_isOther` makes `_equip` the hero's own worn list
    // instead of the lists by team position.
    static platform::Value destinyRow(const std::string& _id, const platform::Value& _arr, const platform::Value& _team,
                                      const platform::Value& _equip, const platform::Value& _equipsObj,
                                      const platform::Value& _dn, bool _isOther);
    // The lines of the destinies an item of the template completes, one per hero key (empty when
    // none, or for an id that is no equipment id).
    static std::vector<std::string> destinyLinesOfEquip(const std::string& _eid);
    // The same lines as an item keeps them: {"lines": the texts, uncoloured}.
    static platform::Value destinyOfEquip(const std::string& _eid);
    // The lines of the destinies of the player's main team that the hero (placed in a DN slot)
    // serves, one per teammate's hero key (empty when none).
    static std::vector<std::string> destinyLinesOfDN(const std::string& _avatarID);
    // The hero's display name of a hero code ("A_1" at its highest star, "A_1_5" with its star).
    static std::string heroCodeName(const std::string& _code);
    // The logged-in player's DN slot entry [level, id] holding the hero instance, or null
    // (GlobalFunction::dnEntryOf, which the rules below the model ask).
    static platform::Value dnEntryOf(const std::string& _aid);
    // The hero key of an instance or configuration id: the first two "_" parts of the part before "|".
    static std::string heroKeyOf(const std::string& _id);
    // Whether the member code names the hero instance (hero codes) or item template (equipment codes).
    static bool memberMatches(const std::string& _code, const std::string& _id);

    // ---- DN slots ----

    // The bonus of slot `_key` for the entry `_dn` (only element 0, the level, is read):
    // {"currP", "nextP", "attrStr", "stone", "type"}. A key without a configuration row gives no
    // bonus (and is logged once).
    static platform::Value dnSlotBonus(const std::string& _key, const platform::Value& _dn);
    // {"p", "hp", "ap", "de_ph", "de_ma"}: the bonus of the DN slots of `_dnData` (null: the player's).
    static platform::Value dnTotals(const platform::Value& _dnData);
    // The display name of a bonus type ("all", "hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit",
    // "tough"; "skill" names the leader skill when `_status` is not 0, else the first skill); ""
    // for any other type.
    static std::string bonusName(const std::string& _type, int _status = 0);
    // Drops the kept totals of the player's own slots.
    static void forgetDNTotals();
    // How often the totals of the player's own slots were computed afresh.
    static long dnTotalsComputed();

    // ---- The heroes' source ----
    platform::Value getDestinyMyAll(const std::string& _aid, const platform::Value& _team,
                                    const platform::Value& _equip, const platform::Value& _equips,
                                    const platform::Value& _dn, bool _isNo) override;
    platform::Value getDNAttrsAllValue(const platform::Value& _dn) override;
    platform::Value getDestinyByEquip(const std::string& _eid) override;
};

}  // namespace com::pelvan::game::module::avatar
