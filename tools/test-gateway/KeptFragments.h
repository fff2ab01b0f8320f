#pragma once
// The fragment sets a kept player holds ("fragment"."equips" of his record: {item template:
// [count of each piece]}, none at first): a won hunt takes the piece hunted, the collection lists
// his own sets, and a complete set composes into its item by the game's rule (none of its counts
// 0, GlobalFunction::checkFragmentIsFull), one of each piece taken.
//
// A set the record does not hold counts int(the third part of its id) pieces, none held.

#include "platform/Value.h"

namespace zav::tools {

// "user.compose_fragment" {eid}: refused with 228 (a piece missing; a set he has no piece of is
// missing them all) or 208 (the equipment bag at its size, "equip_config"[0]), else the set less
// one of each piece and a new item of it at level 1 are written to `own` and the answer is
// {fragment: {eid: counts}, get_equips: {key: item}}. `config` is the scenario's "sys.get_config"
// reply, `mine` his login record. 0 when done.
int keepCompose(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
                platform::Value own, platform::Value& data);

// A fought hunt ("user.pk_combat_fragment" {eid, fragment_index}, its answer `data`): won (its
// "sign" 1), the piece of that index is his ("get_fragment" 1); the answer's "the_fragment" is his
// counts of the set after it, won or lost. A set or piece the configuration does not make wins none.
void keepHuntPiece(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
                   platform::Value own, platform::Value data);

// "user.get_my_fragments": [{equips: his sets}, {} (no piece of his taken by another player)].
platform::Value myFragments(const platform::Value& mine);

}  // namespace zav::tools
