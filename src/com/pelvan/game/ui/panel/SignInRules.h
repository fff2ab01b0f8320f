#pragma once
// The daily sign-in's rule and the record part of its two replies, as pure functions of the
// configuration's cycle table ("sign_in" of the event configuration) and the player record.
//
// The current day is the game day of the record's "login_time", not the clock's: a sign-in made
// on the login day stays the day's sign-in until the next login lies on a later day. Signs on
// consecutive days count; a gap starts the cycle over; a full cycle may always be claimed.

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::signin {

// What the garden shows and allows.
struct SignInState {
    double max = 0;          // signs of the current cycle ("num")
    std::int32_t curr = 0;   // signs that still count (0 once the streak broke)
    bool can = false;        // a sign-in (or, once the cycle is full, the claim) is allowed
    std::string mcID;        // hero definition id of the plant's current stage picture
};

// The rule: `table` is the cycle table, `user` the player record. A missing cycle gives a cycle
// of 0 signs (so the claim face) with an empty picture prefix.
SignInState checkSignResult(const platform::Value& table, const platform::Value& user);

// The record part of "user.sign_in" (`reward` false) and "user.sign_reward" (`reward` true): the
// reply's keys that are present and of their kind replace the record's fields ("dust" of the
// claim, the list of counts by kind, goes to attrs.dust); the status bar shows the energy (with the reply's date when it has
// one), the coins and the gold again. Nothing happens for data that is no object.
void applySignReply(const platform::Value& data, bool reward);

// The reply's sound: "E_9022" for the sign-in, "drop" for the claim.
void playReplySound(bool reward);
// The reply's reward from `gift_dict` when present: for the sign-in an empty gift plays "cure" and a non-empty one is not
// shown; for the claim an empty gift plays "cure" and shows the empty-claim text, another shows
// the award pop-up.
void showSignReward(const platform::Value& data, bool reward);

}  // namespace com::pelvan::game::ui::panel::signin
