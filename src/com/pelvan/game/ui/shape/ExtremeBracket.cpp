/*
 * Turns a tournament record into three lists and answers later questions by cutting index ranges
 * out of them. of() takes the players and matches and derives one winner per match, so winner i
 * belongs to match i and one round range serves both lists. Group queries cut the round first and
 * then the group's share of it, so their offsets count from the start of the round. Player lookups
 * scan the player list, where position alone decides the group.
 */
#include "com/pelvan/game/ui/shape/ExtremeBracket.h"

#include <algorithm>

namespace com::pelvan::game::ui::shape {

using platform::Value;

namespace {

// A half-open index range in the match list. Each row starts where the previous one ends, so count
// 4 covers indices 24 to 27 and the last row ends at 31.
struct Round {
    int count;
    std::size_t from, to;
};
constexpr Round kRounds[] = {{16, 0, 16}, {8, 16, 24}, {4, 24, 28}, {2, 28, 30}, {1, 30, 31}};

const Round* roundOf(int count) {
    for (const Round& r : kRounds)
        if (r.count == count) return &r;
    return nullptr;
}

}  // namespace

// With 20 matches present, asking for 16 to 24 yields four entries; a `from` at or past the end
// never enters the loop and yields none.
Value ExtremeBracket::slice(const Value& list, std::size_t from, std::size_t to) {
    Value out = Value::newArray();
    if (!list.isArray()) return out;
    const std::size_t end = std::min(to, list.length());
    for (std::size_t i = from; i < end; ++i) out.push(list[i]);
    return out;
}

bool ExtremeBracket::firstWon(const Value& match) { return platform::LooseEquals(match[std::size_t{2}], Value(1)); }

const Value& ExtremeBracket::winnerOf(const Value& match) {
    return firstWon(match) ? match[std::size_t{0}] : match[std::size_t{1}];
}

const Value& ExtremeBracket::loserOf(const Value& match) {
    return firstWon(match) ? match[std::size_t{1}] : match[std::size_t{0}];
}

bool ExtremeBracket::samePlayer(const Value& a, const Value& b) {
    // An entry that is not a list equals nothing, not even another such entry.
    if (!a.isArray() || !b.isArray()) return false;
    return platform::LooseEquals(a[std::size_t{0}], b[std::size_t{0}]) &&
           platform::LooseEquals(a[std::size_t{1}], b[std::size_t{1}]);
}

bool ExtremeBracket::hasNoReport(const Value& match) { return platform::LooseEquals(match[std::size_t{3}], Value(1)); }

ExtremeBracket ExtremeBracket::of(const Value& record) {
    ExtremeBracket b;
    const Value& info = record["battle_info"];
    if (info["users"].isArray()) b.mUsers = info["users"];
    if (info["battles"].isArray()) b.mBattles = info["battles"];
    // Pushes exactly one entry per match, which keeps mWinners aligned with mBattles as
    // roundWinners() needs.
    for (std::size_t i = 0; i < b.mBattles.length(); ++i) b.mWinners.push(winnerOf(b.mBattles[i]));
    return b;
}

Value ExtremeBracket::roundMatches(int count) const {
    const Round* r = roundOf(count);
    return r ? slice(mBattles, r->from, r->to) : Value::newArray();
}

Value ExtremeBracket::roundWinners(int count) const {
    const Round* r = roundOf(count);
    return r ? slice(mWinners, r->from, r->to) : Value::newArray();
}

Value ExtremeBracket::groupUsers(int g) const {
    if (g < 0 || g > 3) return Value::newArray();
    const auto from = static_cast<std::size_t>(g) * 8;
    return slice(mUsers, from, from + 8);
}

// A group's share halves each round. Group 2 gets entries 8 to 11 of round 16, 4 and 5 of round 8,
// and entry 2 of round 4. Counts 2 and 1 give an empty list, because those matches pair players
// across groups.
Value ExtremeBracket::groupMatches(int g, int count) const {
    if (g < 0 || g > 3) return Value::newArray();
    const auto gi = static_cast<std::size_t>(g);
    switch (count) {
        case 16: return slice(roundMatches(16), 4 * gi, 4 * gi + 4);
        case 8: return slice(roundMatches(8), 2 * gi, 2 * gi + 2);
        case 4: return slice(roundMatches(4), gi, gi + 1);
        default: return Value::newArray();
    }
}

Value ExtremeBracket::roundTwoPlayers(int g) const {
    if (g < 0 || g > 3) return Value::newArray();
    const auto gi = static_cast<std::size_t>(g);
    // The winners of one round are the players of the next: group 1 takes winners 4 to 7, paired
    // as 4 with 5 and 6 with 7.
    return slice(roundWinners(16), 4 * gi, 4 * gi + 4);
}

Value ExtremeBracket::finalPlayers(int g) const {
    if (g < 0 || g > 3) return Value::newArray();
    const auto gi = static_cast<std::size_t>(g);
    return slice(roundWinners(8), 2 * gi, 2 * gi + 2);
}

int ExtremeBracket::indexOf(const Value& uid, const Value& zone) const {
    for (std::size_t i = 0; i < mUsers.length(); ++i) {
        const Value& u = mUsers[i];
        if (platform::LooseEquals(u[std::size_t{0}], uid) && platform::LooseEquals(u[std::size_t{1}], zone))
            return static_cast<int>(i);
    }
    return -1;
}

int ExtremeBracket::groupOf(const Value& uid, const Value& zone) const {
    const int i = indexOf(uid, zone);
    // The sign is tested before dividing because -1 / 8 truncates to 0, which would place an
    // unknown player in group 0.
    return i < 0 ? -1 : i / 8;
}

Value ExtremeBracket::semiFinalists() const {
    Value out = Value::newArray();
    const Value champions = roundWinners(4);
    for (std::size_t c = 0; c < champions.length(); ++c) {
        // The winner's entry comes from a match, so it is looked up again by uid and zone to
        // return the entry of the player list instead.
        const int i = indexOf(champions[c][std::size_t{0}], champions[c][std::size_t{1}]);
        if (i >= 0) out.push(mUsers[static_cast<std::size_t>(i)]);
    }
    return out;
}

int ExtremeBracket::battleIndexOfReport(const Value& reportId) const {
    if (reportId.isNullish()) return 0;
    // 0 is also the index of the first match, so the result alone does not tell a miss from a hit
    // there.
    int found = 0;
    for (std::size_t i = 0; i < mBattles.length(); ++i)
        if (platform::LooseEquals(mBattles[i][std::size_t{3}], reportId)) found = static_cast<int>(i);
    return found;
}

}  // namespace com::pelvan::game::ui::shape
