#pragma once
// What the equipment commands and the hero sale write into the player record, one function a
// command, each through PlayerRecord (the status bar hears of the gold it writes). The screens
// read the reply, call these with what they read, and show the record again.

#include <string>
#include <vector>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::EquipRecords {

// user.equip_rise: the gold left (a number) and, when the record holds the item, its new level.
PlayerRecord::Change equipRise(const std::string& eqid, const platform::Value& level, const platform::Value& gold);

// user.swallow_skillbook: the items fed to the book leave the record (not the book itself), then the
// book's own record and the gold left, both from the reply's data ("equip", "gold").
PlayerRecord::Change swallowSkillbook(const std::string& book, const std::vector<std::string>& food,
                                      const platform::Value& data);

// user.add_magic: the item's record and the dust left by colour.
PlayerRecord::Change addMagic(const std::string& eqid, const platform::Value& equip, const platform::Value& dust);

// user.equip_wash: the pending wash ("attrs"."equip_forge"); the item's halo when given (an object);
// with coins the count of coin washes, else the marks left.
PlayerRecord::Change equipWash(const platform::Value& forge, const std::string& eqid, const platform::Value& halo,
                               bool coin, const platform::Value& washesOrMarks);
// user.equip_wash_save: the item's whole record (only an object).
PlayerRecord::Change equipWashSave(const std::string& eqid, const platform::Value& equip);
// user.equip_wash_save and user.equip_wash_cancel: no wash pending any more.
PlayerRecord::Change clearPendingWash();

// user.sell_avatars: the sold heroes leave the record whatever the reply carries; the gold left
// follows only when given (a number, else null).
PlayerRecord::Change sellAvatars(const std::vector<std::string>& sold, const platform::Value& gold);

// The equipment sale: the sold items leave the record whatever the reply carries; then the marks,
// gold and dust left, the reply's data in that order (a list, or null when it carries none).
PlayerRecord::Change sellEquips(const std::vector<std::string>& sold, const platform::Value* data);

// A hero fed others: the heroes eaten leave the record (never the hero fed, `aid`), then the hero's
// new record and the gold left (`change` holds those given: "avatar", "gold"); the hero count follows.
PlayerRecord::Change feedHero(const std::string& aid, const std::vector<std::string>& eaten, const platform::Value& change);

// The equipment sets dressed (the request's own sets, kept once the server took them); the teams'
// index follows them.
PlayerRecord::Change equipDress(const platform::Value& sets);

// user.dn_unlock and user.dn_lvup: the DN slots and the DN stones left.
PlayerRecord::Change dnSlots(const platform::Value& data);

// user.avatar_culture: the coins, culture books, VIP experience and level the reply's data gives
// (the coins and the VIP badge shown again when written), then the fostering waiting to be saved
// ("attrs"."avatar_culture": the hero `aid`, the request's count and kind, the reply's `status`).
PlayerRecord::Change heroCulture(const platform::Value& data, const std::string& aid, const platform::Value& params,
                                 const platform::Value& status);
// user.avatar_culture_save: the hero's record (`id`) from the reply (as the guard gives it) and no
// fostering waiting any more; false when the record holds no heroes (nothing is written).
bool heroCultureSave(const std::string& id, const platform::Value& data);
// user.avatar_culture_cancel: no fostering waiting any more.
PlayerRecord::Change heroCultureCancel();

}  // namespace com::pelvan::game::global::EquipRecords
