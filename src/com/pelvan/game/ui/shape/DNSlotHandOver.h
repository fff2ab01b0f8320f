#pragma once
// The hand-over of a DN slot from its tile to the slot's detail pop-up ("panel_detailDN") and on
// to the hero choice. The slot travels as one row object (a `DNSlotRow`): "indexID_s" (the slot
// key), "dnlv" (its level), "id" and "aid" (the hero in it, null when empty), "data_base" (the
// slot's row of the DN configuration), "lock" and "dn_self", over a copy of the hero's record for
// a filled slot. GlobalData::s_tempTeamSelect stays the facade the detail pop-up and the hero
// choice read.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

struct DNSlotCtx {
    platform::Value row = platform::Value::null();

    // The slot key, "" without a row.
    std::string key() const;
    // The slot's level (0 without one).
    int level() const;
    // The hero in the slot, "" when empty.
    std::string heroId() const;

    // The player's own slot `key` rebuilt from its entry [level, hero] of the player's DN data and
    // the slot's configuration row: a view entry (the hero's record is copied, never marked up).
    // A missing entry gives an open slot of level 0 without hero.
    static platform::Value rowOf(const std::string& key, const platform::Value& entry);
    // The context GlobalData::s_tempTeamSelect holds now.
    static DNSlotCtx current();
};

// Writes the row into GlobalData.
void handOver(const DNSlotCtx& ctx);
// Writes the row, then opens `panelId` on the pop-up layer (not in the history, other pop-ups left
// open).
void openWith(const DNSlotCtx& ctx, const std::string& panelId);

}  // namespace com::pelvan::game::ui::shape
