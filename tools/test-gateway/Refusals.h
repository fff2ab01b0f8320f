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
constexpr int kBoughtAlready = 212;   // an offer bought before (once per offer)
constexpr int kOffersChanged = 213;   // the shop's goods changed since the player saw them
constexpr int kNotReached = 214;      // a step, chest, reward or gift's goal not reached yet
constexpr int kStonesShort = 215;     // not enough DN stones
constexpr int kDoneAlready = 216;     // done before and done once (a slot open, a hero morphed)
constexpr int kAtTop = 217;           // at its highest already (a level, a magic, a size)
constexpr int kDustShort = 218;       // not enough dust
constexpr int kStillWaiting = 219;    // a result waits to be saved or cancelled first
constexpr int kNothingWaiting = 220;  // no result waits to be saved or cancelled
constexpr int kBetPlaced = 221;       // a bet on this match placed already
constexpr int kNoTurnsLeft = 222;     // every turn of it taken (not a daily count)
constexpr int kHeroInUse = 223;       // a hero of the first team or a DN slot, which a sale or a feed keeps
constexpr int kPointsShort = 224;     // not enough points for the draw
constexpr int kNoSuchCode = 225;      // a gift code that gives nothing
constexpr int kTokensShort = 226;     // not enough boxes or keys for a trade or an opening
constexpr int kNotFallen = 227;       // a revive of a hero that has not fallen
constexpr int kSetIncomplete = 228;   // a fragment set composed without every piece of it
constexpr int kTooFewStars = 229;     // a hero of fewer stars than the command takes (a fostering)
constexpr int kNotOnSale = 230;       // a purchase of a product the pay table does not sell
constexpr int kTeamNotReady = 231;    // an attack on the boss before the fallen team is ready again
constexpr int kSoulsShort = 255;      // a soul exchange with fewer souls than its price

// The reasons the client's own texts word already, as its screens tell the same refusal: these
// codes are answered for them (the language table has them; no message table entry is needed).
constexpr int kGoldShortText = 10023;         // "Not enough gold. ..."
constexpr int kScoreAtCapText = 10040;        // the draw points at their cap
constexpr int kHuntRefillsUsedText = 10075;   // the day's hunt energy refills used up
constexpr int kFosteringWaitsText = 10182;    // "Settle the fostering result first."
constexpr int kFosteringWaits = kFosteringWaitsText;   // a fostering result waits to be saved or cancelled
constexpr int kHeroBagLargestText = 90005;    // the hero bag at its largest size
constexpr int kFriendListLargestText = 90007; // the friend list at its largest size
constexpr int kMarksShortText = 90080;        // "Not enough marks. ..."
constexpr int kNoWashResultText = 90113;      // "There is no wash result to settle."
constexpr int kSignedTodayText = 90140;       // "You have already signed in today. ..."
constexpr int kCollectedTodayText = 90170;    // "Already collected today. ..."
constexpr int kMorphedAlreadyText = 90217;    // "This hero has morphed already."
constexpr int kAwardClaimedText = 90244;      // "This award was claimed already"
constexpr int kLevelTooLowRewardText = 90520; // "Your level is too low for this reward."
constexpr int kCultureBooksShortText = 90575; // "Not enough culture books. ..."

}  // namespace zav::tools::refusal
