#pragma once
// The hand-over of a team slot to the hero choice ("panel_team_avatar"). The team screens read the
// slot from GlobalData's statics (s_tempTeamSelect: the slot object with "id", the hero in it, and
// "indexID_s", the slot or DN key; s_tempTeamID: the edited team; s_tempChangeAvatarTitle: the
// pop-up's title), which stay the facade the formation, roster and DN screens read and write. One
// call writes the whole context and opens the choice, so no screen sees half of one hand-over.
//
//   shape::openWith(shape::TeamSlotCtx{teamId, rowData, shape::TeamSlotCtx::TEAM, text(90487)});

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

struct TeamSlotCtx {
    static constexpr const char* TEAM = "team";
    static constexpr const char* DN = "dn";

    std::int32_t teamIndex = 0;
    // The slot object: "id" (null, absent or "" for an empty slot) and "indexID_s".
    platform::Value slot = platform::Value::null();
    std::string mode = TEAM;
    std::string title;

    // The slot index (or DN key) as the slot object gives it.
    const platform::Value& key() const { return slot["indexID_s"]; }
    // The hero in the slot, "" when empty.
    std::string heroId() const;
    bool filled() const { return !heroId().empty(); }
    bool dnMode() const { return mode != TEAM; }

    // The context the statics hold now (`mode` as given).
    static TeamSlotCtx current(const std::string& mode = TEAM);
};

// Writes the context into GlobalData (an empty title leaves the title as it is).
void handOver(const TeamSlotCtx& ctx);

// Writes the context, then opens the hero choice in the context's mode (not forced, not in the
// history, other pop-ups left open).
void openWith(const TeamSlotCtx& ctx);

}  // namespace com::pelvan::game::ui::shape
