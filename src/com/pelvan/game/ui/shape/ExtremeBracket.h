#pragma once
// The knockout bracket of a tournament record, a small view over its "battle_info": the 32
// players ("users", groups A to D of eight each) and the decided matches ("battles", at most 31,
// in bracket order: 16 of round 1, 8 of round 2, 4 group finals, 2 semi-finals, the final).
//
// A match is [first player, second player, result, report id]; a result loosely equal to 1 is a
// win of the first player, any other value one of the second. Players are told apart by
// (uid, zone), elements 0 and 1, compared loosely ("12" equals 12). Short or missing lists give
// short or empty slices; nothing here throws on a record of the wrong shape.
#include <cstddef>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

class ExtremeBracket {
public:
    ExtremeBracket() = default;
    // The bracket of an ExtremeRecord (null, or a record without "battle_info", gives an empty one).
    static ExtremeBracket of(const platform::Value& record);

    const platform::Value& users() const noexcept { return mUsers; }
    const platform::Value& battles() const noexcept { return mBattles; }
    // One winner per decided match, in order.
    const platform::Value& winners() const noexcept { return mWinners; }

    // The matches and winners of a round named by its match count: 16, 8, 4, 2 or 1 (any other
    // count gives an empty list).
    platform::Value roundMatches(int count) const;
    platform::Value roundWinners(int count) const;

    // For group g of A-D (0 to 3): its eight players, its round-1, round-2 and final matches, and
    // the players of its round 2 and of its final (consecutive pairs are the matches).
    platform::Value groupUsers(int g) const;
    platform::Value groupMatches(int g, int count) const;
    platform::Value roundTwoPlayers(int g) const;
    platform::Value finalPlayers(int g) const;
    // The players entries of the four group winners, in group order (group E); a winner missing
    // from the players is left out.
    platform::Value semiFinalists() const;
    // The group (0 to 3) of a player among the 32, or -1.
    int groupOf(const platform::Value& uid, const platform::Value& zone) const;
    // The index of the player among the 32, or -1.
    int indexOf(const platform::Value& uid, const platform::Value& zone) const;
    // The last index of a match whose report id equals `reportId` loosely; 0 for a null id or
    // when none matches.
    int battleIndexOfReport(const platform::Value& reportId) const;

    static bool firstWon(const platform::Value& match);
    static const platform::Value& winnerOf(const platform::Value& match);
    static const platform::Value& loserOf(const platform::Value& match);
    // Whether two player entries name the same (uid, zone).
    static bool samePlayer(const platform::Value& a, const platform::Value& b);
    // Whether the match has no report to show (its id loosely 1).
    static bool hasNoReport(const platform::Value& match);
    // list[from, to) as a new list (clamped to the list).
    static platform::Value slice(const platform::Value& list, std::size_t from, std::size_t to);

private:
    platform::Value mUsers = platform::Value::newArray();
    platform::Value mBattles = platform::Value::newArray();
    platform::Value mWinners = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::shape
