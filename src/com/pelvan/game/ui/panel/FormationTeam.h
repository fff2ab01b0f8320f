#pragma once
// The team a formation fights with, as its slot values: the main team's five slots or the
// exploration army's three. A slot holds a hero id only when the id names one of the player's
// heroes (or, for the army, one of its records); a slot left stale by a sale or a star-up is an
// empty slot (null) like one that never held a hero, and is logged once per id.

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class FormationTeam {
public:
    FormationTeam() = delete;

    // Team 0 of the player record: five slot values (hero id or null).
    static platform::Value mainTeam();
    // The power of the main team as the formation fields it, without an assisting hero: the figure
    // the team screens share (GlobalData::s_tempTeamPower), written there and returned.
    static int recordMainTeamPower();
    // The exploration army's ids (GlobalData::s_exploration_team_avtId_arr): three slot values.
    static platform::Value explorationTeam();
    // Forgets which stale ids were logged.
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::panel
