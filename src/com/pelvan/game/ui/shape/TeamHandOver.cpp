/*
 * Moves a team slot's context between a TeamSlotCtx and GlobalData's statics: current() reads it,
 * handOver() writes it, and openWith() writes it and then opens the panel.
 */
#include "com/pelvan/game/ui/shape/TeamHandOver.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using platform::Value;

std::string TeamSlotCtx::heroId() const {
    const Value& id = slot["id"];
    if (id.isNullish()) return {};
    return id.toString();
}

TeamSlotCtx TeamSlotCtx::current(const std::string& mode) {
    TeamSlotCtx ctx;
    ctx.teamIndex = GlobalData::s_tempTeamID;
    // Anything but an object is read as null, so stale non-object content is not taken for a slot.
    ctx.slot = GlobalData::s_tempTeamSelect.isObject() ? GlobalData::s_tempTeamSelect : Value::null();
    // The mode has no static of its own here, so the caller has to supply it.
    ctx.mode = mode;
    ctx.title = GlobalData::s_tempChangeAvatarTitle;
    return ctx;
}

void handOver(const TeamSlotCtx& ctx) {
    GlobalData::s_tempTeamID = ctx.teamIndex;
    GlobalData::s_tempTeamSelect = ctx.slot;
    if (!ctx.title.empty()) GlobalData::s_tempChangeAvatarTitle = ctx.title;
}

void openWith(const TeamSlotCtx& ctx) {
    // Written first, so the panel finds the new slot when it opens.
    handOver(ctx);
    // Team mode is passed as null, any other mode as its text, such as "dn".
    global::GlobalFunction::showPanel_Center("panel_team_avatar", false, true,
                                             ctx.mode == TeamSlotCtx::TEAM ? Value::null() : Value(ctx.mode), false);
}

}  // namespace com::pelvan::game::ui::shape
