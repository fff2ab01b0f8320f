#pragma once
// The error log's request ("user.pk_combat_errlog") held as its parts: what the battle knew when
// the parts were taken (the reply's members it reports, the checked team, the stage, each hero's
// end state, the sign and the starting snapshots, under the battle kind of that moment). The request
// object is written from them when asked, so a caller that may never read it builds nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::module::map {

struct ErrorLog {
    // A hero's end state as the request reports it.
    struct HeroEnd {
        std::string aid;   // the hero's definition id
        std::int32_t hp = 0;
        std::int32_t hpMax = 0;
        std::int32_t line = 0;
        std::int32_t pos = 0;
    };

    // The reply's members the request reports (undefined when the reply lacks them).
    platform::Value seed;
    platform::Value orginTeamA;
    platform::Value orginTeamB;
    platform::Value defTh;
    platform::Value replyCid;
    platform::Value team;      // the team checked at the start (or the formation's)
    platform::Value stageId;   // the stage's id, or null without a stage
    std::vector<HeroEnd> teamA;
    std::vector<HeroEnd> teamB;
    std::int32_t sign = 0;
    // A PVE fight reports its difficulty and the starting snapshots; the other kinds the reply's
    // "def_th" and its combat id.
    bool pve = false;
    std::int32_t diff = 0;
    platform::Value initTeamA;
    platform::Value initTeamB;

    // The request object, written anew on each call.
    platform::Value request() const;
};

}  // namespace com::pelvan::game::module::map
