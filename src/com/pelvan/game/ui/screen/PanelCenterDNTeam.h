#pragma once
// The destiny team screen's class and the destiny engine, its static part.
//
// A destiny is a bonus a hero earns when named heroes stand beside it (in its team or in the
// player's DN slots) or when it wears named equipment. The configuration's "destiny" table lists,
// per hero key ("A_12"), rows [name text id, member codes, [type, value, flag]]. The engine keeps
// nothing: each call reads the configuration and the team data it is given (null arguments: the
// logged-in player's) and answers fresh records:
//   getDestinyMyAll   the totals of one hero: "arr" (one row result per row), the sixteen bonus sums
//                     of the complete rows ("hp" ... "tough" flat, "hpP" ... "toughP" fractions),
//                     "skill0"/"skill1" (the last complete row granting each, else ""), "htmlArr"
//                     (one coloured line per row), "nameStr" and "nameArr" (null without rows)
//   getDestinyMyEvery one row for one hero: "isOK", the sixteen values, "skill0", "skill1", "info"
//                     (the destiny's name) and "str" (its line before colouring)
//   getDestinyByEquip / getDestinyByDN   {"htmlArr": lines, never empty}
//
// A member code names a teammate exactly: a two-part code ("A_1") its hero key, a three-part code
// ("A_1_5") its configuration id (the instance id before "|"); an equipment code ("E_1") the `eid`
// of a worn item. "A_1" is not completed by hero "A_12".

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class PanelCenterDNTeam {
public:
    PanelCenterDNTeam() = delete;

    static platform::Value getDestinyMyAll(const std::string& _avatarID, const platform::Value& _team = platform::Value::null(),
                                           const platform::Value& _equip = platform::Value::null(),
                                           const platform::Value& _equips = platform::Value::null(),
                                           const platform::Value& _dn = platform::Value::null(), bool _isNo = false);
    // `_did` (the hero key) is not used; `_isOther` makes `_equip` the hero's own worn list instead
    // of the lists by team position.
    static platform::Value getDestinyMyEvery(const std::string& _id, const std::string& _did, const platform::Value& _arr,
                                             const platform::Value& _team, const platform::Value& _equip,
                                             const platform::Value& _equipsObj, const platform::Value& _dn, bool _isOther);
    static platform::Value getDestinyByEquip(const std::string& _eid);
    // The destinies of the player's main team that the hero (placed in a DN slot) serves.
    static platform::Value getDestinyByDN(const std::string& _avatarID);
    // The logged-in player's DN slot entry [level, id] holding the hero instance, or null.
    static platform::Value checkIsInDn(const std::string& _aid);
    static void check_ndStatus() {}

    // The hero key of an instance or configuration id: the first two "_" parts of the part before "|".
    static std::string heroKeyOf(const std::string& _id);
    // Whether the member code names the hero instance (hero codes) or item template (equipment codes).
    static bool memberMatches(const std::string& _code, const std::string& _id);

    // Makes the engine the heroes' and items' source of destiny bonuses and the game rules' DN test;
    // uninstall restores the source of no bonuses and the record's own DN test.
    static void installDestinySource();
    static void uninstallDestinySource();
};

}  // namespace com::pelvan::game::ui::screen
