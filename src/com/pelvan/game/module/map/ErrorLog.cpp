/*
 * Turns the parts kept in an ErrorLog into the request object, the members shared by all battle
 * kinds first and then those that depend on pve.
 */
#include "com/pelvan/game/module/map/ErrorLog.h"

namespace com::pelvan::game::module::map {

using platform::Value;

Value ErrorLog::request() const {
    const auto endStates = [](const std::vector<HeroEnd>& _heroes) {
        Value out = Value::newArray();
        for (const HeroEnd& h : _heroes)
            out.push(Value::newObject({{"aid", h.aid}, {"hp", h.hp}, {"hp_max", h.hpMax}, {"line", h.line}, {"pos", h.pos}}));
        return out;
    };
    Value request = Value::newObject();
    request.set("seed", seed);
    request.set("team", team);
    request.set("cid", stageId);
    request.set("client_team_a", endStates(teamA));
    request.set("client_team_b", endStates(teamB));
    request.set("orgin_team_a", orginTeamA);
    request.set("orgin_team_b", orginTeamB);
    request.set("sign", sign);
    if (pve) {
        request.set("diff", diff);
        request.set("client_orgin_team_a", initTeamA);
        request.set("client_orgin_team_b", initTeamB);
    } else {
        request.set("def_th", defTh);
        // This sets "cid" a second time, so outside PVE the reply's combat id takes the place of
        // the stage id set above; the order of the two matters.
        request.set("cid", replyCid);
    }
    return request;
}

}  // namespace com::pelvan::game::module::map
