/*
 * Checks how the record of a 32-player knockout is cut into rounds, groups and single players, and
 * how its matches and players are compared. The helpers build the record from plain lists: a
 * player starts with uid and zone, and a match holds two players, a result and a report.
 * ExtremeBracket::of takes the users and battles out of the record, and most tests query the
 * bracket it returns. A battle's place in the list is what gives its round and group, earlier
 * rounds first and the groups in turn within a round.
 */
#include "com/pelvan/game/ui/shape/ExtremeBracket.h"

#include <gtest/gtest.h>

#include <string>

using com::pelvan::game::ui::shape::ExtremeBracket;
using platform::Value;

namespace {

// Player i of the 32: uid "u<i>", zone 1 + i % 3 (so uids repeat across zones only when asked).
Value player(int i) {
    return Value::newArray({"u" + std::to_string(i), 1 + i % 3, "P" + std::to_string(i), Value::newArray({"A_1001_1"})});
}

Value match(const Value& a, const Value& b, Value result, Value report) {
    return Value::newArray({a, b, std::move(result), std::move(report)});
}

// A bracket where the lower-numbered player of every match wins, decided up to `matches` matches.
Value record(std::size_t matches) {
    Value users = Value::newArray();
    for (int i = 0; i < 32; ++i) users.push(player(i));
    Value battles = Value::newArray();
    std::vector<Value> field;
    for (int i = 0; i < 32; ++i) field.push_back(player(i));
    int id = 100;
    // Each pass plays one round and leaves its winners in next, so the rounds take 16, 8, 4, 2 and
    // 1 matches, 31 in all. Both loops test the limit: with 18, round two stops after its second
    // match and no further round starts.
    while (field.size() > 1 && battles.length() < matches) {
        std::vector<Value> next;
        for (std::size_t k = 0; k + 1 < field.size() && battles.length() < matches; k += 2) {
            // The first player wins, the result written alternately as the number 1 and the text "1".
            battles.push(match(field[k], field[k + 1], (k / 2) % 2 == 0 ? Value(1) : Value("1"), id++));
            next.push_back(field[k]);
        }
        field = next;
    }
    return Value::newObject({{"battle_info", Value::newObject({{"users", users}, {"battles", battles}})}});
}

// Joins the uids of a list of players or of matches. A match begins with an array, its first
// player, while a player begins with the uid itself; so a match is named by its first player, in
// record() also the winner.
std::string uids(const Value& list) {
    std::string out;
    for (std::size_t i = 0; i < list.length(); ++i) {
        const Value& e = list[i];
        out += (e.isArray() && e[std::size_t{0}].isArray() ? e[std::size_t{0}] : e)[std::size_t{0}].toString();
        if (i + 1 < list.length()) out += ",";
    }
    return out;
}

TEST(ExtremeBracket, SlicesByRoundAndGroup) {
    const auto b = ExtremeBracket::of(record(31));
    struct Row { const char* name; Value list; const char* uids; };
    // A round is asked for by its number of matches: 16 starts at battle 0, 8 at 16, 4 at 24, 2 at
    // 28 and 1 at 30. A group owns a quarter of the round, so group 2 in the round of 8 is battles
    // 20 and 21, those of u16 and u20.
    const Row rows[] = {
        {"round 1", b.roundMatches(16), "u0,u2,u4,u6,u8,u10,u12,u14,u16,u18,u20,u22,u24,u26,u28,u30"},
        {"round 2", b.roundMatches(8), "u0,u4,u8,u12,u16,u20,u24,u28"},
        {"group finals", b.roundMatches(4), "u0,u8,u16,u24"},
        {"semi-finals", b.roundMatches(2), "u0,u16"},
        {"final", b.roundMatches(1), "u0"},
        {"no such round", b.roundMatches(32), ""},
        {"winners of round 1", b.roundWinners(16), "u0,u2,u4,u6,u8,u10,u12,u14,u16,u18,u20,u22,u24,u26,u28,u30"},
        {"semi-finalists", b.roundWinners(4), "u0,u8,u16,u24"},
        {"champion", b.roundWinners(1), "u0"},
        {"group C players", b.groupUsers(2), "u16,u17,u18,u19,u20,u21,u22,u23"},
        {"group C round 1", b.groupMatches(2, 16), "u16,u18,u20,u22"},
        {"group C round 2", b.groupMatches(2, 8), "u16,u20"},
        {"group C final", b.groupMatches(2, 4), "u16"},
        {"group C round 2 players", b.roundTwoPlayers(2), "u16,u18,u20,u22"},
        {"group C final players", b.finalPlayers(2), "u16,u20"},
        {"group E", b.semiFinalists(), "u0,u8,u16,u24"},
        {"no group 4 of A-D", b.groupUsers(4), ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(uids(r.list), r.uids);
    }
}

TEST(ExtremeBracket, ShortAndMissingListsGiveShortSlices) {
    // Eighteen matches are the whole of round one and the first two of round two. Those two belong
    // to group 0, so group 1 has none there yet.
    const auto partial = ExtremeBracket::of(record(18));
    EXPECT_EQ(partial.roundMatches(8).length(), 2u);
    EXPECT_EQ(partial.roundMatches(4).length(), 0u);
    EXPECT_EQ(partial.groupMatches(1, 8).length(), 0u);
    EXPECT_EQ(partial.semiFinalists().length(), 0u);

    for (const Value& bad : {Value::null(), Value::newObject(), Value::newObject({{"battle_info", 3}}),
                             Value::newObject({{"battle_info", Value::newObject({{"users", "x"}})}})}) {
        const auto b = ExtremeBracket::of(bad);
        EXPECT_EQ(b.users().length(), 0u);
        EXPECT_EQ(b.battles().length(), 0u);
        EXPECT_EQ(b.groupUsers(0).length(), 0u);
        EXPECT_EQ(b.groupOf("u0", 1), -1);
    }
}

TEST(ExtremeBracket, WinnersLosersAndPlayersCompareLoosely) {
    const Value a = Value::newArray({"7", "2"});
    const Value b = Value::newArray({7, 3});
    struct Row { Value result; bool firstWon; };
    // A result loosely equal to 1 gives the win to the first player; the others, an undefined one
    // included, give it to the second.
    for (const Row& r : {Row{1, true}, Row{"1", true}, Row{true, true}, Row{2, false}, Row{0, false},
                         Row{Value(), false}, Row{"x", false}}) {
        SCOPED_TRACE(r.result.toString());
        const Value m = match(a, b, r.result, 5);
        EXPECT_EQ(ExtremeBracket::firstWon(m), r.firstWon);
        EXPECT_TRUE(ExtremeBracket::samePlayer(ExtremeBracket::winnerOf(m), r.firstWon ? a : b));
        EXPECT_TRUE(ExtremeBracket::samePlayer(ExtremeBracket::loserOf(m), r.firstWon ? b : a));
    }
    EXPECT_TRUE(ExtremeBracket::samePlayer(a, Value::newArray({7, 2, "other name"})));
    // The same uid in another zone is another player.
    EXPECT_FALSE(ExtremeBracket::samePlayer(a, Value::newArray({7, 3})));
    EXPECT_FALSE(ExtremeBracket::samePlayer(a, Value::null()));
    EXPECT_TRUE(ExtremeBracket::hasNoReport(match(a, b, 1, "1")));
    EXPECT_FALSE(ExtremeBracket::hasNoReport(match(a, b, 1, "r1")));
}

TEST(ExtremeBracket, GroupOfAPlayerAndReportIndex) {
    auto rec = record(31);
    const auto b = ExtremeBracket::of(rec);
    EXPECT_EQ(b.groupOf("u17", 3), 2);   // 17 % 3 = 2: zone 3
    EXPECT_EQ(b.groupOf("u17", "3"), 2);
    EXPECT_EQ(b.groupOf("u17", 1), -1);
    EXPECT_EQ(b.groupOf("nobody", 1), -1);

    // Report ids 100.. in order; one id given twice answers the later match.
    Value battles = b.battles();
    // Report 103 already stands at index 3, and now at 20 as well.
    battles.setAt(20, match(player(0), player(4), 1, 103));
    Value twice = Value::newObject({{"battle_info", Value::newObject({{"users", b.users()}, {"battles", battles}})}});
    const auto t = ExtremeBracket::of(twice);
    EXPECT_EQ(t.battleIndexOfReport(103), 20);
    EXPECT_EQ(t.battleIndexOfReport("105"), 5);
    // An unknown or null report gives 0, which is also the index of the first match, so the return
    // value alone does not tell them apart.
    EXPECT_EQ(t.battleIndexOfReport(999), 0);
    EXPECT_EQ(t.battleIndexOfReport(Value::null()), 0);
}

}  // namespace
