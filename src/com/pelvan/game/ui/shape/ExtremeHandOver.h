#pragma once
// The hand-over of the tournament screens: what the screen opened next reads once when it is
// built, written whole right before it opens. GlobalData's statics stay the facade the next
// screens read (s_tempExtremeBetLevel and s_tempExtremeBetUser: the match and its two bracket
// entries; s_tempExtremeBetTeam: the match's MatchRecord; s_tempExtremeBetTeamDate: the player
// chosen for the fans screen; viewReport(): the fight report of a finished match).
//
//   shape::openWith(shape::ExtremeMatchCtx{level, pair}, "center_pvp_elite_bet");
#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

// A match of the bracket: its level (the round's match window, 0 to 4) and its two players.
struct ExtremeMatchCtx {
    std::int32_t level = -1;
    platform::Value pair = platform::Value::null();
};
// Both players' teams of a match (the data of "user.get_battle_users").
struct ExtremeTeamCtx {
    platform::Value matchRecord = platform::Value::null();
};
// The player whose fans are shown: {uid, zone}.
struct ExtremeFanCtx {
    platform::Value uid;
    platform::Value zone;
};
// The whole "user.get_combat_playback" reply of a finished match.
struct ExtremeReportCtx {
    platform::Value reply = platform::Value::null();
};

void handOver(const ExtremeMatchCtx& ctx);
void handOver(const ExtremeTeamCtx& ctx);
void handOver(const ExtremeFanCtx& ctx);
void handOver(const ExtremeReportCtx& ctx);
// The report the view of a finished match reads.
const platform::Value& viewReport();

// Writes the context, then opens the screen `id` as a pop-up over the others.
template <class Ctx>
void openWith(const Ctx& ctx, const std::string& id);
void openExtremeScreen(const std::string& id);
template <class Ctx>
void openWith(const Ctx& ctx, const std::string& id) {
    handOver(ctx);
    openExtremeScreen(id);
}

}  // namespace com::pelvan::game::ui::shape
