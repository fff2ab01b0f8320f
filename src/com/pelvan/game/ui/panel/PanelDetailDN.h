#pragma once
// The DN slot detail screen ("panel_detailDN"). So far only its statics that the destiny engine
// and the heroes read: the display names of the bonus types, and the DN slot totals, which stay
// zero until the DN slots compute their bonuses.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelDetailDN {
public:
    PanelDetailDN() = delete;

    // The display name of a bonus type ("all", "hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit",
    // "tough"; "skill" names the leader skill when `_status` is not 0, else the first skill); ""
    // for any other type.
    static std::string getDNattrName(const std::string& _type, int _status = 0);
    // {"p", "hp", "ap", "de_ph", "de_ma"}: the bonus of the DN slots of `_dnData` (null: the player's).
    static platform::Value getDNAttrsAllValue(const platform::Value& _dnData = platform::Value::null());
};

}  // namespace com::pelvan::game::ui::panel
