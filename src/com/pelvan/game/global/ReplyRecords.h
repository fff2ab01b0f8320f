#pragma once
// The guard for what a reply puts into the player record where the record keeps objects of a
// known shape: the heroes (the table "avatars", each hero in it and each hero's member), the
// teams ("team"), the record's own tables ("attrs", "records", "task", "exploration",
// "my_equips", "avatar_soul", "equip_soul", "combat_score", "fragment") and the records a reply
// replaces whole ("attrs.box_key", "attrs.expedition"). Every writer of such a value goes through
// here: PlayerRecordPatch for each step whose path is one of them, and the writers that take a
// reply's record, heroes or teams as they come (the sign-in, the naming, a hero put into the
// table, an exploration's army).
//
// - A hero is an object whose members the client reads are of their kinds (null is none): "id"
//   and "aid" texts; the levels, experience, love, phase and form ("lv", "slv", "exp",
//   "love_exp", "phase", "morph") whole counts; the pith points and hit points ("hp", "ap",
//   "de_ph", "de_ma", "current_hp") finite numbers. A
//   member of another kind is left out of the kept hero (it is read as the member's default); a
//   hero that is no object is left out of its table (it is no hero). A member written alone
//   ("avatars.ID.lv") is written only when of its kind.
// - The teams are a list of teams (no more than the configuration's system_simple.unlock_team
//   opens, where it lists them), each a list of at most five places, each a hero id: a text, or
//   null for an empty place.
// - The record's figures that screens show are whole counts from 0 to 2^31 - 1, as the coins and
//   gold are: the coins, gold, experience, VIP experience and level, marks and medals, and in
//   "attrs" the energy's and the fragment hunt's extra points, the friend list's and the hero
//   bag's sizes, the DN stones and the culture books ("attrs" written whole holds them so too).
// - The record's own tables are objects (where the writer asks for no other kind).
// - The box-key record, when an object, holds "box" and "key", each an object with the whole
//   count "num" (and "last_time", a date, when it has one); the expedition's record is an object.
// - The record's totals, where a record is taken whole (the sign-in's): the coins, gold,
//   experience and VIP experience whole counts (0 to 2^31 - 1), the VIP level a whole count, the
//   level a whole number from 1 to the configuration's top level (system_simple.exp_config[3],
//   when it gives one). A record whose totals do not fit is not taken at all.
// A value of another shape than these is not written: the record keeps what it had.
//
// Whatever is left out or not written is logged once per place and fault. A value not written
// makes the reply being handled unreadable (utils::ReplyFields::noteUnreadable), so the request
// layer tells the player, as a step's value of the wrong kind does; a hero or a hero's member left
// out of a table does not: the rest of the reply stands. What the guard answers is a copy that
// holds no part of the reply.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::global::ReplyRecords {

// The value to write at `path` of the player record for `value` taken from a reply (`where` names
// the reply in log lines): a copy, with what a hero may not hold left out, or nothing when the
// value may not be written there. A path of no known shape takes any value (copied). The record's
// own tables are held to objects only for a writer that asks for no kind of its own (`anyKind`):
// a reply may answer a total where another keeps a table (a spending gift's soul counts).
std::optional<platform::Value> admit(const std::vector<std::string>& path, const platform::Value& value,
                                     std::string_view where, bool anyKind = true);

// A hero to keep, or null when `hero` is no object.
platform::Value hero(const platform::Value& hero, std::string_view where);
// A table of heroes to keep (an object, empty when `table` is none), each entry through hero().
platform::Value heroes(const platform::Value& table, std::string_view where);
// Whether `teams` is a list of teams of hero ids.
bool isTeams(const platform::Value& teams);

// A reply's record taken whole (the sign-in's): its heroes and teams put through the guard in
// place (heroes and teams of another shape removed).
void admitRecord(platform::Value record, std::string_view where);
// Whether the totals and figures of a record taken whole fit (absent or null ones are none), each
// fault logged once per place; the caller tells the player (the record is not taken).
bool totalsFit(const platform::Value& record, std::string_view where);
// Whether the heroes' table and the teams of a record taken whole are of their shapes (absent or
// null ones are none): a record whose part is of another shape is not taken at all, rather than
// taken without it and shown as empty. Each fault logged once per place; the caller tells the
// player.
bool partsFit(const platform::Value& record, std::string_view where);

}  // namespace com::pelvan::game::global::ReplyRecords
