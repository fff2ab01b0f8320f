#pragma once
// The return codes the test gateway refuses a command with, one per reason. The configuration's
// message table ("return_msg_config" of "sys.get_config") words each one, and the client shows
// those words: a player told "no" is told why. Codes of their own (the souls short of an exchange,
// an action id reused) stay where their command's table names them.

namespace zav::tools::refusal {

constexpr int kNotPossible = 5;       // "That is not possible right now."
constexpr int kCoinsShort = 201;      // not enough coins for the price
constexpr int kGoldShort = 202;       // not enough gold for the price (or the stake)
constexpr int kUsedUpToday = 203;     // the day's purchases or claims are used up
constexpr int kClaimedAlready = 204;  // a gift, reward or prize claimed before
constexpr int kEnergyShort = 205;     // not enough energy for the fight
constexpr int kLevelTooLow = 206;     // the player's level (or VIP level) is below what it needs
constexpr int kNotHeld = 207;         // a hero, item or gift the player does not hold
constexpr int kNoRoom = 208;          // a bag or list at its size, or a size at its largest
constexpr int kNotOpen = 209;         // not open now (a window, a phase, a stage not reached)
constexpr int kMarksShort = 210;      // not enough marks
constexpr int kMedalsShort = 211;     // not enough medals
constexpr int kNotReached = 214;      // a gift's goal (the coins paid or spent) not reached yet
constexpr int kNoSuchCode = 225;      // a gift code that gives nothing
constexpr int kTokensShort = 226;     // not enough boxes or keys for a trade or an opening

}  // namespace zav::tools::refusal
