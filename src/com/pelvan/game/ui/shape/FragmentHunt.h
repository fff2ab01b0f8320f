#pragma once
// The hunt for a missing piece of an equipment fragment set, from the set's row to the fight.
//
//   shape::startHunt(setRecord);            // the row: the set kept, GlobalData::s_fragment_data = it
//   const auto set = shape::huntedSet();    // the holders list: the set it offers pieces of
//   shape::chooseTarget(holderRecord);      // a holder row: the fight's target becomes the facade
//
// GlobalData::s_fragment_data stays the facade the fight request and the result screen read:
// {"id": the set, "eid": the set, "uid": the holder, "indexID_s": the piece, "name": the holder's
// name, ...}. The holders list is reopened by the formation screen once the facade holds the
// chosen holder; the set (its id and the player's piece counts) is kept here, so the list still
// offers the pieces the player lacks.
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

struct HuntedSet {
    std::string id;            // the equipment template id of the set
    platform::Value counts;    // the player's count of each piece; an empty list when unknown
};

// A fragment row starts a hunt: the set record {"id", "data_base"} is kept and becomes the facade.
void startHunt(const platform::Value& setRecord);

// The set being hunted: the facade itself while it is a set record (counts that are no list: none
// known); for a chosen holder, the kept set of the holder's "id", or that id with no counts.
HuntedSet huntedSet();

// A holder row was chosen: the facade becomes the row's record itself, its "id" now the set's id
// ("uid", "eid" and "indexID_s" as the list made them).
void chooseTarget(const platform::Value& holderRecord);

// Forgets the kept set (a new login).
void resetHunt();

}  // namespace com::pelvan::game::ui::shape
