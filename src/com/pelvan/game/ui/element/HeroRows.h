#pragma once
// What the hero rows of the roster, the pickers and the material slots share: the hero id of a
// row's record, the hero's place in the first team, the hand-over of a row's record to the hero
// views (with the row's own lock refresh as its "fun"), and the registration of the row classes.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

class ItemBase;

class HeroRows {
public:
    HeroRows() = delete;

    // The record's "id" as a text ("" for a missing or null id).
    static std::string idOf(const platform::Value& _data);
    // The hero's position in the player's first team, or -1.
    static std::int32_t teamIndexOf(const std::string& _id);
    // Keeps the record as the row whose hero view opens next (GlobalData::s_tempLockItem) with
    // `refresh` as its "fun", which the hero card calls after the player changed the lock.
    static void storeLockItem(const platform::Value& _data, std::function<void()> refresh);
    // The same with the row's own checkLock as "fun" (the row is not kept alive by it).
    static void storeLockItem(ItemBase& row);
    // The picker tiles' marks: team tag 1 with the hero's place in the first team, else tag 5 when
    // the hero is in a DN slot, else none; the lock icon from the player's locks.
    static void markTeamAndLock(ItemBase& row, const std::string& _id);
    // Registers the hero row classes with the row registry.
    static void register_();
};

}  // namespace com::pelvan::game::ui::element
